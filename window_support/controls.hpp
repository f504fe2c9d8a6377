#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <limits>

namespace kestrel {

// A control in parent whose object name, for tests and accessibility tools, is its role.
template <typename Control> Control* make_control(QWidget* parent, const char* role) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(role));
    return control;
}

// A caption as it reads, without the "&" before its Alt key's letter.
[[nodiscard]] inline QString without_alt_key(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// A label that names the control beside it and is never changed: a screen reader names the
// control by it, and its Alt key (the letter after "&") moves the focus to the control.
inline QLabel* make_label(QWidget* parent, const QString& caption, QWidget* buddy = nullptr) {
    auto* label = new QLabel(caption, parent);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(without_alt_key(caption));
        // The text field of a box that takes typing is what has the focus.
        if (auto* box = qobject_cast<QComboBox*>(buddy); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(without_alt_key(caption));
    }
    return label;
}

// A field for a setting's value. A value may be longer than a line edit's usual limit; cutting it
// would lose it on its way back to the file.
inline QLineEdit* make_value_field(QWidget* parent, const char* role, const QString& text = {}) {
    auto* field = make_control<QLineEdit>(parent, role);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    return field;
}

inline QPushButton* make_button(QWidget* parent, const char* role, const QString& caption) {
    auto* button = make_control<QPushButton>(parent, role);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

// Tab passes the controls in this order.
inline void chain_tab_order(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace kestrel
