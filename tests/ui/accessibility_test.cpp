// Usable by everyone. Readable: every text on every screen against what is drawn behind it, and the
// outline of every field against what surrounds it, as WCAG 2.2 AA asks (4.5:1 for text, 3:1
// for large text and for the boundary of a control). The colours are read where they end up:
// the text's from its palette once the style sheet has set it, the background from the
// window's picture.

#include "support/session_records.h"
#include "support/window_fixture.h"
#include "widgets/signal_view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <utility>

namespace orvane {
namespace {

double luminance(const QColor& colour)
{
    const auto linear
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour with transparency as it shows over `background`.
QColor over(const QColor& colour, const QColor& background)
{
    const double a = colour.alphaF();
    return QColor::fromRgbF(float(colour.redF() * a + background.redF() * (1 - a)),
        float(colour.greenF() * a + background.greenF() * (1 - a)),
        float(colour.blueF() * a + background.blueF() * (1 - a)));
}

// How many pixels of each colour `area` of the picture holds.
using ColourCounts = QHash<QRgb, int>;
ColourCounts coloursIn(const QImage& picture, const QRect& area)
{
    ColourCounts counts;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    return counts;
}

QColor mostCommon(const ColourCounts& counts)
{
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return QColor::fromRgb(most);
}

// The colour that stands out most from `ground` among those seen at least `times` times (a
// colour seen once is noise); `ground` itself when none does.
QColor standingOut(const ColourCounts& counts, const QColor& ground, int times)
{
    QColor strongest = ground;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor candidate = QColor::fromRgb(it.key());
        if (it.value() >= times && contrast(candidate, ground) > contrast(strongest, ground)) {
            strongest = candidate;
        }
    }
    return strongest;
}

// The colour that covers most of `area` in the picture: what the text is drawn on.
QColor backgroundOf(const QImage& picture, const QRect& area)
{
    return mostCommon(coloursIn(picture, area));
}

// The ink drawn in `area`: the colour that stands out most from the background.
QColor inkIn(const QImage& picture, const QRect& area, const QColor& background)
{
    return standingOut(coloursIn(picture, area), background, 2);
}

// The ink of the text drawn in `area` and what it is drawn on. The ink is the colour that stands
// out most (seen at least twice: translucent text shows as what it blends to); the ground is what
// fills most of the glyphs' own box or, given the picture `before` a state (focused, hovered,
// pressed), what that state laid under the text (a focus box in a gradient: its row least
// distinct from the ink).
std::pair<QColor, QColor> textColours(
    const QImage& picture, const QRect& area, const QImage* before = nullptr)
{
    const QColor around = backgroundOf(picture, area);
    const QColor ink = inkIn(picture, area, around);
    // The glyphs: the pixels at least halfway to the ink.
    const double halfway = (contrast(ink, around) + 1.0) / 2.0;
    const QRect inside = area.intersected(picture.rect());
    QRect glyphs;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (contrast(QColor::fromRgb(picture.pixel(x, y)), around) >= halfway) {
                glyphs |= QRect(x, y, 1, 1);
            }
        }
    }
    // A glyph that fills its own box (a dash) is seen with what lies around it.
    if (glyphs.height() < 6) {
        glyphs.adjust(-2, -2, 2, 2);
    }
    glyphs &= inside;
    if (glyphs.isEmpty()) {
        return {ink, around};
    }
    QColor ground = backgroundOf(picture, glyphs);
    if (before == nullptr) {
        return {ink, ground};
    }
    // Clear of the control's focus ring and its rounded corners.
    const QRect under = glyphs & area.adjusted(6, 6, -6, -6);
    ColourCounts added;
    for (int y = under.top(); y <= under.bottom(); ++y) {
        for (int x = under.left(); x <= under.right(); ++x) {
            const QRgb now = picture.pixel(x, y);
            // A tint, not a glyph's smoothed edge moved by a pixel.
            if (now != before->pixel(x, y) && contrast(QColor::fromRgb(now), around) < 1.4) {
                ++added[now];
            }
        }
    }
    for (auto it = added.cbegin(); it != added.cend(); ++it) {
        const QColor laid = QColor::fromRgb(it.key());
        if (it.value() >= 8 && contrast(ink, laid) < contrast(ink, ground)) {
            ground = laid;
        }
    }
    return {ink, ground};
}

// Large text: 18 pt, or 14 pt in bold.
bool isLarge(const QFont& font)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    return points >= 18 || (font.bold() && points >= 14);
}

