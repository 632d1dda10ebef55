#include "l10n/l10n_helpers.h"

#include "l10n/app_localizations.h"
#include "l10n/app_texts.h"
#include "orvane_version.h"
#include "utils/number_format.h"

#include <algorithm>

namespace orvane {

namespace {

struct Text {
    const char* en;
    const char* vi;
};

QString pick(Language language, const Text& text)
{
    return QString::fromUtf8(language == Language::Vietnamese ? text.vi : text.en);
}

constexpr Text kPackageUnavailable {
    "A newer version is available, but the download package is not available yet.",
    "Đã có phiên bản mới, nhưng gói cập nhật hiện chưa sẵn sàng."};
constexpr Text kChecksumUnavailable {
    "The update package could not be validated because the checksum is missing.",
    "Không thể xác minh gói cập nhật vì thiếu mã kiểm tra."};

}  // namespace

QString localizedOutcomeWord(Language language, Outcome outcome)
{
    static constexpr Text kBig {"BIG", "LỚN"};
    static constexpr Text kSmall {"SMALL", "NHỎ"};
    return pick(language, outcome == Outcome::Tai ? kBig : kSmall);
}

QString localizedOutcome(Language language, Outcome outcome)
{
    return outcomeCode(outcome) + QStringLiteral(" / ") + localizedOutcomeWord(language, outcome);
}

QString localizedSessionError(Language language, SessionIdError error)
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

QString localizedConfidence(Language language, ConfidenceLevel level)
{
    switch (level) {
    case ConfidenceLevel::low:
        return pick(language, {"Low", "Thấp"});
    case ConfidenceLevel::moderate:
        return pick(language, {"Moderate", "Trung bình"});
    case ConfidenceLevel::goodSample:
        return pick(language, {"Good sample", "Mẫu tốt"});
    case ConfidenceLevel::highSample:
        return pick(language, {"High sample confidence", "Độ tin cậy mẫu cao"});
    case ConfidenceLevel::notAvailable:
        break;
    }
    return pick(language, {"Not available yet", "Chưa có"});
}

QString localizedUpdateCheckResult(
    Language language, bool succeeded, const std::optional<UpdateDecision>& decision)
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

QString localizedUpdateError(Language language, UpdateError error)
{
    switch (error) {
    case UpdateError::PackageUnavailable:
        return pick(language, kPackageUnavailable);
    case UpdateError::ChecksumUnavailable:
        return pick(language, kChecksumUnavailable);
    case UpdateError::ChecksumMismatch:
        return pick(language,
            {"The update file failed checksum verification and was discarded.",
                "Tệp cập nhật không khớp mã kiểm tra và đã bị loại bỏ."});
    case UpdateError::PackageTooLarge:
        return pick(language,
            {"The update package is larger than allowed and was not downloaded.",
                "Gói cập nhật lớn hơn mức cho phép và đã không được tải về."});
    case UpdateError::DownloadFailed:
        break;
    }
    return pick(
        language, {"The update package could not be downloaded.", "Không thể tải gói cập nhật."});
}

QString localizedUpdateFailure(Language language, const UpdateFailure& failure)
{
    if (const auto* named = std::get_if<UpdateError>(&failure)) {
        return localizedUpdateError(language, *named);
    }
    return localizedError(language, std::get<ErrorReport>(failure));
}

QString localizedError(Language language, const ErrorReport& error)
{
    if (language == Language::English && !error.message.isEmpty()) {
        return error.message;
    }
    const auto text = [&]() -> Text {
        switch (error.code) {
        case ErrorCode::InvalidInput:
            return {"The input is not valid.", "Dữ liệu nhập không hợp lệ."};
        case ErrorCode::NotReady:
            return {"The application is not ready yet.", "Ứng dụng chưa sẵn sàng."};
        case ErrorCode::Malformed:
            return {"The data is not in the expected format.",
                "Dữ liệu không đúng định dạng mong đợi."};
        case ErrorCode::MalformedCsv:
            return {"The CSV file is malformed at line %1, column %2.",
                "Tệp CSV sai định dạng ở dòng %1, cột %2."};
        case ErrorCode::NotAHistory:
            return {"The file is not an Orvane history (schema version 1 or 2).",
                "Tệp không phải lịch sử Orvane (lược đồ phiên bản 1 hoặc 2)."};
        case ErrorCode::DamagedRecord:
            return {"A stored record is damaged (column \"%1\").",
                "Một bản ghi đã lưu bị hỏng (cột \"%1\")."};
        case ErrorCode::FileFailure:
            return {"A file could not be read or written.", "Không thể đọc hoặc ghi một tệp."};
        case ErrorCode::NetworkFailure:
            return {"The server could not be reached.", "Không thể kết nối tới máy chủ."};
        case ErrorCode::DatabaseBusy:
            return {"Another program is using the history; try again in a moment.",
                "Một chương trình khác đang dùng lịch sử; hãy thử lại sau giây lát."};
        case ErrorCode::OwnFile:
            return {"%1 is a file Orvane is using; choose another file.",
                "%1 là tệp Orvane đang sử dụng; hãy chọn tệp khác."};
        case ErrorCode::RecordChanged:
            return {"This session was changed or removed elsewhere since it was opened.",
                "Phiên này đã bị thay đổi hoặc xóa ở nơi khác từ khi mở."};
        case ErrorCode::Cancelled:
            return {"Cancelled; nothing was changed.", "Đã hủy; không có gì thay đổi."};
        case ErrorCode::DatabaseReadOnly:
            return {"The database cannot be written.", "Không thể ghi vào cơ sở dữ liệu."};
        case ErrorCode::DatabaseFull:
            return {"The disk is full.", "Ổ đĩa đã đầy."};
        case ErrorCode::DatabaseDamaged:
            return {"The database file is damaged.", "Tệp cơ sở dữ liệu bị hỏng."};
        case ErrorCode::DatabaseFailure:
            return {"The database reported an error.", "Cơ sở dữ liệu báo lỗi."};
        case ErrorCode::UpdaterMissing:
            return {
                "%1 was not found beside the application.", "Không tìm thấy %1 bên cạnh ứng dụng."};
        case ErrorCode::Unexpected:
            break;
        }
        return {"An unexpected error occurred.", "Đã xảy ra lỗi không mong đợi."};
    }();
    QString sentence = pick(language, text);
    if (sentence.contains(QLatin1String("%1"))) {
        for (const QString& part : error.detail.split(QLatin1Char('\n'))) {
            sentence = sentence.arg(part);
        }
    }
    return sentence;
}

QString localizedDownloadProgress(Language language, qint64 received, qint64 total)
{
    const bool vietnamese = language == Language::Vietnamese;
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

std::array<StatisticsCard, 11> statisticsCards(const StatisticsSummary& s)
{
    const bool none = s.completedPredictions < 1;
    const auto count = [](qint64 value) { return std::optional(static_cast<double>(value)); };
    return {{
        {&text::totalPredictions, count(s.totalPredictions)},
        {&text::completedPredictions, count(s.completedPredictions)},
        {&text::correctPredictions, count(s.correctPredictions)},
        {&text::incorrectPredictions, count(s.incorrectPredictions)},
        {&text::accuracy, s.accuracy(), true},
        {&text::taiPredictions, count(s.taiPredictions)},
        {&text::xiuPredictions, count(s.xiuPredictions)},
        {&text::last100Accuracy, s.last100Accuracy, true},
        {&text::last500Accuracy, s.last500Accuracy, true},
        {&text::maxCorrectStreak, none ? std::nullopt : count(s.maxCorrectStreak)},
        {&text::maxIncorrectStreak, none ? std::nullopt : count(s.maxIncorrectStreak)},
    }};
}

QString pValueText(double p)
{
    return p >= 0.001 ? fixedHalfAwayFromZero(p, 3) : QString::number(p, 'g', 2);
}

QString localizedFairnessVerdict(Language language, const FairnessTest& test)
{
    const AppLocalizations& t = AppLocalizations::of(language);
    if (!test.judged()) {
        return t(text::fairnessMoreNeeded).arg(test.moreNeeded);
    }
    return (test.unlikelyFair() ? t(text::unlikelyWithFairDice).arg(pValueText(test.pValue))
                                : t(text::consistentWithFairDice))
        + QLatin1Char('.');
}

}  // namespace orvane
