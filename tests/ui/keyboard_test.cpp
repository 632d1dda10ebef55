// The whole round without the mouse: an analysis typed in, its actual dice recorded.

#include "screens/analyzer_screen.h"
#include "screens/session_detail_screen.h"
#include "support/session_records.h"
#include "support/window_fixture.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

namespace orvane {
namespace {

class KeyboardTest : public test::WindowFixture {
protected:
    void openActive(QSize size = QSize(1000, 700))
    {
        open(size);
        app->window().activateWindow();
        QApplication::setActiveWindow(&app->window());
        settle();
    }

    // Keys go where the focus is, as they do for a user.
    static QWidget* focused() { return QApplication::focusWidget(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), key, modifiers);
        settle();
    }
    QString messageBar() const
    {
        return find<AnalyzerScreen>(QStringLiteral("analyzerScreen"))
            ->findChild<QLabel*>(QStringLiteral("messageBar"))
            ->text();
    }

    // Wholly inside the page's viewport.
    void expectInView(QWidget* widget)
    {
        auto* area = find<QWidget>(QStringLiteral("analyzerScreen"))->findChild<QScrollArea*>();
        const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown))
            << widget->objectName().toStdString() << " at " << shown.y() << "+" << shown.height()
            << " in " << area->viewport()->height();
    }

    // The focus is on `name`, in view, where the next key belongs.
    void expectReadyForTheNextKey(const char* name)
    {
        settle();
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->objectName(), QLatin1String(name));
        expectInView(focused());
    }

    // One key at a time, each to the widget the one before left the focus on.
    void type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            ASSERT_NE(focused(), nullptr);
            QTest::keyClick(focused(), *c);
            settle();
        }
    }
};

