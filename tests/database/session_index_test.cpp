#include "database/session_index.h"

#include "prediction/historical_pattern_engine.h"
#include "support/printers.h"
#include "support/session_records.h"
#include "support/user_data_fixture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <random>
#include <typeinfo>
#include <variant>

namespace orvane {
namespace {

// The index must answer exactly as reading the store does: the same prediction bit for bit,
// the same statistics, the same error, for any store, before and after the program's own
// writes and after another connection's.
class SessionIndexTest : public test::UserDataFixture {
protected:
    void SetUp() override { openDatabase(); }

    using Answer = std::variant<PredictionResult, StatisticsSummary, std::string>;

    template <typename F> static Answer answer(F&& f)
    {
        try {
            return f();
        } catch (const std::exception& error) {
            return std::string(typeid(error).name()) + ": " + error.what();
        }
    }

    // A store of random rows: few distinct sessions (so distances tie), missing and malformed
    // features, values beyond 32 bits, unknown codes, NULL and equal completion times.
    void fill(std::mt19937& random, int rows, bool failingRows)
    {
        const auto chance
            = [&](int percent) { return std::uniform_int_distribution(1, 100)(random) <= percent; };
        const auto pick
            = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        const int failing = failingRows ? 3 : 0;
        SQLite::Transaction transaction(database.database());
        SQLite::Statement insert(database.database(),
            "INSERT INTO sessions (session_id, prev_d1, prev_d2, prev_d3, prev_total, "
            "prev_result, predicted_result, base_raw_score, feature_json, actual_d1, actual_d2, "
            "actual_d3, actual_total, actual_result, created_at, completed_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < rows; ++i) {
            // Most rows repeat an asked session or differ from it in one die, so many fall
            // within reach and at equal distances.
            const SessionInput& like = inputs[static_cast<std::size_t>(pick(0, 2))];
            const bool near = chance(70);
            const std::string sessionId = chance(failing) ? std::string("x1")
                : near                                    ? like.sessionId().toStdString()
                : chance(50) ? std::string("12345678901234567890123456789012")
                             : std::to_string(pick(0, 999999));
            const int d1 = chance(failing) ? 9 : near ? like.d1() : pick(1, 6);
            const int d2 = near ? like.d2() : pick(1, 6);
            const int d3 = near && chance(60) ? like.d3() : pick(1, 6);
            insert.reset();
            insert.clearBindings();
            insert.bind(1, sessionId);
            insert.bind(2, d1);
            insert.bind(3, d2);
            insert.bind(4, d3);
            insert.bind(5, d1 + d2 + d3);
            insert.bind(6, chance(5) ? "odd" : d1 + d2 + d3 >= 11 ? "TAI" : "XIU");
            if (!chance(20)) {
                insert.bind(7, chance(50) ? "TAI" : "XIU");
            }
            std::optional<FeatureVector> features;
            if (sessionId != "x1" && d1 <= 6) {
                features = FeatureEngine().extract(
                    SessionInput(QString::fromStdString(sessionId), d1, d2, d3));
            }
            if (features && !chance(30)) {
                insert.bind(8,
                    chance(40)
                        ? std::round(BaseFormulaEngine::computeRawScore(*features) * 2.0) / 2.0
                        : BaseFormulaEngine::computeRawScore(*features));
            }
            if (chance(failing)) {
                insert.bind(9, "{");
            } else if (features && chance(4)) {
                FeatureVector::Fields wide = features->fields();
                wide.digitSum = qint64 {1} << 40;
                insert.bind(9, FeatureVector(wide).toJsonString());
            } else if (features && !chance(30)) {
                insert.bind(9, features->toJsonString());
            }
            if (!chance(20)) {
                const int a = pick(1, 6);
                const int b = pick(1, 6);
                const int c = pick(1, 6);
                if (!chance(3)) {
                    insert.bind(10, a);
                }
                insert.bind(11, b);
                insert.bind(12, c);
                insert.bind(13, a + b + c);
                insert.bind(14, chance(5) ? "bad" : a + b + c >= 11 ? "TAI" : "XIU");
                if (!chance(10)) {
                    insert.bind(16, test::minute(pick(0, 30)).toIsoString().toStdString());
                }
            }
            insert.bind(
                15, test::minute(pick(0, 50), chance(50) ? 0 : 123).toIsoString().toStdString());
            insert.exec();
        }
        transaction.commit();
    }

