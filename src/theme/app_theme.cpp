/*
 * Turns a set of named colours into a complete look for the application: a palette, a font, a
 * style sheet and a style that draws check boxes itself. An appearance picks a ThemeColors,
 * AppTheme::of derives the rest from it, and nothing changes on screen until apply() installs the
 * result. The colours applied last sit in one static object, which ThemeStyle, paintCard and
 * callers of colors() read while painting. High contrast goes the other way round, from a palette
 * to colours, and needs the system's palette as it was before the first apply().
 */
#include "theme/app_theme.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Gives "#rrggbb" and drops the alpha, so a translucent colour has to go through rgba() instead.
QString rgb(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// Alpha stays on QColor's 0 to 255 scale: the dark theme's selection becomes "rgba(91, 141, 239,
// 46)".
QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Returned by mutable reference so that apply() can overwrite it in place. It is one object for
// the whole run, so references handed out by colors() stay valid and show the new colours after a
// theme change.
ThemeColors& applied()
{
    static ThemeColors colors = ThemeColors::dark();
    return colors;
}

// Fusion, with a check box square drawn in the theme's field colours: Fusion's own outline is
// the window colour darkened, which nearly vanishes on a dark card.
class ThemeStyle final : public QProxyStyle {
public:
    // The proxy style takes ownership of the Fusion style it is given.
    ThemeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element != PE_IndicatorCheckBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const ThemeColors& c = applied();
        const bool on = (option->state & State_On) != 0;
        // The focus mark needs both flags: a box that got focus by a mouse click has the first
        // without the second and keeps its ordinary outline.
        const bool focused = (option->state & State_HasFocus) != 0
            && (option->state & State_KeyboardFocusChange) != 0;
        // The outline on whole pixels: a thin line between two is drawn half as dark. Focused, a
        // wider one in the text colour, which shows on a checked square too.
        const qreal width = focused ? 2.0 : 1.0;
        // Half the pen's width falls outside the path, so the inset grows with it. A width of 1
        // gives 1.5 and a line from 1 to 2; a width of 2 gives 2 and a line from 1 to 3. The outer
        // edge thus stays one pixel inside the rectangle either way.
        const qreal inset = 1.0 + width / 2;
        const QRectF square = QRectF(option->rect).adjusted(inset, inset, -inset, -inset);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(focused ? c.mainText : on ? c.primary : c.fieldOutline, width));
        painter->setBrush(on ? c.primary : c.navigation);
        painter->drawRoundedRect(square, 3, 3);
        if (on) {
            painter->setPen(QPen(c.page, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick's points are fractions of the square's width, so it scales with the
            // indicator. A 16-pixel unfocused box leaves s = 13, and the stroke starts 2.86 right
            // of and 6.76 below the corner.
            const QPointF o = square.topLeft();
            const qreal s = square.width();
            painter->drawPolyline(QPolygonF({o + QPointF(0.22 * s, 0.52 * s),
                o + QPointF(0.42 * s, 0.72 * s), o + QPointF(0.78 * s, 0.3 * s)}));
        }
        painter->restore();
    }
};

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white. The order of the
// arguments does not matter, and alpha is ignored.
double contrastOf(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Undoes the sRGB transfer curve, because luminance is a weighted sum of linear light, not
        // of the stored channel values.
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF())
            + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the result is at least 1; the 0.05 also keeps the divisor
    // above zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The system's colours when they are high contrast (Windows' high-contrast themes), else black on
// white with a deep violet accent: a Linux desktop asks for higher contrast through its portal
// while Qt keeps its ordinary palette, whose accent is 3.7:1 on white.
QPalette highContrastPalette(const QPalette& system)
{
    const QColor window = system.color(QPalette::Window);
    // The highlight is tested against both grounds because ofPalette() makes it the accent, which
    // is drawn on the page (Window) and on cards and fields (Base). One failed test rejects the
    // whole palette, as mixing in single replacement colours could break the other pairs.
    if (contrastOf(system.color(QPalette::WindowText), window) >= 7.0
        && contrastOf(system.color(QPalette::Highlight), window) >= 4.5
        && contrastOf(system.color(QPalette::Highlight), system.color(QPalette::Base)) >= 4.5) {
        return system;
    }
    // Sets each role that ThemeColors::ofPalette() reads, so a role newly read there has to be set
    // here too.
    QPalette p;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        p.setColor(role, Qt::white);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(role, Qt::black);
        // Has to follow the call above, which sets the role for all colour groups and would
        // overwrite the disabled colour.
        p.setColor(QPalette::Disabled, role, QColor(0x60, 0x00, 0x00));
    }
    p.setColor(QPalette::Highlight, QColor(0x37, 0x00, 0x6E));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// What the platform gave the application before a theme replaced it.
const QPalette& systemPalette()
{
    // Captured on the first call and kept from then on. A first call after
    // QApplication::setPalette() would record a theme's palette as the system's, which is why
    // apply() calls this before anything else.
    static const QPalette palette = QApplication::palette();
    return palette;
}

}  // namespace

