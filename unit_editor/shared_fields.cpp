/*
 * Remembers which units' header lines the editor fields stand for, and what selection_fields read
 * for them. stand_for and read_again refresh that reading from the document, and mark draws its
 * differences onto each row's value field. Saving goes through selection_save_edits twice: once to
 * test for edits, and again, later, inside the put of the pending edits.
 */
#include "unit_editor/shared_fields.hpp"

#include "unit_editor/selected_units.hpp"

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>

#include <utility>

namespace kestrel {
namespace {

QString differ_text() {
    return QCoreApplication::translate("SharedFields", "(differ)");
}

QString differ_description() {
    return QCoreApplication::translate("SharedFields",
                                       "The selected units differ here; a value typed is saved "
                                       "into all of them.");
}

// The field's description is its tooltip's text; the sign that the values differ comes after it.
void describe(QLineEdit& field, bool differs) {
    // The text is trimmed so that an empty tooltip leaves no stray leading space.
    const QString description =
        differs
            ? QStringList{field.toolTip(), differ_description()}.join(QLatin1Char(' ')).trimmed()
            : field.toolTip();
    field.setPlaceholderText(differs ? differ_text() : QString());
    // Screen readers are told only when the description really changes.
    if (field.accessibleDescription() == description)
        return;
    field.setAccessibleDescription(description);
    QAccessibleEvent event(&field, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

UnitFields SharedFields::stand_for(const MissionDocument& document, std::vector<int> units) {
    units_ = std::move(units);
    return read_again(document);
}

void SharedFields::stand_for_one() {
    units_.clear();
    read_ = {};
    mark();
}

UnitFields SharedFields::read_again(const MissionDocument& document) {
    read_ = selection_fields(document, units_);
    return read_.values;
}

bool SharedFields::has_edits(const MissionDocument& document, const UnitFields& shown,
                             const UnitFields& filled) const {
    return !selection_save_edits(document, units_, shown, {filled, {}}).empty();
}

PendingEdits SharedFields::pending_edits(const EditorPlace& shown_place, const UnitFields& shown,
                                         const UnitFields& filled,
                                         const QString& difficulty_name) const {
    // A copy of the lines is captured, so put edits these same units even if the fields stand for
    // others by then. put works out its edits against the table it is given.
    const std::vector<int> units = units_;
    return {.typed = {shown_place, shown.texts(), units},
            .subject = units_of_difficulty(units.size(), difficulty_name),
            .problems = {},
            .put = [units, shown, filled](MissionDocument& table) {
                table.make_again(selection_save_edits(table, units, shown, {filled, {}}));
            }};
}

void SharedFields::mark() {
    for (const UnitFieldControls::Row& row : rows_)
        describe(*row.value, read_.differs(row.field));
}

} // namespace kestrel
