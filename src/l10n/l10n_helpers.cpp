/*
 * Turns enum values, errors, byte counts and statistics into display text. Most functions choose
 * an English source literal and hand it to pick(), which looks it up in the requested language; a
 * few call the AppLocalizations object themselves with the constants of the text namespace, some
 * of them with a count. Placeholders such as %1 are filled only after the lookup, so the key stays
 * the fixed literal. The language comes in as a parameter and nothing is kept between calls.
 * statisticsCards() returns labels untranslated, as pointers, and pValueText() writes digits
 * alone.
 */
#include "l10n/l10n_helpers.h"

#include "l10n/app_localizations.h"
#include "l10n/app_texts.h"
#include "orvane_version.h"
#include "utils/number_format.h"

#include <algorithm>

namespace orvane {

namespace {

// The source is both the lookup key and the English wording, so it must be the very literal marked
// with QT_TRANSLATE_NOOP. That macro leaves the string as it is and only lets Qt's extraction tool
// find it, which is why the callers below mark their literals in place.
QString pick(Language language, const char* source)
{
    return AppLocalizations::of(language)(Text {source});
}

// These two sentences are shared by localizedUpdateCheckResult() and localizedUpdateError(), so a
// manual check and a failed update word the same condition alike.
constexpr const char* kPackageUnavailable = QT_TRANSLATE_NOOP(
    "Orvane", "A newer version is available, but the download package is not available yet.");
constexpr const char* kChecksumUnavailable = QT_TRANSLATE_NOOP(
    "Orvane", "The update package could not be validated because the checksum is missing.");

}  // namespace

QString localizedOutcomeWord(Language language, Outcome outcome)
{
    static constexpr const char* kBig = QT_TRANSLATE_NOOP("Orvane", "BIG");
    static constexpr const char* kSmall = QT_TRANSLATE_NOOP("Orvane", "SMALL");
    // Any outcome other than Tai reads as SMALL.
    return pick(language, outcome == Outcome::Tai ? kBig : kSmall);
}

QString languageName(const Language& shown, const Language& language)
{
    const AppLocalizations& t = AppLocalizations::of(shown);
    // Only these two names are translated into the interface's language; any other language falls
    // through to its own name from its locale.
    if (language == Language::English) {
        return t(text::english);
    }
    if (language == Language::Vietnamese) {
        return t(text::vietnamese);
    }
    return localeOf(language).nativeLanguageName();
}

QString localizedOutcome(Language language, Outcome outcome)
{
    return outcomeCode(outcome) + QStringLiteral(" / ") + localizedOutcomeWord(language, outcome);
}

QString localizedSessionError(Language language, SessionIdError error)
{
    // There is no default and no fallback sentence: running past the switch is undefined
    // behaviour, so a new SessionIdError value needs its own case here.
    switch (error) {
    case SessionIdError::empty:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Session ID is required."));
    case SessionIdError::notDigits:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Session ID must contain digits only."));
    case SessionIdError::tooLong:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Session ID is too long."));
    case SessionIdError::invalid:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Session ID is invalid."));
    }
    Q_UNREACHABLE();
}

QString localizedConfidence(Language language, ConfidenceLevel level)
{
    switch (level) {
    case ConfidenceLevel::low:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Low"));
    case ConfidenceLevel::moderate:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Moderate"));
    case ConfidenceLevel::goodSample:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Good sample"));
    case ConfidenceLevel::highSample:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "High sample confidence"));
    // Leaves the switch for the closing return, which also serves as the fallback for a level
    // without a case.
    case ConfidenceLevel::notAvailable:
        break;
    }
    return pick(language, QT_TRANSLATE_NOOP("Orvane", "Not available yet"));
}