ThemeColors ThemeColors::dark()
{
    // The selection repeats the accent's red, green and blue with an alpha of 46 out of 255, about
    // 18%. Changing the accent therefore means changing the selection as well, and measuring
    // primaryOnSelection again.
    return {
        .primary {0x5B, 0x8D, 0xEF},
        .secondary {0x4E, 0x9B, 0x86},
        .error {0xCF, 0x66, 0x79},
        .errorOnCard {0xD1, 0x6B, 0x7E},  // 4.52:1 on a card; the page's error is 4.31:1 there
        .mutedText {0x9A, 0xA3, 0xB5},
        .mainText {0xE8, 0xEB, 0xF2},
        .page {0x10, 0x12, 0x18},
        .navigation {0x18, 0x1B, 0x24},
        .card {0x1F, 0x24, 0x30},
        .outline {0x2C, 0x33, 0x44},
        .fieldOutline {0x5E, 0x6D, 0x91},  // 3.01:1 on a card (the card outline's is 1.23:1)
        .warning {0xF0, 0x9A, 0x3E},
        .selection {0x5B, 0x8D, 0xEF, 46},
        .primaryOnSelection {0x68, 0x96, 0xF0},  // 4.52:1 on the tinted bar; the accent's is 4.08:1
        .selectedText {},
        .disabledFill {0x2C, 0x33, 0x44},
        .disabledText {0x9A, 0xA3, 0xB5},
        .dieFace {0xE7, 0xE2, 0xD6},
        .dieOutline {0xB7, 0xB1, 0xA4},
        .diePip {0x1B, 0x1E, 0x27},
    };
}

// The dark theme's hues on light grounds, each dark enough for 4.5:1 as text on white and on the
// page, and the accent also under its own thin tint.
ThemeColors ThemeColors::light()
{
    // The tint is weaker than in the dark theme, 20 out of 255 or about 8%, so the plain accent
    // also serves as primaryOnSelection.
    return {
        .primary {0x2A, 0x55, 0xB8},
        .secondary {0x2C, 0x77, 0x66},
        .error {0xB3, 0x26, 0x1E},
        .errorOnCard {0xB3, 0x26, 0x1E},
        .mutedText {0x55, 0x5E, 0x70},
        .mainText {0x1A, 0x1F, 0x2B},
        .page {0xF4, 0xF6, 0xFA},
        .navigation {0xE9, 0xED, 0xF4},
        .card {0xFF, 0xFF, 0xFF},
        .outline {0xD5, 0xDB, 0xE6},
        .fieldOutline {0x7A, 0x84, 0x99},
        .warning {0x9A, 0x52, 0x00},
        .selection {0x2A, 0x55, 0xB8, 20},
        .primaryOnSelection {0x2A, 0x55, 0xB8},
        .selectedText {},
        .disabledFill {0xD5, 0xDB, 0xE6},
        .disabledText {0x55, 0x5E, 0x70},
        .dieFace {0xFB, 0xF8, 0xF1},
        .dieOutline {0x8C, 0x86, 0x76},
        .diePip {0x1B, 0x1E, 0x27},
    };
}

