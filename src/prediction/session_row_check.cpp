#include "prediction/session_row_check.h"

#include "models/dice_rules.h"
#include "models/feature_vector.h"
#include "models/outcome.h"
#include "models/session_input.h"
#include "prediction/base_formula_engine.h"
#include "prediction/feature_engine.h"
#include "prediction/historical_pattern_engine.h"
#include "utils/errors.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace orvane {

namespace {

QString shown(const SqlValue& value)
{
    if (const auto* integer = std::get_if<qint64>(&value)) {
        return QString::number(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        char digits[32];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), *real).ptr;
        return QString::fromLatin1(digits, end - digits);
    }
    if (const auto* text = std::get_if<QString>(&value)) {
        return QStringLiteral("\"%1\"").arg(*text);
    }
    return QStringLiteral("no value");
}

bool isNull(const SqlValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

std::optional<double> number(const SqlValue& value)
{
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto* integer = std::get_if<qint64>(&value)) {
        return static_cast<double>(*integer);
    }
    return std::nullopt;
}

bool isOutcomeCode(const SqlValue& value)
{
    const auto* code = std::get_if<QString>(&value);
    return code && outcomeFromCode(*code).has_value();
}

// A time column that passed the reading rules holds a parsable text or nothing.
bool isLater(const SqlValue& value, const LocalDateTime& latest)
{
    const auto* text = std::get_if<QString>(&value);
    const std::optional<LocalDateTime> time = text ? LocalDateTime::parse(*text) : std::nullopt;
    return time && *time > latest;
}

bool isDie(const SqlValue& value)
{
    const auto* die = std::get_if<qint64>(&value);
    return die && *die >= 1 && *die <= 6;
}

class Checker {
public:
    explicit Checker(const SessionRow& row) : row_(row) { }

    // Records the first disagreement only. `expected` is the text, or what makes it: only a
    // disagreement pays for its message (an import checks every row).
    template <typename Expected> void expect(std::size_t column, bool agrees, Expected&& expected)
    {
        if (!agrees && !found_) {
            if constexpr (std::is_invocable_v<Expected>) {
                found_ = RowDisagreement {column, shown(row_[column]), expected()};
            } else {
                found_ = RowDisagreement {column, shown(row_[column]), expected};
            }
        }
    }
    const SqlValue& operator[](std::size_t column) const { return row_[column]; }
    const std::optional<RowDisagreement>& found() const { return found_; }

private:
    const SessionRow& row_;
    std::optional<RowDisagreement> found_;
};

// prev_* or actual_*: each die 1-6, then the total and the result they give; the dice when all
// three are.
std::optional<std::array<int, 3>> checkDice(
    Checker& check, std::size_t firstDie, std::size_t total, std::size_t result)
{
    const QString aDie = QStringLiteral("a die value from 1 to 6");
    bool all = true;
    for (std::size_t c = firstDie; c < firstDie + 3; ++c) {
        check.expect(c, isDie(check[c]), aDie);
        all = all && isDie(check[c]);
    }
    if (!all) {
        return std::nullopt;
    }
    const std::array dice {static_cast<int>(std::get<qint64>(check[firstDie])),
        static_cast<int>(std::get<qint64>(check[firstDie + 1])),
        static_cast<int>(std::get<qint64>(check[firstDie + 2]))};
    const qint64 sum = dice[0] + dice[1] + dice[2];
    const auto* stored = std::get_if<qint64>(&check[total]);
    check.expect(total, stored && *stored == sum, [&] { return QString::number(sum); });
    const QString code = DiceRules::codeFromDice(dice[0], dice[1], dice[2]);
    const auto* storedCode = std::get_if<QString>(&check[result]);
    check.expect(result, storedCode && *storedCode == code,
        [&] { return QStringLiteral("\"%1\"").arg(code); });
    return dice;
}

}  // namespace

