#pragma once

#include "syscall_faults.hpp"

#include "document/mission_document.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrel::testing {

// Where the new file is written before it replaces the mission: an unnamed file (O_TMPFILE),
// or the named file used on file systems that have no unnamed ones.
enum class TemporaryFile { Unnamed, Named };

std::string name_of(TemporaryFile kind);

// The faults that make a save use the kind of temporary file.
std::vector<SyscallFault> faults_for(TemporaryFile kind);

// Faults aimed at the save's new file, given the descriptor it will have.
using FaultsAt = std::function<std::vector<SyscallFault>(int new_file)>;

struct SaveOutcome {
    std::string skipped; // why the child could not set up the fault; empty when it could
    bool died = false;   // the child was killed before it could report
    int signal = 0;      // what killed it
    bool saved = false;
    std::string message;
};

// Writes the document to the game path in a forked child: prepare runs first (empty text when
// it worked, otherwise why not), then the faults are put in force, then the save runs.
SaveOutcome save_in_child(MissionDocument& document, const std::string& game_path,
                          TemporaryFile kind, const FaultsAt& faults = {},
                          const std::function<std::string()>& prepare = {});

} // namespace kestrel::testing