// A round is the three dice of the session just played and Enter: they record that session and
// analyse the next, whose ID is already there. Sixty rounds label fifty-nine sessions without the
// history ever being opened; a slip (a die missing, a round taken back) stores nothing the player
// did not type, and after every action the next key goes to the form, in view.
TEST_F(KeyboardTest, SixtyRoundsFromTheKeyboardLabelEverySessionPlayed)
{
    openActive(QSize(1100, 760));
    type("1000");
    press(Qt::Key_Tab);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Two throws in turn, TAI and XIU, so that the history has close neighbours.
        const char* dice = round % 2 == 0 ? "345" : "123";
        type(dice);
        ASSERT_EQ(focused()->objectName(), QStringLiteral("analyzeButton"));
        press(Qt::Key_Return);
        // The next session's ID waits, all selected; no die is picked; the focus is back on the
        // first die.
        auto* field = find<QLineEdit>(QStringLiteral("sessionIdField"));
        EXPECT_EQ(field->text(), QString::number(1001 + round));
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: —"));
        expectReadyForTheNextKey("previousD1Combo");
        EXPECT_EQ(find<QWidget>(QStringLiteral("roundRecorded"))->isHidden(), round == 0);
        if (round > 0) {
            const int total = (dice[0] - '0') + (dice[1] - '0') + (dice[2] - '0');
            EXPECT_EQ(label("roundRecordedText"),
                QStringLiteral("Session %1 recorded: %2 · %3 · %4 — %5")
                    .arg(999 + round)
                    .arg(dice[0] - '0')
                    .arg(dice[1] - '0')
                    .arg(dice[2] - '0')
                    .arg(
                        total >= 11 ? QStringLiteral("TAI / BIG") : QStringLiteral("XIU / SMALL")));
            expectInView(find<QWidget>(QStringLiteral("roundRecorded")));
        }
        // The 51st analysis is the first made with 50 sessions labelled.
        EXPECT_EQ(label("percentages") != QStringLiteral("(hidden)"), round >= 50)
            << label("noProbability").toStdString();

        if (round == 25) {
            // One die typed out of turn: the focus goes to a missing one, never past the disabled
            // button onto Undo, and Enter takes nothing back.
            const std::vector<SessionRecord> before = storedHistory();
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            type("4");
            expectReadyForTheNextKey("previousD1Combo");
            press(Qt::Key_Return);
            EXPECT_EQ(messageBar(), QStringLiteral("Choose D1, D2 of the previous session first."));
            EXPECT_EQ(storedHistory(), before);
        }
        if (round == 30) {
            // Interrupted mid-round: two dice and Enter store nothing and name the third.
            const std::vector<SessionRecord> before = storedHistory();
            type("34");
            press(Qt::Key_Return);
            EXPECT_EQ(messageBar(), QStringLiteral("Choose D3 of the previous session first."));
            EXPECT_EQ(storedHistory(), before);
            expectReadyForTheNextKey("previousD1Combo");
            // Escape keeps what was typed and leaves the focus on the form's start.
            press(Qt::Key_Escape);
            EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: —"));
            expectReadyForTheNextKey("previousD1Combo");
        }
        if (round == 40) {
            // Another destination and back: the keys still go to the form.
            press(Qt::Key_2, Qt::ControlModifier);
            press(Qt::Key_1, Qt::ControlModifier);
            expectReadyForTheNextKey("previousD1Combo");
        }
        if (round == 45) {
            // A slip taken back: Ctrl+Z leaves the rows as before the round (the history's list
            // too), and the same keys play it again.
            const std::vector<SessionRecord> beforeRound = storedHistory();
            type("666");
            press(Qt::Key_Return);
            ASSERT_EQ(storedHistory().size(), beforeRound.size() + 1);
            // From the ID field too, which has no typing of its own to take back.
            press(Qt::Key_Backtab);
            ASSERT_EQ(focused()->objectName(), QStringLiteral("sessionIdField"));
            press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(storedHistory(), beforeRound);
            EXPECT_EQ(find<QListView>(QStringLiteral("historyList"))->model()->rowCount(),
                static_cast<int>(beforeRound.size()));
            EXPECT_EQ(field->text(), QString::number(1001 + round));
            EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: —"));
            expectReadyForTheNextKey("previousD1Combo");
        }
    }
    const std::vector<SessionRecord> history = storedHistory();
    ASSERT_EQ(history.size(), 60u);
    EXPECT_FALSE(history.front().actualResult());
    EXPECT_TRUE(std::all_of(history.begin() + 1, history.end(),
        [](const SessionRecord& record) { return record.isCompleted(); }));
    for (std::size_t i = 1; i < history.size(); ++i) {
        // Each session's result is the dice typed in the round after it.
        const int round = static_cast<int>(history.size() - i);
        EXPECT_EQ(history[i].actualTotal(), round % 2 == 0 ? 12 : 6) << i;
    }
    EXPECT_EQ(test::await(root().store().statistics()).completedPredictions, 59);
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("screens"))->currentWidget()->objectName(),
        QStringLiteral("analyzerScreen"));
}