std::optional<RowDisagreement> disagreementIn(const SessionRow& row, const LocalDateTime& latest)
{
    Checker check(row);
    constexpr std::size_t sessionId = sessionColumn("session_id");
    const QString* id = std::get_if<QString>(&row[sessionId]);
    const bool validId = id && SessionInput::isValidSessionId(*id) && *id == id->trimmed();
    check.expect(sessionId, validId, [] {
        return QStringLiteral("a session ID of 1 to %1 digits")
            .arg(SessionInput::kMaxSessionIdLength);
    });

    const auto previous = checkDice(
        check, sessionColumn("prev_d1"), sessionColumn("prev_total"), sessionColumn("prev_result"));

    constexpr std::size_t tai = sessionColumn("predicted_tai_probability");
    constexpr std::size_t xiu = sessionColumn("predicted_xiu_probability");
    const QString aPercentage = QStringLiteral("a percentage from 0 to 100");
    for (const std::size_t c : {tai, xiu}) {
        const std::optional<double> p = number(row[c]);
        check.expect(c, isNull(row[c]) || (p && *p >= 0 && *p <= 100), aPercentage);
    }
    if (isNull(row[tai]) != isNull(row[xiu])) {
        check.expect(xiu, false,
            isNull(row[tai]) ? QStringLiteral("no value, as the TAI one")
                             : QStringLiteral("100 minus the TAI percentage"));
    } else if (!isNull(row[tai])) {
        // Each is rounded to one decimal, so their sum is 100 up to the last bits.
        const double sum = *number(row[tai]) + *number(row[xiu]);
        check.expect(xiu, std::fabs(sum - 100.0) < 1e-9,
            [&] { return QString::number(100.0 - *number(row[tai]), 'g', 17); });
    }

    constexpr std::size_t predicted = sessionColumn("predicted_result");
    check.expect(predicted, isNull(row[predicted]) || isOutcomeCode(row[predicted]), [] {
        return QStringLiteral("\"%1\", \"%2\" or no value")
            .arg(outcomeCode(Outcome::Tai), outcomeCode(Outcome::Xiu));
    });

    if (validId && previous) {
        const FeatureVector features = FeatureEngine().extract(
            SessionInput(*id, (*previous)[0], (*previous)[1], (*previous)[2]));
        constexpr std::size_t json = sessionColumn("feature_json");
        if (const auto* stored = std::get_if<QString>(&row[json])) {
            bool same = false;
            try {
                same = FeatureVector::fromJsonString(stored->toStdString()).fields()
                    == features.fields();
            } catch (const Error&) {
            }
            check.expect(
                json, same, [&] { return QString::fromStdString(features.toJsonString()); });
        }
        constexpr std::size_t score = sessionColumn("base_raw_score");
        if (!isNull(row[score])) {
            const double expected = BaseFormulaEngine::computeRawScore(features);
            const std::optional<double> stored = number(row[score]);
            check.expect(score,
                stored && std::bit_cast<quint64>(*stored) == std::bit_cast<quint64>(expected),
                [&] { return shown(SqlValue(expected)); });
        }
    }

    constexpr std::size_t actualD1 = sessionColumn("actual_d1");
    constexpr std::size_t actualTotal = sessionColumn("actual_total");
    constexpr std::size_t actualResult = sessionColumn("actual_result");
    const bool anyActual = !isNull(row[actualD1]) || !isNull(row[actualD1 + 1])
        || !isNull(row[actualD1 + 2]) || !isNull(row[actualTotal]) || !isNull(row[actualResult]);
    if (anyActual) {
        checkDice(check, actualD1, actualTotal, actualResult);
    }
    constexpr std::size_t engine = sessionColumn("prediction_engine");
    const auto* engineName = std::get_if<QString>(&row[engine]);
    check.expect(engine,
        isNull(row[engine])
            || (engineName
                && (*engineName == BaseFormulaEngine::kEngineName
                    || *engineName == HistoricalPatternEngine::kEngineName)),
        [] {
            return QStringLiteral("\"%1\", \"%2\" or no value")
                .arg(BaseFormulaEngine::kEngineName, HistoricalPatternEngine::kEngineName);
        });
    // A time after `latest` would stay at the top of the history for ever.
    const auto notAfter
        = [&] { return QStringLiteral("a time no later than %1").arg(latest.toIsoString()); };
    constexpr std::size_t created = sessionColumn("created_at");
    constexpr std::size_t completed = sessionColumn("completed_at");
    check.expect(created, !isLater(row[created], latest), notAfter);
    check.expect(completed, anyActual != isNull(row[completed]),
        anyActual ? QStringLiteral("the time the actual dice were recorded")
                  : QStringLiteral("no value, as there are no actual dice"));
    check.expect(completed, !isLater(row[completed], latest), notAfter);
    return check.found();
}

}  // namespace orvane
