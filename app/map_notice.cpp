#include "app/map_notice.h"

#include "app/map_messages.h"
#include "app/notice_accessible.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

MapNotice::MapNotice(QWidget *parent)
    : QFrame(parent), text_(new QLabel(this)), retry_(new QPushButton(retryCaption(), this)),
      close_(new QToolButton(this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFocusPolicy(Qt::NoFocus);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setForegroundRole(QPalette::ToolTipText);
    retry_->setFocusPolicy(Qt::TabFocus);
    retry_->setAutoDefault(true);
    close_->setFocusPolicy(Qt::TabFocus);
    close_->setAutoRaise(true);
    close_->setText(QStringLiteral("\u00d7"));
    close_->setToolTip(closeNoticeTip());
    close_->setAccessibleName(closeNoticeTip());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 3, 3);
    row->addWidget(text_, 1);
    row->addWidget(retry_);
    row->addWidget(close_, 0, Qt::AlignTop);
    colourCloseButton();
    connect(retry_, &QPushButton::clicked, this, &MapNotice::retryClicked);
    const auto gone = [this] {
        policy_.closed();
        present();
    };
    connect(close_, &QToolButton::clicked, this, gone);
    passing_.setSingleShot(true);
    passing_.setInterval(kPassingMs);
    connect(&passing_, &QTimer::timeout, this, gone);
    parent->installEventFilter(this);
    makeNoticeAccessible(*this);
    hide();
}

void MapNotice::offer(const QString &text, NoticeKind kind, bool once)
{
    if (policy_.offer({text, kind}, once))
        present();
}

void MapNotice::mapShown()
{
    if (policy_.mapShown())
        present();
}

void MapNotice::withdraw(NoticeKind kind)
{
    if (policy_.withdraw(kind))
        present();
}

void MapNotice::present()
{
    const std::optional<Notice> &shown = policy_.shown();
    if (!shown) {
        passing_.stop();
        hide();
        return;
    }
    if (shown->passes())
        passing_.start();
    else
        passing_.stop();
    const bool wasShown = !isHidden();
    const bool news = !wasShown || shown->text != text();
    text_->setText(shown->text);
    retry_->setVisible(shown->offersRetry());
    // Tab goes from the map to the notice's buttons: the map's surface, which
    // takes the map's focus, may be made after them.
    QWidget *map = parentWidget()->focusProxy() ? parentWidget()->focusProxy() : parentWidget();
    setTabOrder(map, retry_);
    setTabOrder(retry_, close_);
    place();
    show();
    raise();
    if (news)
        announceNotice(*this, shown->text, wasShown);
}

QString MapNotice::text() const
{
    return text_->text();
}

bool MapNotice::offersRetry() const
{
    return !retry_->isHidden();
}

void MapNotice::setVisible(bool visible)
{
    if (!visible && isAncestorOf(QApplication::focusWidget()))
        parentWidget()->setFocus();
    QFrame::setVisible(visible);
}

bool MapNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            place();
        // The map's own surface may be made anew under the notice: stay on top.
        else if (event->type() == QEvent::ChildAdded && isVisible())
            raise();
    }
    return false;
}

void MapNotice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        colourCloseButton();
    QFrame::changeEvent(event);
}

// The close button's sign lies on the notice, and its face shows only under
// the pointer: both in the notice's colours, not a button's, which a desktop
// may make light on the notice's light.
void MapNotice::colourCloseButton()
{
    QPalette colours = close_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setBrush(group, QPalette::Button, palette().brush(group, QPalette::ToolTipBase));
        colours.setBrush(group, QPalette::ButtonText, palette().brush(group, QPalette::ToolTipText));
    }
    close_->setPalette(colours);
}

void MapNotice::keyPressEvent(QKeyEvent *event)
{
    // A tool button takes Space alone; Return presses it as it does "Reintentar".
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && close_->hasFocus())
        close_->click();
    else
        QFrame::keyPressEvent(event);
}

void MapNotice::place()
{
    const int width = parentWidget()->width();
    setGeometry(0, 0, width, layout()->totalHeightForWidth(width));
}