// Keys are not lost while the history is busy: the next round's dice and Enter, typed while a
// round is stored, play it right after; Ctrl+Z and the replayed round, typed before the undo is
// done, play it again; and keys typed on another destination meanwhile stay there.
TEST_F(KeyboardTest, KeysTypedWhileTheHistoryIsBusyAreKept)
{
    openActive();
    type("800");
    press(Qt::Key_Tab);
    type("123");
    press(Qt::Key_Return);
    // Without letting the store answer: it waits for the lock another program holds.
    const auto typeNow = [this](const char* keys) {
        for (const char* c = keys; *c != '\0'; ++c) {
            QTest::keyClick(focused(), *c);
            QCoreApplication::processEvents();
        }
    };
    {
        const auto held = holdHistory();
        typeNow("345");
        QTest::keyClick(focused(), Qt::Key_Return);  // 801, recording 800
        QCoreApplication::processEvents();
        typeNow("666");
        QTest::keyClick(focused(), Qt::Key_Return);  // 802, recording 801, once 801 is in
        QCoreApplication::processEvents();
        // And the rounds after that: 803 recording 802, 804 recording 803.
        for (const char* dice : {"112", "221"}) {
            typeNow(dice);
            QTest::keyClick(focused(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    for (int i = 0; i < 5; ++i) {
        settle();
    }
    std::vector<SessionRecord> history = storedHistory();
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history[4].actualTotal(), 12);
    EXPECT_EQ(history[3].actualTotal(), 18);
    EXPECT_EQ(history[2].actualTotal(), 4);
    EXPECT_EQ(history[1].actualTotal(), 5);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("sessionIdField"))->text(), QStringLiteral("805"));
    expectReadyForTheNextKey("previousD1Combo");

    // Ctrl+Z, then the round again, before the undo is through.
    {
        const auto held = holdHistory();
        QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("sessionIdField"))->text(), QStringLiteral("804"));
        typeNow("555");
        QTest::keyClick(focused(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    settle();
    settle();
    history = storedHistory();
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history[0].sessionId(), QStringLiteral("804"));
    EXPECT_EQ(history[1].actualTotal(), 15);
    EXPECT_EQ(label("sessionIdNotice"), QStringLiteral("(hidden)"));

    // A round still being stored when the player goes to History: the keys stay there.
    {
        const auto held = holdHistory();
        typeNow("222");
        QTest::keyClick(focused(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::keyClick(focused(), Qt::Key_2, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    settle();
    settle();
    EXPECT_EQ(storedHistory().size(), 6u);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("historyList"));
}

// With quick rounds, an ID that does not follow the session waiting for its result is held back
// with a word by the field; Enter again on the same ID analyses it and records nothing.
TEST_F(KeyboardTest, AnIdOutOfSequenceIsAnalysedOnlyOnTheSecondEnter)
{
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {
        {"900",
            "Session 900 comes before the newest, 1061. The next session is 1062; press Enter "
            "again to analyze 900 anyway, and 1061 keeps waiting for its result."},
        {"1061",
            "Session 1061 is already stored and waits for its result. The next session is "
            "1062; press Enter again to analyze 1061 once more."},
        {"1601",
            "Session 1601 is not the next one: that is 1062. Press Enter again to analyze "
            "1601 anyway, and 1061 keeps waiting for its result."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        openActive();
        analyze(SessionInput(QStringLiteral("1061"), 1, 2, 3));
        // The next start: the field holds the session after the one waiting; the dice wait.
        app = std::make_unique<OrvaneApp>(root(), dialogs);
        app->show();
        app->window().activateWindow();
        QApplication::setActiveWindow(&app->window());
        settle();
        EXPECT_EQ(
            find<QLineEdit>(QStringLiteral("sessionIdField"))->text(), QStringLiteral("1062"));
        expectReadyForTheNextKey("previousD1Combo");
        press(Qt::Key_Backtab);  // back to the field, its text selected
        type(c.typed);
        press(Qt::Key_Tab);
        type("456");
        press(Qt::Key_Return);
        EXPECT_EQ(label("sessionIdNotice"), QString::fromUtf8(c.said));
        EXPECT_EQ(storedHistory().size(), 1u);
        expectReadyForTheNextKey("sessionIdField");
        press(Qt::Key_Return);
        ASSERT_EQ(storedHistory().size(), 2u);
        EXPECT_EQ(storedHistory()[0].sessionId(), QString::fromLatin1(c.typed));
        EXPECT_FALSE(storedHistory()[1].actualResult());
        EXPECT_EQ(label("sessionIdNotice"), QStringLiteral("(hidden)"));
        app.reset();
        root_.reset();
        ASSERT_TRUE(QDir(local).removeRecursively());
    }
}

// The round's line is in view by the form, and so is the first die, in a narrow window too.
TEST_F(KeyboardTest, TheRoundsLineIsInViewInANarrowWindow)
{
    openActive(QSize(420, 900));
    type("70");
    press(Qt::Key_Tab);
    for (const char* dice : {"345", "126"}) {
        type(dice);
        press(Qt::Key_Return);
    }
    expectInView(find<QWidget>(QStringLiteral("roundRecorded")));
    expectReadyForTheNextKey("previousD1Combo");

    // Scrolled away from the form, Ctrl+1 brings the first die back into view.
    auto* bar = find<QWidget>(QStringLiteral("analyzerScreen"))
                    ->findChild<QScrollArea*>()
                    ->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    settle();
    press(Qt::Key_1, Qt::ControlModifier);
    expectReadyForTheNextKey("previousD1Combo");
}

// A key a field does not take is said by it.
TEST_F(KeyboardTest, ARefusedKeySaysWhy)
{
    openActive();
    type("12a");
    EXPECT_EQ(label("sessionIdNotice"), QStringLiteral("Session IDs are digits only"));
    type("3");
    EXPECT_EQ(label("sessionIdNotice"), QStringLiteral("(hidden)"));
    press(Qt::Key_Tab);
    type("7");
    EXPECT_EQ(label("diceNotice"), QStringLiteral("Dice show 1 to 6"));
    EXPECT_EQ(focused()->objectName(), QStringLiteral("previousD1Combo"));
    type("x");
    EXPECT_EQ(find<QComboBox>(QStringLiteral("previousD1Combo"))->currentIndex(), -1);
    type("5");
    EXPECT_EQ(label("diceNotice"), QStringLiteral("(hidden)"));
    switchTo("vi");
    type("9");
    EXPECT_EQ(label("diceNotice"), QStringLiteral("Xúc xắc chỉ có mặt 1 đến 6"));
}

TEST_F(KeyboardTest, FromAnEmptyAnalyzerToAStoredAnalysisAndItsResult)
{
    openActive();
    root().preferences().setQuickRounds(false);  // each analysis on its own: the field empties
    EXPECT_EQ(focused()->objectName(), QStringLiteral("sessionIdField"));
    type("2026121");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("previousD1Combo"));
    // Each face moves on to the next die, the last to the button.
    type("345");
    EXPECT_EQ(focused()->objectName(), QStringLiteral("analyzeButton"));
    EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: 12"));
    // Enter analyzes wherever the focus is on the form; the button leaves it to the form.
    press(Qt::Key_Return);
    ASSERT_EQ(storedHistory().size(), 1u);
    EXPECT_EQ(storedHistory()[0].previousDiceLabel(), QStringLiteral("3-4-5"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("sessionIdField"))->text(), QString());

    // The form is empty again, the focus in the field; Enter from the field analyzes too, once.
    EXPECT_EQ(focused()->objectName(), QStringLiteral("sessionIdField"));
    EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: —"));
    type("2026122");
    press(Qt::Key_Tab);
    type("345");
    find<QLineEdit>(QStringLiteral("sessionIdField"))->setFocus();
    press(Qt::Key_Enter);
    ASSERT_EQ(storedHistory().size(), 2u);

    // Ctrl+2 opens the history with the focus on its newest session; Enter opens it.
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("historyList"));
    press(Qt::Key_Return);
    auto* detail = find<SessionDetailScreen>(QStringLiteral("sessionDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->record()->sessionId(), QStringLiteral("2026122"));
    // The page starts on the first die; 6, 5, 6 and Ctrl+S store them.
    EXPECT_EQ(focused()->objectName(), QStringLiteral("actualD1Combo"));
    type("656");
    press(Qt::Key_S, Qt::ControlModifier);
    const std::vector<SessionRecord> stored = storedHistory();
    EXPECT_EQ(stored[0].actualTotal(), 17);
    EXPECT_EQ(stored[0].actualResult(), QStringLiteral("TAI"));
    // Escape goes back to the list.
    press(Qt::Key_Escape);
    EXPECT_EQ(find<SessionDetailScreen>(QStringLiteral("sessionDetail")), nullptr);

    // Ctrl+1 … Ctrl+5 open every destination.
    const char* screens[]
        = {"analyzerScreen", "historyScreen", "statisticsScreen", "settingsScreen", "aboutScreen"};
    for (int i = 4; i >= 0; --i) {
        press(static_cast<Qt::Key>(Qt::Key_1 + i), Qt::ControlModifier);
        EXPECT_EQ(find<QStackedWidget>(QStringLiteral("screens"))->currentWidget()->objectName(),
            QLatin1String(screens[i]));
    }
}

// Recording a result from History with Enter alone: the third die moves on to Save, Enter saves,
// Escape goes back to the row that was opened, and the language never changes.
TEST_F(KeyboardTest, RecordingAResultFromHistoryWithEnter)
{
    openActive();
    for (const char* id : {"501", "502", "503"}) {
        analyze(SessionInput(QString::fromLatin1(id), 1, 2, 3));
    }
    press(Qt::Key_2, Qt::ControlModifier);
    press(Qt::Key_Down);  // the second row: 502
    press(Qt::Key_Return);
    ASSERT_EQ(focused()->objectName(), QStringLiteral("actualD1Combo"));
    type("8");  // no face: said, and the focus stays
    EXPECT_EQ(label("actualDiceNotice"), QStringLiteral("Dice show 1 to 6"));
    type("65");
    EXPECT_EQ(label("actualDiceNotice"), QStringLiteral("(hidden)"));
    // Escape with dice picked keeps them and says how to leave.
    press(Qt::Key_Escape);
    ASSERT_NE(find<SessionDetailScreen>(QStringLiteral("sessionDetail")), nullptr);
    EXPECT_EQ(find<SessionDetailScreen>(QStringLiteral("sessionDetail"))
                  ->findChild<QLabel*>(QStringLiteral("messageBar"))
                  ->text(),
        QStringLiteral("The actual dice are not saved. Press Ctrl+S to save them, or Esc again to "
                       "leave without them."));
    find<QComboBox>(QStringLiteral("actualD3Combo"))->setFocus();
    type("4");
    EXPECT_EQ(focused()->objectName(), QStringLiteral("saveActualResult"));
    press(Qt::Key_Enter);  // keypad Enter, as the main one
    EXPECT_EQ(storedHistory()[1].actualTotal(), 15);
    press(Qt::Key_Escape);  // saved: nothing to keep
    EXPECT_EQ(find<SessionDetailScreen>(QStringLiteral("sessionDetail")), nullptr);
    ASSERT_EQ(focused()->objectName(), QStringLiteral("historyList"));
    auto* list = find<QListView>(QStringLiteral("historyList"));
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    EXPECT_EQ(root().preferences().language(), Language::English);
}

// The boxes that apply their choice at once (the language, the theme) change only on a choice in
// their open list: the keys that would step through them while closed, and the wheel, do nothing.
TEST_F(KeyboardTest, BoxesThatApplyAtOnceChangeOnlyWhenChosen)
{
    openActive();
    press(Qt::Key_4, Qt::ControlModifier);  // Settings, where the Theme box is
    for (const char* name : {"languageSelector", "theme"}) {
        SCOPED_TRACE(name);
        auto* box = find<QComboBox>(QString::fromLatin1(name));
        box->setFocus(Qt::TabFocusReason);
        const Language language = root().preferences().language();
        const ThemeChoice theme = root().preferences().theme();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up,
                 Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_V, Qt::Key_L}) {
            press(key);
            EXPECT_EQ(root().preferences().language(), language) << key;
            EXPECT_EQ(root().preferences().theme(), theme) << key;
        }
        for (const int delta : {-120, 120, -120}) {
            QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(),
                QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        }
        EXPECT_EQ(root().preferences().language(), language);
        EXPECT_EQ(root().preferences().theme(), theme);
        EXPECT_EQ(box->focusPolicy(), Qt::TabFocus);  // a click leaves the focus where it was
        // Space opens the list; a choice there applies.
        press(Qt::Key_Space);
        EXPECT_TRUE(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        settle();
    }
    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);
    EXPECT_EQ(root().preferences().theme(), ThemeChoice::light);
}

// The navigation bar is one Tab stop, on the destination shown, as a group of tabs is; the
// arrows move along it and open what they reach.
TEST_F(KeyboardTest, TheNavigationBarIsOneStopOnTheDestinationShown)
{
    openActive();
    analyze(SessionInput(QStringLiteral("1"), 1, 2, 3));
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("historyList"));
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("navRail_history"));
    press(Qt::Key_Down);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("navRail_statistics"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("statisticsScroll"));
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("navRail_statistics"));
}

