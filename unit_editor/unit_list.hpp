#pragma once

#include "window_logic/section_units.hpp"

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

class QSortFilterProxyModel;

namespace kestrel {

// The units of a difficulty as rows: number, type, X, Y, owner and health.
class UnitListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { number, type, x_position, y_position, owner, health, column_count };
    // What a column sorts by: numbers as numbers, the type as text.
    static constexpr int sort_role = Qt::UserRole;
    static constexpr int header_line_role = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Takes the units; rows that stay the same units are updated in place, so that the view keeps
    // its order, selection and scroll.
    void show_units(std::vector<SectionUnit> units);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

  private:
    std::vector<SectionUnit> units_;
};

// The list of the units of the chosen difficulty, sortable by each column: by a click on its
// title, or from the keyboard by Ctrl and the column's place (Ctrl+1 the first), again for the
// other order. Choosing a row asks for that unit. Several rows may be selected: Ctrl+click adds
// or removes one, Shift+click a range; the selection stands out with the focus elsewhere too.
class UnitList : public QTableView {
    Q_OBJECT

  public:
    explicit UnitList(QWidget* parent = nullptr);

    void show_units(std::vector<SectionUnit> units);
    // Selects the rows of the units whose headers are at the lines, the row of current_line
    // current; nothing changes when they are selected already.
    void select_units(const std::vector<int>& header_lines, int current_line);
    // The header lines of the selected rows, in file order.
    [[nodiscard]] std::vector<int> selected_units() const;

  signals:
    // The user chose the row of the unit whose header is at header_line, with this number.
    void chosen(int header_line, const QString& number);
    // The user changed which rows are selected.
    void selectionEdited();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void row_chosen(const QModelIndex& index);
    // As a click on the column's title: its first order, or the other one when it sorts already.
    void sort_by(int column);

    UnitListModel* model_;
    QSortFilterProxyModel* sorted_;
    bool selecting_ = false;
};

} // namespace kestrel
