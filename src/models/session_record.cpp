/*
 * Converts session records to and from database rows, creates them from predictions and derives
 * changed copies. Reading has two stages that must stay in order: checkValue() tests each value
 * against the rule for its column in kSessionColumns, then RowReader extracts the values relying
 * on that check. Writing and reading share the Column indexes, so a new field needs a line in the
 * enumeration, toMap() and fromMap(). The copying methods work on a copy of the fields and leave
 * the original record unchanged.
 */
#include "models/session_record.h"

#include "models/dice_rules.h"
#include "utils/errors.h"

#include <algorithm>

namespace orvane {

namespace {

namespace col {
// Positions in both SessionRow and kSessionColumns, counted from 0 (created_at is 18), so the
// order here must match that table. The enumeration is unscoped so that its names can index an
// array without a cast.
enum Column : std::size_t {
    id,
    session_id,
    prev_d1,
    prev_d2,
    prev_d3,
    prev_total,
    prev_result,
    predicted_tai_probability,
    predicted_xiu_probability,
    predicted_result,
    base_raw_score,
    feature_json,
    actual_d1,
    actual_d2,
    actual_d3,
    actual_total,
    actual_result,
    prediction_engine,
    created_at,
    completed_at,
};
}  // namespace col
using col::Column;

// An absent optional becomes a default SqlValue, the null that RowReader::optional() turns back
// into nullopt.
template <typename T> SqlValue toValue(const std::optional<T>& value)
{
    return value ? SqlValue(*value) : SqlValue();
}

// kindOf() casts the variant's index straight to SqlKind, so both must list the kinds in the same
// order. Reordering one of them alone stops the build here instead of mislabelling values.
static_assert(
    std::is_same_v<
        std::variant_alternative_t<std::size_t(SqlKind::integer), SqlValue>, qint64> && std::is_same_v<std::variant_alternative_t<std::size_t(SqlKind::real), SqlValue>, double> && std::is_same_v<std::variant_alternative_t<std::size_t(SqlKind::text), SqlValue>, QString> && std::is_same_v<std::variant_alternative_t<std::size_t(SqlKind::blob), SqlValue>, QByteArray>);

SqlKind kindOf(const SqlValue& value)
{
    return static_cast<SqlKind>(value.index());
}

// Works on UTF-16 or UTF-8 text without converting it first. The text is looked at only for a
// date-time column, and only after the kind proved to be text, so callers may pass an empty view
// for other kinds.
template <typename Text> void checkValue(std::size_t column, SqlKind kind, Text text)
{
    const SessionColumn& rule = kSessionColumns[column];
    // A null in a column that must not be null goes on to the switch, matches no type there and is
    // reported like any other wrong kind.
    if (kind == SqlKind::null && rule.nullable()) {
        return;
    }
    const char* expected = nullptr;
    switch (rule.type) {
    case StoredType::integer:
        expected = kind == SqlKind::integer ? nullptr : "an integer";
        break;
    case StoredType::number:
        // Integers count as numbers too; RowReader::number() widens them.
        expected = kind == SqlKind::integer || kind == SqlKind::real ? nullptr : "a number";
        break;
    case StoredType::text:
        expected = kind == SqlKind::text ? nullptr : "a text";
        break;
    case StoredType::dateTime:
        expected
            = kind == SqlKind::text && LocalDateTime::parse(text) ? nullptr : "a date-time text";
        break;
    }
    if (expected != nullptr) {
        const QString column
            = QLatin1String(rule.name.data(), static_cast<qsizetype>(rule.name.size()));
        throw TypeError(QStringLiteral("Stored column \"%1\" must hold %2")
                            .arg(column, QLatin1String(expected)),
            ErrorCode::DamagedRecord, column);
    }
}

// Values of a row that checkValue accepted.
class RowReader {
public:
    // Keeps a reference only, so the row must outlive the reader.
    explicit RowReader(const SessionRow& row) : row_(row) { }