// Enter presses the focused button on Settings too; the focus comes back to the button after the
// transfer and after its file dialog was cancelled.
TEST_F(KeyboardTest, TransfersStartedWithEnterGiveTheFocusBack)
{
    openActive();
    analyze(SessionInput(QStringLiteral("9"), 1, 2, 3));
    press(Qt::Key_4, Qt::ControlModifier);
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        dialogs.file = cancelled ? QString() : folder.filePath(QStringLiteral("out.csv"));
        find<QPushButton>(QStringLiteral("exportCsv"))->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        settle();
        EXPECT_EQ(focused()->objectName(), QStringLiteral("exportCsv"));
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("out.csv"))));
        EXPECT_TRUE(label("dataTransferOutcome").startsWith(QStringLiteral("Exported 1 ")));
    }
}

// Enter with an ID but without every die says which is missing.
TEST_F(KeyboardTest, EnterWithoutEveryDieSaysWhichIsMissing)
{
    openActive();
    type("77");
    find<QComboBox>(QStringLiteral("previousD2Combo"))->setFocus();
    type("4");
    press(Qt::Key_Return);
    EXPECT_EQ(find<AnalyzerScreen>(QStringLiteral("analyzerScreen"))
                  ->findChild<QLabel*>(QStringLiteral("messageBar"))
                  ->text(),
        QStringLiteral("Choose D1, D3 of the previous session first."));
    EXPECT_TRUE(storedHistory().empty());
}

