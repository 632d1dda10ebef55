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

    // Another program records 1-1-2 as the result of `read`.
    void completeElsewhere(const SessionRecord& read)
    {
        elsewhere().complete(read,
            {.actualD1 = 1,
                .actualD2 = 1,
                .actualD3 = 2,
                .actualTotal = 4,
                .actualResult = QStringLiteral("XIU"),
                .completedAt = clock.localNow()});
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
                    const AnalysisOutcome outcome = analyzeRound(input, Round::guarded);
                    EXPECT_TRUE(outcome.stored);
                    EXPECT_EQ(outcome.recorded.has_value(), i > 0);
                    figures[0].push_back(outcome.result.value());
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
        Round round;
        bool previousCompleted;
        bool recorded;
    } cases[] = {
        {"the next session", QStringLiteral("1234"), QStringLiteral("1235"), Round::record, false,
            true},
        {"leading zeros", QStringLiteral("0099"), QStringLiteral("0100"), Round::record, false,
            true},
        {"the 32-digit end", longest + QLatin1Char('8'), longest + QLatin1Char('9'), Round::record,
            false, true},
        {"a session skipped", QStringLiteral("1234"), QStringLiteral("1236"), Round::record, false,
            false},
        {"the switch off", QStringLiteral("1234"), QStringLiteral("1235"), Round::none, false,
            false},
        {"already completed", QStringLiteral("1234"), QStringLiteral("1235"), Round::record, true,
            false},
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
        const AnalysisOutcome outcome = analyzeRound(SessionInput(c.next, 4, 5, 6), c.round);
        EXPECT_TRUE(outcome.stored);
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
    completeElsewhere(pending);
    auto asked
        = root().store().analyze(SessionInput(QStringLiteral("42"), 6, 6, 5), Round::guarded);
    QCoreApplication::processEvents();
    other.exec("COMMIT");
    const AnalysisOutcome outcome = test::await(std::move(asked));
    waitForStore();
    EXPECT_TRUE(outcome.stored);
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
    EXPECT_FALSE(outcome.stored);
    EXPECT_TRUE(outcome.notStored);
    EXPECT_FALSE(outcome.recorded);
    EXPECT_EQ(outcome.result.value(), *analyze(SessionInput(QStringLiteral("8"), 3, 4, 5)));
    EXPECT_EQ(stored(QStringLiteral("7")), pending);
    EXPECT_EQ(test::await(root().store().statistics()).completedPredictions, 0);
}

// Undo takes the whole round back in one step: the session it recorded waits again and the
// analysis it stored is withdrawn, so the rows, the statistics and the historical engine are as
// before the round, and playing it again gives the same figures. Once either row changed
// elsewhere, nothing is undone.
TEST_F(QuickRounds, UndoTakesTheWholeRoundBack)
{
    hearLogHere();
    start();
    // Forty-nine sessions labelled: the next round labels the fiftieth, and its analysis is the
    // first historical one.
    for (int i = 0; i < 50; ++i) {
        clock.advance(std::chrono::minutes(1));
        const Dice dice = diceOf(i);
        analyzeRound(SessionInput(QString::number(1000 + i), dice[0], dice[1], dice[2]));
    }
    const std::vector<SessionRecord> before = storedHistory();
    const StatisticsSummary statisticsBefore = test::await(root().store().statistics());
    clock.advance(std::chrono::minutes(1));
    const SessionInput input(QStringLiteral("1050"), 6, 5, 4);
    const AnalysisOutcome round = analyzeRound(input);
    ASSERT_TRUE(round.stored && round.recorded);
    EXPECT_EQ(round.result->historicalSampleCount(), 50);

    QSignalSpy updated(&root().store(), &SessionStore::recordUpdated);
    std::vector<SessionRecord> withdrawn;
    QObject::connect(&root().store(), &SessionStore::recordWithdrawn,
        [&withdrawn](const SessionRecord& record) { withdrawn.push_back(record); });
    const SessionRecord reopened
        = test::await(root().store().undoRound(*round.recorded, *round.stored));
    waitForStore();
    EXPECT_EQ(reopened, stored(QStringLiteral("1049")));
    EXPECT_EQ(storedHistory(), before);
    EXPECT_EQ(test::await(root().store().statistics()), statisticsBefore);
    EXPECT_EQ(updated.size(), 1);
    EXPECT_EQ(withdrawn, std::vector {*round.stored});
    EXPECT_TRUE(messages().contains(
        QStringLiteral("[INFO] Round undone: session 1049 waits for its result again and the "
                       "analysis of session 1050 is withdrawn")));
    // Taken back once: a second undo finds the analysis gone and changes nothing.
    EXPECT_THROW(test::await(root().store().undoRound(*round.recorded, *round.stored)), Error);
    EXPECT_EQ(storedHistory(), before);

    // Played again, the round gives the same figures; taken back again, the engine counts
    // forty-nine labelled sessions, not the one taken back.
    const AnalysisOutcome again = analyzeRound(input);
    EXPECT_EQ(again.result, round.result);
    test::await(root().store().undoRound(*again.recorded, *again.stored));
    waitForStore();
    EXPECT_EQ(analyzeRound(input, Round::none).result->historicalSampleCount(), 49);
}

