#pragma once

#include "models/prediction_result.h"
#include "models/session_input.h"
#include "utils/local_date_time.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <variant>

namespace orvane {

// One SQLite value as stored: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

// What a stored column may hold when read back. A real in an integer column, or a text that is
// not a date-time in a time column, is damage.
enum class StoredType { integer, number, text, dateTime };

enum class ColumnConstraint { none, notNull, primaryKey };

struct SessionColumn {
    std::string_view name;
    StoredType type;
    ColumnConstraint constraint;
    // The schema version that added the column: an older file gets it on upgrade.
    int sinceVersion = 1;

    // The key is absent from a record that was never stored.
    constexpr bool nullable() const { return constraint != ColumnConstraint::notNull; }
};

// The one description of table `sessions`: the creation, the upgrade, the column lists of
// every statement and the reading rules all come from it. Order is the row map's.
inline constexpr std::array<SessionColumn, 20> kSessionColumns {{
    {"id", StoredType::integer, ColumnConstraint::primaryKey},
    {"session_id", StoredType::text, ColumnConstraint::notNull},
    {"prev_d1", StoredType::integer, ColumnConstraint::notNull},
    {"prev_d2", StoredType::integer, ColumnConstraint::notNull},
    {"prev_d3", StoredType::integer, ColumnConstraint::notNull},
    {"prev_total", StoredType::integer, ColumnConstraint::notNull},
    {"prev_result", StoredType::text, ColumnConstraint::notNull},
    {"predicted_tai_probability", StoredType::number, ColumnConstraint::none},
    {"predicted_xiu_probability", StoredType::number, ColumnConstraint::none},
    {"predicted_result", StoredType::text, ColumnConstraint::none},
    {"base_raw_score", StoredType::number, ColumnConstraint::none, 2},
    {"feature_json", StoredType::text, ColumnConstraint::none, 2},
    {"actual_d1", StoredType::integer, ColumnConstraint::none},
    {"actual_d2", StoredType::integer, ColumnConstraint::none},
    {"actual_d3", StoredType::integer, ColumnConstraint::none},
    {"actual_total", StoredType::integer, ColumnConstraint::none},
    {"actual_result", StoredType::text, ColumnConstraint::none},
    {"prediction_engine", StoredType::text, ColumnConstraint::none},
    {"created_at", StoredType::dateTime, ColumnConstraint::notNull},
    {"completed_at", StoredType::dateTime, ColumnConstraint::none},
}};

// The position of a column in kSessionColumns; an unknown name does not compile.
consteval std::size_t sessionColumn(std::string_view name)
{
    for (std::size_t i = 0; i < kSessionColumns.size(); ++i) {
        if (kSessionColumns[i].name == name) {
            return i;
        }
    }
    throw "unknown column";
}

// The storage class of one SQLite value.
enum class SqlKind { null, integer, real, text, blob };

// Throws TypeError naming the column when a stored value of `kind` cannot be read into column
// number `column` of kSessionColumns. `text` is the value when it is a text (checked as a
// date-time where the column holds one). Lets a scan check a row without building a record.
void checkStoredValue(std::size_t column, SqlKind kind, QStringView text);
void checkStoredValue(std::size_t column, SqlKind kind, std::string_view utf8Text);

// A row of `sessions`: one value per column of kSessionColumns, in that order.
using SessionRow = std::array<SqlValue, kSessionColumns.size()>;

// One stored analysis, later completed with the session's actual dice.
class SessionRecord {
public:
    struct Fields {
        std::optional<qint64> id {};
        QString sessionId {};
        qint64 prevD1 = 0;
        qint64 prevD2 = 0;
        qint64 prevD3 = 0;
        qint64 prevTotal = 0;
        QString prevResult {};
        std::optional<double> predictedTaiProbability {};
        std::optional<double> predictedXiuProbability {};
        std::optional<QString> predictedResult {};
        std::optional<double> baseRawScore {};
        std::optional<QString> featureJson {};
        std::optional<qint64> actualD1 {};
        std::optional<qint64> actualD2 {};
        std::optional<qint64> actualD3 {};
        std::optional<qint64> actualTotal {};
        std::optional<QString> actualResult {};
        std::optional<QString> predictionEngine {};
        LocalDateTime createdAt {};
        std::optional<LocalDateTime> completedAt {};

        bool operator==(const Fields&) const = default;
    };

    explicit SessionRecord(Fields fields) : f_(std::move(fields)) { }

    // The record of a new analysis: the input, the prediction (percentages only when it has a
    // historical probability, the features as JSON) and the time, without id or actual result.
    static SessionRecord ofPrediction(
        const SessionInput& input, const PredictionResult& result, LocalDateTime createdAt);

    // Every column; absent fields become NULL, times their ISO text.
    SessionRow toMap() const;
    // Strict: a value of another type (a real in an integer column, a text that is not a
    // date-time, ...) throws TypeError naming the column.
    static SessionRecord fromMap(const SessionRow& row);

    // What completing a record replaces; everything else, id and createdAt included, is kept.
    // A completion time before createdAt is taken as createdAt.
    struct Completion {
        qint64 actualD1 = 0;
        qint64 actualD2 = 0;
        qint64 actualD3 = 0;
        qint64 actualTotal = 0;
        QString actualResult {};
        LocalDateTime completedAt {};
    };
    SessionRecord copyWith(Completion completion) const;
    // The record waiting for its result again: every completion field absent.
    SessionRecord pending() const;
    // The record as stored under `id`.
    SessionRecord withId(qint64 id) const;

    bool isCompleted() const;
    // The actual dice as the pickers hold them: absent where not stored.
    std::array<std::optional<int>, 3> actualDice() const;
    // Absent until all three actual dice are known, and when either result is absent.
    std::optional<bool> isCorrect() const;
    // "3-5-6"
    QString previousDiceLabel() const;

    const Fields& fields() const { return f_; }
    const std::optional<qint64>& id() const { return f_.id; }
    const QString& sessionId() const { return f_.sessionId; }
    qint64 prevD1() const { return f_.prevD1; }
    qint64 prevD2() const { return f_.prevD2; }
    qint64 prevD3() const { return f_.prevD3; }
    qint64 prevTotal() const { return f_.prevTotal; }
    const QString& prevResult() const { return f_.prevResult; }
    const std::optional<double>& predictedTaiProbability() const
    {
        return f_.predictedTaiProbability;
    }
    const std::optional<double>& predictedXiuProbability() const
    {
        return f_.predictedXiuProbability;
    }
    const std::optional<QString>& predictedResult() const { return f_.predictedResult; }
    const std::optional<double>& baseRawScore() const { return f_.baseRawScore; }
    const std::optional<QString>& featureJson() const { return f_.featureJson; }
    const std::optional<qint64>& actualD1() const { return f_.actualD1; }
    const std::optional<qint64>& actualD2() const { return f_.actualD2; }
    const std::optional<qint64>& actualD3() const { return f_.actualD3; }
    const std::optional<qint64>& actualTotal() const { return f_.actualTotal; }
    const std::optional<QString>& actualResult() const { return f_.actualResult; }
    const std::optional<QString>& predictionEngine() const { return f_.predictionEngine; }
    const LocalDateTime& createdAt() const { return f_.createdAt; }
    const std::optional<LocalDateTime>& completedAt() const { return f_.completedAt; }

    bool operator==(const SessionRecord&) const = default;

private:
    Fields f_;
};

}  // namespace orvane
