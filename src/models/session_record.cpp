#include "models/session_record.h"

#include "utils/errors.h"

namespace orvane {

namespace {

namespace col {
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

template <typename T> SqlValue toValue(const std::optional<T>& value)
{
    return value ? SqlValue(*value) : SqlValue();
}

// Reads one column with the strict type rules of stored rows.
class RowReader {
public:
    explicit RowReader(const SessionRow& row) : row_(row) { }

    bool isNull(Column c) const { return std::holds_alternative<std::monostate>(row_[c]); }

    qint64 integer(Column c) const
    {
        if (const auto* value = std::get_if<qint64>(&row_[c])) {
            return *value;
        }
        throw wrongType(c, "an integer");
    }

    QString text(Column c) const
    {
        if (const auto* value = std::get_if<QString>(&row_[c])) {
            return *value;
        }
        throw wrongType(c, "a text");
    }

    double number(Column c) const
    {
        if (const auto* value = std::get_if<double>(&row_[c])) {
            return *value;
        }
        if (const auto* value = std::get_if<qint64>(&row_[c])) {
            return static_cast<double>(*value);
        }
        throw wrongType(c, "a number");
    }

    LocalDateTime dateTime(Column c) const
    {
        if (const auto* value = std::get_if<QString>(&row_[c])) {
            if (auto parsed = LocalDateTime::parse(*value)) {
                return *parsed;
            }
        }
        throw wrongType(c, "a date-time text");
    }

    std::optional<qint64> optionalInteger(Column c) const
    {
        return isNull(c) ? std::nullopt : std::optional(integer(c));
    }
    std::optional<QString> optionalText(Column c) const
    {
        return isNull(c) ? std::nullopt : std::optional(text(c));
    }
    std::optional<double> optionalNumber(Column c) const
    {
        return isNull(c) ? std::nullopt : std::optional(number(c));
    }
    std::optional<LocalDateTime> optionalDateTime(Column c) const
    {
        return isNull(c) ? std::nullopt : std::optional(dateTime(c));
    }

private:
    static TypeError wrongType(Column c, const char* expected)
    {
        const std::string_view name = kSessionColumns[c];
        return TypeError(QStringLiteral("Stored column \"%1\" must hold %2")
                             .arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
                                 QLatin1String(expected)));
    }

    const SessionRow& row_;
};

}  // namespace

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
    row[col::completed_at] = f_.completedAt ? SqlValue(f_.completedAt->toIsoString()) : SqlValue();
    return row;
}

SessionRecord SessionRecord::fromMap(const SessionRow& row)
{
    const RowReader r(row);
    return SessionRecord(Fields {
        .id = r.optionalInteger(col::id),
        .sessionId = r.text(col::session_id),
        .prevD1 = r.integer(col::prev_d1),
        .prevD2 = r.integer(col::prev_d2),
        .prevD3 = r.integer(col::prev_d3),
        .prevTotal = r.integer(col::prev_total),
        .prevResult = r.text(col::prev_result),
        .predictedTaiProbability = r.optionalNumber(col::predicted_tai_probability),
        .predictedXiuProbability = r.optionalNumber(col::predicted_xiu_probability),
        .predictedResult = r.optionalText(col::predicted_result),
        .baseRawScore = r.optionalNumber(col::base_raw_score),
        .featureJson = r.optionalText(col::feature_json),
        .actualD1 = r.optionalInteger(col::actual_d1),
        .actualD2 = r.optionalInteger(col::actual_d2),
        .actualD3 = r.optionalInteger(col::actual_d3),
        .actualTotal = r.optionalInteger(col::actual_total),
        .actualResult = r.optionalText(col::actual_result),
        .predictionEngine = r.optionalText(col::prediction_engine),
        .createdAt = r.dateTime(col::created_at),
        .completedAt = r.optionalDateTime(col::completed_at),
    });
}

SessionRecord SessionRecord::withActualResult(
    qint64 d1, qint64 d2, qint64 d3, qint64 total, QString result, LocalDateTime completedAt) const
{
    Fields f = f_;
    f.actualD1 = d1;
    f.actualD2 = d2;
    f.actualD3 = d3;
    f.actualTotal = total;
    f.actualResult = std::move(result);
    f.completedAt = completedAt;
    return SessionRecord(std::move(f));
}

bool SessionRecord::isCompleted() const
{
    return f_.actualD1 && f_.actualD2 && f_.actualD3 && f_.actualResult;
}

std::optional<bool> SessionRecord::isCorrect() const
{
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
