#include "editor_over_mission.hpp"

#include <QApplication>

#include <filesystem>
#include <fstream>

namespace kestrel {

EditorOverMission::EditorOverMission(const std::string& mission_bytes) {
    namespace fs = std::filesystem;
    const fs::path maps = fs::path(root_.path().toStdString()) / "drive_c/cavedog/totala/maps";
    fs::create_directories(maps);
    std::ofstream(maps / "Cc01.ota", std::ios::binary) << mission_bytes;
    qputenv("WINEPREFIX", root_.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", root_.path().toLocal8Bit());
    MissionFile mission;
    loaded_ = mission.load("c:\\cavedog\\totala\\maps\\Cc01.ota").ok();
    session_ = std::make_unique<EditingSession>(std::move(mission));
    window_ = std::make_unique<UnitEditorWindow>(*session_);
    window_->show();
    QApplication::processEvents();
}

} // namespace kestrel
