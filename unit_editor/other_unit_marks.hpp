#pragma once

#include <QPoint>
#include <QWidget>

#include <vector>

namespace kestrel {

// Where another unit of the difficulty stands, in pixels of the map's inner area.
struct OtherUnitMark {
    QPoint centre;
    bool owned_by_user = false;

    bool operator==(const OtherUnitMark&) const = default;
};

// Small faint circles for the units beside the one shown, under its marker. Display only: every
// mouse event goes through to the map.
class OtherUnitMarks : public QWidget {
    Q_OBJECT

  public:
    explicit OtherUnitMarks(QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<OtherUnitMark>& marks() const { return marks_; }
    void set_marks(std::vector<OtherUnitMark> marks);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<OtherUnitMark> marks_;
};

} // namespace kestrel