class Accessibility : public test::WindowFixture {
protected:
    void storeSessions()
    {
        for (int i = 0; i < 80; ++i) {  // 53 labelled: enough for the rolling accuracy
            const qint64 id = elsewhere().insert(test::analysedSession(
                QByteArray::number(1000 + i).constData(), 1 + i % 6, 2, 3, test::minute(i)));
            if (i % 3 != 0) {
                saveActualResult(1 + i % 6, 1 + (i + 2) % 6, 3, *elsewhere().findById(id));
            }
        }
    }

    // The detail page of the second row of the history, opened with Enter.
    void openSecondSession()
    {
        select(1);
        settle();
        auto* list = find<QListView>(QStringLiteral("historyList"));
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        settle();
        ASSERT_NE(find<QWidget>(QStringLiteral("backButton")), nullptr);
    }

    // Every control shown that the keyboard reaches and whose name a screen reader would not
    // have: Qt's accessibility interface is what the platform's bridge (AT-SPI, UI Automation)
    // reads.
    QStringList unnamed() const
    {
        QStringList found;
        for (QWidget* w : app->window().findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) == 0
                || w->focusProxy() != nullptr) {
                continue;
            }
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            const QString what = QStringLiteral("%1 %2").arg(
                QString::fromLatin1(w->metaObject()->className()), w->objectName());
            if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty()) {
                found << what;
                continue;
            }
            // A field is read with the label shown beside it: Qt's bridges give a label's buddy
            // as "labelled by", and on Linux name a drop-down by its value alone.
            if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr) {
                const auto labels = face->relations(QAccessible::Label);
                const QString label
                    = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
                if (label.isEmpty() || label != w->accessibleName()) {
                    found << what + QStringLiteral(" labelled \"%1\"").arg(label);
                }
            }
            // The destinations are page tabs, the one shown selected.
            if (w->property("nav").toBool()
                && (face->role() != QAccessible::PageTab
                    || face->state().selected != qobject_cast<QAbstractButton*>(w)->isChecked())) {
                found << what + QStringLiteral(" not a page tab");
            }
        }
        return found;
    }

    // What the window shows now that a user could not read well enough, measured from the
    // pixels drawn: each text's strongest ink against what fills its area (so translucent and
    // painted text counts as it shows), each field's and check box's boundary against what
    // surrounds it, each chart's marks against the card. Then every control again while focused,
    // hovered and pressed, with its focus ring.
    QStringList unreadable()
    {
        QWidget& window = app->window();
        if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        settle();
        QStringList found = measured(window.grab().toImage(), QString());
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!shown(w) || (w->focusPolicy() & Qt::TabFocus) == 0 || w->focusProxy() != nullptr
                || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                    || qobject_cast<QComboBox*>(w))) {
                continue;
            }
            const QRect neighbourhood = where(w).adjusted(-4, -4, 4, 4);
            const QImage before = window.grab(neighbourhood).toImage();
            w->setFocus(Qt::TabFocusReason);
            settle();
            const QImage focused = window.grab(neighbourhood).toImage();
            found << measured(focused, QStringLiteral("focused"), w, &before);
            if (!focusRingShows(focused, w)) {
                found << describe(w, QString()) + QStringLiteral(" focused: no ring at 3:1");
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                button->setAttribute(Qt::WA_UnderMouse, true);
                button->update();
                settle();
                found << measured(
                    window.grab(neighbourhood).toImage(), QStringLiteral("hovered"), w, &before);
                button->setDown(true);
                settle();
                found << measured(
                    window.grab(neighbourhood).toImage(), QStringLiteral("pressed"), w, &before);
                button->setDown(false);
                button->setAttribute(Qt::WA_UnderMouse, false);
            }
            w->clearFocus();
        }
        settle();
        return found;
    }

