/*
 * Draws a die face in proportion to the area it is given, so the same painter serves the widget
 * and the item icons. Both of those clamp the value to 1 to 6 before they build the painter, while
 * the widget keeps the original number for its spoken name.
 */
#include "widgets/dice_face.h"

#include "l10n/app_localizations.h"
#include "theme/app_theme.h"
#include "widgets/accessibility.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvane {

namespace {

// Centres are fractions of the width and height: on a 28 pixel face, 0.25, 0.5 and 0.75 fall at 7,
// 14 and 21.
std::vector<QPointF> pipCentres(int pips)
{
    switch (pips) {
    case 1:
        return {{0.5, 0.5}};
    case 2:
        return {{0.25, 0.25}, {0.75, 0.75}};
    case 3:
        return {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}};
    case 4:
        return {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    case 5:
        return {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}};
    default:
        return {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.5}, {0.75, 0.5}, {0.25, 0.75}, {0.75, 0.75}};
    }
}

}  // namespace

void DiceFacePainter::paint(QPainter& painter, const QSizeF& area) const
{
    const qreal w = area.width();
    const qreal h = area.height();
    const qreal s = std::min(w, h);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath face;
    // The outline is stroked half outside this edge, so the face is inset by one unit to leave it
    // room: at 28 the line is 1.12 wide and reaches 0.56 outwards.
    face.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 0.18 * s, 0.18 * s);
    painter.fillPath(face, colors().dieFace);
    painter.strokePath(face, QPen(colors().dieOutline, 0.04 * s));

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors().diePip);
    for (const QPointF& c : pipCentres(pips_)) {
        painter.drawEllipse(QPointF(c.x() * w, c.y() * h), 0.08 * s, 0.08 * s);
    }
    painter.restore();
}

DiceFace::DiceFace(int value, qreal size, const AppLocalizations& t, QWidget* parent)
    : QWidget(parent), value_(value), size_(size), painter_(std::clamp(value, 1, 6))
{
    setFixedSize(sizeHint());
    setSpokenName(this, t.dieValue(value));
}

QSize DiceFace::sizeHint() const
{
    // Rounded up so that a fractional size is not cut off: 28.5 takes 29 pixels.
    return QSize(qCeil(size_), qCeil(size_));
}

void DiceFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter_.paint(painter, QSizeF(size_, size_));
}

QPixmap diceFacePixmap(int value, int size, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    // Set before the painter opens, so that drawing stays in logical units: a size of 28 at ratio
    // 2 has 56 device pixels, yet the face is still painted as 28 by 28.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DiceFacePainter(std::clamp(value, 1, 6)).paint(painter, QSizeF(size, size));
    return pixmap;
}

}  // namespace orvane
