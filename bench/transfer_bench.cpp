// A whole history out to CSV and back in. Memory must stay flat in the number of rows: the
// peak of a run of one of these alone is reported beside the file's size.

#include "history_fixture.h"

#include "database/csv_transfer.h"
#include "prediction/base_formula_engine.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

namespace orvane::bench {
namespace {

// The process's peak resident memory in MiB, where the system tells it (Linux); else 0.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// The export of the fixture of `sessions`, written once per process.
QString exported(int sessions, AppPaths& paths)
{
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("history-%1.csv").arg(sessions));
    if (!QFileInfo::exists(file)) {
        HistoryFixture& fixture = HistoryFixture::of(sessions);
        exportCsv(fixture.database(), paths, file);
    }
    return file;
}

void BM_ExportCsv(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::of(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    AppPaths paths;
    paths.initialize();
    const QString file = out.filePath(QStringLiteral("out.csv"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(exportCsv(fixture.database(), paths, file));
    }
    state.counters["csv_MiB"] = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = peakMiB();
}

// Imports `csv` into an empty history each iteration (making the history is not timed).
void timeImports(benchmark::State& state, const QString& csv)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        auto db = std::make_unique<SQLite::Database>(
            folder.filePath(QStringLiteral("history.db")).toStdString(),
            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        DatabaseService::bringToCurrentSchema(*db, folder.path());
        state.ResumeTiming();
        benchmark::DoNotOptimize(importCsv(*db, csv, LocalDateTime(2026, 12, 16, 12, 0, 0)).added);
    }
    state.counters["csv_MiB"] = static_cast<double>(QFileInfo(csv).size()) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = peakMiB();
}

void BM_ImportCsv(benchmark::State& state)
{
    AppPaths paths;
    paths.initialize();
    const QString csv = exported(static_cast<int>(state.range(0)), paths);
    timeImports(state, csv);
}

// 100,000 sessions of 1,000 IDs, each analysed 100 times a week apart: the "already stored?"
// check must not read every stored row of an ID.
void BM_ImportCsvRepeatedIds(benchmark::State& state)
{
    static QTemporaryDir source;
    const QString csv = source.filePath(QStringLiteral("repeated.csv"));
    AppPaths paths;
    paths.initialize();
    if (!QFileInfo::exists(csv)) {
        SQLite::Database db(source.filePath(QStringLiteral("repeated.db")).toStdString(),
            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        DatabaseService::bringToCurrentSchema(db, source.path());
        SqliteSessionRepository repository(db);
        SQLite::Transaction transaction(db);
        for (int week = 0; week < 100; ++week) {
            const QDate day = QDate(2024, 1, 1).addDays(7 * week);
            for (int id = 0; id < 1000; ++id) {
                const SessionInput input(
                    QString::number(5000000 + id), 1 + id % 6, 1 + week % 6, 3);
                repository.insert(SessionRecord::ofPrediction(input,
                    BaseFormulaEngine().predict(input),
                    LocalDateTime(day.year(), day.month(), day.day(), id / 60 % 24, id % 60, 0)));
            }
        }
        transaction.commit();
        exportCsv(db, paths, csv);
    }
    timeImports(state, csv);
}

void transferSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ExportCsv)->Apply(transferSizes);
BENCHMARK(BM_ImportCsv)->Apply(transferSizes);
BENCHMARK(BM_ImportCsvRepeatedIds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::bench