// Either row changed since the round (its result saved on its page, or the analysis completed
// by another program): nothing is undone.
TEST_F(QuickRounds, UndoLeavesARoundThatChangedSince)
{
    for (const bool recordedChanged : {true, false}) {
        SCOPED_TRACE(recordedChanged);
        start();
        analysed("1000");
        clock.advance(std::chrono::minutes(1));
        const AnalysisOutcome round = analyzeRound(SessionInput(QStringLiteral("1001"), 2, 2, 3));
        ASSERT_TRUE(round.stored && round.recorded);
        if (recordedChanged) {
            saveActualResult(6, 6, 6, *round.recorded);
        } else {
            completeElsewhere(*round.stored);
        }
        const std::vector<SessionRecord> changed = storedHistory();
        try {
            test::await(root().store().undoRound(*round.recorded, *round.stored));
            ADD_FAILURE() << "undone";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), ErrorCode::RecordChanged);
        }
        EXPECT_EQ(storedHistory(), changed);
        root_.reset();
        closeElsewhere();
        ASSERT_TRUE(QDir(local).removeRecursively());
    }
}

// A guarded round analyses only the session right after the one waiting for its result; any
// other is held back, naming the waiting session, and stored when asked again without the guard.
TEST_F(QuickRounds, TheGuardHoldsBackAnIdThatDoesNotFollow)
{
    const struct {
        const char* newest;  // none: an empty history
        bool newestWaits;
        const char* typed;
        bool heldBack;
    } cases[] = {
        {nullptr, false, "100", false},
        {"1061", true, "1062", false},
        {"1061", true, "001062", false},
        {"1061", true, "900", true},
        {"1061", true, "1061", true},
        {"1061", true, "1601", true},
        {"1061", false, "1601", false},
        // No session can follow the largest ID: nothing to expect.
        {"99999999999999999999999999999999", true, "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.newest ? c.newest : "-") + " " + c.typed);
        start();
        if (c.newest != nullptr) {
            analysed(c.newest);
            if (!c.newestWaits) {
                saveActualResult(1, 1, 1, stored(QString::fromLatin1(c.newest)));
            }
        }
        const std::vector<SessionRecord> before = storedHistory();
        clock.advance(std::chrono::minutes(1));
        const SessionInput input(QString::fromLatin1(c.typed), 4, 5, 6);
        const AnalysisOutcome first = analyzeRound(input, Round::guarded);
        EXPECT_EQ(first.waiting.has_value(), c.heldBack);
        EXPECT_EQ(first.stored.has_value(), !c.heldBack);
        if (c.heldBack) {
            EXPECT_EQ(first.waiting, before.front());
            EXPECT_FALSE(first.result);
            EXPECT_EQ(storedHistory(), before);
            const AnalysisOutcome second = analyzeRound(input, Round::record);
            EXPECT_TRUE(second.stored);
            EXPECT_FALSE(second.recorded);
            EXPECT_FALSE(stored(QString::fromLatin1(c.newest)).actualResult());
        }
        root_.reset();
        ASSERT_TRUE(QDir(local).removeRecursively());
    }
}

}  // namespace
}  // namespace orvane
