#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QPainter;
class QRect;

namespace orvane {

// The colours other parts of the interface use by value.
namespace colors {
inline const QColor primary {0x5B, 0x8D, 0xEF};
inline const QColor secondary {0x4E, 0x9B, 0x86};
inline const QColor error {0xCF, 0x66, 0x79};
inline const QColor mutedText {0x9A, 0xA3, 0xB5};
inline const QColor mainText {0xE8, 0xEB, 0xF2};
inline const QColor page {0x10, 0x12, 0x18};
inline const QColor navigation {0x18, 0x1B, 0x24};
inline const QColor card {0x1F, 0x24, 0x30};
inline const QColor outline {0x2C, 0x33, 0x44};
inline const QColor warning {0xF0, 0x9A, 0x3E};
// The outline of a field, lighter than a card's so that it stands out 3:1 from the card or page
// around it (the card outline's 1.2:1 does not).
inline const QColor fieldOutline {0x5E, 0x6D, 0x91};
// The error colour as text on a card, lightened just enough for 4.5:1 there (4.3:1 before).
inline const QColor errorOnCard {0xD1, 0x6B, 0x7E};
}  // namespace colors

// The card a painted widget sits on: the card colour inside a one-pixel outline with corners
// rounded by `radius`, the line on pixel centres so that it stays sharp.
void paintCard(QPainter& painter, const QRect& area, qreal radius);

// The dark theme: Fusion, one palette and one style sheet.
struct AppTheme {
    QPalette palette;
    QString styleSheet;
    QFont font;

    static AppTheme dark();
    void apply(QApplication& application) const;
};

}  // namespace orvane
