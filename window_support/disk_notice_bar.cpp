#include "window_support/disk_notice_bar.hpp"

#include "window_support/file_names.hpp"
#include "window_support/merge_dialog.hpp"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kestrel {

DiskNoticeBar::DiskNoticeBar(EditingSession& session, QWidget& window)
    : QFrame(&window), session_(session), window_(window), text_(new QLabel(this)),
      reload_(new QPushButton(tr("Reload"), this)), merge_(new QPushButton(tr("Merge"), this)),
      ignore_(new QPushButton(tr("Ignore"), this)) {
    setObjectName(QStringLiteral("disk_notice"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    text_->setTextFormat(Qt::PlainText);
    layout->addWidget(text_, 1);
    for (QPushButton* button : {reload_, merge_, ignore_}) {
        layout->addWidget(button);
        // Tab reaches the bar's buttons only while it shows.
        button->setFocusPolicy(Qt::NoFocus);
    }
    reload_->setToolTip(tr("Read the file again, as one step that Undo takes back"));
    merge_->setToolTip(tr("Keep both the changes here and those on disk, line by line"));
    ignore_->setToolTip(tr("Keep editing; a save asks before it overwrites the file"));
    connect(reload_, &QPushButton::clicked, this, [this] { reload_from_disk(&window_, session_); });
    connect(merge_, &QPushButton::clicked, this, [this] { merge_with_disk(&window_, session_); });
    connect(ignore_, &QPushButton::clicked, this, [this] { session_.disk_watcher().ignore(); });
    connect(&session_.disk_watcher(), &DiskWatcher::noticeChanged, this,
            &DiskNoticeBar::follow_notice);
    hide();
}

QString DiskNoticeBar::text() const {
    return text_->text();
}

void DiskNoticeBar::follow_notice() {
    const std::optional<DiskLook>& notice = session_.disk_watcher().notice();
    if (!notice) {
        if (!isHidden()) {
            hide();
            for (QPushButton* button : {reload_, merge_, ignore_})
                button->setFocusPolicy(Qt::NoFocus);
            window_.resize(window_.width(), window_.height() - this->height());
        }
        return;
    }
    const QString file = text_from_path(session_.file().filename());
    const bool readable = notice->change == DiskChange::changed;
    text_->setText(readable ? tr("Another program changed %1 on disk.").arg(file)
                            : tr("%1 is no longer on disk as it was read.").arg(file));
    reload_->setEnabled(readable);
    merge_->setEnabled(readable);
    if (isHidden()) {
        const int height = sizeHint().height();
        setGeometry(0, window_.height(), window_.width(), height);
        window_.resize(window_.width(), window_.height() + height);
        for (QPushButton* button : {reload_, merge_, ignore_})
            button->setFocusPolicy(Qt::StrongFocus);
        show();
        raise();
    }
    QAccessibleEvent said(text_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&said);
}

} // namespace kestrel
