#include "unit_editor/unit_list.hpp"

#include "document/number_text.hpp"
#include "window_support/mission_text.hpp"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace kestrel {
namespace {

const std::string& text_of(const SectionUnit& unit, int column) {
    switch (column) {
    case UnitListModel::number:
        return unit.number;
    case UnitListModel::type:
        return unit.type;
    case UnitListModel::x_position:
        return unit.x_position;
    case UnitListModel::y_position:
        return unit.y_position;
    case UnitListModel::owner:
        return unit.owner;
    default:
        return unit.health;
    }
}

bool same_units(const std::vector<SectionUnit>& a, const std::vector<SectionUnit>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SectionUnit& x, const SectionUnit& y) {
                          return x.header_line == y.header_line && x.number == y.number;
                      });
}

} // namespace

void UnitListModel::show_units(std::vector<SectionUnit> units) {
    if (!same_units(units, units_)) {
        beginResetModel();
        units_ = std::move(units);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < units.size(); ++row) {
        if (units[row] == units_[row])
            continue;
        units_[row] = std::move(units[row]);
        const auto at = static_cast<int>(row);
        emit dataChanged(index(at, 0), index(at, column_count - 1));
    }
}

int UnitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(units_.size());
}

int UnitListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant UnitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SectionUnit& unit = units_[static_cast<std::size_t>(index.row())];
    const std::string& text = text_of(unit, index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text_from_mission(text);
    case sort_role:
        if (index.column() == type)
            return text_from_mission(text);
        return numeric_value(text);
    case header_line_role:
        return unit.header_line;
    case Qt::TextAlignmentRole:
        return index.column() == type ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                      : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant UnitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole)
        return section == type ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[] = {"No.", "Type", "X", "Y", "Owner", "Health"};
    return tr(titles[section]);
}

UnitList::UnitList(QWidget* parent)
    : QTableView(parent), model_(new UnitListModel(this)),
      sorted_(new QSortFilterProxyModel(this)) {
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(UnitListModel::sort_role);
    setModel(sorted_);
    setSortingEnabled(true);
    sortByColumn(UnitListModel::number, Qt::AscendingOrder);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette selection = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        selection.setColor(QPalette::Inactive, role, selection.color(QPalette::Active, role));
    setPalette(selection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The numbers take what their widest usual value needs, the type the rest: measuring every
    // row of a long list would cost more than the list itself.
    QHeaderView* columns = horizontalHeader();
    columns->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("000")));
    const int number_width = fontMetrics().horizontalAdvance(QStringLiteral(" 00000 ")) + 8;
    for (const int column :
         {UnitListModel::number, UnitListModel::x_position, UnitListModel::y_position,
          UnitListModel::owner, UnitListModel::health}) {
        columns->setSectionResizeMode(column, QHeaderView::Interactive);
        columns->resizeSection(column, number_width);
    }
    columns->setSectionResizeMode(UnitListModel::type, QHeaderView::Stretch);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!selecting_)
                    row_chosen(current);
            });
    connect(this, &QTableView::clicked, this, &UnitList::row_chosen);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!selecting_)
            emit selectionEdited();
    });
}

void UnitList::show_units(std::vector<SectionUnit> units) {
    const QSignalBlocker quiet(selectionModel());
    model_->show_units(std::move(units));
}

void UnitList::select_units(const std::vector<int>& header_lines, int current_line) {
    QModelIndex current;
    QItemSelection rows;
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        const QModelIndex first = sorted_->index(row, 0);
        const int line = first.data(UnitListModel::header_line_role).toInt();
        if (line == current_line)
            current = first;
        if (std::binary_search(header_lines.begin(), header_lines.end(), line))
            rows.select(first, sorted_->index(row, UnitListModel::column_count - 1));
    }
    if (selected_units() == header_lines && currentIndex().row() == current.row())
        return;
    selecting_ = true;
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    if (current.isValid())
        scrollTo(current);
    selecting_ = false;
}

std::vector<int> UnitList::selected_units() const {
    std::vector<int> lines;
    for (const QModelIndex& row : selectionModel()->selectedRows())
        lines.push_back(row.data(UnitListModel::header_line_role).toInt());
    std::sort(lines.begin(), lines.end());
    return lines;
}

void UnitList::keyPressEvent(QKeyEvent* event) {
    const int column = event->key() - Qt::Key_1;
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || column < 0 ||
        column >= UnitListModel::column_count) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    sort_by(column);
}

void UnitList::sort_by(int column) {
    const QHeaderView* columns = horizontalHeader();
    const auto first = static_cast<Qt::SortOrder>(
        model()->headerData(column, Qt::Horizontal, Qt::InitialSortOrderRole).toInt());
    const bool sorted_by_it = columns->sortIndicatorSection() == column;
    const Qt::SortOrder other = columns->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sortByColumn(column, sorted_by_it ? other : first);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void UnitList::row_chosen(const QModelIndex& index) {
    if (!index.isValid())
        return;
    emit chosen(sorted_->index(index.row(), 0).data(UnitListModel::header_line_role).toInt(),
                sorted_->index(index.row(), UnitListModel::number).data().toString());
}

} // namespace kestrel