QString localizedUpdateCheckResult(
    Language language, bool succeeded, const std::optional<UpdateDecision>& decision)
{
    // A failed check wins over whatever decision was passed along.
    if (!succeeded) {
        return pick(language,
            QT_TRANSLATE_NOOP(
                "Orvane", "Unable to check for updates. You can continue using the app offline."));
    }
    const QString version = decision ? decision->version : QStringLiteral(ORVANE_VERSION);
    // With no decision the code counts as current, whose sentence names no version. Only the
    // optional and mandatory sentences have a %1 for the version to fill.
    switch (decision ? decision->code : UpdateDecisionCode::current) {
    case UpdateDecisionCode::packageUnavailable:
        return pick(language, kPackageUnavailable);
    case UpdateDecisionCode::checksumUnavailable:
        return pick(language, kChecksumUnavailable);
    case UpdateDecisionCode::optional:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "A newer version (%1) is available."))
            .arg(version);
    case UpdateDecisionCode::mandatory:
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "A required update (%1) is available."))
            .arg(version);
    case UpdateDecisionCode::disabled:
        return pick(language,
            QT_TRANSLATE_NOOP("Orvane", "Automatic updates are disabled by remote configuration."));
    case UpdateDecisionCode::current:
    case UpdateDecisionCode::newerInstalled:
        break;
    }
    return pick(language, QT_TRANSLATE_NOOP("Orvane", "You are using the latest version."));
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
            QT_TRANSLATE_NOOP(
                "Orvane", "The update file failed checksum verification and was discarded."));
    case UpdateError::PackageTooLarge:
        return pick(language,
            QT_TRANSLATE_NOOP(
                "Orvane", "The update package is larger than allowed and was not downloaded."));
    // Shares the closing sentence with any error that has no case above.
    case UpdateError::DownloadFailed:
        break;
    }
    return pick(
        language, QT_TRANSLATE_NOOP("Orvane", "The update package could not be downloaded."));
}

QString localizedUpdateFailure(Language language, const UpdateFailure& failure)
{
    // get_if yields null when the variant holds the other alternative, so the std::get below is
    // reached only for an ErrorReport and does not throw on a wrong type.
    if (const auto* named = std::get_if<UpdateError>(&failure)) {
        return localizedUpdateError(language, *named);
    }
    return localizedError(language, std::get<ErrorReport>(failure));
}

QString localizedError(Language language, const ErrorReport& error)
{
    // An English report with an empty message goes on to the sentence for its code, so the user
    // does not get a blank text.
    if (language == Language::English && !error.message.isEmpty()) {
        return error.message;
    }
    // Picks the untranslated literal only; translating once, after the switch, keeps placeholder
    // filling in one place for all codes.
    const auto text = [&]() -> const char* {
        switch (error.code) {
        case ErrorCode::InvalidInput:
            return QT_TRANSLATE_NOOP("Orvane", "The input is not valid.");
        case ErrorCode::NotReady:
            return QT_TRANSLATE_NOOP("Orvane", "The application is not ready yet.");
        case ErrorCode::Malformed:
            return QT_TRANSLATE_NOOP("Orvane", "The data is not in the expected format.");
        case ErrorCode::MalformedCsv:
            return QT_TRANSLATE_NOOP("Orvane", "The CSV file is malformed at line %1, column %2.");
        case ErrorCode::NotAHistory:
            return QT_TRANSLATE_NOOP(
                "Orvane", "The file is not an Orvane history (schema version 1 or 2).");
        case ErrorCode::DamagedRecord:
            return QT_TRANSLATE_NOOP("Orvane", "A stored record is damaged (column \"%1\").");
        case ErrorCode::FileFailure:
            return QT_TRANSLATE_NOOP("Orvane", "A file could not be read or written.");
        case ErrorCode::NetworkFailure:
            return QT_TRANSLATE_NOOP("Orvane", "The server could not be reached.");
        case ErrorCode::DatabaseBusy:
            return QT_TRANSLATE_NOOP(
                "Orvane", "Another program is using the history; try again in a moment.");
        case ErrorCode::OwnFile:
            return QT_TRANSLATE_NOOP(
                "Orvane", "%1 is a file Orvane is using; choose another file.");
        case ErrorCode::RecordChanged:
            return QT_TRANSLATE_NOOP(
                "Orvane", "This session was changed or removed elsewhere since it was opened.");
        case ErrorCode::Cancelled:
            return QT_TRANSLATE_NOOP("Orvane", "Cancelled; nothing was changed.");
        case ErrorCode::DatabaseReadOnly:
            return QT_TRANSLATE_NOOP("Orvane", "The database cannot be written.");
        case ErrorCode::DatabaseFull:
            return QT_TRANSLATE_NOOP("Orvane", "The disk is full.");
        case ErrorCode::DatabaseDamaged:
            return QT_TRANSLATE_NOOP("Orvane", "The database file is damaged.");
        case ErrorCode::DatabaseFailure:
            return QT_TRANSLATE_NOOP("Orvane", "The database reported an error.");
        case ErrorCode::UpdaterMissing:
            return QT_TRANSLATE_NOOP("Orvane", "%1 was not found beside the application.");
        case ErrorCode::Unexpected:
            break;
        }
        return QT_TRANSLATE_NOOP("Orvane", "An unexpected error occurred.");
    }();
    QString sentence = pick(language, text);
    if (sentence.contains(QLatin1String("%1"))) {
        for (const QString& part : error.detail.split(QLatin1Char('\n'))) {
            sentence = sentence.arg(part);
        }
    }
    return sentence;
}

