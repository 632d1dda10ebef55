#include "l10n/app_locales.h"
#include "l10n/l10n_helpers.h"
#include "models/confidence_level.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QString en = QStringLiteral("en");
const QString vi = QStringLiteral("vi");

TEST(L10nHelpers, OutcomeKeepsTheCodeUntranslated)
{
    EXPECT_EQ(localizedOutcome(en, DiceOutcome::tai), QStringLiteral("TAI / BIG"));
    EXPECT_EQ(localizedOutcome(en, DiceOutcome::xiu), QStringLiteral("XIU / SMALL"));
    EXPECT_EQ(localizedOutcome(vi, DiceOutcome::tai), QStringLiteral("TAI / LỚN"));
    EXPECT_EQ(localizedOutcome(vi, DiceOutcome::xiu), QStringLiteral("XIU / NHỎ"));
    EXPECT_EQ(
        localizedOutcome(QStringLiteral("fr"), DiceOutcome::tai), QStringLiteral("TAI / BIG"));
}

TEST(L10nHelpers, SessionErrors)
{
    struct Case {
        SessionIdError error;
        QString en, vi;
    };
    const Case cases[] = {
        {SessionIdError::empty, QStringLiteral("Session ID is required."),
            QStringLiteral("Cần nhập mã phiên.")},
        {SessionIdError::notDigits, QStringLiteral("Session ID must contain digits only."),
            QStringLiteral("Mã phiên chỉ được chứa chữ số.")},
        {SessionIdError::tooLong, QStringLiteral("Session ID is too long."),
            QStringLiteral("Mã phiên quá dài.")},
        {SessionIdError::invalid, QStringLiteral("Session ID is invalid."),
            QStringLiteral("Mã phiên không hợp lệ.")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizedSessionError(en, c.error), c.en);
        EXPECT_EQ(localizedSessionError(vi, c.error), c.vi);
    }
}

TEST(L10nHelpers, ConfidenceByLevelName)
{
    struct Case {
        QString name, en, vi;
    };
    const Case cases[] = {
        {QStringLiteral("notAvailable"), QStringLiteral("Not available yet"),
            QStringLiteral("Chưa có")},
        {QStringLiteral("low"), QStringLiteral("Low"), QStringLiteral("Thấp")},
        {QStringLiteral("moderate"), QStringLiteral("Moderate"), QStringLiteral("Trung bình")},
        {QStringLiteral("goodSample"), QStringLiteral("Good sample"), QStringLiteral("Mẫu tốt")},
        {QStringLiteral("highSample"), QStringLiteral("High sample confidence"),
            QStringLiteral("Độ tin cậy mẫu cao")},
        {QStringLiteral("HighSample"), QStringLiteral("Not available yet"),
            QStringLiteral("Chưa có")},
        {QString(), QStringLiteral("Not available yet"), QStringLiteral("Chưa có")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizedConfidence(en, c.name), c.en);
        EXPECT_EQ(localizedConfidence(vi, c.name), c.vi);
    }
    for (const ConfidenceLevel level : {ConfidenceLevel::low, ConfidenceLevel::highSample}) {
        EXPECT_NE(localizedConfidence(en, confidenceLevelName(level)),
            QStringLiteral("Not available yet"));
    }
}

TEST(AppLocales, SupportedAndNormalizedCodes)
{
    struct Case {
        std::optional<QString> code;
        bool supported;
        QString normalized;
    };
    const Case cases[] = {
        {en, true, en},
        {vi, true, vi},
        {QStringLiteral("VI"), false, en},
        {QStringLiteral("vi "), false, en},
        {QStringLiteral("fr"), false, en},
        {std::nullopt, false, en},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppLocales::isSupported(c.code), c.supported);
        EXPECT_EQ(AppLocales::normalize(c.code), c.normalized);
    }
}

}  // namespace
}  // namespace orvane
