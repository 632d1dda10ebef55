/*
 * Checks the helpers that turn codes, errors and progress figures into sentences for a given
 * language, and the parsing of stored codes back into types. Most tests walk a table whose rows
 * pair one input with its English and Vietnamese text, so a changed sentence must be changed in
 * its row as well. The helpers take the language as their first argument and are called here
 * without any set-up, so the tests do not depend on one another.
 */
#include "l10n/l10n_helpers.h"
#include "models/confidence_level.h"
#include "models/language.h"
#include "models/outcome.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

const Language en = Language::English;
const Language vi = Language::Vietnamese;

// The part before the slash is the same in both languages; the word after it changes, BIG to LỚN
// and SMALL to NHỎ.
TEST(L10nHelpers, OutcomeKeepsTheCodeUntranslated)
{
    EXPECT_EQ(localizedOutcome(en, Outcome::Tai), QStringLiteral("TAI / BIG"));
    EXPECT_EQ(localizedOutcome(en, Outcome::Xiu), QStringLiteral("XIU / SMALL"));
    EXPECT_EQ(localizedOutcome(vi, Outcome::Tai), QStringLiteral("TAI / LỚN"));
    EXPECT_EQ(localizedOutcome(vi, Outcome::Xiu), QStringLiteral("XIU / NHỎ"));
}

