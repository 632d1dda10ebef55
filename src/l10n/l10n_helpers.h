#pragma once

#include "models/session_input.h"
#include "prediction/dice_rules.h"

#include <QString>

namespace orvane {

// Small localized texts of the domain types. `language` is the interface language code:
// Vietnamese for "vi", English for anything else.

// "TAI / BIG", "XIU / NHỎ": the code stays untranslated in both languages.
QString localizedOutcome(const QString& language, DiceOutcome outcome);
QString localizedSessionError(const QString& language, SessionIdError error);
// `levelName` is a confidence level's name ("goodSample"); unknown names read as "notAvailable".
QString localizedConfidence(const QString& language, const QString& levelName);

}  // namespace orvane
