#pragma once

#include "window_support/twips.hpp"

#include <QColor>
#include <QWidget>

namespace kestrel {

// Where the marker stands before a unit is shown; its size is the marker's own.
inline constexpr TwipsRect marker_start{1320, 1080, 135, 135};

// The marker's fill: the user's own units blue, any other player's red.
inline const QColor own_unit_colour{0, 0, 255};
inline const QColor other_unit_colour{255, 0, 0};

// The round marker of the unit shown: filled solid, with a thin ring in the map's ink (the
// window-text colour where it stands out from the map). It lets every mouse event through to the
// map beneath it.
class MapMarker : public QWidget {
    Q_OBJECT

  public:
    explicit MapMarker(QWidget* parent = nullptr);

    [[nodiscard]] QColor fill_colour() const { return fill_colour_; }
    void set_fill_colour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_colour_{255, 0, 0};
};

} // namespace kestrel
