/*
 * Shows a modal dialog that asks which numeric field to change, whether to add or scale by
 * percent, and by how much. It returns the answer, or nothing when cancelled. Only fields for
 * which changes_relatively holds are offered, and a previous answer preselects all three inputs.
 */
#include "unit_editor/relative_change_dialog.hpp"

#include "window_support/mission_text.hpp"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

#include <limits>

namespace kestrel {

std::optional<RelativeChange> ask_for_relative_change(QWidget& parent, int unit_count,
                                                      const std::optional<RelativeChange>& last) {
    QDialog dialog(&parent);
    // A count of 1 gets its own singular title; any other count is put into the plural.
    dialog.setWindowTitle(unit_count == 1
                              ? QDialog::tr("Change 1 Selected Unit")
                              : QDialog::tr("Change %1 Selected Units").arg(unit_count));
    auto* field = new QComboBox(&dialog);
    field->setObjectName(QStringLiteral("field"));
    // Each item carries its UnitField as int data, which is read back once the dialog closes.
    for (const UnitFieldInfo& info : unit_field_table)
        if (changes_relatively(info.field))
            field->addItem(text_from_mission(name_of(info.field)), static_cast<int>(info.field));
    auto* kind = new QComboBox(&dialog);
    kind->setObjectName(QStringLiteral("kind"));
    kind->addItem(QDialog::tr("Add"), static_cast<int>(RelativeChange::Kind::add));
    kind->addItem(QDialog::tr("Scale by percent"), static_cast<int>(RelativeChange::Kind::scale));
    auto* amount = new QLineEdit(&dialog);
    amount->setObjectName(QStringLiteral("amount"));
    amount->setToolTip(QDialog::tr("Added to each unit's own value (negative takes away), or its "
                                   "percentage: 150 is half as much again"));
    if (last) {
        // findData matches on that int data, not on the name shown.
        field->setCurrentIndex(field->findData(static_cast<int>(last->field)));
        kind->setCurrentIndex(kind->findData(static_cast<int>(last->kind)));
        // The amount uses the same C-locale, 17-digit text as the step name, so it reads back as
        // the same double.
        amount->setText(QLocale::c().toString(last->amount, 'g', 17));
    }
    auto* form = new QFormLayout(&dialog);
    form->addRow(QDialog::tr("&Field:"), field);
    form->addRow(QDialog::tr("&Change:"), kind);
    form->addRow(QDialog::tr("&Amount:"), amount);
    // Every widget is parented to the dialog, which is on the stack, so all of them go when the
    // function returns.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // The amount field takes the first keystroke when the dialog opens.
    amount->setFocus();
    // exec blocks until OK or Cancel, and closing the window counts as rejected.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    bool number = false;
    // The C locale takes only a dot as the decimal point, whatever the user's locale, so "1,5"
    // does not read.
    const double typed = QLocale::c().toDouble(amount->text().trimmed(), &number);
    // Text that does not read becomes NaN rather than no answer, so the dialog still counts as
    // accepted.
    return RelativeChange{static_cast<UnitField>(field->currentData().toInt()),
                          static_cast<RelativeChange::Kind>(kind->currentData().toInt()),
                          number ? typed : std::numeric_limits<double>::quiet_NaN()};
}

} // namespace kestrel
