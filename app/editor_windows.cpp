#include "app/editor_windows.hpp"

#include "window_support/mission_recovery.hpp"

namespace kestrel {

EditorWindows::EditorWindows(MissionDocument& document)
    : document_(document), form1_(std::make_unique<Form1>(document)),
      form2_(std::make_unique<Form2>(document)), form3_(std::make_unique<Form3>(document)) {
    Form1* unit_editor = form1_.get();
    Form2* map_settings_editor = form2_.get();
    QObject::connect(form3_.get(), &Form3::unitEditorChosen, unit_editor, &QWidget::show);
    QObject::connect(form3_.get(), &Form3::mapSettingsEditorChosen, map_settings_editor,
                     &QWidget::show);
    QObject::connect(map_settings_editor, &Form2::editUnitsRequested, unit_editor, &QWidget::show);
    QObject::connect(unit_editor, &Form1::editMapSettingsRequested, map_settings_editor,
                     &QWidget::show);
}

void EditorWindows::start() {
    form3_->show();
}

Status EditorWindows::start_with(const std::filesystem::path& file, Editor editor) {
    if (Status loaded = document_.load_file(file); !loaded.ok())
        return loaded;
    // No window is shown yet: the question about changes an ended run left stands alone.
    open_for_editing(nullptr, document_);
    if (editor == Editor::units)
        form1_->show();
    else
        form2_->show();
    return Status::success();
}

} // namespace kestrel
