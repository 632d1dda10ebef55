// Costs that grow with a user's history, each beside the bare SQLite cost of the query the
// program is specified to run, so a figure can be read as "how close to the floor".

#include "history_fixture.h"

#include "models/dice_rules.h"
#include "prediction/historical_pattern_engine.h"

#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace orvane::bench {
namespace {

// Steps every row and reads every column by its stored type.
void scan(benchmark::State& state, const char* sql)
{
    SQLite::Database& db = HistoryFixture::of(static_cast<int>(state.range(0))).database();
    for (auto _ : state) {
        SQLite::Statement statement(db, sql);
        const int columns = statement.getColumnCount();
        while (statement.executeStep()) {
            for (int i = 0; i < columns; ++i) {
                const SQLite::Column column = statement.getColumn(i);
                switch (column.getType()) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(column.getInt64());
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(column.getDouble());
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(column.getText());
                    benchmark::DoNotOptimize(column.getBytes());
                    break;
                default:
                    break;
                }
            }
        }
    }
}

void BM_BareCompletedScan(benchmark::State& state)
{
    scan(state,
        "SELECT * FROM sessions WHERE actual_result IS NOT NULL "
        "ORDER BY completed_at ASC, id ASC");
}

void BM_BareNewestFirstScan(benchmark::State& state)
{
    scan(state, "SELECT * FROM sessions ORDER BY created_at DESC, id DESC");
}

void BM_HistoricalPredict(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::of(static_cast<int>(state.range(0)));
    // Peak memory of a run of this benchmark alone is compared with the file size.
    state.counters["db_MiB"]
        = static_cast<double>(QFileInfo(fixture.databaseFile()).size()) / (1024.0 * 1024.0);
    const HistoricalPatternEngine engine(fixture.repository());
    SessionIndex& index = fixture.index();
    const SessionInput input(QStringLiteral("123456789012"), 3, 5, 6);
    for (auto _ : state) {
        // As the program asks: is the index still in step with the file, then the vote.
        benchmark::DoNotOptimize(index.current());
        benchmark::DoNotOptimize(engine.predict(input, index.labelled()));
    }
}

// The same prediction reading the store, as before the index is loaded.
void BM_HistoricalPredictFromStore(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::of(static_cast<int>(state.range(0)));
    const HistoricalPatternEngine engine(fixture.repository());
    const SessionInput input(QStringLiteral("123456789012"), 3, 5, 6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.predict(input));
    }
}

void BM_IndexLoad(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SessionIndex index(fixture.database(), fixture.repository());
        index.load();
        benchmark::DoNotOptimize(index.labelled().completed());
    }
}

void BM_Statistics(benchmark::State& state)
{
    SessionIndex& index = HistoryFixture::of(static_cast<int>(state.range(0))).index();
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.current());
        benchmark::DoNotOptimize(index.statistics());
    }
}

// Saving an actual result as the detail page does: the row written, the index following it,
// and the statistics the screen then shows.
void BM_SaveActualResult(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::of(static_cast<int>(state.range(0)));
    SessionIndex& index = fixture.index();
    const SessionRecord record = *fixture.repository().findById(state.range(0) / 2);
    int die = 0;
    for (auto _ : state) {
        die = die % 6 + 1;
        fixture.repository().update(record.copyWith(
            {die, 2, 3, die + 5, DiceRules::codeFromDice(die, 2, 3), record.createdAt()}));
        index.updated(*record.id());
        benchmark::DoNotOptimize(index.current());
        benchmark::DoNotOptimize(index.statistics());
    }
}

// Opening the history: its first page.
void BM_HistoryFirstPage(benchmark::State& state)
{
    auto& repository = HistoryFixture::of(static_cast<int>(state.range(0))).repository();
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository.listNewestFirstPage(std::nullopt, HistoryPage::kSize));
    }
}

void BM_ListNewestFirst(benchmark::State& state)
{
    auto& repository = HistoryFixture::of(static_cast<int>(state.range(0))).repository();
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository.listNewestFirst());
    }
}

// Sizes of history; 1,000,000 only with ORVANE_BENCH_HUGE=1 (its database takes minutes to
// make).
void historySizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(10000)->Arg(100000);
    if (qEnvironmentVariableIntValue("ORVANE_BENCH_HUGE") == 1) {
        benchmark->Arg(1000000);
    }
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HistoricalPredict)->Apply(historySizes);
BENCHMARK(BM_HistoricalPredictFromStore)->Apply(historySizes);
BENCHMARK(BM_BareCompletedScan)->Apply(historySizes);
BENCHMARK(BM_IndexLoad)->Apply(historySizes);
BENCHMARK(BM_Statistics)->Apply(historySizes);
BENCHMARK(BM_SaveActualResult)->Apply(historySizes);
BENCHMARK(BM_BareNewestFirstScan)->Apply(historySizes);
BENCHMARK(BM_HistoryFirstPage)->Apply(historySizes);
BENCHMARK(BM_ListNewestFirst)->Apply(historySizes);

}  // namespace
}  // namespace orvane::bench
