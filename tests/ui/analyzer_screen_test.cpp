#include "screens/analyzer_screen.h"

#include "orvane_app.h"
#include "support/printers.h"
#include "support/session_records.h"
#include "support/window_fixture.h"
#include "widgets/dice_dropdown.h"
#include "widgets/signal_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvane {
namespace {

class AnalyzerScreenTest : public test::WindowFixture {
protected:
    QLineEdit* field() const { return find<QLineEdit>(QStringLiteral("sessionIdField")); }
    QPushButton* button() const { return find<QPushButton>(QStringLiteral("analyzeButton")); }
    void pick(int d1, int d2, int d3)
    {
        int i = 1;
        for (const int value : {d1, d2, d3}) {
            auto* combo = find<QComboBox>(QStringLiteral("previousD%1Combo").arg(i++));
            const int index = combo->findData(value);
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
        }
    }
};

TEST_F(AnalyzerScreenTest, ValidatesWhileTyping)
{
    open();
    EXPECT_EQ(label("sessionError"), QStringLiteral("(hidden)"));
    EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: —"));
    EXPECT_EQ(label("previousResult"), QStringLiteral("Previous Result: —"));
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_FALSE(label("resultPlaceholder").isEmpty());

    QTest::keyClicks(field(), QStringLiteral("a1b2 -3"));
    EXPECT_EQ(field()->text(), QStringLiteral("123"));  // only digits get in
    pick(6, 6, 6);
    EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: 18"));
    EXPECT_EQ(label("previousResult"), QStringLiteral("Previous Result: TAI / BIG"));
    EXPECT_TRUE(button()->isEnabled());

    field()->clear();
    QTest::keyClicks(field(), QString(32, QLatin1Char('9')));
    EXPECT_TRUE(button()->isEnabled());
    QTest::keyClicks(field(), QStringLiteral("9"));
    EXPECT_EQ(label("sessionError"), QStringLiteral("Session ID is too long."));
    EXPECT_FALSE(button()->isEnabled());
    QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field(), Qt::Key_Delete);
    EXPECT_EQ(label("sessionError"), QStringLiteral("Session ID is required."));

    pick(1, 1, 1);
    EXPECT_EQ(label("previousResult"), QStringLiteral("Previous Result: XIU / SMALL"));
}

TEST_F(AnalyzerScreenTest, AnalysisIsShownAndStored)
{
    open();
    root().preferences().setQuickRounds(false);  // each analysis on its own: the field empties
    pick(2, 5, 3);
    QTest::keyClicks(field(), QStringLiteral("98765432109876543210"));
    {
        const auto held = holdHistory();  // so that the analysis waits for the file
        QTest::keyClick(field(), Qt::Key_Return);  // Enter analyzes
        EXPECT_EQ(button()->text(), QStringLiteral("ANALYZING…"));
        EXPECT_FALSE(button()->isEnabled());
    }
    settle();

    EXPECT_EQ(field()->text(), QString());
    EXPECT_EQ(label("sessionError"), QStringLiteral("(hidden)"));
    EXPECT_FALSE(button()->isEnabled());
    // The next analysis starts from an empty form: no die of this one is taken for it.
    EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: —"));
    EXPECT_EQ(label("rawScore"), QStringLiteral("-0.95"));
    EXPECT_TRUE(find<SignalView>(QStringLiteral("signalView"))->xiuTile()->isSelected());
    ASSERT_EQ(storedHistory().size(), 1u);
    EXPECT_EQ(storedHistory()[0].sessionId(), QStringLiteral("98765432109876543210"));
}

// A load that takes a while says so below the button, and the line goes once it is done.
TEST_F(AnalyzerScreenTest, LongIndexLoadIsShownUntilItEnds)
{
    finish(launch());
    finishStartupFetch();
    {
        const auto held = holdHistory();  // the load waits for the file
        root().interfaceShown();
        app = std::make_unique<OrvaneApp>(root(), dialogs);
        app->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(label("indexProgress"), QStringLiteral("(hidden)"));  // not for a moment
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return find<QLabel>(QStringLiteral("indexProgress"))->isVisible(); }));
        EXPECT_EQ(label("indexProgress"),
            QStringLiteral("Reading your history for the historical probability… 0%"));
        switchTo("vi");
        EXPECT_EQ(
            label("indexProgress"), QStringLiteral("Đang đọc dữ liệu đã lưu để tính xác suất lịch sử… 0%"));
    }
    EXPECT_TRUE(QTest::qWaitFor([this] { return root().store().indexLoaded(); }));
    settle();
    EXPECT_EQ(label("indexProgress"), QStringLiteral("(hidden)"));
}

