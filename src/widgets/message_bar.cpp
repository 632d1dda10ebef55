/*
 * A label that belongs to no layout and so places itself: with each message, and again when the
 * parent, watched through an event filter, is resized. One single-shot timer hides it.
 */
#include "widgets/message_bar.h"

#include "widgets/accessibility.h"

#include <QEvent>
#include <QTimer>

namespace orvane {

MessageBar::MessageBar(QWidget* parent) : QLabel(parent), timer_(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    setObjectName(QStringLiteral("messageBar"));
    setWordWrap(true);
    timer_->setSingleShot(true);
    timer_->setInterval(4000);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    // The parent is used here and in place() without a test, so it must not be null.
    parent->installEventFilter(this);
    hide();
}

void MessageBar::showMessage(const QString& message, const QString& said)
{
    setText(message);
    setSpokenName(this, message);
    place();
    show();
    raise();
    // Starting a running timer restarts it: a second message gets its full four seconds.
    timer_->start();
    announce(this, said.isEmpty() ? message : said);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QLabel::eventFilter(watched, event);
}

void MessageBar::place()
{
    const QWidget* area = parentWidget();
    const int width = std::min(area->width() - 32, 640);
    setFixedWidth(std::max(width, 120));
    adjustSize();
    move((area->width() - this->width()) / 2, area->height() - height() - 16);
}

}  // namespace orvane