private:
    bool shown(const QWidget* w) const
    {
        // WCAG leaves out controls that cannot be used.
        return w->isVisible() && w->isEnabled() && !w->visibleRegion().isEmpty();
    }

    // What of a widget is on the screen, in the window: a page scrolled past hides the rest.
    QRect where(const QWidget* w) const
    {
        const QRect shownPart = w->visibleRegion().boundingRect();
        return QRect(w->mapTo(&app->window(), shownPart.topLeft()), shownPart.size());
    }

    static QString describe(const QWidget* w, const QString& text)
    {
        return QStringLiteral("%1 %2 \"%3\"")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(40));
    }

    // The text of each widget in `picture` (the window's, or when `only` is given that widget's
    // neighbourhood with a 4 px margin, and as it was `before` the state) against its ground.
    QStringList measured(const QImage& picture, const QString& state, QWidget* only = nullptr,
        const QImage* before = nullptr)
    {
        QStringList found;
        const QPoint shift = only != nullptr ? QPoint(4, 4) - where(only).topLeft() : QPoint();
        const QList<QWidget*> widgets
            = only != nullptr ? QList<QWidget*> {only} : app->window().findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            if (!shown(w)) {
                continue;
            }
            const QRect area = where(w).translated(shift);
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                text = label->text();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
                text = button->text();
            }
            if (!text.trimmed().isEmpty()) {
                const auto [ink, ground] = textColours(picture, area, before);
                const double ratio = contrast(ink, ground);
                if (ratio < (isLarge(w->font()) ? 3.0 : 4.5)) {
                    found << QStringLiteral("%1%2: %3 on %4, %5:1")
                                 .arg(describe(w, text),
                                     state.isEmpty() ? QString() : QLatin1Char(' ') + state,
                                     ink.name(), ground.name())
                                 .arg(ratio, 0, 'f', 2);
                }
            }
            if (!state.isEmpty()) {
                continue;
            }
            // A field's boundary: its outline, or its own fill, stands out from around it.
            if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr) {
                const int x = area.center().x();
                const QColor around = QColor::fromRgb(picture.pixel(x, area.top() - 3));
                const QColor outline = QColor::fromRgb(picture.pixel(x, area.top()));
                const QColor fill = QColor::fromRgb(picture.pixel(x, area.top() + 4));
                const double ratio = std::max(contrast(outline, around), contrast(fill, around));
                if (ratio < 3.0) {
                    found << QStringLiteral("%1 outline %2 in %3, %4:1")
                                 .arg(describe(w, QString()), outline.name(), around.name())
                                 .arg(ratio, 0, 'f', 2);
                }
            }
            // A check box's square, as it is and turned the other way (for the look only).
            if (auto* box = qobject_cast<QCheckBox*>(w)) {
                QStyleOptionButton option;
                option.initFrom(box);
                const QRect square
                    = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
                const double shown = ringContrast(picture, square.translated(area.topLeft()));
                const QSignalBlocker quiet(box);
                box->toggle();
                settle();
                const double other = ringContrast(app->window().grab(where(box)).toImage(), square);
                box->toggle();
                settle();
                for (const double ratio : {shown, other}) {
                    if (ratio < 3.0) {
                        found << QStringLiteral("%1 square %2:1")
                                     .arg(describe(w, box->text()))
                                     .arg(ratio, 0, 'f', 2);
                    }
                }
            }
            // The marks that carry a chart's meaning, as drawn against its card.
            const ThemeColors theme = colors();
            const std::pair<const char*, QColor ThemeColors::*> marks[] = {
                {"accuracyChart", &ThemeColors::warning},  // the 50 % line
                {"accuracyChart", &ThemeColors::primary},
                {"totalsChart", &ThemeColors::warning},  // what fair dice give
                {"totalsChart", &ThemeColors::primary},
                {"reliabilityDiagram", &ThemeColors::mutedText},  // the diagonal
                {"reliabilityDiagram", &ThemeColors::primary},
            };
            for (const auto& [name, mark] : marks) {
                if (w->objectName() == QLatin1String(name)) {
                    const double ratio = drawnContrast(picture, area, theme.*mark, theme.card);
                    if (ratio < 3.0) {
                        found << QStringLiteral("%1 mark %2 as drawn %3:1")
                                     .arg(describe(w, QString()), (theme.*mark).name())
                                     .arg(ratio, 0, 'f', 2);
                    }
                }
            }
        }
        return found;
    }

    // A focused control is ringed: its border (a check box's square) holds a colour 3:1 against
    // what is just outside it. `picture` is the widget's neighbourhood with a 4 px margin.
    bool focusRingShows(const QImage& picture, QWidget* w) const
    {
        QRect ring = QRect(QPoint(4, 4), where(w).size());
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.state |= QStyle::State_HasFocus;
            ring = box->style()
                       ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
                       .translated(4, 4);
        }
        return ringContrast(picture, ring) >= 3.0;
    }

    // The strongest colour in the 2 px band inside `rect` against what fills the 3 px band
    // outside it.
    static double ringContrast(const QImage& picture, const QRect& rect)
    {
        const QRect outside = rect.adjusted(-3, -3, 3, 3);
        ColourCounts around;
        ColourCounts band;
        for (int y = outside.top(); y <= outside.bottom(); ++y) {
            for (int x = outside.left(); x <= outside.right(); ++x) {
                if (!picture.rect().contains(x, y)) {
                    continue;
                }
                const QPoint p(x, y);
                if (!rect.contains(p)) {
                    ++around[picture.pixel(p)];
                } else if (!rect.adjusted(2, 2, -2, -2).contains(p)) {
                    ++band[picture.pixel(p)];
                }
            }
        }
        const QColor ground = mostCommon(around);
        return contrast(standingOut(band, ground, 4), ground);
    }

    // How strongly a mark of colour `ink` drawn over `ground` shows in `area`: the pixel that is
    // most of `ink` among those blending the two (what antialiasing and dashes leave of a line).
    static double drawnContrast(
        const QImage& picture, const QRect& area, const QColor& ink, const QColor& ground)
    {
        double best = 1.0;
        const QRect inside = area.intersected(picture.rect());
        const double dr = ink.redF() - ground.redF();
        const double dg = ink.greenF() - ground.greenF();
        const double db = ink.blueF() - ground.blueF();
        const double length = dr * dr + dg * dg + db * db;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor p = QColor::fromRgb(picture.pixel(x, y));
                const double a
                    = ((p.redF() - ground.redF()) * dr + (p.greenF() - ground.greenF()) * dg
                          + (p.blueF() - ground.blueF()) * db)
                    / length;
                const double off = std::abs(p.redF() - ground.redF() - a * dr)
                    + std::abs(p.greenF() - ground.greenF() - a * dg)
                    + std::abs(p.blueF() - ground.blueF() - a * db);
                if (a > 0.05 && a <= 1.05 && off < 0.04) {
                    best = std::max(best, contrast(p, ground));
                }
            }
        }
        return best;
    }
};

