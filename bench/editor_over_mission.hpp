#pragma once

#include "unit_editor/unit_editor_window.hpp"
#include "window_support/editing_session.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace kestrel {

// A Wine prefix of its own holding the mission as Cc01.ota, and the unit editor shown over it,
// painting as it would on a screen.
class EditorOverMission {
  public:
    explicit EditorOverMission(const std::string& mission_bytes);

    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] UnitEditorWindow& window() const { return *window_; }
    [[nodiscard]] EditingSession& session() const { return *session_; }
    [[nodiscard]] QLineEdit* field(const char* role) const {
        return window_->findChild<QLineEdit*>(QLatin1String(role));
    }
    [[nodiscard]] QPushButton* button(const char* role) const {
        return window_->findChild<QPushButton*>(QLatin1String(role));
    }

  private:
    QTemporaryDir root_;
    bool loaded_ = false;
    std::unique_ptr<EditingSession> session_;
    std::unique_ptr<UnitEditorWindow> window_;
};

} // namespace kestrel
