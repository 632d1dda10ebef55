/*
 * Builds a SQLite history of generated sessions and shares it among the benchmarks. The
 * constructor opens the database through the program's services and fills it from one seeded
 * generator. of() keeps one fixture per size, so benchmarks asking for the same size work on the
 * same rows, including those another has rewritten.
 */
#include "history_fixture.h"

#include "models/dice_rules.h"
#include "prediction/base_formula_engine.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <map>
#include <random>

namespace orvane::bench {

namespace {

SessionRecord makeSession(std::mt19937_64& random, int index)
{
    auto die = [&] { return static_cast<int>(random() % 6) + 1; };
    const SessionInput input(
        QString::number(100000000000LL + static_cast<qint64>(random() % 900000000000LL)), die(),
        die(), die());
    const PredictionResult result = BaseFormulaEngine().predict(input);

    // One analysis a minute from 2024-01-01, with microseconds on every other one.
    const qint64 minutes = index;
    const LocalDateTime createdAt(2024 + static_cast<int>(minutes / 525600), 1, 1,
        static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60),
        static_cast<int>(index % 60), (index % 2) * 123456);
    SessionRecord::Fields f = SessionRecord::ofPrediction(input, result, createdAt).fields();
    if (index >= 100) {
        // Tenths from 0.0 to 100.0, the other side making up the rest: a draw of 637 gives 63.7
        // and 36.3. The first 100 sessions keep the formula's own figures.
        const double tai = static_cast<double>(random() % 1001) / 10.0;
        f.predictedTaiProbability = tai;
        f.predictedXiuProbability = (1000.0 - tai * 10.0) / 10.0;
    }
    SessionRecord record(std::move(f));
    if (random() % 10 != 0) {
        const int a = die(), b = die(), c = die();
        record = record.copyWith({a, b, c, a + b + c, DiceRules::codeFromDice(a, b, c), createdAt});
    }
    return record;
}

}  // namespace

HistoryFixture::HistoryFixture(int sessions)
{
    // Must precede paths_.initialize(), so that paths taken from this variable lead into the
    // temporary folder. It holds for the whole process until the next fixture replaces it.
    qputenv("LOCALAPPDATA", folder_.path().toUtf8());
    paths_.initialize();
    logger_.initialize(paths_);
    databaseService_ = std::make_unique<DatabaseService>(paths_);
    databaseService_->initialize();
    repository_ = std::make_unique<SqliteSessionRepository>(databaseService_->database());

    std::mt19937_64 random(20261215);
    // One transaction for all rows; otherwise SQLite would commit each insert separately.
    SQLite::Transaction transaction(databaseService_->database());
    for (int i = 0; i < sessions; ++i) {
        repository_->insert(makeSession(random, i));
    }
    transaction.commit();
}

SessionIndex& HistoryFixture::index()
{
    // Later calls do not reload, so whoever changes a row must tell the index, as
    // BM_SaveActualResult does with updated().
    if (!index_) {
        index_ = std::make_unique<SessionIndex>(databaseService_->database(), *repository_);
        index_->load();
    }
    return *index_;
}

HistoryFixture& HistoryFixture::of(int sessions)
{
    static std::map<int, std::unique_ptr<HistoryFixture>> fixtures;
    // A new size starts as a null entry. If the constructor throws, the entry stays null and the
    // next call tries again.
    auto& fixture = fixtures[sessions];
    if (!fixture) {
        fixture = std::make_unique<HistoryFixture>(sessions);
    }
    return *fixture;
}

}  // namespace orvane::bench
