/*
 * Helpers behind ProgramRun: a mission that both editors can open, built from the map settings
 * lines plus one schema with two units, and thin wrappers over the prefix, the recovery table and
 * the chooser.
 */
#include "program_run.hpp"

#include "mission_fixture.hpp"

#include <QApplication>
#include <QTest>

namespace kestrel::tests {

QList<QByteArray> both_editors_lines() {
    Lines lines = map_settings_lines();
    // Keeps only the first 25 lines, the map settings block, then adds schema 0 with units 1 and 2
    // and its closing brace.
    lines.resize(25);
    lines.insert(lines.end(), {"\t[Schema 0]", "\t\t{"});
    for (const Lines& unit : {unit_block(1, {"CORAK", "1000", "40", "500", "2", "87", "90", "3"}),
                              unit_block(2, {"ARMPW", "64", "0", "32", "2", "50", "0", "1"})})
        lines.insert(lines.end(), unit.begin(), unit.end());
    lines.emplace_back("\t\t}");
    return qt_lines(lines);
}

QByteArray both_editors_mission(std::initializer_list<std::pair<int, QByteArray>> changes) {
    QList<QByteArray> lines = both_editors_lines();
    // Line numbers count from 1, hence the -1.
    for (const auto& [line, text] : changes)
        lines[line - 1] = text;
    return crlf_lines(lines);
}

ProgramRun::ProgramRun() {
    windows.start();
}

void ProgramRun::put_mission(const char* name, const QByteArray& bytes) const {
    prefix.put_mission(name, bytes.toStdString());
}

QByteArray ProgramRun::on_disk(const char* name) const {
    return qt_bytes(prefix.contents(name));
}

std::optional<QByteArray> ProgramRun::recovered(const char* name) {
    // With a session open, waits until its recovery writer has caught up; on timeout it only warns
    // and reads the table anyway, so the result may lag behind the typing.
    if (const EditingSession* session = windows.session();
        session && !QTest::qWaitFor([session] { return !session->recovery_writer().behind(); }))
        qWarning("The recovery file did not catch up with the typing");
    return recovered_table(prefix.recovery_folder(), prefix.file(name));
}

void ProgramRun::choose(bool arm, const QString& number, Editor editor) const {
    // The steps follow the chooser's order: side first, then mission number, then the editor's
    // button.
    chooser.press(arm ? chooser.arm() : chooser.core());
    chooser.mission_number()->setEditText(number);
    chooser.press(editor == Editor::units ? chooser.edit_units_button()
                                          : chooser.edit_map_settings_button());
}

UnitEditorDriver ProgramRun::unit_editor() {
    return UnitEditorDriver(*windows.unit_editor());
}

MapSettingsWindow& ProgramRun::map_settings_window() {
    return *windows.map_settings_editor();
}

} // namespace kestrel::tests
