#include "widgets/dice_face.h"

#include "l10n/app_localizations.h"
#include "support/printers.h"
#include "utils/errors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QColor kPip {0x1B, 0x1E, 0x27};

// Pip centres found in a drawing of `pips` on a w x h area, probing the 3x3 grid of places.
QList<QPoint> pipsAt(int pips, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DiceFacePainter(pips).paint(painter, QSizeF(w, h));
    painter.end();
    QList<QPoint> found;
    for (const double y : {0.25, 0.5, 0.75}) {
        for (const double x : {0.25, 0.5, 0.75}) {
            const QPoint at(qRound(x * w), qRound(y * h));
            if (image.pixelColor(at) == kPip) {
                found << QPoint(qRound(x * 4), qRound(y * 4));  // in quarters
            }
        }
    }
    return found;
}

TEST(DiceFace, PipLayouts)
{
    EXPECT_EQ(pipsAt(1, 100, 100), QList<QPoint>({{2, 2}}));
    EXPECT_EQ(pipsAt(2, 100, 100), QList<QPoint>({{1, 1}, {3, 3}}));  // top-left to bottom-right
    EXPECT_EQ(pipsAt(3, 100, 100), QList<QPoint>({{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(pipsAt(6, 100, 100).size(), 6);
    EXPECT_EQ(pipsAt(9, 100, 100), pipsAt(6, 100, 100));
    // A wide area spreads the pips with its width.
    EXPECT_EQ(pipsAt(4, 200, 100), QList<QPoint>({{1, 1}, {3, 1}, {1, 3}, {3, 3}}));
}

TEST(DiceFace, ClampsThePipsButNotTheLabel)
{
    const DiceFace zero(0, 28, AppLocalizations::of(Language::English));
    const DiceFace nine(9, 28, AppLocalizations::of(Language::Vietnamese));
    EXPECT_EQ(zero.accessibleName(), QStringLiteral("Die 0"));
    EXPECT_EQ(nine.accessibleName(), QStringLiteral("Xúc xắc 9"));
    EXPECT_EQ(zero.size(), QSize(28, 28));
}

}  // namespace
}  // namespace orvane
