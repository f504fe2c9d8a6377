#pragma once

#include "checks/finding.hpp"

#include <QGroupBox>

#include <vector>

class QTreeWidget;

namespace kestrel {

// The mission's problems, a row each: severity, line, what it concerns and what is wrong. Its
// title counts them. A click or Return on a row asks to show what the row's finding concerns.
class ProblemsPane : public QGroupBox {
    Q_OBJECT

  public:
    explicit ProblemsPane(QWidget* parent = nullptr);

    // Shows the findings in their order; the row chosen before stays chosen where there still is
    // one at its place.
    void show_findings(std::vector<Finding> findings);

    [[nodiscard]] QTreeWidget* list() const { return list_; }

  signals:
    void chosen(const kestrel::Finding& finding);

  private:
    void choose_row(int row);

    QTreeWidget* list_;
    std::vector<Finding> findings_;
};

} // namespace kestrel
