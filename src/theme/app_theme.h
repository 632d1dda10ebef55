#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>

#include "models/theme_choice.h"

class QApplication;
class QPainter;
class QRect;

namespace orvane {

// The named colours of a theme.
struct ThemeColors {
    QColor primary;  // TAI, the accent, and the text of flat buttons
    QColor secondary;  // XIU
    QColor error;
    // The error colour as text on a card, where it needs to be lighter than on the page.
    QColor errorOnCard;
    QColor mutedText;
    QColor mainText;
    QColor page;
    QColor navigation;  // the navigation bar and the inside of fields
    QColor card;
    QColor outline;  // of cards: a soft line, not needed to tell anything apart
    // The outline of a field, which must stand out 3:1 from the card or page around it.
    QColor fieldOutline;
    QColor warning;
    // The accent laid thinly over what is below: a selected navigation entry, a chosen list row;
    // thin enough that text on it keeps 4.5:1.
    QColor selection;
    // The accent as the text of a selected navigation entry, on the selection: lighter than the
    // accent where the tint needs it.
    QColor primaryOnSelection;
    // Where the selection is solid (high contrast), the text drawn on it; elsewhere text keeps
    // its own colour on the thin tint.
    std::optional<QColor> selectedText;
    // A filled button that cannot be used yet: its fill and its text.
    QColor disabledFill;
    QColor disabledText;
    QColor dieFace;
    QColor dieOutline;
    QColor diePip;

    static ThemeColors dark();
    static ThemeColors light();
    // High contrast: the system's own colours, as its palette gives them. Only the pairs the
    // system promises are used: text on the window, highlighted text on the highlight.
    static ThemeColors ofPalette(const QPalette& system);

    bool operator==(const ThemeColors&) const = default;
};

// The colours of the theme applied last (dark before any): what painted widgets draw with.
const ThemeColors& colors();

// The card a painted widget sits on: the card colour inside a one-pixel outline with corners
// rounded by `radius`, the line on pixel centres so that it stays sharp.
void paintCard(QPainter& painter, const QRect& area, qreal radius);

// A theme: Fusion, its colours, one palette and one style sheet.
struct AppTheme {
    ThemeColors colors;
    QPalette palette;
    QString styleSheet;
    QFont font;

    static AppTheme of(const ThemeColors& colors);
    static AppTheme dark() { return of(ThemeColors::dark()); }
    static AppTheme light() { return of(ThemeColors::light()); }
    // High contrast takes the palette the system gave the application before any theme where
    // that is high contrast, else a black-on-white one.
    static AppTheme of(Appearance appearance);
    static AppTheme ofSystem(const QPalette& system);
    // Makes this the application's theme; every widget is drawn again with it.
    void apply(QApplication& application) const;
};

}  // namespace orvane
