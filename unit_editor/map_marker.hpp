#pragma once

#include <QColor>
#include <QWidget>

namespace kestrel {

// The round marker of the unit shown: filled solid, with a thin border in the window-text
// colour. It lets every mouse event through to the map beneath it.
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
