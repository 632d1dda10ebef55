#include "app/app_root.h"
#include "app/session_store.h"
#include "database/session_repository.h"
#include "models/dice_rules.h"
#include "support/app_fixture.h"
#include "support/await.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace orvane {
namespace {

using Dice = std::array<int, 3>;

// The dice of round `i`, spread over every face.
Dice diceOf(int i)
{
    return {i % 6 + 1, (i * 5 + 2) % 6 + 1, (i * 7 + 3) % 6 + 1};
}

class QuickRounds : public test::AppFixture {
protected:
    // The newest stored session with this ID.
    SessionRecord stored(const QString& sessionId)
    {
        const std::vector<SessionRecord> history = storedHistory();
        const auto found = std::ranges::find_if(
            history, [&](const SessionRecord& record) { return record.sessionId() == sessionId; });
        if (found == history.end()) {
            throw std::runtime_error("no session " + sessionId.toStdString());
        }
        return *found;
    }

    // Stores an analysis of `sessionId` as the program would, without recording anything.
    void analysed(const char* sessionId)
    {
        clock.advance(std::chrono::minutes(1));
        analyze(SessionInput(QString::fromLatin1(sessionId), 1, 2, 3));
    }
};

// Rounds made by typing each session's dice for the next give every prediction exactly as when
// each result is first saved on the session's page and the next session analysed after it.
TEST_F(QuickRounds, GiveTheFiguresOfRecordingEachResultFirst)
{
    for (const int rounds : {3, 52, 60}) {
        SCOPED_TRACE(rounds);
        std::array<std::vector<PredictionResult>, 2> figures;
        for (const bool quick : {true, false}) {
            start();
            for (int i = 0; i < rounds; ++i) {
                clock.advance(std::chrono::minutes(1));
                const Dice dice = diceOf(i);
                const SessionInput input(QString::number(5000 + i), dice[0], dice[1], dice[2]);
                if (quick) {
                    const AnalysisOutcome outcome = analyzeRound(input);
                    EXPECT_TRUE(outcome.stored());
                    EXPECT_EQ(outcome.recorded.has_value(), i > 0);
                    figures[0].push_back(outcome.result);
                } else {
                    if (i > 0) {
                        saveActualResult(
                            dice[0], dice[1], dice[2], stored(QString::number(5000 + i - 1)));
                    }
                    figures[1].push_back(*analyze(input));
                }
            }
            EXPECT_EQ(test::await(root().store().statistics()).completedPredictions, rounds - 1);
            root_.reset();
            ASSERT_TRUE(QDir(local).removeRecursively());
        }
        EXPECT_EQ(figures[0], figures[1]);
        EXPECT_EQ(figures[0].back().engineName(), QStringLiteral("HistoricalPatternEngine"));
    }
}

// Only the newest session, only while it waits for its result, and only for the session right
// after it; never with the switch off.
TEST_F(QuickRounds, RecordOnlyTheSessionJustPlayed)
{
    const QString longest(SessionInput::kMaxSessionIdLength - 1, QLatin1Char('9'));
    const struct {
        const char* what;
        QString previous;
        QString next;
        bool recordPlayed;
        bool previousCompleted;
        bool recorded;
    } cases[] = {
        {"the next session", QStringLiteral("1234"), QStringLiteral("1235"), true, false, true},
        {"leading zeros", QStringLiteral("0099"), QStringLiteral("0100"), true, false, true},
        {"the 32-digit end", longest + QLatin1Char('8'), longest + QLatin1Char('9'), true, false,
            true},
        {"a session skipped", QStringLiteral("1234"), QStringLiteral("1236"), true, false, false},
        {"the switch off", QStringLiteral("1234"), QStringLiteral("1235"), false, false, false},
        {"already completed", QStringLiteral("1234"), QStringLiteral("1235"), true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        analysed("77");  // an older session, never touched
        analysed(c.previous.toLatin1().constData());
        if (c.previousCompleted) {
            saveActualResult(1, 1, 1, stored(c.previous));
        }
        const SessionRecord before = stored(c.previous);
        clock.advance(std::chrono::minutes(1));
        QSignalSpy updated(&root().store(), &SessionStore::recordUpdated);
        const AnalysisOutcome outcome = analyzeRound(SessionInput(c.next, 4, 5, 6), c.recordPlayed);
        EXPECT_TRUE(outcome.stored());
        const SessionRecord after = stored(c.previous);
        EXPECT_EQ(outcome.recorded.has_value(), c.recorded);
        EXPECT_EQ(updated.size(), c.recorded ? 1 : 0);
        if (c.recorded) {
            EXPECT_EQ(outcome.recorded, after);
            EXPECT_EQ(after.actualResult(), QStringLiteral("TAI"));
            EXPECT_EQ(after.actualTotal(), 15);
            EXPECT_EQ(after.completedAt(), clock.localNow());
            EXPECT_EQ(after.pending(), before);
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_FALSE(stored(QStringLiteral("77")).actualResult());
        root_.reset();
        ASSERT_TRUE(QDir(local).removeRecursively());
    }
}

// A result typed elsewhere while the analysis waited for the history is never overwritten.
TEST_F(QuickRounds, AStaleRowIsNotOverwritten)
{
    start();
    analysed("41");
    const SessionRecord pending = stored(QStringLiteral("41"));
    SQLite::Database& other = elsewhereDatabase();
    other.exec("BEGIN IMMEDIATE");
    elsewhere().complete(pending,
        {.actualD1 = 1,
            .actualD2 = 1,
            .actualD3 = 2,
            .actualTotal = 4,
            .actualResult = QStringLiteral("XIU"),
            .completedAt = clock.localNow()});
    auto asked = root().store().analyze(SessionInput(QStringLiteral("42"), 6, 6, 5), true);
    QCoreApplication::processEvents();
    other.exec("COMMIT");
    const AnalysisOutcome outcome = test::await(std::move(asked));
    waitForStore();
    EXPECT_TRUE(outcome.stored());
    EXPECT_FALSE(outcome.recorded);
    EXPECT_EQ(stored(QStringLiteral("41")).actualResult(), QStringLiteral("XIU"));
}

// When the new analysis cannot be stored, the session just played is not recorded either, and
// the statistics say so; the prediction is still shown, made without it.
TEST_F(QuickRounds, TheRecordAndTheAnalysisAreStoredBothOrNeither)
{
    start();
    analysed("7");
    const SessionRecord pending = stored(QStringLiteral("7"));
    elsewhereDatabase().exec("CREATE TRIGGER refuse BEFORE INSERT ON sessions "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const AnalysisOutcome outcome = analyzeRound(SessionInput(QStringLiteral("8"), 3, 4, 5));
    EXPECT_FALSE(outcome.stored());
    EXPECT_FALSE(outcome.recorded);
    EXPECT_EQ(outcome.result, *analyze(SessionInput(QStringLiteral("8"), 3, 4, 5)));
    EXPECT_EQ(stored(QStringLiteral("7")), pending);
    EXPECT_EQ(test::await(root().store().statistics()).completedPredictions, 0);
}

// Undo puts the session back to waiting, for the history, the statistics and the log; once the
// row changed elsewhere it refuses and leaves the change.
TEST_F(QuickRounds, UndoReopensTheRecordedSessionOnlyAsWritten)
{
    hearLogHere();
    start();
    analysed("1000");
    const SessionRecord pending = stored(QStringLiteral("1000"));
    const SessionRecord written
        = analyzeRound(SessionInput(QStringLiteral("1001"), 2, 2, 3)).recorded.value();
    EXPECT_EQ(test::await(root().store().statistics()).completedPredictions, 1);

    QSignalSpy updated(&root().store(), &SessionStore::recordUpdated);
    EXPECT_EQ(test::await(root().store().undoRecord(written)), pending);
    waitForStore();
    EXPECT_EQ(stored(QStringLiteral("1000")), pending);
    EXPECT_EQ(updated.size(), 1);
    EXPECT_EQ(test::await(root().store().statistics()).completedPredictions, 0);
    for (const char* line : {"[INFO] Actual result saved for session 1000",
             "[INFO] Actual result undone for session 1000"}) {
        EXPECT_TRUE(messages().contains(QString::fromLatin1(line))) << line;
    }

    // The next round records 1001; its result is then changed on its page before the undo.
    clock.advance(std::chrono::minutes(1));
    const SessionRecord recorded
        = analyzeRound(SessionInput(QStringLiteral("1002"), 2, 2, 3)).recorded.value();
    saveActualResult(6, 6, 6, recorded);
    try {
        test::await(root().store().undoRecord(recorded));
        ADD_FAILURE() << "undone";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::RecordChanged);
    }
    EXPECT_EQ(stored(QStringLiteral("1001")).actualTotal(), 18);
}

}  // namespace
}  // namespace orvane
