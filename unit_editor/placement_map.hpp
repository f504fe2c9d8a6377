#pragma once

#include <QColor>
#include <QFrame>
#include <QPoint>

class QPalette;
class QRubberBand;

namespace kestrel {

class OtherUnitMarks;

// The map's ground: light in any palette, so that the markers stand out from it.
inline const QColor map_ground{250, 250, 246};

// What is drawn in lines on the map and around it (its border, the marker's ring): the palette's
// window text where it stands out from the ground, as in a light palette, else black, so that a
// dark palette's light text does not vanish into the map.
[[nodiscard]] QColor map_ink(const QPalette& palette);

// The map area with a single-line border. It reports clicks and every pointer movement over it,
// in twips from the top-left corner inside its border (a pointer over the border counts as the
// nearest point inside); what it holds is clipped to that inside. With the focus it shows so, and
// its keys stand in for the pointer: the arrows move the marker, Space and Return click. A click
// with Ctrl is no plain click: it picks a unit out for the selection; a drag with Shift draws a
// box that selects the units in it.
class PlacementMap : public QFrame {
    Q_OBJECT

  public:
    explicit PlacementMap(QWidget* parent = nullptr);

    // The inside of the border, parent of the marker; positions in it are pointer positions.
    [[nodiscard]] QWidget* area() const { return area_; }
    // The other units of the difficulty, drawn under everything else the area holds.
    [[nodiscard]] OtherUnitMarks* other_units() const { return other_units_; }

  signals:
    void clicked(QPoint twips);
    // A click with Ctrl held.
    void selectionClicked(QPoint twips);
    // A box drawn with Shift held, from the corner pressed to the one let go.
    void boxDrawn(QPoint corner_twips, QPoint opposite_corner_twips);
    void pointerMoved(QPoint twips);
    // Space or Return, as a click where the marker stands.
    void clickKeyPressed();
    // An arrow key: one pixel of the map, ten with Shift.
    void nudged(int right_pixels, int down_pixels);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    [[nodiscard]] QPoint twips_at(QPoint widget_pixels) const;

    QWidget* area_;
    OtherUnitMarks* other_units_;
    QRubberBand* box_;
    bool pressed_ = false;
    bool drawing_box_ = false;
    QPoint box_start_;
};

// Marker positions in the area's pixels. Positions far outside the area are held a little way
// beyond it: the area clips them from view either way, and the widget coordinates stay in range.
[[nodiscard]] int area_pixels_from_twips(double twips);

} // namespace kestrel
