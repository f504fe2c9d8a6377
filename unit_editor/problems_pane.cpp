/*
 * Lists the mission's findings, one row each, and emits chosen when a row is clicked or activated.
 * show_findings rebuilds the list from scratch and keeps findings_ in row order, so a row index
 * picks its finding directly. The previous current row is restored by index alone. The pane starts
 * empty, with a count of zero.
 */
#include "unit_editor/problems_pane.hpp"

#include "window_logic/problem_rows.hpp"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kestrel {
namespace {

// The column order matches the header labels, and column_count, placed last, gives their number.
enum Column { severity, line, concerns, text, column_count };

QString text_of(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

ProblemsPane::ProblemsPane(QWidget* parent) : QGroupBox(parent), list_(new QTreeWidget(this)) {
    list_->setObjectName(QStringLiteral("problem_list"));
    list_->setColumnCount(column_count);
    list_->setHeaderLabels({tr("Severity"), tr("Line"), tr("Concerns"), tr("Problem")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setStretchLastSection(true);
    list_->setAccessibleName(tr("Problems of the mission"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(list_);
    // Return activates a row; a click only chooses it in some styles, so both are followed.
    connect(list_, &QTreeWidget::clicked, this,
            [this](const QModelIndex& index) { choose_row(index.row()); });
    connect(list_, &QTreeWidget::activated, this,
            [this](const QModelIndex& index) { choose_row(index.row()); });
    show_findings({});
}

void ProblemsPane::show_findings(std::vector<Finding> findings) {
    // The current row is read before clear(), which removes every item.
    const int chosen_row = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
    findings_ = std::move(findings);
    // The & makes P the group box's mnemonic, and the count is of findings, as in "Problems (3)".
    setTitle(tr("&Problems (%1)").arg(findings_.size()));
    list_->clear();
    // The icons are fetched once per refresh from the current style.
    const QIcon error_icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning_icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // Items are gathered here and added to the list in a single call.
    QList<QTreeWidgetItem*> items;
    for (const Finding& finding : findings_) {
        const ProblemRow row = problem_row(finding);
        auto* item = new QTreeWidgetItem(
            {text_of(row.severity), text_of(row.line), text_of(row.concerns), text_of(row.text)});
        item->setIcon(severity, finding.severity == Severity::error ? error_icon : warning_icon);
        item->setTextAlignment(line, Qt::AlignRight | Qt::AlignVCenter);
        // The tooltip carries the full text, which the stretched last column may cut short.
        item->setToolTip(text, text_of(row.text));
        items << item;
    }
    list_->addTopLevelItems(items);
    // The last column is left out because it stretches to fill the rest.
    for (const int column : {severity, line, concerns})
        list_->resizeColumnToContents(column);
    // Example: if row 4 was chosen and only 3 rows remain, nothing is chosen.
    if (chosen_row >= 0 && chosen_row < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(chosen_row));
}

void ProblemsPane::choose_row(int row) {
    // Indexes outside findings_ are ignored, for example -1 from an invalid index.
    if (row < 0 || row >= static_cast<int>(findings_.size()))
        return;
    // A copy: showing the finding's unit may change the mission, and with it the findings.
    const Finding finding = findings_[static_cast<std::size_t>(row)];
    emit chosen(finding);
}

} // namespace kestrel