    // Every answer the store gives and the index gives, side by side.
    void expectSameAnswers(SessionIndex& index)
    {
        const HistoricalPatternEngine engine(*repository);
        const bool current = index.current();
        for (const SessionInput& input : inputs) {
            SCOPED_TRACE(input.sessionId().toStdString());
            const Answer stored = answer([&] { return engine.predict(input); });
            if (!current) {
                // Not indexed only when reading the store fails.
                EXPECT_TRUE(std::holds_alternative<std::string>(answer([&] {
                    repository->statistics();
                    return engine.predict(input);
                })));
                continue;
            }
            EXPECT_EQ(answer([&] { return engine.predict(input, index.labelled()); }), stored);
        }
        if (current) {
            EXPECT_EQ(Answer(index.statistics()), answer([&] { return repository->statistics(); }));
        }
    }

    const std::vector<SessionInput> inputs {
        {QStringLiteral("123"), 2, 3, 4},
        {QStringLiteral("77"), 6, 6, 5},
        {QStringLiteral("4097"), 1, 1, 2},
    };
};

TEST_F(SessionIndexTest, AnswersAsTheStoreDoesThroughWritesOfOursAndOthers)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        database.database().exec("DELETE FROM sessions");
        std::mt19937 random(seed);
        fill(random, 60 + static_cast<int>(seed) * 15, seed % 3 == 0);
        if (seed % 4 == 0) {
            // A value no reading rule accepts: the store fails, so the index must not answer.
            database.database().exec("UPDATE sessions SET prev_d2 = 'two' WHERE id = (SELECT "
                                     "MAX(id) FROM sessions WHERE actual_result IS NOT NULL)");
        }
        SessionIndex index(database.database(), *repository);
        try {
            index.load();
        } catch (const std::exception&) {
        }
        expectSameAnswers(index);

        // The program's own writes: completions (of pending rows and of completed ones).
        const std::vector<SessionRecord> stored = [&] {
            try {
                return repository->listNewestFirst();
            } catch (const std::exception&) {
                return std::vector<SessionRecord>();
            }
        }();
        for (std::size_t i = 0; i < stored.size() && i < 8; ++i) {
            const SessionRecord& record = stored[i * 7 % stored.size()];
            const SessionRecord completed = record.copyWith(
                {4, 5, 6, 15, QStringLiteral("TAI"), test::minute(static_cast<int>(i) * 3)});
            repository->update(completed);
            index.updated(*record.id());
        }
        expectSameAnswers(index);
        // A new analysis is the newest; one dated before the newest (a clock set back) is not.
        for (const int minute : {55, 10}) {
            index.inserted(
                repository->insert(test::analysedSession("4097", 1, 2, 3, test::minute(minute))));
            expectSameAnswers(index);
        }

        // Another connection's write.
        {
            SQLite::Database other(paths.databaseFile().toStdString(), SQLite::OPEN_READWRITE);
            other.exec("UPDATE sessions SET actual_result = 'XIU', predicted_result = 'TAI' "
                       "WHERE id % 3 = 0");
        }
        expectSameAnswers(index);
    }
}

// Analyses stored in time order, as the program stores them, are read in one pass; the same
// rows out of time order (above) are read again in time order. Both answer as the store does.
TEST_F(SessionIndexTest, HistoryInTimeOrderAnswersAsTheStoreDoes)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        database.database().exec("DELETE FROM sessions");
        std::mt19937 random(seed);
        fill(random, 80, false);
        // Two analyses a minute, in id order: equal times are ordered by id.
        database.database().exec(
            "UPDATE sessions SET created_at = printf('2025-03-14T%02d:%02d:00', id / 120 % 24, "
            "id / 2 % 60)");
        SessionIndex index(database.database(), *repository);
        index.load();
        expectSameAnswers(index);
    }
}

}  // namespace
}  // namespace orvane