// Statistics reads to the end with keys as soon as it is shown, and shows where the focus is.
TEST_F(KeyboardTest, StatisticsReadToTheEndWithKeys)
{
    openActive();
    app->window().resize(700, 500);
    analyze(SessionInput(QStringLiteral("1"), 1, 2, 3));
    press(Qt::Key_3, Qt::ControlModifier);
    settle();
    auto* page = find<QScrollArea>(QStringLiteral("statisticsScroll"));
    ASSERT_EQ(focused(), page);
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    press(Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    press(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    press(Qt::Key_Up);
    EXPECT_LT(bar->value(), bar->maximum());
    press(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(root().preferences().language(), Language::English);
}

// End in History goes to the true last session, reading the pages not read yet; Home back.
TEST_F(KeyboardTest, HistoryEndReachesTheOldestSession)
{
    openActive();
    for (int i = 0; i < 2 * HistoryPage::kSize + 50; ++i) {
        elsewhere().insert(test::analysedSession(
            QByteArray::number(1000 + i).constData(), 1, 2, 3, test::minute(i)));
    }
    press(Qt::Key_2, Qt::ControlModifier);
    auto* list = find<QListView>(QStringLiteral("historyList"));
    ASSERT_EQ(focused(), list);
    press(Qt::Key_End);
    settle();
    ASSERT_EQ(list->model()->rowCount(), 2 * HistoryPage::kSize + 50);
    EXPECT_EQ(list->currentIndex().row(), list->model()->rowCount() - 1);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    press(Qt::Key_Home);
    EXPECT_EQ(list->currentIndex().row(), 0);
}

// Where a Tab stop sits for the eye: the part of the window it is in, in the order those parts
// are read, and its place on the screen.
struct ReadingPlace {
    int part = -1;
    QRect rect;
    std::string name;
};

// Tab walks every destination in both languages, wide and narrow: every stop looks different
// with the focus than without it, none is hidden, and the stops come in reading order — the
// header, the navigation bar beside the page, the page top to bottom and left to right on a row,
// then the bar below it.
TEST_F(KeyboardTest, EveryTabStopShowsItsFocusInReadingOrder)
{
    openActive();
    analyze(SessionInput(QStringLiteral("1"), 1, 2, 3));
    const QStringList parts {QStringLiteral("topBar"), QStringLiteral("navRail"),
        QStringLiteral("content"), QStringLiteral("bottomBar")};
    const auto placeOf = [&](QWidget* stop) {
        QWidget* part = stop;
        while (part != nullptr && !parts.contains(part->objectName())) {
            part = part->parentWidget();
        }
        // A scrolling page moves as the focus scrolls it: places on it are read on the page.
        QWidget* reference = &app->window();
        for (QWidget* w = stop; w != nullptr; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(
                    w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr);
                area != nullptr && area->widget() == w) {
                reference = w;
                break;
            }
        }
        return ReadingPlace {part != nullptr ? int(parts.indexOf(part->objectName())) : -1,
            QRect(stop->mapTo(reference, QPoint(0, 0)), stop->size()),
            stop->objectName().toStdString()};
    };
    for (const int width : {1000, 420}) {
        app->window().resize(width, 700);
        for (const char* language : {"en", "vi"}) {
            switchTo(language);
            for (int destination = 0; destination < 5; ++destination) {
                SCOPED_TRACE(testing::Message()
                    << language << " at " << width << ", destination " << destination);
                press(static_cast<Qt::Key>(Qt::Key_1 + destination), Qt::ControlModifier);
                QWidget* first = focused();
                ASSERT_NE(first, nullptr);
                std::vector<ReadingPlace> chain;
                QWidget* stop = first;
                for (int step = 0; step < 40; ++step) {
                    EXPECT_TRUE(stop->isVisible()) << stop->objectName().toStdString();
                    // The same widget drawn with the focus elsewhere and with it here.
                    const QImage focusedLook = stop->grab().toImage();
                    stop->clearFocus();
                    settle();
                    const QImage plainLook = stop->grab().toImage();
                    stop->setFocus(Qt::TabFocusReason);
                    settle();
                    EXPECT_NE(focusedLook, plainLook)
                        << "no focus shown on " << stop->metaObject()->className() << " "
                        << stop->objectName().toStdString();
                    chain.push_back(placeOf(stop));
                    press(Qt::Key_Tab);
                    stop = focused();
                    if (stop == first) {
                        break;
                    }
                }
                // The chain is a ring: read it from the header.
                std::rotate(chain.begin(),
                    std::find_if(chain.begin(), chain.end(),
                        [](const ReadingPlace& place) { return place.part == 0; }),
                    chain.end());
                for (std::size_t i = 1; i < chain.size(); ++i) {
                    const ReadingPlace& before = chain[i - 1];
                    const ReadingPlace& after = chain[i];
                    const bool sameRow = after.rect.top() < before.rect.bottom()
                        && before.rect.top() < after.rect.bottom();
                    const bool inOrder = after.part != before.part
                        ? after.part > before.part
                        : (sameRow ? after.rect.left() >= before.rect.right()
                                   : after.rect.top() > before.rect.top());
                    EXPECT_TRUE(inOrder) << before.name << " then " << after.name;
                }
            }
        }
    }
}

// Check for Updates started with Enter: once its dialog is closed the focus is back on the button.
TEST_F(KeyboardTest, TheUpdateCheckGivesTheFocusBack)
{
    openActive();
    press(Qt::Key_5, Qt::ControlModifier);
    find<QPushButton>(QStringLiteral("checkForUpdates"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    waitUntil([this] { return !dialogs.notices.isEmpty(); });
    settle();
    EXPECT_EQ(focused()->objectName(), QStringLiteral("checkForUpdates"));
    EXPECT_EQ(root().preferences().language(), Language::English);
}

}  // namespace
}  // namespace orvane
