#pragma once

#include "syscall_faults.hpp"

#include "storage/mission_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kestrel::tests {

// Where the new file is written before it replaces the mission: an unnamed file (O_TMPFILE),
// or the named file used on file systems that have no unnamed ones.
enum class TemporaryFile { Unnamed, Named };

std::string name_of(TemporaryFile kind);

// Each step of a save with each kind of temporary file, and a test name for each pair. Only an
// unnamed file has a step that names it.
template <typename Step, std::size_t count>
std::vector<std::tuple<TemporaryFile, Step>> steps_of_both_kinds(const Step (&steps)[count]) {
    std::vector<std::tuple<TemporaryFile, Step>> cases;
    for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named})
        for (const Step& step : steps)
            if (kind == TemporaryFile::Unnamed || std::string_view(step.name) != "Naming")
                cases.emplace_back(kind, step);
    return cases;
}

template <typename Step>
std::string name_of_step(const ::testing::TestParamInfo<std::tuple<TemporaryFile, Step>>& info) {
    return name_of(std::get<0>(info.param)) + std::get<1>(info.param).name;
}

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

// Writes the mission to the game path in a forked child: prepare runs first (empty text when
// it worked, otherwise why not), then the faults are put in force, then the save runs.
SaveOutcome save_in_child(MissionFile& mission, const std::string& game_path, TemporaryFile kind,
                          const FaultsAt& faults = {},
                          const std::function<std::string()>& prepare = {});

} // namespace kestrel::tests
