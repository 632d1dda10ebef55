/*
 * Makes the program's icons from drawing code. Navigation and back icons pair a drawing function
 * with a colour function in an icon engine, and both run at each paint, so the colour is read from
 * the theme at that moment. The application icon is instead rendered into pixmaps of set sizes,
 * with its colours fixed when it is made.
 */
#include "widgets/icons.h"

#include "theme/app_theme.h"
#include "widgets/dice_face.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <functional>

namespace orvane {

namespace {

constexpr int kSize = 48;

void drawGlyph(QPainter& p, IconKind kind)
{
    // The caller sets the pen; its colour is reused to fill the small dots. Where a glyph has
    // dots, the brush is set only after the outlines are drawn, or those would be filled too.
    const QColor color = p.pen().color();
    switch (kind) {
    case IconKind::die:
        p.drawRoundedRect(QRectF(8, 8, 32, 32), 7, 7);
        p.setBrush(color);
        for (const QPointF c : {QPointF(17, 17), QPointF(24, 24), QPointF(31, 31)}) {
            p.drawEllipse(c, 2.6, 2.6);
        }
        break;
    case IconKind::history: {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one starts at 100 degrees and sweeps 300, ending at 40 and leaving a gap of 60 degrees
        // at the upper right.
        p.drawArc(QRectF(9, 9, 30, 30), 100 * 16, 300 * 16);
        QPainterPath arrow;  // head at the open end of the arc
        arrow.moveTo(8, 14);
        arrow.lineTo(13, 21);
        arrow.lineTo(18, 14);
        p.drawPath(arrow);
        p.drawLine(QPointF(24, 16), QPointF(24, 25));
        p.drawLine(QPointF(24, 25), QPointF(30, 29));
        break;
    }
    case IconKind::barChart:
        p.drawLine(QPointF(8, 40), QPointF(40, 40));
        // Top and height of each bar add up to 40, the base line, as in 26 + 14; a changed height
        // needs its top changed with it.
        p.drawRect(QRectF(12, 26, 6, 14));
        p.drawRect(QRectF(21, 14, 6, 26));
        p.drawRect(QRectF(30, 20, 6, 20));
        break;
    case IconKind::gear:
        // Eight teeth, 45 degrees apart, run from the rim at radius 11 out to 16: the first goes
        // from (35, 24) to (40, 24).
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            p.drawLine(QPointF(24 + 11 * qCos(a), 24 + 11 * qSin(a)),
                QPointF(24 + 16 * qCos(a), 24 + 16 * qSin(a)));
        }
        p.drawEllipse(QPointF(24, 24), 11, 11);
        p.drawEllipse(QPointF(24, 24), 4.5, 4.5);
        break;
    case IconKind::information:
        p.drawEllipse(QPointF(24, 24), 16, 16);
        p.drawLine(QPointF(24, 22), QPointF(24, 33));
        p.setBrush(color);
        p.drawEllipse(QPointF(24, 16), 1.8, 1.8);
        break;
    }
}

// Draws on a 48 × 48 canvas; painted at whatever size and device pixel ratio is asked, so an
// icon is sharp at every display scale.
class DrawnIcon final : public QIconEngine {
public:
    using Draw = std::function<void(QPainter&, const QColor&)>;
    using ColorOf = std::function<QColor(QIcon::Mode, QIcon::State)>;

    DrawnIcon(Draw draw, ColorOf colorOf) : draw_(std::move(draw)), colorOf_(std::move(colorOf)) { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        // Moved before scaling, so that the offset counts in the caller's units. A 24 pixel
        // rectangle then scales by 0.5, and a pen 3 wide comes out 1.5 wide. The surrounding save
        // and restore keep this from the caller's later drawing.
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / qreal {kSize}, rect.height() / qreal {kSize});
        draw_(*painter, colorOf_(mode, state));
        painter->restore();
    }

    // QIcon asks for the size in device pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // QIcon asks for a copy when it must detach from a shared icon; the new engine belongs to the
    // caller.
    QIconEngine* clone() const override { return new DrawnIcon(draw_, colorOf_); }

private:
    Draw draw_;
    ColorOf colorOf_;
};

void drawBackArrow(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color, kSize / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal mid = kSize / 2.0;
    p.drawLine(QPointF(kSize * 0.22, mid), QPointF(kSize * 0.80, mid));
    // The middle point of the head is also the left end of the shaft, so the two strokes meet at
    // the tip.
    p.drawPolyline(QPolygonF({QPointF(kSize * 0.48, kSize * 0.24), QPointF(kSize * 0.22, mid),
        QPointF(kSize * 0.48, kSize * 0.76)}));
}

}  // namespace

QIcon navigationIcon(IconKind kind)
{
    // The icon takes ownership of the engine. The mode is ignored here: only the on or off state
    // picks the colour.
    return QIcon(new DrawnIcon(
        [kind](QPainter& p, const QColor& color) {
            p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            drawGlyph(p, kind);
        },
        [](QIcon::Mode, QIcon::State state) {
            return state == QIcon::On ? colors().primaryOnSelection : colors().mutedText;
        }));
}

QIcon backIcon()
{
    return QIcon(new DrawnIcon(drawBackArrow, [](QIcon::Mode mode, QIcon::State) {
        return mode == QIcon::Active ? colors().primary : colors().mainText;
    }));
}

QPixmap applicationIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colors().primary);
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.22, size * 0.22);
    const qreal inset = size * 0.16;
    // Moved only after the background has filled the whole square. At size 256 the inset is 40.96,
    // which leaves a die 174.08 wide in the middle.
    p.translate(inset, inset);
    DiceFacePainter(5).paint(p, QSizeF(size - 2 * inset, size - 2 * inset));
    // Painting has to end before the pixmap is handed out.
    p.end();
    return pixmap;
}

QIcon applicationIcon()
{
    QIcon icon;
    // Each size is drawn on its own, so the small ones are not shrunk from a large picture.
    for (const int size : {16, 32, 64, 256}) {
        icon.addPixmap(applicationIconPixmap(size));
    }
    return icon;
}

}  // namespace orvane
