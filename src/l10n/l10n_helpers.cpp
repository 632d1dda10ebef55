#include "l10n/l10n_helpers.h"

#include "l10n/app_locales.h"

namespace orvane {

namespace {

struct Text {
    const char* en;
    const char* vi;
};

QString pick(const QString& language, const Text& text)
{
    return QString::fromUtf8(language == AppLocales::kVietnamese ? text.vi : text.en);
}

}  // namespace

QString localizedOutcome(const QString& language, DiceOutcome outcome)
{
    static constexpr Text kBig {"BIG", "LỚN"};
    static constexpr Text kSmall {"SMALL", "NHỎ"};
    return DiceRules::code(outcome) + QStringLiteral(" / ")
        + pick(language, outcome == DiceOutcome::tai ? kBig : kSmall);
}

QString localizedSessionError(const QString& language, SessionIdError error)
{
    switch (error) {
    case SessionIdError::empty:
        return pick(language, {"Session ID is required.", "Cần nhập mã phiên."});
    case SessionIdError::notDigits:
        return pick(
            language, {"Session ID must contain digits only.", "Mã phiên chỉ được chứa chữ số."});
    case SessionIdError::tooLong:
        return pick(language, {"Session ID is too long.", "Mã phiên quá dài."});
    case SessionIdError::invalid:
        return pick(language, {"Session ID is invalid.", "Mã phiên không hợp lệ."});
    }
    Q_UNREACHABLE();
}

QString localizedConfidence(const QString& language, const QString& levelName)
{
    struct Level {
        const char* name;
        Text text;
    };
    static constexpr Level kLevels[] = {
        {"low", {"Low", "Thấp"}},
        {"moderate", {"Moderate", "Trung bình"}},
        {"goodSample", {"Good sample", "Mẫu tốt"}},
        {"highSample", {"High sample confidence", "Độ tin cậy mẫu cao"}},
    };
    for (const Level& level : kLevels) {
        if (levelName == QLatin1String(level.name)) {
            return pick(language, level.text);
        }
    }
    return pick(language, {"Not available yet", "Chưa có"});
}

}  // namespace orvane
