#pragma once

#include "models/confidence_level.h"
#include "models/dice_rules.h"
#include "models/fairness_check.h"
#include "models/language.h"
#include "models/session_input.h"
#include "models/statistics_summary.h"
#include "models/update_decision.h"

#include <QString>

#include <array>

namespace orvane {

struct Text;

// Small localized texts of the domain types.

// A language's name in the list of languages, with the interface in `shown`: "English" and
// "Vietnamese" in the interface's words, any other language in its own ("français").
QString languageName(const Language& shown, const Language& language);

// "BIG" / "LỚN" for TAI, "SMALL" / "NHỎ" for XIU.
QString localizedOutcomeWord(Language language, Outcome outcome);
// "TAI / BIG", "XIU / NHỎ": the code stays untranslated in both languages.
QString localizedOutcome(Language language, Outcome outcome);
QString localizedSessionError(Language language, SessionIdError error);
QString localizedConfidence(Language language, ConfidenceLevel level);

// The sentence for the result of a manual update check; no decision reads as up to date.
QString localizedUpdateCheckResult(
    Language language, bool succeeded, const std::optional<UpdateDecision>& decision);
QString localizedUpdateError(Language language, UpdateError error);
QString localizedUpdateFailure(Language language, const UpdateFailure& failure);
// In English the error's own message; in another language the sentence for its code, naming
// its detail.
QString localizedError(Language language, const ErrorReport& error);
// "Downloading: 42% (12.3 MB of 29.0 MB)", or "Downloading: 12.3 MB" when the size (`total`)
// is unknown (not positive). A megabyte is 2^20 bytes.
QString localizedDownloadProgress(Language language, qint64 received, qint64 total);

// "Imported 3 sessions. 2 sessions already stored were skipped.": one counted sentence each.
QString localizedImportSummary(Language language, qint64 added, qint64 skipped);

// One of the statistics' eleven figures, in the order they are shown: its label, and its value
// (absent: insufficient data), a percentage or a count.
struct StatisticsCard {
    const Text* label;
    std::optional<double> value;
    bool percent = false;
};
std::array<StatisticsCard, 11> statisticsCards(const StatisticsSummary& summary);

// "consistent with fair dice.", "unlikely with fair dice (p = 0.003).", or how many more
// completed sessions the test needs.
QString localizedFairnessVerdict(Language language, const FairnessTest& test);
// Three decimals; a p-value too small for them keeps two significant digits ("5.1e-12").
QString pValueText(double p);

}  // namespace orvane