// The stored and written codes and the types they stand for, each way.
TEST(Codes, OutcomesAndLanguages)
{
    // Matching is exact: lower case, a trailing space and a null string each give no outcome
    // rather than a near match.
    const std::pair<QString, std::optional<Outcome>> outcomes[] = {
        {QStringLiteral("TAI"), Outcome::Tai},
        {QStringLiteral("XIU"), Outcome::Xiu},
        {QStringLiteral("tai"), std::nullopt},
        {QStringLiteral("TAI "), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [code, outcome] : outcomes) {
        EXPECT_EQ(outcomeFromCode(code), outcome) << code.toStdString();
        // The string_view overload must agree with the QString one. The temporary std::string
        // lives until the end of the full expression, so the view stays valid during the call.
        EXPECT_EQ(outcomeFromCode(std::string_view(code.toStdString())), outcome);
        // The way back can be checked only for rows that name an outcome.
        if (outcome) {
            EXPECT_EQ(outcomeCode(*outcome), code);
        }
    }
    // Besides unknown spellings, a missing code is accepted as input and gives no language. "fr"
    // is unknown here because this build carries no French translation; a build that has one gives
    // a language for it.
    const std::pair<std::optional<QString>, std::optional<Language>> languages[] = {
        {QStringLiteral("en"), Language::English},
        {QStringLiteral("vi"), Language::Vietnamese},
        {QStringLiteral("VI"), std::nullopt},
        {QStringLiteral("vi "), std::nullopt},
        {QStringLiteral("fr"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [code, language] : languages) {
        EXPECT_EQ(languageFromCode(code), language);
        if (language) {
            EXPECT_EQ(languageCode(*language), code);
        }
    }
}

TEST(L10nHelpers, SessionErrors)
{
    struct Case {
        SessionIdError error;
        QString en, vi;
    };
    // Each error has its own sentence, so an empty ID, a non-digit and an excessive length can be
    // told apart by the reader.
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
        // Here en is the language constant declared at the top, while c.en is the expected text of
        // the row.
        EXPECT_EQ(localizedSessionError(en, c.error), c.en);
        EXPECT_EQ(localizedSessionError(vi, c.error), c.vi);
    }
}

TEST(L10nHelpers, ConfidenceLevels)
{
    // The expected texts are plain char literals holding UTF-8, hence QString::fromUtf8 below; a
    // Latin-1 conversion would garble the Vietnamese letters.
    const std::tuple<ConfidenceLevel, const char*, const char*> cases[] = {
        {ConfidenceLevel::notAvailable, "Not available yet", "Chưa có"},
        {ConfidenceLevel::low, "Low", "Thấp"},
        {ConfidenceLevel::moderate, "Moderate", "Trung bình"},
        {ConfidenceLevel::goodSample, "Good sample", "Mẫu tốt"},
        {ConfidenceLevel::highSample, "High sample confidence", "Độ tin cậy mẫu cao"},
    };
    for (const auto& [level, english, vietnamese] : cases) {
        EXPECT_EQ(localizedConfidence(en, level), QString::fromUtf8(english));
        EXPECT_EQ(localizedConfidence(vi, level), QString::fromUtf8(vietnamese));
    }
}

TEST(L10nHelpers, UpdateCheckResults)
{
    // Builds a decision with a fixed version, so that sentences which name the version can be told
    // from those which leave it out. It returns an optional because a check may end without a
    // decision.
    const auto decision = [](UpdateDecisionCode code) {
        return std::optional(UpdateDecision {.code = code, .version = QStringLiteral("1.4.0")});
    };
    // The second argument is false here, and the failure sentence wins even though a decision for
    // an optional update is passed along.
    EXPECT_EQ(localizedUpdateCheckResult(en, false, decision(UpdateDecisionCode::optional)),
        QStringLiteral("Unable to check for updates. You can continue using the app offline."));
    EXPECT_EQ(localizedUpdateCheckResult(vi, true, decision(UpdateDecisionCode::optional)),
        QStringLiteral("Đã có phiên bản mới hơn (1.4.0)."));
    EXPECT_EQ(localizedUpdateCheckResult(en, true, decision(UpdateDecisionCode::mandatory)),
        QStringLiteral("A required update (1.4.0) is available."));
    // The version is passed in but does not appear in this sentence, nor in the missing checksum
    // one below.
    EXPECT_EQ(localizedUpdateCheckResult(en, true, decision(UpdateDecisionCode::disabled)),
        QStringLiteral("Automatic updates are disabled by remote configuration."));
    EXPECT_EQ(
        localizedUpdateCheckResult(vi, true, decision(UpdateDecisionCode::checksumUnavailable)),
        QStringLiteral("Không thể xác minh gói cập nhật vì thiếu mã kiểm tra."));
    // A newer installed version and no decision at all read the same to the user: nothing to
    // install. Both list elements must be of the same optional type for the braced list to be
    // deduced.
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
    // These are failures of the update itself, given as an UpdateError. They carry no detail, so
    // each value maps to one fixed sentence per language.
    const std::tuple<UpdateError, const char*, const char*> cases[] = {
        {UpdateError::PackageUnavailable,
            "A newer version is available, but the download package is not available yet.",
            "Đã có phiên bản mới, nhưng gói cập nhật hiện chưa sẵn sàng."},
        {UpdateError::ChecksumUnavailable,
            "The update package could not be validated because the checksum is missing.",
            "Không thể xác minh gói cập nhật vì thiếu mã kiểm tra."},
        {UpdateError::ChecksumMismatch,
            "The update file failed checksum verification and was discarded.",
            "Tệp cập nhật không khớp mã kiểm tra và đã bị loại bỏ."},
        {UpdateError::DownloadFailed, "The update package could not be downloaded.",
            "Không thể tải gói cập nhật."},
        {UpdateError::PackageTooLarge,
            "The update package is larger than allowed and was not downloaded.",
            "Gói cập nhật lớn hơn mức cho phép và đã không được tải về."},
    };
    for (const auto& [error, english, vietnamese] : cases) {
        EXPECT_EQ(localizedUpdateFailure(en, error), QString::fromUtf8(english));
        EXPECT_EQ(localizedUpdateFailure(vi, error), QString::fromUtf8(vietnamese));
    }
}

// English keeps the error's own message; Vietnamese says the code's sentence with the detail.
TEST(L10nHelpers, ErrorsSpeakTheInterfaceLanguage)
{
    // A report holds a code, an English message and a detail. The detail, such as the column
    // prev_d1 or the file Updater.exe, is what the Vietnamese sentence inserts; codes whose
    // sentence has no place for it leave it empty.
    const std::tuple<ErrorReport, const char*> cases[] = {
        {{ErrorCode::DamagedRecord,
             QStringLiteral("Stored column \"prev_d1\" must hold an integer"),
             QStringLiteral("prev_d1")},
            "Một bản ghi đã lưu bị hỏng (cột \"prev_d1\")."},
        {{ErrorCode::DatabaseBusy, QStringLiteral("database is locked"), {}},
            "Một chương trình khác đang dùng lịch sử; hãy thử lại sau giây lát."},
        {{ErrorCode::NetworkFailure, QStringLiteral("Connection refused"), {}},
            "Không thể kết nối tới máy chủ."},
        {{ErrorCode::UpdaterMissing,
             QStringLiteral("Updater.exe was not found beside the application."),
             QStringLiteral("Updater.exe")},
            "Không tìm thấy Updater.exe bên cạnh ứng dụng."},
        {{ErrorCode::Unexpected, QStringLiteral("boom"), {}}, "Đã xảy ra lỗi không mong đợi."},
    };
    for (const auto& [error, vietnamese] : cases) {
        // The message is compared with itself rather than with a literal: English must pass it
        // through unaltered, even a bare "boom".
        EXPECT_EQ(localizedError(en, error), error.message);
        EXPECT_EQ(localizedError(vi, error), QString::fromUtf8(vietnamese));
        // An update that fails with a general error report must give the same sentence as
        // localizedError, so the two paths cannot drift apart.
        EXPECT_EQ(localizedUpdateFailure(vi, error), QString::fromUtf8(vietnamese));
    }
}

TEST(L10nHelpers, DownloadProgress)
{
    // Sizes are shown in units of 1024 * 1024 bytes, under the label MB.
    const qint64 mb = 1024 * 1024;
    // The first row receives 12.25 of 29 units: 42.24 % is shown as 42%, and 12.25 is shown as
    // 12.3, the exact half going up. A total of -1 or 0 means there is nothing to take a
    // percentage of, so only the received amount is shown.
    const std::tuple<qint64, qint64, const char*, const char*> cases[] = {
        {12 * mb + mb / 4, 29 * mb, "Downloading: 42% (12.3 MB of 29.0 MB)",
            "Đang tải: 42% (12.3 MB / 29.0 MB)"},
        {0, 29 * mb, "Downloading: 0% (0.0 MB of 29.0 MB)", "Đang tải: 0% (0.0 MB / 29.0 MB)"},
        {29 * mb, 29 * mb, "Downloading: 100% (29.0 MB of 29.0 MB)",
            "Đang tải: 100% (29.0 MB / 29.0 MB)"},
        {3 * mb / 2, -1, "Downloading: 1.5 MB", "Đang tải: 1.5 MB"},
        {3 * mb / 2, 0, "Downloading: 1.5 MB", "Đang tải: 1.5 MB"},
    };
    for (const auto& [received, total, english, vietnamese] : cases) {
        EXPECT_EQ(localizedDownloadProgress(en, received, total), QString::fromUtf8(english));
        EXPECT_EQ(localizedDownloadProgress(vi, received, total), QString::fromUtf8(vietnamese));
    }
}

}  // namespace
}  // namespace orvane