    qint64 integer(Column c) const { return std::get<qint64>(row_[c]); }
    const QString& text(Column c) const { return std::get<QString>(row_[c]); }
    // Returns by value so that optional() deduces T as QString; text() returns a reference, which
    // std::optional cannot hold.
    QString textCopy(Column c) const { return text(c); }
    double number(Column c) const
    {
        const auto* real = std::get_if<double>(&row_[c]);
        // A number column may hold an integer, so a stored 3 is read as 3.0.
        return real ? *real : static_cast<double>(integer(c));
    }
    // Dereferenced without a test because checkValue() has already parsed this same text
    // successfully.
    LocalDateTime dateTime(Column c) const { return *LocalDateTime::parse(text(c)); }

    // Tests for null before calling the given reader, since std::get on a null value would throw.
    template <typename T>
    std::optional<T> optional(Column c, T (RowReader::*read)(Column) const) const
    {
        if (std::holds_alternative<std::monostate>(row_[c])) {
            return std::nullopt;
        }
        return (this->*read)(c);
    }

private:
    const SessionRow& row_;
};

}  // namespace

// The column indexes kSessionColumns directly, so it must be a valid position in that table.
void checkStoredValue(std::size_t column, SqlKind kind, QStringView text)
{
    checkValue(column, kind, text);
}

void checkStoredValue(std::size_t column, SqlKind kind, std::string_view utf8Text)
{
    checkValue(column, kind, utf8Text);
}

SessionRow SessionRecord::toMap() const
{
    SessionRow row;
    row[col::id] = toValue(f_.id);
    row[col::session_id] = f_.sessionId;
    row[col::prev_d1] = f_.prevD1;
    row[col::prev_d2] = f_.prevD2;
    row[col::prev_d3] = f_.prevD3;
    row[col::prev_total] = f_.prevTotal;
    row[col::prev_result] = f_.prevResult;
    row[col::predicted_tai_probability] = toValue(f_.predictedTaiProbability);
    row[col::predicted_xiu_probability] = toValue(f_.predictedXiuProbability);
    row[col::predicted_result] = toValue(f_.predictedResult);
    row[col::base_raw_score] = toValue(f_.baseRawScore);
    row[col::feature_json] = toValue(f_.featureJson);
    row[col::actual_d1] = toValue(f_.actualD1);
    row[col::actual_d2] = toValue(f_.actualD2);
    row[col::actual_d3] = toValue(f_.actualD3);
    row[col::actual_total] = toValue(f_.actualTotal);
    row[col::actual_result] = toValue(f_.actualResult);
    row[col::prediction_engine] = toValue(f_.predictionEngine);
    row[col::created_at] = f_.createdAt.toIsoString();
    // Written out because toValue() would try to store the LocalDateTime itself, while the column
    // holds its ISO text.
    row[col::completed_at] = f_.completedAt ? SqlValue(f_.completedAt->toIsoString()) : SqlValue();
    return row;
}

SessionRecord SessionRecord::fromMap(const SessionRow& row)
{
    // The whole row is checked before anything is extracted, so a damaged row ends in a TypeError
    // naming its first bad column, not in a std::bad_variant_access from the reader.
    for (std::size_t c = 0; c < row.size(); ++c) {
        const QString* text = std::get_if<QString>(&row[c]);
        checkValue(c, kindOf(row[c]), text ? QStringView(*text) : QStringView());
    }
    const RowReader r(row);
    return SessionRecord(Fields {
        .id = r.optional(col::id, &RowReader::integer),
        .sessionId = r.text(col::session_id),
        .prevD1 = r.integer(col::prev_d1),
        .prevD2 = r.integer(col::prev_d2),
        .prevD3 = r.integer(col::prev_d3),
        .prevTotal = r.integer(col::prev_total),
        .prevResult = r.text(col::prev_result),
        .predictedTaiProbability = r.optional(col::predicted_tai_probability, &RowReader::number),
        .predictedXiuProbability = r.optional(col::predicted_xiu_probability, &RowReader::number),
        .predictedResult = r.optional(col::predicted_result, &RowReader::textCopy),
        .baseRawScore = r.optional(col::base_raw_score, &RowReader::number),
        .featureJson = r.optional(col::feature_json, &RowReader::textCopy),
        .actualD1 = r.optional(col::actual_d1, &RowReader::integer),
        .actualD2 = r.optional(col::actual_d2, &RowReader::integer),
        .actualD3 = r.optional(col::actual_d3, &RowReader::integer),
        .actualTotal = r.optional(col::actual_total, &RowReader::integer),
        .actualResult = r.optional(col::actual_result, &RowReader::textCopy),
        .predictionEngine = r.optional(col::prediction_engine, &RowReader::textCopy),
        .createdAt = r.dateTime(col::created_at),
        .completedAt = r.optional(col::completed_at, &RowReader::dateTime),
    });
}

// The total is computed here from the entered dice (2, 4 and 5 give 11), and the result code comes
// from the same dice. The id and the actual values stay absent, so the new record is not
// completed.
SessionRecord SessionRecord::ofPrediction(
    const SessionInput& input, const PredictionResult& result, LocalDateTime createdAt)
{
    const bool withPercentages = result.hasHistoricalProbability();
    return SessionRecord(Fields {
        .sessionId = input.sessionId(),
        .prevD1 = input.d1(),
        .prevD2 = input.d2(),
        .prevD3 = input.d3(),
        .prevTotal = input.d1() + input.d2() + input.d3(),
        .prevResult = DiceRules::codeFromDice(input.d1(), input.d2(), input.d3()),
        .predictedTaiProbability = withPercentages ? result.taiScore() : std::nullopt,
        .predictedXiuProbability = withPercentages ? result.xiuScore() : std::nullopt,
        .predictedResult = outcomeCode(result.signal()),
        .baseRawScore = result.rawScore(),
        .featureJson = QString::fromStdString(result.features().toJsonString()),
        .predictionEngine = result.engineName(),
        .createdAt = createdAt,
    });
}

// The total and result are stored as handed in, not recomputed from the dice. A completion time of
// 10:00 on a record created at 10:05 is stored as 10:05.
SessionRecord SessionRecord::copyWith(Completion completion) const
{
    Fields f = f_;
    f.actualD1 = completion.actualD1;
    f.actualD2 = completion.actualD2;
    f.actualD3 = completion.actualD3;
    f.actualTotal = completion.actualTotal;
    f.actualResult.emplace(std::move(completion.actualResult));
    // Never before the analysis, even when the clock was set back in between.
    f.completedAt = std::max(completion.completedAt, f_.createdAt);
    return SessionRecord(std::move(f));
}

// Undoes copyWith() by clearing the same six fields; the id and the prediction are kept.
SessionRecord SessionRecord::pending() const
{
    Fields f = f_;
    f.actualD1.reset();
    f.actualD2.reset();
    f.actualD3.reset();
    f.actualTotal.reset();
    f.actualResult.reset();
    f.completedAt.reset();
    return SessionRecord(std::move(f));
}

SessionRecord SessionRecord::withId(qint64 id) const
{
    Fields f = f_;
    f.id = id;
    return SessionRecord(std::move(f));
}

// Each die is converted separately, so a partly filled record gives a mix of values and empty
// entries.
std::array<std::optional<int>, 3> SessionRecord::actualDice() const
{
    const auto die = [](const std::optional<qint64>& v) {
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    };
    return {die(f_.actualD1), die(f_.actualD2), die(f_.actualD3)};
}

// The actual total and the completion time play no part in this.
bool SessionRecord::isCompleted() const
{
    return f_.actualD1 && f_.actualD2 && f_.actualD3 && f_.actualResult;
}

std::optional<bool> SessionRecord::isCorrect() const
{
    // None means there is nothing to compare, either because the record is not completed or
    // because it holds no predicted result; callers must keep that apart from false, a wrong
    // prediction.
    if (!f_.actualD1 || !f_.actualD2 || !f_.actualD3 || !f_.actualResult || !f_.predictedResult) {
        return std::nullopt;
    }
    return *f_.actualResult == *f_.predictedResult;
}

QString SessionRecord::previousDiceLabel() const
{
    return QStringLiteral("%1-%2-%3").arg(f_.prevD1).arg(f_.prevD2).arg(f_.prevD3);
}

}  // namespace orvane
