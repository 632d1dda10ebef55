/*
 * Checks the prediction made by comparing an input with completed sessions in a real database. The
 * fixture computes the base prediction for one fixed input, then store() writes completed rows
 * around its raw score and predict() runs the engine over them. Fifty completed sessions are
 * needed before any comparison; after that the nearest rows within reach decide the percentages,
 * and the sample counts show how many were counted and how many kept. The final test calls the
 * static distance and percentage functions without a database.
 */
#include "prediction/historical_pattern_engine.h"

#include "support/printers.h"
#include "support/session_records.h"
#include "support/user_data_fixture.h"
#include "utils/errors.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

namespace orvane {
namespace {

using test::minute;

// Stored sessions are given the features of the analysed input itself, so a row's distance is
// 1.8 x the gap between the raw scores: each test places its neighbours exactly.
class HistoricalPatternEngineTest : public test::UserDataFixture {
protected:
    void SetUp() override { openDatabase(); }

    // A default row is a completed TAI session at distance 0. Setting featureJson switches off the
    // placement by distance: rawScore is then stored as given, even when it is empty.
    struct Row {
        double distance = 0.0;
        const char* actual = "TAI";
        std::optional<QString> featureJson {};  // default: the input's own features
        std::optional<double> rawScore {};  // default: placed at `distance`
        const char* sessionId = "123";
        int completedAt = 0;
    };

    void store(const std::vector<Row>& rows)
    {
        // One transaction covers the whole batch; leaving the scope before commit() would roll it
        // back.
        SQLite::Transaction transaction(database.database());
        for (const Row& row : rows) {
            SessionRecord::Fields f
                = test::analysedSession(row.sessionId, 2, 3, 4, minute(0)).fields();
            f.featureJson = row.featureJson ? *row.featureJson : features;
            // Dividing by 1.8 undoes the weight of the raw score: distance 1.0 shifts the score by
            // about 0.556, which the engine weighs back to 1.0.
            f.baseRawScore = row.featureJson ? row.rawScore : rawScore + row.distance / 1.8;
            // The dice are 1-1-1 with total 3 whatever the label says, so rows differ in outcome
            // through row.actual alone.
            repository->insert(SessionRecord(f).copyWith(
                {1, 1, 1, 3, QString::fromLatin1(row.actual), minute(row.completedAt)}));
        }
        transaction.commit();
    }

    // A count of 0 stores nothing, which the one-sided percentage cases rely on.
    void store(int count, Row row)
    {
        store(std::vector<Row>(static_cast<std::size_t>(count), row));
    }

    PredictionResult predict() const { return HistoricalPatternEngine(*repository).predict(input); }

