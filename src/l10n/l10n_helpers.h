#pragma once

#include "models/session_input.h"
#include "models/update_decision.h"
#include "prediction/dice_rules.h"

#include <QString>

namespace orvane {

// Small localized texts of the domain types. `language` is the interface language code:
// Vietnamese for "vi", English for anything else.

// "BIG" / "LỚN" for TAI, "SMALL" / "NHỎ" for XIU.
QString localizedOutcomeWord(const QString& language, DiceOutcome outcome);
// "TAI / BIG", "XIU / NHỎ": the code stays untranslated in both languages.
QString localizedOutcome(const QString& language, DiceOutcome outcome);
QString localizedSessionError(const QString& language, SessionIdError error);
// `levelName` is a confidence level's name ("goodSample"); unknown names read as "notAvailable".
QString localizedConfidence(const QString& language, const QString& levelName);

// The sentence for the result of a manual update check; no decision reads as up to date.
QString localizedUpdateCheckResult(
    const QString& language, bool succeeded, const std::optional<UpdateDecision>& decision);
// The sentence for an update error code; a text that is not a code is shown as it is.
QString localizedUpdateError(const QString& language, const std::optional<QString>& error);
// "Downloading: 42% (12.3 MB of 29.0 MB)", or "Downloading: 12.3 MB" when the size (`total`)
// is unknown (not positive). A megabyte is 2^20 bytes.
QString localizedDownloadProgress(const QString& language, qint64 received, qint64 total);

}  // namespace orvane
