// The real window at the widths a user may give it, in both languages and in a pseudo-language
// 40 % longer: nothing is cut, no page scrolls sideways and no text bypasses the translations,
// on every destination, the detail page and the update-required screen. CTest runs these again
// at display scales of 125, 150 and 200 % (QT_SCALE_FACTOR).

#include "screens/shell_screen.h"

#include "support/layout_checks.h"
#include "support/printers.h"
#include "support/session_records.h"
#include "support/window_fixture.h"

#include "widgets/outcome_road.h"

#include <QComboBox>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace orvane {
namespace {

class NarrowWidths : public test::WindowFixture {
protected:
    void storeSessions()
    {
        auto& repository = elsewhere();
        for (int i = 0; i < 60; ++i) {
            const qint64 id
                = repository.insert(test::analysedSession(QByteArray::number(1000 + i).constData(),
                    1 + i % 6, 1 + i / 6 % 6, 1 + i / 36 % 6, test::minute(i)));
            if (i % 3 != 0) {
                saveActualResult(
                    1 + i % 6, 1 + (i + 2) % 6, 1 + (i + 4) % 6, *repository.findById(id));
            }
        }
        // With historical percentages, for the calibration's diagram and its words.
        for (int i = 0; i < 12; ++i) {
            repository.insert(test::historicalSession(QByteArray::number(2000 + i).constData(),
                5.0 + 8.0 * i, i % 3 != 0, test::minute(60 + i)));
        }
    }

    // Every width and language on what is shown now, in both themes.
    void expectNothingCut(const char* where)
    {
        for (const ThemeChoice theme : {ThemeChoice::dark, ThemeChoice::light}) {
            root().preferences().setTheme(theme);
            expectNothingCutInTheme(
                (std::string(where) + ", " + themeChoiceCode(theme).toStdString()).c_str());
        }
    }

    void expectNothingCutInTheme(const char* where)
    {
        // "xx": the pseudo-language of this build, every text longer and accented, measured in
        // the theme's fonts.
        const bool pseudo = test::themeFontsInstalled();
        for (const char* language : {"en", "vi", "xx"}) {
            if (std::string(language) == "xx" && !pseudo) {
                continue;
            }
            switchTo(language);
            for (const int width : {700, 560, 420}) {
                SCOPED_TRACE(std::string(where) + ", " + language + " at " + std::to_string(width));
                app->window().resize(width, 760);
                settle();
                EXPECT_LE(app->window().width(), width);
                EXPECT_EQ(test::cutWidgets(app->window()), QStringList());
                if (std::string(language) == "xx") {
                    EXPECT_EQ(test::untranslatedTexts(app->window(),
                                  {QStringLiteral("userDataFolder"),
                                      QStringLiteral("updateRequiredNotes")}),
                        QStringList());
                }
            }
        }
    }
};

TEST_F(NarrowWidths, EveryDestination)
{
    open();
    storeSessions();
    for (int i = 0; i < ShellScreen::kDestinations; ++i) {
        select(i);
        expectNothingCut(("destination " + std::to_string(i)).c_str());
    }
}

// What is painted is painted at the display's resolution: the window, the navigation icons (as
// many device pixels as they cover) and the road's beads.
TEST_F(NarrowWidths, DrawnAtTheDisplaysResolution)
{
    open();
    storeSessions();
    const qreal ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1.0;
    EXPECT_DOUBLE_EQ(app->window().devicePixelRatioF(), ratio);
    for (const QToolButton* button : app->window().findChildren<QToolButton*>()) {
        if (!button->property("nav").toBool()) {
            continue;
        }
        SCOPED_TRACE(button->objectName().toStdString());
        const QPixmap icon = button->icon().pixmap(button->iconSize(), ratio);
        EXPECT_EQ(icon.deviceIndependentSize().toSize(), button->iconSize());
        EXPECT_EQ(icon.size(), button->iconSize() * ratio);
    }
    select(2);
    auto* road = find<OutcomeRoad>(QStringLiteral("outcomeRoad"));
    ASSERT_NE(road, nullptr);
    const QPixmap drawn = road->grab();
    EXPECT_DOUBLE_EQ(drawn.devicePixelRatio(), ratio);
    EXPECT_EQ(drawn.size(), road->size() * ratio);
}

// Where the window is too narrow for the roads' smallest cells, each road keeps them and scrolls
// sideways, its newest end in view.
TEST_F(NarrowWidths, TheRoadsScrollRatherThanShrink)
{
    open();
    storeSessions();
    select(2);
    for (const int width : {1000, 420}) {
        SCOPED_TRACE(width);
        app->window().resize(width, 760);
        settle();
        for (const char* name : {"outcomeRoad", "streakRoad"}) {
            auto* road = find<QWidget>(QString::fromLatin1(name));
            EXPECT_GE(road::cellSize(road->width()), road::kSmallestCell) << name;
            const QScrollBar* bar
                = find<QScrollArea>(QString::fromLatin1(name) + QStringLiteral("Strip"))
                      ->horizontalScrollBar();
            EXPECT_EQ(bar->isVisible(), width == 420) << name;
            EXPECT_EQ(bar->value(), bar->maximum()) << name;
        }
    }
    // Scrolled back to the oldest, a road shows its newest end again when its figures are read
    // again (here, coming back to the page).
    auto* bar = find<QScrollArea>(QStringLiteral("outcomeRoadStrip"))->horizontalScrollBar();
    bar->setValue(0);
    select(1);
    select(2);
    settle();
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(NarrowWidths, DetailPage)
{
    open();
    storeSessions();
    select(1);
    auto* list = find<QListView>(QStringLiteral("historyList"));
    Q_EMIT list->activated(list->model()->index(1, 0));
    settle();
    expectNothingCut("detail page");
}

TEST_F(NarrowWidths, UpdateRequiredScreen)
{
    serveConfig(R"({"version":"2.0.0","updateEnabled":true,"forceUpdate":true,
        "releaseNotes":"Faster history and new charts",
        "windows":{"url":"http://127.0.0.1:1/p.zip","sha256":"ab"}})");
    open();
    expectNothingCut("update required");
}

}  // namespace
}  // namespace orvane
