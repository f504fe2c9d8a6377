#pragma once

#include "window_support/editing_session.hpp"
#include "window_support/held_values.hpp"

#include <QString>
#include <QWidget>

class QCloseEvent;
class QShowEvent;

namespace kestrel {

// What the two editors have in common: their caption and the title that names the mission and
// marks its unsaved changes, the keys that close them, the question about unsaved changes on
// closing, and the values too long to edit in their fields.
class EditorWindow : public QWidget {
    Q_OBJECT

  public:
    [[nodiscard]] EditingSession& session() const { return session_; }

  protected:
    EditorWindow(EditingSession& session, const QString& caption, QWidget* parent = nullptr);

    // Whether the window's fields hold edits that its Save Changes would put into the table.
    [[nodiscard]] virtual bool fields_edited() const = 0;
    // The close question's Save: the window's fields into the table, then the file. True when
    // the file was written.
    virtual bool save_all() = 0;

    [[nodiscard]] HeldValues& held_values() { return held_values_; }
    [[nodiscard]] const HeldValues& held_values() const { return held_values_; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void refresh_title();

    EditingSession& session_;
    QString caption_;
    HeldValues held_values_;
};

} // namespace kestrel
