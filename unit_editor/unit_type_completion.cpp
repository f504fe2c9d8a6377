#include "unit_editor/unit_type_completion.hpp"

#include "checks/unit_type_scan.hpp"
#include "window_support/mission_text.hpp"

#include <QCompleter>
#include <QLineEdit>
#include <QStringList>
#include <QStringListModel>

namespace kestrel {

void UnitTypeCompletion::learn(const UnitTypeScan& scan,
                               const std::filesystem::path& mission_file) {
    known_ = scan.catalogue.known_apart_from(mission_file);
    learnt_ = true;
    QStringList names;
    for (const std::string& name : scan.catalogue.names())
        names << text_from_mission(name);
    if (!completer_) {
        completer_ = new QCompleter(&field_);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
        completer_->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
        field_.setCompleter(completer_);
    }
    names.sort(Qt::CaseInsensitive);
    completer_->setModel(new QStringListModel(names, completer_));
}

} // namespace kestrel
