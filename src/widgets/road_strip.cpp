#include "widgets/road_strip.h"

#include <QScrollBar>

#include <algorithm>

namespace orvane {

RoadStrip::RoadStrip(QWidget* road, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(road->objectName() + QStringLiteral("Strip"));
    setWidget(road);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Read by its road's description; the page around it is what the keys scroll.
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The newest end is the right one: it stays in view as the strip narrows or the road grows.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &RoadStrip::showNewest);
    // The legend is drawn from the left of what is in view: drawn again, not moved along.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, road, qOverload<>(&QWidget::update));
}

void RoadStrip::showNewest()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
}

int RoadStrip::heightForWidth(int width) const
{
    const int roadWidth = std::max(width, widget()->minimumSizeHint().width());
    const int bar = roadWidth > width ? horizontalScrollBar()->sizeHint().height() : 0;
    return widget()->heightForWidth(roadWidth) + bar;
}

QSize RoadStrip::sizeHint() const
{
    const int width = widget()->sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize RoadStrip::minimumSizeHint() const
{
    // Any width: narrower than the road, it scrolls.
    return {0, heightForWidth(widget()->minimumSizeHint().width())};
}

void RoadStrip::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A height for this width, now that the width is known.
    if (height() != heightForWidth(width())) {
        updateGeometry();
    }
}

}  // namespace orvane
