#include "l10n/l10n_helpers.h"

#include "l10n/app_locales.h"
#include "orvane_version.h"
#include "utils/number_format.h"

#include <algorithm>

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

constexpr Text kPackageUnavailable {
    "A newer version is available, but the download package is not available yet.",
    "Đã có phiên bản mới, nhưng gói cập nhật hiện chưa sẵn sàng."};
constexpr Text kChecksumUnavailable {
    "The update package could not be validated because the checksum is missing.",
    "Không thể xác minh gói cập nhật vì thiếu mã kiểm tra."};

}  // namespace

QString localizedOutcomeWord(const QString& language, DiceOutcome outcome)
{
    static constexpr Text kBig {"BIG", "LỚN"};
    static constexpr Text kSmall {"SMALL", "NHỎ"};
    return pick(language, outcome == DiceOutcome::tai ? kBig : kSmall);
}

QString localizedOutcome(const QString& language, DiceOutcome outcome)
{
    return DiceRules::code(outcome) + QStringLiteral(" / ")
        + localizedOutcomeWord(language, outcome);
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

QString localizedUpdateCheckResult(
    const QString& language, bool succeeded, const std::optional<UpdateDecision>& decision)
{
    if (!succeeded) {
        return pick(language,
            {"Unable to check for updates. You can continue using the app offline.",
                "Không thể kiểm tra cập nhật. Bạn vẫn có thể dùng ứng dụng ngoại tuyến."});
    }
    const QString version = decision ? decision->version : QStringLiteral(ORVANE_VERSION);
    switch (decision ? decision->code : UpdateDecisionCode::current) {
    case UpdateDecisionCode::packageUnavailable:
        return pick(language, kPackageUnavailable);
    case UpdateDecisionCode::checksumUnavailable:
        return pick(language, kChecksumUnavailable);
    case UpdateDecisionCode::optional:
        return pick(
            language, {"A newer version (%1) is available.", "Đã có phiên bản mới hơn (%1)."})
            .arg(version);
    case UpdateDecisionCode::mandatory:
        return pick(
            language, {"A required update (%1) is available.", "Cần cập nhật bắt buộc (%1)."})
            .arg(version);
    case UpdateDecisionCode::disabled:
        return pick(language,
            {"Automatic updates are disabled by remote configuration.",
                "Cập nhật tự động đang bị tắt bởi cấu hình từ xa."});
    case UpdateDecisionCode::current:
    case UpdateDecisionCode::newerInstalled:
        break;
    }
    return pick(
        language, {"You are using the latest version.", "Bạn đang sử dụng phiên bản mới nhất."});
}

QString localizedUpdateError(const QString& language, const std::optional<QString>& error)
{
    if (!error) {
        return pick(language, {"No update package is available.", "Không có gói cập nhật."});
    }
    if (*error == QLatin1String("packageUnavailable") || *error == QLatin1String("no_package")) {
        return pick(language, kPackageUnavailable);
    }
    if (*error == QLatin1String("checksumUnavailable")) {
        return pick(language, kChecksumUnavailable);
    }
    if (*error == QLatin1String("checksumMismatch")) {
        return pick(language,
            {"The update file failed checksum verification and was discarded.",
                "Tệp cập nhật không khớp mã kiểm tra và đã bị loại bỏ."});
    }
    if (*error == QLatin1String("packageTooLarge")) {
        return pick(language,
            {"The update package is larger than allowed and was not downloaded.",
                "Gói cập nhật lớn hơn mức cho phép và đã không được tải về."});
    }
    if (*error == QLatin1String("downloadFailed")) {
        return pick(language,
            {"The update package could not be downloaded.", "Không thể tải gói cập nhật."});
    }
    return *error;
}

QString localizedDownloadProgress(const QString& language, qint64 received, qint64 total)
{
    const bool vietnamese = language == AppLocales::kVietnamese;
    const auto megabytes = [vietnamese](qint64 bytes) {
        QString text = fixedHalfAwayFromZero(double(bytes) / (1024.0 * 1024.0), 1);
        if (vietnamese) {
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        return text + QStringLiteral(" MB");
    };
    const QString lead = pick(language, {"Downloading: ", "Đang tải: "});
    if (total <= 0) {
        return lead + megabytes(received);
    }
    const qint64 percent = std::clamp<qint64>(received * 100 / total, 0, 100);
    return lead
        + pick(language, {"%1% (%2 of %3)", "%1% (%2 / %3)"})
              .arg(QString::number(percent), megabytes(received), megabytes(total));
}

}  // namespace orvane
