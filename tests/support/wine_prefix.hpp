#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kestrel::testing {

// A Wine prefix of its own for one test: WINEPREFIX points at a temporary folder whose drive_c
// holds the game's mission folder, spelled as given, while the object lives. XDG_STATE_HOME
// points at a state folder of its own in the same temporary folder, so that recovery files of
// the test stay there.
class WinePrefix {
  public:
    explicit WinePrefix(const QString& maps_folder = QStringLiteral("cavedog/totala/maps"));
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    [[nodiscard]] QString file(const QString& name) const;
    // The folder that holds the recovery files.
    [[nodiscard]] QString recovery_folder() const;
    void put(const QString& name, const QByteArray& bytes) const;
    [[nodiscard]] QByteArray contents(const QString& name) const;
    // The names in the mission folder, hidden ones included, in name order.
    [[nodiscard]] QStringList file_names() const;

  private:
    QTemporaryDir root_;
    QString maps_folder_;
    QByteArray previous_prefix_;
    bool had_prefix_ = false;
    QByteArray previous_state_home_;
    bool had_state_home_ = false;
};

} // namespace kestrel::testing