// The system palettes of Windows' two classic high-contrast themes, as Qt's Windows platform
// makes them from the system colours (its link colour is always blue).
QPalette windowsHighContrast(bool black)
{
    const QColor window = black ? QColor(0x00, 0x00, 0x00) : QColor(0xFF, 0xFF, 0xFF);
    const QColor text = black ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00);
    QPalette p;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        p.setColor(role, window);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(role, text);
        p.setColor(QPalette::Disabled, role, black ? QColor(0x3F, 0xF2, 0x3F) : QColor(0x60, 0, 0));
    }
    p.setColor(QPalette::Highlight, black ? QColor(0x1A, 0xEB, 0xFF) : QColor(0x37, 0x00, 0x6E));
    p.setColor(QPalette::HighlightedText, window);
    p.setColor(QPalette::Link, Qt::blue);
    return p;
}

// Every look a user can have: the two themes chosen in Settings, and high contrast, where the
// system's own colours are used.
const std::pair<const char*, std::function<AppTheme()>> kLooks[] = {
    {"dark", [] { return AppTheme::dark(); }},
    {"light", [] { return AppTheme::light(); }},
    {"highContrastBlack", [] { return AppTheme::ofSystem(windowsHighContrast(true)); }},
    {"highContrastWhite", [] { return AppTheme::ofSystem(windowsHighContrast(false)); }},
    // Higher contrast asked for while the system's palette is an ordinary one (a Linux desktop's
    // portal, with Qt's own palette).
    {"highContrastAsked", [] { return AppTheme::of(Appearance::highContrast); }},
};

class EveryLook : public Accessibility, public testing::WithParamInterface<int> { };