    // Keep this order: members are initialised as declared, and base reads input while rawScore
    // and features read base.
    const SessionInput input {QStringLiteral("123"), 2, 3, 4};
    const PredictionResult base = BaseFormulaEngine().predict(input);
    const double rawScore = base.rawScore();
    const QString features = QString::fromStdString(base.features().toJsonString());
};

TEST_F(HistoricalPatternEngineTest, NeedsFiftyCompletedSessions)
{
    store(49, {});
    store(3, {.actual = "tai"});  // not an outcome code: neither counted nor compared
    repository->insert(test::analysedSession("9", 1, 1, 1, minute(0)));  // open

    const PredictionResult short49 = predict();
    EXPECT_FALSE(short49.hasHistoricalProbability());
    EXPECT_EQ(short49.historicalSampleCount(), 49);
    EXPECT_EQ(short49.similarSampleCount(), 0);
    // Too few completed sessions is not the same as too few similar ones: this flag stays false
    // when no comparison took place, and NoneWithinReach sees it true.
    EXPECT_FALSE(short49.insufficientSimilarSamples());
    EXPECT_EQ(short49.engineName(), QStringLiteral("HistoricalPatternEngine"));
    EXPECT_EQ(short49.rawScore(), rawScore);
    EXPECT_EQ(short49.signal(), base.signal());
    EXPECT_EQ(short49.features(), base.features());

    store(1, {.actual = "XIU"});
    const PredictionResult full = predict();
    EXPECT_TRUE(full.hasHistoricalProbability());
    EXPECT_EQ(full.historicalSampleCount(), 50);
    EXPECT_EQ(full.similarSampleCount(), 50);  // fifty at distance 0: all tied with the 40th
    EXPECT_EQ(full.confidence(), ConfidenceLevel::goodSample);
}

TEST_F(HistoricalPatternEngineTest, NoneWithinReach)
{
    // Sixty rows pass the threshold of fifty, so the missing probability can only come from the
    // distance.
    store(60, {.distance = 7.6});
    const PredictionResult result = predict();
    EXPECT_FALSE(result.hasHistoricalProbability());
    EXPECT_EQ(result.historicalSampleCount(), 60);
    EXPECT_EQ(result.similarSampleCount(), 0);
    EXPECT_TRUE(result.insufficientSimilarSamples());
}

TEST_F(HistoricalPatternEngineTest, KeepsFortyNearestAndEveryTieWithTheFortieth)
{
    std::vector<Row> rows;
    // Distances run from 0.05 to 5.0 in even steps, so the 40th nearest row lies at 2.0 and the
    // 41st at 2.05.
    for (int i = 1; i <= 100; ++i) {
        rows.push_back({.distance = 0.05 * i, .actual = i % 2 ? "TAI" : "XIU"});
    }
    store(rows);
    EXPECT_EQ(predict().similarSampleCount(), 40);

    // Repeating the loop's expression yields the identical double, so the tie does not hang on
    // rounding.
    store(1, {.distance = 0.05 * 40, .actual = "XIU"});  // the same raw score as the 40th
    const PredictionResult tied = predict();
    EXPECT_EQ(tied.similarSampleCount(), 41);
    EXPECT_EQ(tied.historicalSampleCount(), 101);
}

TEST_F(HistoricalPatternEngineTest, LaplaceSmoothedPercentages)
{
    // One is added to each side: 15 TAI and no XIU give (15 + 1) / (15 + 2) = 94.1%, and 8 of each
    // give 9 / 18 = 50%. One-sided samples therefore never reach 0 or 100.
    const struct {
        int tai, xiu;
        double taiScore, xiuScore;
        ConfidenceLevel confidence;
    } cases[] = {
        {15, 0, 94.1, 5.9, ConfidenceLevel::low},
        {0, 15, 5.9, 94.1, ConfidenceLevel::low},
        {8, 8, 50.0, 50.0, ConfidenceLevel::low},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tai << " TAI, " << c.xiu << " XIU");
        // Rows left from the previous case would be counted as similar again.
        database.database().exec("DELETE FROM sessions");
        store(c.tai, {.distance = 1.0, .actual = "TAI"});
        store(c.xiu, {.distance = 1.0, .actual = "XIU"});
        // Fifteen or sixteen rows alone would stay under the threshold of fifty; these lift the
        // total without entering the percentages.
        store(50, {.distance = 9.0});  // counted, never similar
        const PredictionResult result = predict();
        EXPECT_EQ(result.taiScore(), c.taiScore);
        EXPECT_EQ(result.xiuScore(), c.xiuScore);
        EXPECT_EQ(result.confidence(), c.confidence);
        EXPECT_EQ(result.similarSampleCount(), c.tai + c.xiu);
    }
}

TEST_F(HistoricalPatternEngineTest, RebuildsFeaturesThatWereNeverStored)
{
    // Rows of an upgraded file: no stored features or raw score, rebuilt from ID and dice.
    store(50, {.featureJson = QString(), .rawScore = std::nullopt});
    // QString() fills the optional with a null string, so store() writes it instead of the default
    // features. The rows share the input's ID and dice, so the rebuilt features match and all
    // fifty are kept.
    const PredictionResult result = predict();
    EXPECT_EQ(result.similarSampleCount(), 50);
    EXPECT_EQ(result.confidence(), ConfidenceLevel::goodSample);
    EXPECT_EQ(result.taiScore(), 98.1);  // (50 + 1) / 52
}

TEST_F(HistoricalPatternEngineTest, UnreadableStoredFeaturesFailThePrediction)
{
    // The later-completed row has the lower id: the earliest completion is reported.
    store({{.featureJson = QStringLiteral("[]"), .completedAt = 9},
        {.featureJson = QStringLiteral("{\"sessionId\":"), .completedAt = 8}});
    store(47, {});
    EXPECT_FALSE(predict().hasHistoricalProbability());  // 49: no comparison, no failure

    store(1, {});
    // The row completed at minute 8 holds cut-off JSON, while the [] of the other is valid JSON of
    // the wrong shape, so a FormatError points to the former.
    EXPECT_THROW(predict(), FormatError);

    // Ids follow insertion order in the fresh database, so 2 is the cut-off row. An empty object
    // parses but lacks the fields, which changes the error to TypeError.
    database.database().exec("UPDATE sessions SET feature_json = '{}' WHERE id = 2");
    EXPECT_THROW(predict(), TypeError);

    // Without stored features the engine rebuilds them from the ID, and "x" is not a valid one.
    database.database().exec("UPDATE sessions SET feature_json = NULL, session_id = 'x' "
                             "WHERE id IN (1, 2)");
    EXPECT_THROW(predict(), InvalidArgument);
}

TEST(HistoricalPatternEngine, SimilarityDistanceAndPercentages)
{
    const FeatureVector v = FeatureEngine().extract(SessionInput(QStringLiteral("77"), 1, 5, 2));
    const QString tai = QStringLiteral("TAI");
    const QString xiu = QStringLiteral("XIU");
    EXPECT_EQ(HistoricalPatternEngine::similarityDistance(v, tai, v, tai, 0.3, 0.3), 0.0);
    // Everything else is equal, so 1.1 is the whole cost of a different previous result.
    EXPECT_EQ(HistoricalPatternEngine::similarityDistance(v, tai, v, xiu, 0.3, 0.3), 1.1);

    const FeatureVector w = FeatureEngine().extract(SessionInput(QStringLiteral("78"), 2, 5, 2));
    // Every term but d2, d3 and the previous result differs; summed in table order.
    const double terms[]
        = {0.5 * 1.8, 1.0 * 0.9, 0.0, 0.0, 1.0 * 0.45, 1.0 * 0.12, 1.0 * 0.04, 1.0 * 0.08,
            1.0 * 0.02, 0.55, 0.25, 0.35, 0.25, 1.4, 0.5, 0.0, 2.0 * 0.12, 1.0 * 0.12, 5.0 * 0.12};
    // The comparison below is exact and floating-point sums depend on order, so rearranging the
    // terms can break it.
    double expected = 0.0;
    for (const double term : terms) {
        expected += term;
    }
    EXPECT_EQ(HistoricalPatternEngine::similarityDistance(v, tai, w, tai, 0.5, 1.0), expected);

    using P = std::pair<double, double>;
    EXPECT_EQ(HistoricalPatternEngine::percentagesFromTaiProbability(0.5), P(50.0, 50.0));
    // 57.55 becomes 57.6 and the other side 42.4, keeping the sum at 100; rounding 42.45 up by
    // itself would give 42.5 and 100.1 in total.
    EXPECT_EQ(HistoricalPatternEngine::percentagesFromTaiProbability(0.5755), P(57.6, 42.4));
    EXPECT_EQ(HistoricalPatternEngine::percentagesFromTaiProbability(16.0 / 17.0), P(94.1, 5.9));
}

}  // namespace
}  // namespace orvane
