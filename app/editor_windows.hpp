#pragma once

#include "chooser/form3.hpp"
#include "document/mission_document.hpp"
#include "document/status.hpp"
#include "map_settings/form2.hpp"
#include "unit_editor/form1.hpp"

#include <filesystem>
#include <memory>

namespace kestrel {

// The program's three windows over the one mission document, and the ways between them. The
// windows are hidden and shown, never destroyed, while the program runs.
class EditorWindows {
  public:
    // The unit editor is created first and stays hidden until a mission has been chosen.
    explicit EditorWindows(MissionDocument& document);

    // Shows the chooser, the only visible window until the user has chosen a mission.
    void start();

    enum class Editor { units, map_settings };

    // Reads the mission file, wherever it lies, opens it for editing (changes an ended run left
    // offered first) and shows it in the editor without the chooser. On failure no window is
    // shown and the status says why, as the chooser would.
    Status start_with(const std::filesystem::path& file, Editor editor);

    [[nodiscard]] Form1& unit_editor() { return *form1_; }
    [[nodiscard]] Form2& map_settings_editor() { return *form2_; }
    [[nodiscard]] Form3& chooser() { return *form3_; }

  private:
    MissionDocument& document_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
};

} // namespace kestrel