TEST_P(EveryLook, EveryTextAndFieldIsReadableOnEveryScreen)
{
    open(QSize(1000, 3200));  // tall enough for every page to show whole
    const AppTheme look = kLooks[GetParam()].second();
    if (look.colors == ThemeColors::dark() || look.colors == ThemeColors::light()) {
        // Changed live, as from Settings.
        root().preferences().setTheme(
            look.colors == ThemeColors::dark() ? ThemeChoice::dark : ThemeChoice::light);
    } else {
        look.apply(*qApp);  // what "As the system" does when the system is in high contrast
    }
    ASSERT_EQ(colors(), look.colors);
    storeSessions();
    // The analyzer with its form refused, then with a result.
    auto* field = find<QLineEdit>(QStringLiteral("sessionIdField"));
    QTest::keyClicks(field, QStringLiteral("1"));
    QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    ASSERT_NE(label("sessionError"), QStringLiteral("(hidden)"));
    EXPECT_EQ(field->accessibleDescription(), label("sessionError"))
        << "the error describes the field";
    EXPECT_EQ(unreadable(), QStringList()) << "analyzer, refused ID";
    // Typed, so the result shows on the tiles (once their 180 ms of emphasis are over).
    app->window().activateWindow();
    QApplication::setActiveWindow(&app->window());
    field->setFocus();
    for (const char key : {'2', '0', '0', '0', '\t', '3', '5', '6', '\r'}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }
    QTest::qWait(250);
    ASSERT_TRUE(find<QWidget>(QStringLiteral("taiTile"))->isVisible());
    EXPECT_EQ(unreadable(), QStringList()) << "analyzer, result";
    for (int destination = 1; destination < ShellScreen::kDestinations; ++destination) {
        select(destination);
        EXPECT_EQ(unreadable(), QStringList()) << "destination " << destination;
    }
    openSecondSession();
    EXPECT_EQ(unreadable(), QStringList()) << "detail page";
}

INSTANTIATE_TEST_SUITE_P(DarkLightAndHighContrast, EveryLook,
    testing::Range(0, int(std::size(kLooks))),
    [](const testing::TestParamInfo<int>& info) { return kLooks[info.param].first; });

// What the charts, the road and the history rows paint has no palette to measure: the pairs they
// draw, in every look. Text needs 4.5:1, the marks that carry meaning (bars, beads, lines) 3:1.
TEST(PaintedColours, AreReadableInEveryLook)
{
    struct Pair {
        const char* what;
        QColor ThemeColors::*ink;
        QColor ThemeColors::*ground;
        double least;
    };
    const Pair pairs[] = {
        {"chart axes, the calibration's diagonal, road legend, history row details",
            &ThemeColors::mutedText, &ThemeColors::card, 4.5},
        {"history row text, road legend", &ThemeColors::mainText, &ThemeColors::card, 4.5},
        {"totals on TAI beads", &ThemeColors::page, &ThemeColors::primary, 4.5},
        {"totals on XIU beads", &ThemeColors::page, &ThemeColors::secondary, 4.5},
        {"TAI beads and discs, chart line and bars, calibration dots", &ThemeColors::primary,
            &ThemeColors::card, 3.0},
        {"XIU beads and rings", &ThemeColors::secondary, &ThemeColors::card, 3.0},
        {"the fair line, the 50 % line", &ThemeColors::warning, &ThemeColors::card, 3.0},
        {"a wrong mark", &ThemeColors::error, &ThemeColors::card, 3.0},
        {"the dice's pips", &ThemeColors::diePip, &ThemeColors::dieFace, 4.5},
        {"the edge of a die on a card", &ThemeColors::dieOutline, &ThemeColors::card, 3.0},
        // Exempt from the 4.5:1 as it cannot be used, but still to be read.
        {"a filled button not usable yet", &ThemeColors::disabledText, &ThemeColors::disabledFill,
            3.0},
    };
    for (const auto& [name, look] : kLooks) {
        const ThemeColors theme = look().colors;
        for (const Pair& pair : pairs) {
            EXPECT_GE(contrast(theme.*pair.ink, theme.*pair.ground), pair.least)
                << name << ": " << pair.what;
        }
        // A hovered history row: its texts on the selection laid over the card.
        const QColor hovered = over(theme.selection, theme.card);
        for (const QColor& ink : {theme.mainText, theme.mutedText}) {
            EXPECT_GE(contrast(theme.selectedText.value_or(ink), hovered), 4.5)
                << name << ": a hovered history row";
        }
    }
}

// Every control the keyboard reaches has a name, on every screen, in both languages.
TEST_F(Accessibility, EveryControlHasAName)
{
    open();
    storeSessions();
    analyze(SessionInput(QStringLiteral("2000"), 3, 5, 6));
    for (const char* language : {"en", "vi"}) {
        switchTo(language);
        for (int destination = 0; destination < ShellScreen::kDestinations; ++destination) {
            select(destination);
            settle();
            EXPECT_EQ(unnamed(), QStringList()) << language << " destination " << destination;
        }
        openSecondSession();
        EXPECT_EQ(unnamed(), QStringList()) << language << " detail page";
        QTest::keyClick(find<QWidget>(QStringLiteral("backButton")), Qt::Key_Escape);
        settle();
    }
}