QString localizedImportSummary(Language language, qint64 added, qint64 skipped)
{
    const AppLocalizations& t = AppLocalizations::of(language);
    // Two separate lookups, because each sentence is counted by its own number.
    return t(text::imported, added) + QLatin1Char(' ') + t(text::importSkipped, skipped);
}

QString localizedDownloadProgress(Language language, qint64 received, qint64 total)
{
    // A decimal point in every language, as every other figure of the interface writes it.
    const auto megabytes = [](qint64 bytes) {
        return fixedHalfAwayFromZero(double(bytes) / (1024.0 * 1024.0), 1) + QStringLiteral(" MB");
    };
    // Must come before the percentage, which divides by total.
    if (total <= 0) {
        return pick(language, QT_TRANSLATE_NOOP("Orvane", "Downloading: %1"))
            .arg(megabytes(received));
    }
    // Integer division rounds down: 12897485 of 30408704 bytes is 42.4, shown as 42% (12.3 MB of
    // 29.0 MB). The clamp keeps the figure at 100 when more arrives than was announced.
    const qint64 percent = std::clamp<qint64>(received * 100 / total, 0, 100);
    return pick(language, QT_TRANSLATE_NOOP("Orvane", "Downloading: %1% (%2 of %3)"))
        .arg(QString::number(percent), megabytes(received), megabytes(total));
}

std::array<StatisticsCard, 11> statisticsCards(const StatisticsSummary& s)
{
    // Without a completed prediction a streak of 0 would look like a measured result, so both
    // streaks are left absent; the plain counts still show 0.
    const bool none = s.completedPredictions < 1;
    const auto count = [](qint64 value) { return std::optional(static_cast<double>(value)); };
    // The array's size is fixed in the return type. A row left out would still compile and end up
    // as a last card with a null label, so change the number and the rows together.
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
    // Below 0.001 three decimals could show a tiny value as 0.000. So 0.0123 gives "0.012", while
    // 0.00042 stays "0.00042".
    return p >= 0.001 ? fixedHalfAwayFromZero(p, 3) : QString::number(p, 'g', 2);
}

QString localizedFairnessVerdict(Language language, const FairnessTest& test)
{
    const AppLocalizations& t = AppLocalizations::of(language);
    // Too few sessions: the answer is the count still needed, and neither verdict nor p-value is
    // given.
    if (!test.judged()) {
        return t(text::fairnessMoreNeeded, test.moreNeeded);
    }
    // The full stop is added to both verdicts here, after the p-value has been filled in; the
    // sentence returned above does not get one.
    return (test.unlikelyFair() ? t(text::unlikelyWithFairDice).arg(pValueText(test.pValue))
                                : t(text::consistentWithFairDice))
        + QLatin1Char('.');
}

}  // namespace orvane