TEST_F(AnalyzerScreenTest, FailedAnalysisKeepsThePreviousResult)
{
    open();
    root().preferences().setQuickRounds(false);
    pick(6, 6, 6);
    QTest::keyClicks(field(), QStringLiteral("7"));
    QTest::mouseClick(button(), Qt::LeftButton);
    settle();
    EXPECT_EQ(label("rawScore"), QStringLiteral("+5.36"));

    // Fifty completed sessions, one of them with damaged stored features.
    for (int i = 0; i < 50; ++i) {
        const SessionRecord stored = test::analysedSession("7", 6, 6, 6, test::minute(i));
        elsewhere().insert(stored.copyWith({6, 6, 6, 18, QStringLiteral("TAI"), test::minute(i)}));
    }
    SessionRecord::Fields damaged = test::analysedSession("8", 1, 1, 1, test::minute(60)).fields();
    damaged.featureJson = QStringLiteral("{broken");
    elsewhere().insert(
        SessionRecord(damaged).copyWith({1, 1, 1, 3, QStringLiteral("XIU"), test::minute(61)}));

    QTest::keyClicks(field(), QStringLiteral("42"));
    pick(6, 6, 6);
    QTest::mouseClick(button(), Qt::LeftButton);
    settle();
    const auto* bar = find<QLabel>(QStringLiteral("messageBar"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->text().startsWith(
        QLatin1String("Unable to analyze this session: Invalid feature JSON")))
        << bar->text().toStdString();
    EXPECT_EQ(label("rawScore"), QStringLiteral("+5.36"));
    EXPECT_EQ(field()->text(), QStringLiteral("42"));
    EXPECT_TRUE(button()->isEnabled());

    // In Vietnamese the same failure is told in Vietnamese; the log keeps the English message.
    switchTo("vi");
    QTest::mouseClick(button(), Qt::LeftButton);
    settle();
    EXPECT_EQ(bar->text(),
        QStringLiteral("Không thể phân tích phiên này: Dữ liệu không đúng định dạng mong đợi."));
    EXPECT_EQ(messages().filter(QStringLiteral("[ERROR] Prediction failed")).size(), 2);
}

// The session just played, recorded from the dice typed for the next, is said in the window's
// language by the form, with an Undo that takes the whole round back while both rows are as the
// round wrote them.
TEST_F(AnalyzerScreenTest, ARecordedRoundIsSaidAndCanBeUndone)
{
    open();
    auto* undo = find<QPushButton>(QStringLiteral("undoRound"));
    const auto round = [&](const char* id, int d1, int d2, int d3) {
        field()->setText(QString::fromLatin1(id));
        pick(d1, d2, d3);
        QTest::mouseClick(button(), Qt::LeftButton);
        settle();
    };
    round("0099", 1, 1, 1);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("roundRecorded"))->isHidden());
    EXPECT_EQ(field()->text(), QStringLiteral("0100"));
    round("0100", 6, 5, 4);
    EXPECT_EQ(
        label("roundRecordedText"), QStringLiteral("Session 0099 recorded: 6 · 5 · 4 — TAI / BIG"));
    switchTo("vi");
    EXPECT_EQ(
        label("roundRecordedText"), QStringLiteral("Đã ghi phiên 0099: 6 · 5 · 4 — TAI / LỚN"));
    EXPECT_EQ(undo->text(), QStringLiteral("Hoàn tác"));
    switchTo("en");

    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(label("roundRecordedText"),
        QStringLiteral("Round undone: session 0099 is waiting for its result again and the "
                       "analysis of 0100 is withdrawn."));
    EXPECT_TRUE(undo->isHidden());
    ASSERT_EQ(storedHistory().size(), 1u);
    EXPECT_FALSE(storedHistory()[0].actualResult());
    // Ready to play it again: its ID, no dice, no withdrawn prediction on show.
    EXPECT_EQ(field()->text(), QStringLiteral("0100"));
    EXPECT_EQ(label("previousTotal"), QStringLiteral("Previous Total: —"));
    EXPECT_FALSE(label("resultPlaceholder").isEmpty());

    // Played again, then its recorded session changed on its page before Undo.
    round("0100", 2, 2, 2);
    saveActualResult(3, 3, 3, storedHistory()[1]);
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(label("roundRecordedText"),
        QStringLiteral("Session 0099 or 0100 changed since the round; nothing was undone."));
    EXPECT_EQ(storedHistory().size(), 2u);
    EXPECT_EQ(storedHistory()[1].actualTotal(), 9);

    // Switched off: nothing is recorded or said, and the field empties as before.
    root().preferences().setQuickRounds(false);
    round("0102", 4, 4, 4);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("roundRecorded"))->isHidden());
    EXPECT_EQ(field()->text(), QString());
    EXPECT_FALSE(storedHistory()[1].actualResult());
}

// A round that could not be stored is shown but says so, and keeps its ID: Enter tries it again.
TEST_F(AnalyzerScreenTest, ARoundThatCouldNotBeStoredSaysSoAndCanBeTriedAgain)
{
    open();
    field()->setText(QStringLiteral("500"));
    pick(1, 2, 3);
    QTest::mouseClick(button(), Qt::LeftButton);
    settle();
    ASSERT_EQ(field()->text(), QStringLiteral("501"));

    elsewhereDatabase().exec("CREATE TRIGGER refuse BEFORE INSERT ON sessions "
                             "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    pick(4, 5, 6);
    QTest::keyClick(field(), Qt::Key_Return);
    settle();
    const auto* bar = find<QLabel>(QStringLiteral("messageBar"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->text().startsWith(QLatin1String("This analysis was not saved: ")))
        << bar->text().toStdString();
    EXPECT_FALSE(label("rawScore").isEmpty());  // the prediction is still shown
    EXPECT_EQ(field()->text(), QStringLiteral("501"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("roundRecorded"))->isHidden());
    ASSERT_EQ(storedHistory().size(), 1u);
    EXPECT_FALSE(storedHistory()[0].actualResult());  // neither the record nor the analysis

    elsewhereDatabase().exec("DROP TRIGGER refuse");
    QTest::keyClick(field(), Qt::Key_Return);
    settle();
    ASSERT_EQ(storedHistory().size(), 2u);
    EXPECT_EQ(storedHistory()[1].actualTotal(), 15);
    EXPECT_EQ(field()->text(), QStringLiteral("502"));
}

}  // namespace
}  // namespace orvane