// What a screen reader says of every widget shown follows a switch of language: no name or
// description with English words is left as it was, on every screen and the detail page.
TEST_F(Accessibility, NamesAndDescriptionsFollowTheLanguage)
{
    open();
    storeSessions();
    analyze(SessionInput(QStringLiteral("2000"), 3, 5, 6));
    // Words of three letters or more, not in capitals: a name of numbers and codes ("TAI 18")
    // reads the same.
    static const QRegularExpression englishWord(QStringLiteral("\\b[A-Za-z][a-z]{2,}\\b"));
    const auto said = [this] {
        QHash<QWidget*, QStringList> texts;
        for (QWidget* w : app->window().findChildren<QWidget*>()) {
            if (!w->isVisible()) {
                continue;
            }
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            if (face != nullptr) {
                texts.insert(
                    w, {face->text(QAccessible::Name), face->text(QAccessible::Description)});
            }
        }
        return texts;
    };
    const auto expectFollowed = [&](const char* where) {
        switchTo("en");
        settle();
        const QHash<QWidget*, QStringList> english = said();
        switchTo("vi");
        settle();
        const QHash<QWidget*, QStringList> vietnamese = said();
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            for (qsizetype i = 0; i < it.value().size(); ++i) {
                const QString& text = it.value()[i];
                // A folder's path and the program's name are no texts of ours.
                if (text.contains(englishWord) && !QDir::isAbsolutePath(text)
                    && text != QStringLiteral("Orvane")
                    && vietnamese.value(it.key()).value(i) == text) {
                    ADD_FAILURE() << where << ": " << it.key()->metaObject()->className() << " "
                                  << it.key()->objectName().toStdString() << " keeps \""
                                  << text.toStdString() << "\"";
                }
            }
        }
    };
    for (int destination = 0; destination < ShellScreen::kDestinations; ++destination) {
        select(destination);
        settle();
        expectFollowed(("destination " + std::to_string(destination)).c_str());
    }
    openSecondSession();
    expectFollowed("detail page");
}

// What the window announces while it lives: each showing of its notification, which is the
// event Qt hands the platform's bridge (the offscreen platform has none to watch directly).
class Announcements : public QObject {
public:
    Announcements() { qApp->installEventFilter(this); }
    ~Announcements() override { qApp->removeEventFilter(this); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    QStringList take() { return std::exchange(said_, {}); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show
            && watched->objectName() == QStringLiteral("announcement")) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(watched);
            EXPECT_EQ(face->role(), QAccessible::Notification);
            said_ << face->text(QAccessible::Name);
        }
        return false;
    }

private:
    QStringList said_;
};

// The result of an analysis, of a round and the outcome of a transfer are announced once each,
// the signal first, while the focus stays where the next key belongs.
TEST_F(Accessibility, AResultARoundAndATransferAreAnnouncedOnce)
{
    open();
    app->window().activateWindow();
    QApplication::setActiveWindow(&app->window());
    find<QLineEdit>(QStringLiteral("sessionIdField"))->setFocus();
    const auto type = [this](const QString& keys) {
        for (const QChar key : keys) {
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            settle();
        }
    };
    Announcements announcements;
    type(QStringLiteral("7\t665\r"));
    EXPECT_EQ(announcements.take(),
        QStringList {QStringLiteral("Base signal TAI, raw score %1.").arg(label("rawScore"))});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("previousD1Combo"));

    // The next session's dice record session 7 and analyse 8 (quick rounds).
    type(QStringLiteral("123\r"));
    auto* view = find<SignalView>(QStringLiteral("signalView"));
    EXPECT_EQ(announcements.take(),
        QStringList {QStringLiteral(
            "Base signal %1, raw score %2. Session 7 recorded: 1 · 2 · 3 — XIU / SMALL")
                         .arg(view->taiTile()->isSelected() ? "TAI" : "XIU", label("rawScore"))});

    // The tiles say which side is the signal.
    for (SignalTile* tile : {view->taiTile(), view->xiuTile()}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tile);
        EXPECT_EQ(face->state().selected, tile->isSelected()) << tile->objectName().toStdString();
    }

    select(3);
    const QString file = folder.filePath(QStringLiteral("out.csv"));
    dialogs.file = file;
    find<QPushButton>(QStringLiteral("exportCsv"))->click();
    settle();
    EXPECT_EQ(announcements.take(),
        QStringList {
            QStringLiteral("Exported 2 sessions to %1.").arg(QDir::toNativeSeparators(file))});
}

}  // namespace
}  // namespace orvane
