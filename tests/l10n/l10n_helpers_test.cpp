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

TEST(L10nHelpers, UpdateCheckResults)
{
    const auto decision = [](UpdateDecisionCode code) {
        return std::optional(UpdateDecision {.code = code, .version = QStringLiteral("1.4.0")});
    };
    EXPECT_EQ(localizedUpdateCheckResult(en, false, decision(UpdateDecisionCode::optional)),
        QStringLiteral("Unable to check for updates. You can continue using the app offline."));
    EXPECT_EQ(localizedUpdateCheckResult(vi, true, decision(UpdateDecisionCode::optional)),
        QStringLiteral("Đã có phiên bản mới hơn (1.4.0)."));
    EXPECT_EQ(localizedUpdateCheckResult(en, true, decision(UpdateDecisionCode::mandatory)),
        QStringLiteral("A required update (1.4.0) is available."));
    EXPECT_EQ(localizedUpdateCheckResult(en, true, decision(UpdateDecisionCode::disabled)),
        QStringLiteral("Automatic updates are disabled by remote configuration."));
    EXPECT_EQ(
        localizedUpdateCheckResult(vi, true, decision(UpdateDecisionCode::checksumUnavailable)),
        QStringLiteral("Không thể xác minh gói cập nhật vì thiếu mã kiểm tra."));
    for (const auto& none :
        {decision(UpdateDecisionCode::newerInstalled), std::optional<UpdateDecision>()}) {
        EXPECT_EQ(localizedUpdateCheckResult(en, true, none),
            QStringLiteral("You are using the latest version."));
        EXPECT_EQ(localizedUpdateCheckResult(vi, true, none),
            QStringLiteral("Bạn đang sử dụng phiên bản mới nhất."));
    }
}

TEST(L10nHelpers, UpdateErrors)
{
    const std::tuple<std::optional<QString>, QString, QString> cases[] = {
        {QStringLiteral("packageUnavailable"),
            QStringLiteral(
                "A newer version is available, but the download package is not available yet."),
            QStringLiteral("Đã có phiên bản mới, nhưng gói cập nhật hiện chưa sẵn sàng.")},
        {QStringLiteral("no_package"),
            QStringLiteral(
                "A newer version is available, but the download package is not available yet."),
            QStringLiteral("Đã có phiên bản mới, nhưng gói cập nhật hiện chưa sẵn sàng.")},
        {QStringLiteral("checksumMismatch"),
            QStringLiteral("The update file failed checksum verification and was discarded."),
            QStringLiteral("Tệp cập nhật không khớp mã kiểm tra và đã bị loại bỏ.")},
        {QStringLiteral("downloadFailed"),
            QStringLiteral("The update package could not be downloaded."),
            QStringLiteral("Không thể tải gói cập nhật.")},
        {QStringLiteral("packageTooLarge"),
            QStringLiteral("The update package is larger than allowed and was not downloaded."),
            QStringLiteral("Gói cập nhật lớn hơn mức cho phép và đã không được tải về.")},
        {QStringLiteral("DownloadFailed"), QStringLiteral("DownloadFailed"),
            QStringLiteral("DownloadFailed")},
        {std::nullopt, QStringLiteral("No update package is available."),
            QStringLiteral("Không có gói cập nhật.")},
    };
    for (const auto& [error, english, vietnamese] : cases) {
        EXPECT_EQ(localizedUpdateError(en, error), english);
        EXPECT_EQ(localizedUpdateError(vi, error), vietnamese);
    }
}

TEST(L10nHelpers, DownloadProgress)
{
    const qint64 mb = 1024 * 1024;
    const std::tuple<qint64, qint64, const char*, const char*> cases[] = {
        {12 * mb + mb / 4, 29 * mb, "Downloading: 42% (12.3 MB of 29.0 MB)",
            "Đang tải: 42% (12,3 MB / 29,0 MB)"},
        {0, 29 * mb, "Downloading: 0% (0.0 MB of 29.0 MB)", "Đang tải: 0% (0,0 MB / 29,0 MB)"},
        {29 * mb, 29 * mb, "Downloading: 100% (29.0 MB of 29.0 MB)",
            "Đang tải: 100% (29,0 MB / 29,0 MB)"},
        {3 * mb / 2, -1, "Downloading: 1.5 MB", "Đang tải: 1,5 MB"},
        {3 * mb / 2, 0, "Downloading: 1.5 MB", "Đang tải: 1,5 MB"},
    };
    for (const auto& [received, total, english, vietnamese] : cases) {
        EXPECT_EQ(localizedDownloadProgress(en, received, total), QString::fromUtf8(english));
        EXPECT_EQ(localizedDownloadProgress(vi, received, total), QString::fromUtf8(vietnamese));
    }
}

}  // namespace
}  // namespace orvane