ThemeColors ThemeColors::ofPalette(const QPalette& system)
{
    // Errors, warnings and muted text all end up in a system text colour, so in high contrast
    // colour alone does not tell them apart from ordinary text. The selection is the solid
    // highlight here, hence selectedText is filled in, while the dark and light themes leave it
    // empty.
    const QColor text = system.color(QPalette::WindowText);
    return {
        .primary = system.color(QPalette::Highlight),
        // Not the link colour: Qt fixes it to blue on Windows, unreadable on a black window.
        .secondary = text,
        .error = text,
        .errorOnCard = system.color(QPalette::Text),
        .mutedText = text,
        .mainText = text,
        .page = system.color(QPalette::Window),
        .navigation = system.color(QPalette::Base),
        .card = system.color(QPalette::Base),
        .outline = text,
        .fieldOutline = text,
        .warning = text,
        .selection = system.color(QPalette::Highlight),
        .primaryOnSelection = system.color(QPalette::HighlightedText),
        .selectedText = system.color(QPalette::HighlightedText),
        // The system's grey text on the window, as Windows draws a control it disables.
        .disabledFill = system.color(QPalette::Window),
        .disabledText = system.color(QPalette::Disabled, QPalette::WindowText),
        .dieFace = system.color(QPalette::Base),
        .dieOutline = system.color(QPalette::Text),
        .diePip = system.color(QPalette::Text),
    };
}

const ThemeColors& colors()
{
    return applied();
}

AppTheme AppTheme::of(Appearance appearance)
{
    // High contrast leaves the switch by its break and shares the final return with a value that
    // matches no case, so the function returns a theme on every path.
    switch (appearance) {
    case Appearance::dark:
        return dark();
    case Appearance::light:
        return light();
    case Appearance::highContrast:
        break;
    }
    return ofSystem(highContrastPalette(systemPalette()));
}

AppTheme AppTheme::ofSystem(const QPalette& system)
{
    AppTheme theme = of(ThemeColors::ofPalette(system));
    // The palette that of() derived is replaced by the given one, which keeps the roles and
    // disabled colours the system defined itself. The style sheet and font from of() stay.
    theme.palette = system;
    return theme;
}

