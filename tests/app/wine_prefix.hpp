#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kestrel::testing {

// A Wine prefix of its own for one test: WINEPREFIX points at a temporary folder whose drive_c
// holds the game's mission folder, spelled as given, while the object lives.
class WinePrefix {
  public:
    explicit WinePrefix(const QString& maps_folder = QStringLiteral("cavedog/totala/maps"));
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    [[nodiscard]] QString file(const QString& name) const;
    void put(const QString& name, const QByteArray& bytes) const;
    [[nodiscard]] QByteArray contents(const QString& name) const;
    // The names in the mission folder, hidden ones included, in name order.
    [[nodiscard]] QStringList file_names() const;

  private:
    QTemporaryDir root_;
    QString maps_folder_;
    QByteArray previous_prefix_;
    bool had_prefix_ = false;
};

// The lines, each followed by CR LF, as the editor writes them.
[[nodiscard]] QByteArray crlf_lines(const QList<QByteArray>& lines);

// A mission's first 30 lines with the map settings at their places: planet Green Planet,
// line of sight 0, mapping 1, tidal 20, sun 30, wind 1000 to 3000, gravity 112, win on, lose off.
[[nodiscard]] QList<QByteArray> sample_mission_lines();

// A mission of count lines named line1 ... lineN.
[[nodiscard]] QByteArray numbered_lines(int count);

} // namespace kestrel::testing
