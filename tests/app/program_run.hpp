#pragma once

#include "chooser_driver.hpp"
#include "map_settings_driver.hpp"
#include "qt_samples.hpp"
#include "temporary_wine_prefix.hpp"
#include "unit_editor_driver.hpp"
#include "window_controls.hpp"

#include "app/editor_windows.hpp"

#include <QByteArray>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>
#include <optional>
#include <utility>

namespace kestrel::tests {

// A mission for both editors: the sample's map settings (gravity 112 on line 19, Win Game on
// line 24), then Easy units 1 (owner on line 35) and 2 (owner on line 46).
[[nodiscard]] QList<QByteArray> both_editors_lines();
// Its bytes, CR LF after each line, with lines (numbered from 1) replaced.
[[nodiscard]] QByteArray
both_editors_mission(std::initializer_list<std::pair<int, QByteArray>> changes = {});

// The program's windows over a Wine prefix of its own, started: the chooser shows.
class ProgramRun {
  public:
    ProgramRun();

    void put_mission(const char* name, const QByteArray& bytes) const;
    [[nodiscard]] QByteArray on_disk(const char* name) const;
    // The recovery file's table for a mission file of the prefix, once it has caught up with the
    // typing; nothing when there is none.
    [[nodiscard]] std::optional<QByteArray> recovered(const char* name);

    // Chooses the mission in the chooser and presses the editor's button.
    void choose(bool arm, const QString& number, Editor editor) const;

    // The editors of the mission open now; the unit editor's driver drives the program's own.
    [[nodiscard]] UnitEditorDriver unit_editor();
    [[nodiscard]] MapSettingsWindow& map_settings_window();

    TemporaryWinePrefix prefix;
    EditorWindows windows;
    ChooserDriver chooser{windows.chooser()};
};

} // namespace kestrel::tests