AppTheme AppTheme::of(const ThemeColors& colors)
{
    AppTheme theme;
    theme.colors = colors;
    QPalette& p = theme.palette;
    p.setColor(QPalette::Window, colors.page);
    p.setColor(QPalette::WindowText, colors.mainText);
    p.setColor(QPalette::Base, colors.navigation);
    p.setColor(QPalette::AlternateBase, colors.card);
    p.setColor(QPalette::Text, colors.mainText);
    p.setColor(QPalette::PlaceholderText, colors.mutedText);
    p.setColor(QPalette::Button, colors.card);
    p.setColor(QPalette::ButtonText, colors.mainText);
    p.setColor(QPalette::Highlight, colors.primary);
    // The page colour on the accent is the same pair the style sheet uses for a filled button.
    p.setColor(QPalette::HighlightedText, colors.page);
    p.setColor(QPalette::ToolTipBase, colors.card);
    p.setColor(QPalette::ToolTipText, colors.mainText);
    p.setColor(QPalette::Link, colors.primary);
    // Runs after the roles above because setting a role without a group also sets its disabled
    // colour.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, colors.mutedText);
    }

    // "Segoe UI" first; Noto Sans carries the Vietnamese glyphs where Segoe UI is missing.
    theme.font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans")});
    // The base size is in points and follows the screen's logical resolution; the headings in the
    // style sheet are in pixels and do not.
    theme.font.setPointSize(10);

    // The first arg() call fills %1 to %8, the second %9 to %15. Each call matches its arguments
    // to the lowest numbers still present, so if the last use of a number were removed, the later
    // colours would shift by one. On buttons, a focus rule that adds a 2px border takes 2px off
    // the padding: a filled button goes from 10px 28px to 8px 26px and keeps its size. Only the
    // selection uses rgba(), since its alpha matters.
    theme.styleSheet
        = QStringLiteral(R"(
QMainWindow, #page, #topBar, QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }
QWidget { color: %2; }
#topBar { border: none; }
#appTitle, #detailTitle { font-size: 20px; font-weight: 600; }
#navRail, #bottomBar { background: %3; }
QToolButton[nav="true"] { color: %4; border: none; border-radius: 12px; padding: 6px 10px; }
#bottomBar QToolButton[nav="true"] { padding: 6px 2px; }
QToolButton[nav="true"]:checked { color: %13; background: %11; }
QFrame[card="true"] { background: %6; border: 1px solid %7; border-radius: 16px; }
QFrame[card="true"] QLabel { background: transparent; border: none; }
QLineEdit, QComboBox { background: %3; border: 1px solid %9; border-radius: 12px; padding: 8px 10px; }
QLineEdit:focus, QComboBox:focus { border: 2px solid %5; }
QComboBox::drop-down { border: none; width: 28px; }
QComboBox QAbstractItemView { background: %6; border: 1px solid %7; border-radius: 10px; selection-background-color: %11; }
QPushButton[filled="true"] { background: %5; color: %1; border: none; border-radius: 18px; padding: 10px 28px; font-weight: 600; }
QPushButton[filled="true"]:disabled { background: %14; color: %15; }
QPushButton[flat="true"] { background: transparent; color: %5; border: none; padding: 8px 16px; }
QDialogButtonBox QPushButton, QMessageBox QPushButton { background: %6; color: %5; border: 1px solid %7; border-radius: 18px; padding: 8px 20px; font-weight: 600; }
QDialogButtonBox QPushButton:hover, QMessageBox QPushButton:hover, QDialogButtonBox QPushButton:focus, QMessageBox QPushButton:focus { border-color: %5; }
QToolButton#backButton { border: none; border-radius: 20px; padding: 6px; }
QToolButton#backButton:hover { background: %11; }
QPushButton[filled="true"]:focus { border: 2px solid %2; padding: 8px 26px; outline: none; }
QPushButton[flat="true"]:focus { border: 2px solid %5; border-radius: 12px; padding: 6px 14px; outline: none; }
QCheckBox:focus { outline: none; }
QToolButton#backButton:focus { border: 2px solid %5; padding: 4px; }
QToolButton[nav="true"]:focus { border: 2px solid %5; padding: 4px 8px; }
#bottomBar QToolButton[nav="true"]:focus { padding: 4px 0px; }
QScrollArea#statisticsScroll:focus { border: 2px solid %5; border-radius: 12px; }
QScrollBar:vertical { background: transparent; width: 12px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0; }
QScrollBar::handle { background: %4; border-radius: 3px; }
QScrollBar::handle:vertical { min-height: 32px; margin: 2px 3px; }
QScrollBar::handle:horizontal { min-width: 32px; margin: 3px 2px; }
QScrollBar:hover::handle:vertical { margin: 2px 1px; border-radius: 5px; }
QScrollBar:hover::handle:horizontal { margin: 1px 2px; border-radius: 5px; }
QScrollBar::handle:hover { background: %2; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QLabel[muted="true"] { color: %4; }
QLabel[headline="true"] { font-size: 26px; font-weight: 700; }
QLabel[heading="true"] { font-size: 16px; font-weight: 600; }
QLabel[error="true"] { color: %8; }
QFrame[card="true"] QLabel[error="true"] { color: %10; }
QLabel[warning="true"] { color: %12; }
#messageBar { background: %2; color: %1; border-radius: 8px; padding: 12px 16px; }
)")
              .arg(rgb(colors.page), rgb(colors.mainText), rgb(colors.navigation),
                  rgb(colors.mutedText), rgb(colors.primary), rgb(colors.card), rgb(colors.outline),
                  rgb(colors.error))
              .arg(rgb(colors.fieldOutline), rgb(colors.errorOnCard), rgba(colors.selection),
                  rgb(colors.warning), rgb(colors.primaryOnSelection), rgb(colors.disabledFill),
                  rgb(colors.disabledText));
    return theme;
}

void AppTheme::apply(QApplication& application) const
{
    systemPalette();  // kept before the first theme replaces it
    // Set before the style, palette and sheet, so that whatever these calls cause to be redrawn
    // already finds the new colours.
    applied() = colors;
    // The application takes ownership of the style, so each call hands over a new one.
    QApplication::setStyle(new ThemeStyle());
    // Follows setStyle(), which can bring in the style's own standard palette.
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    application.setStyleSheet(styleSheet);
}

// Leaves its pen and brush set on the painter and does not turn on antialiasing, so smooth corners
// depend on the caller's render hints.
void paintCard(QPainter& painter, const QRect& area, qreal radius)
{
    painter.setPen(QPen(colors().outline, 1));
    painter.setBrush(colors().card);
    // For an area 100 pixels wide the path runs from 0.5 to 99.5, so the line fills the outermost
    // pixels and nothing is drawn outside the area.
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace orvane
