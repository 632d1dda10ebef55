#include "database/session_repository.h"

#include "support/printers.h"
#include "support/session_records.h"
#include "support/user_data_fixture.h"
#include "utils/errors.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace orvane {
namespace {

using test::analysedSession;
using test::minute;

class SessionRepositoryTest : public test::UserDataFixture {
protected:
    void SetUp() override { openDatabase(); }

    SessionRecord stored(SessionRecord record)
    {
        const qint64 id = repository->insert(record);
        return *repository->findById(id);
    }

    std::vector<qint64> ids(const std::vector<SessionRecord>& records)
    {
        std::vector<qint64> result;
        for (const SessionRecord& record : records) {
            result.push_back(*record.id());
        }
        return result;
    }

    void execute(const std::string& sql) { database.database().exec(sql); }
};

TEST_F(SessionRepositoryTest, InsertFindAndUpdateRoundTrip)
{
    const SessionRecord fresh = stored(analysedSession("0042", 3, 5, 6, minute(0, 58000)));
    EXPECT_FALSE(fresh.isCompleted());
    EXPECT_EQ(fresh.isCorrect(), std::nullopt);
    EXPECT_EQ(fresh.actualD1(), std::nullopt);
    EXPECT_EQ(fresh.sessionId(), QStringLiteral("0042"));

    // Two analyses of one session are two rows; times keep their microseconds, and a
    // zero microsecond part is stored as 23 characters.
    const SessionRecord again = stored(analysedSession("0042", 3, 5, 6, minute(1, 58412)));
    EXPECT_NE(again.id(), fresh.id());
    EXPECT_EQ(database.database()
                  .execAndGet("SELECT group_concat(length(created_at)) "
                              "FROM (SELECT created_at FROM sessions ORDER BY id)")
                  .getString(),
        "23,26");

    const SessionRecord completed
        = fresh.copyWith({6, 6, 6, 18, QStringLiteral("TAI"), minute(5, 1)});
    repository->update(completed);
    EXPECT_EQ(repository->findById(*fresh.id()), completed);
    EXPECT_EQ(repository->findById(*again.id()), again);
    EXPECT_EQ(repository->findById(9999), std::nullopt);

    try {
        repository->update(analysedSession("1", 1, 1, 1, minute(0)));
        ADD_FAILURE() << "no error";
    } catch (const InvalidArgument& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot update a record without an id."));
    }
    // A key that no row has changes nothing.
    repository->update(SessionRecord([&] {
        SessionRecord::Fields f = completed.fields();
        f.id = 9999;
        return f;
    }()));
    EXPECT_EQ(repository->listNewestFirst().size(), 2u);
}

TEST_F(SessionRepositoryTest, ListsInTheirOrders)
{
    // ids 1..4 analysed at minutes 3, 1, 3, 2; ids 1, 2, 4 completed at minutes 9, 8, 8.
    const int analysedAt[] = {3, 1, 3, 2};
    std::vector<SessionRecord> records;
    for (int minuteOfAnalysis : analysedAt) {
        records.push_back(stored(analysedSession("7", 1, 2, 3, minute(minuteOfAnalysis))));
    }
    const std::pair<int, int> completions[] = {{0, 9}, {1, 8}, {3, 8}};
    for (const auto& [index, at] : completions) {
        repository->update(
            records[index].copyWith({2, 2, 2, 6, QStringLiteral("XIU"), minute(at)}));
    }
    EXPECT_EQ(ids(repository->listNewestFirst()), (std::vector<qint64> {3, 1, 4, 2}));
    EXPECT_EQ(ids(repository->listCompleted()), (std::vector<qint64> {2, 4, 1}));

    // The completed query keys on actual_result alone; a NULL completion time sorts first.
    execute("UPDATE sessions SET actual_result = NULL WHERE id = 4");
    execute("UPDATE sessions SET actual_result = 'tai' WHERE id = 3");
    EXPECT_EQ(ids(repository->listCompleted()), (std::vector<qint64> {3, 2, 1}));
}

// Pages walk the newest-first list exactly, across equal times and both stored time forms, and
// read only their own rows: damage further down fails only the page that holds it.
TEST_F(SessionRepositoryTest, PagesWalkTheNewestFirstList)
{
    const int analysedAt[] = {3, 1, 3, 2, 3, 1, 5};
    for (int minuteOfAnalysis : analysedAt) {
        stored(analysedSession("7", 1, 2, 3, minute(minuteOfAnalysis)));
    }
    // An earlier version's time form (a space for the 'T') sorts by its bytes, as stored.
    execute("UPDATE sessions SET created_at = replace(created_at, 'T', ' ') WHERE id = 5");
    const std::vector<qint64> all = ids(repository->listNewestFirst());
    for (const int size : {1, 2, 3, 7, 8}) {
        SCOPED_TRACE(size);
        std::vector<qint64> walked;
        std::optional<HistoryPageEnd> end;
        int pages = 0;
        do {
            HistoryPage page = repository->listNewestFirstPage(end, size);
            const std::vector<qint64> pageIds = ids(page.records);
            walked.insert(walked.end(), pageIds.begin(), pageIds.end());
            end = page.end;
            ASSERT_LE(++pages, 9);
        } while (end);
        EXPECT_EQ(walked, all);
    }

    // The space form sorts below every 'T' form: row 5 is the last.
    ASSERT_EQ(all.back(), 5);
    execute("UPDATE sessions SET prev_d1 = 'one' WHERE id = 5");
    EXPECT_EQ(repository->listNewestFirstPage(std::nullopt, 6).records.size(), 6u);
    const std::optional<HistoryPageEnd> sixth
        = repository->listNewestFirstPage(std::nullopt, 6).end;
    EXPECT_THROW(repository->listNewestFirstPage(sixth, 6), TypeError);
}

TEST_F(SessionRepositoryTest, ValuesAreBoundNeverPastedIntoSql)
{
    SessionRecord::Fields f = analysedSession("1", 1, 2, 3, minute(0)).fields();
    f.predictionEngine = QStringLiteral("x'); DROP TABLE sessions; --");
    const SessionRecord record = stored(SessionRecord(f));
    EXPECT_EQ(record.predictionEngine(), f.predictionEngine);
    EXPECT_EQ(repository->listNewestFirst().size(), 1u);
}

TEST_F(SessionRepositoryTest, DamagedRowFailsTheWholeRead)
{
    stored(analysedSession("1", 1, 2, 3, minute(0)));
    const SessionRecord other = stored(analysedSession("2", 4, 5, 6, minute(1)));
    repository->update(other.copyWith({1, 1, 1, 3, QStringLiteral("XIU"), minute(2)}));

    for (const char* damage : {"UPDATE sessions SET prev_d1 = 2.5 WHERE id = 1",
             "UPDATE sessions SET created_at = 'soon' WHERE id = 1",
             "UPDATE sessions SET completed_at = 'later' WHERE id = 2",
             "UPDATE sessions SET base_raw_score = 'high' WHERE id = 2"}) {
        SCOPED_TRACE(damage);
        SQLite::Database& db = database.database();
        SQLite::Transaction transaction(db);
        db.exec(damage);
        EXPECT_THROW(repository->listNewestFirst(), TypeError);
        EXPECT_THROW(repository->statistics(), TypeError);
        // Rolled back when the transaction ends: each case damages one value.
    }
    EXPECT_EQ(repository->statistics().totalPredictions, 2);
}

TEST_F(SessionRepositoryTest, StatisticsFollowAnalysisTime)
{
    // Oldest analysis first: correct, incorrect, correct, correct, open. The first is completed
    // last, yet it takes its place in the streak walk by its analysis time.
    const struct {
        int analysedAt;
        std::optional<int> completedAt;
        bool correct;
    } rows[] = {{0, 50, true}, {1, 10, false}, {2, 11, true}, {3, 12, true}, {4, {}, false}};
    for (const auto& row : rows) {
        const SessionRecord record = stored(analysedSession("42", 1, 2, 3, minute(row.analysedAt)));
        if (row.completedAt) {
            const QString predicted = *record.predictedResult();
            const QString tai = outcomeCode(Outcome::Tai);
            const QString actual
                = row.correct == (predicted == tai) ? tai : outcomeCode(Outcome::Xiu);
            repository->update(record.copyWith({1, 2, 3, 6, actual, minute(*row.completedAt)}));
        }
    }
    const StatisticsSummary s = repository->statistics();
    EXPECT_EQ(s.totalPredictions, 5);
    EXPECT_EQ(s.completedPredictions, 4);
    EXPECT_EQ(s.correctPredictions, 3);
    EXPECT_EQ(s.incorrectPredictions, 1);
    EXPECT_EQ(s.xiuPredictions + s.taiPredictions, 5);
    EXPECT_EQ(s.maxCorrectStreak, 2);
    EXPECT_EQ(s.maxIncorrectStreak, 1);

    std::vector<StatisticsEntry> entries;
    for (const SessionRecord& record : repository->listNewestFirst()) {
        entries.push_back(StatisticsEntry::of(record));
    }
    EXPECT_EQ(StatisticsSummary::fromNewestFirst(entries), s);
}

}  // namespace
}  // namespace orvane
