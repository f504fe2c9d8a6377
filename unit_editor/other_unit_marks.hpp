#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace kestrel {

// Where another unit of the difficulty stands, in pixels of the map's inner area, and what names
// it.
struct OtherUnitMark {
    QPoint centre;
    bool owned_by_user = false;
    int header_line = 0;
    QString label;
    QString number;
    bool selected = false;

    bool operator==(const OtherUnitMark&) const = default;
};

// Small faint circles for the units beside the one shown, under its marker; a selected one is
// ringed in the map's ink, which stands out from its ground in any palette. They take no mouse
// events themselves: the map asks which of them a point falls on.
class OtherUnitMarks : public QWidget {
    Q_OBJECT

  public:
    explicit OtherUnitMarks(QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<OtherUnitMark>& marks() const { return marks_; }
    void set_marks(std::vector<OtherUnitMark> marks);

    // The colour of a mark's outline, translucent: what sets it apart from the map.
    [[nodiscard]] static QColor outline_colour(bool owned_by_user);

    // The mark nearest the point within reach of a pointer, if one is.
    [[nodiscard]] std::optional<OtherUnitMark> mark_at(QPoint area_pixels) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<OtherUnitMark> marks_;
};

} // namespace kestrel
