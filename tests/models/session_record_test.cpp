/*
 * Tests a session record as it moves between its typed form and a database row, and the values
 * derived from it. A record starts open, with its prediction but no actual result; copyWith adds
 * the result and completion time in a new record. Rows are arrays of variant values indexed by
 * column, and reading one back checks each value's type instead of converting it, with TypeError
 * on a mismatch.
 */
#include "models/session_record.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// An open record, since the members for the actual result are left unset. Passing nullopt gives a
// session analysed without a prediction. The raw score needs its full double precision, so a row
// that rounded it would fail the round trip.
SessionRecord analysed(std::optional<QString> predicted = QStringLiteral("TAI"))
{
    return SessionRecord(SessionRecord::Fields {
        .id = 7,
        .sessionId = QStringLiteral("0042"),
        .prevD1 = 3,
        .prevD2 = 5,
        .prevD3 = 6,
        .prevTotal = 14,
        .prevResult = QStringLiteral("TAI"),
        .predictedTaiProbability = 57.5,
        .predictedXiuProbability = 42.5,
        .predictedResult = predicted,
        .baseRawScore = -0.9450000000000001,
        .featureJson = QStringLiteral("{}"),
        .predictionEngine = QStringLiteral("HistoricalPatternEngine"),
        .createdAt = LocalDateTime(2025, 3, 14, 9, 26, 53, 58412),
    });
}

TEST(SessionRecord, RowMapRoundTrip)
{
    const SessionRecord open = analysed();
    // The braces hold the three dice, their total, the result and the completion time; here 1 + 2
    // + 3 = 6.
    const SessionRecord done
        = open.copyWith({1, 2, 3, 6, QStringLiteral("XIU"), LocalDateTime(2025, 3, 14, 10, 0, 0)});
    // Both states are needed: the open record sends its empty members through the row, the
    // completed one sends real values.
    for (const SessionRecord& record : {open, done}) {
        EXPECT_EQ(SessionRecord::fromMap(record.toMap()), record);
    }
    const SessionRow row = done.toMap();
    // The time has 58412 microseconds, written as .058412 with its leading zero. The completion
    // time below has none and is written with three decimals, .000.
    EXPECT_EQ(std::get<QString>(row[sessionColumn("created_at")]),
        QStringLiteral("2025-03-14T09:26:53.058412"));
    EXPECT_EQ(std::get<QString>(row[sessionColumn("completed_at")]),
        QStringLiteral("2025-03-14T10:00:00.000"));
    // An unset member is stored as the variant's empty alternative, not as 0, which keeps an open
    // session apart from a completed one.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(open.toMap()[sessionColumn("actual_d1")]));
    EXPECT_EQ(done.id(), open.id());
    EXPECT_EQ(done.createdAt(), open.createdAt());
}

TEST(SessionRecord, StrictTypesWhenRead)
{
    struct Case {
        std::size_t column;
        SqlValue value;
        bool accepted;
    };
    // Integer columns refuse reals, even the whole number 2.0, whereas a real column takes the
    // integer 3. A missing id is allowed, a missing created_at is not. Text columns refuse numbers
    // and byte arrays. Times are local, so a trailing Z is refused, while a space in place of the
    // T is accepted.
    const Case cases[] = {
        {sessionColumn("prev_d1"), 2.0, false},  // a real in an integer column
        {sessionColumn("prev_d1"), QStringLiteral("2"), false},
        {sessionColumn("prev_d1"), SqlValue(), false},
        {sessionColumn("id"), SqlValue(), true},
        {sessionColumn("actual_d1"), 2.5, false},
        {sessionColumn("base_raw_score"), qint64 {3}, true},  // any number in a real column
        {sessionColumn("base_raw_score"), QStringLiteral("3"), false},
        {sessionColumn("session_id"), qint64 {42}, false},
        {sessionColumn("feature_json"), QByteArray("{}"), false},
        {sessionColumn("created_at"), QStringLiteral("yesterday"), false},
        {sessionColumn("created_at"), SqlValue(), false},
        {sessionColumn("completed_at"), QStringLiteral("2025-03-14T09:26:53.058Z"), false},
        {sessionColumn("completed_at"), QStringLiteral("2025-03-14 09:26:53"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kSessionColumns[c.column].name);
        // A fresh valid row for each case, so the one replaced column alone decides the outcome.
        SessionRow row = analysed().toMap();
        row[c.column] = c.value;
        if (c.accepted) {
            EXPECT_NO_THROW(SessionRecord::fromMap(row));
        } else {
            EXPECT_THROW(SessionRecord::fromMap(row), TypeError);
        }
    }
}

TEST(SessionRecord, DerivedValues)
{
    const SessionRecord open = analysed();
    EXPECT_FALSE(open.isCompleted());
    // Correctness has three states: an open session has no answer yet, which differs from false.
    EXPECT_EQ(open.isCorrect(), std::nullopt);
    EXPECT_EQ(open.previousDiceLabel(), QStringLiteral("3-5-6"));

    const LocalDateTime at(2025, 3, 15, 0, 0, 0);
    // The prediction is TAI, so a TAI result makes it correct and the XIU result on the next line
    // makes it wrong.
    EXPECT_EQ(open.copyWith({6, 6, 6, 18, QStringLiteral("TAI"), at}).isCorrect(), true);
    EXPECT_EQ(open.copyWith({1, 1, 1, 3, QStringLiteral("XIU"), at}).isCorrect(), false);

    // Completed but never predicted: there is nothing to compare, so correctness stays empty even
    // though a result exists.
    const SessionRecord unpredicted
        = analysed(std::nullopt).copyWith({1, 1, 1, 3, QStringLiteral("XIU"), at});
    EXPECT_TRUE(unpredicted.isCompleted());
    EXPECT_EQ(unpredicted.isCorrect(), std::nullopt);
}

}  // namespace
}  // namespace orvane
