#pragma once

#include "models/session_record.h"
#include "utils/local_date_time.h"

#include <QString>

#include <optional>

namespace orvane {

// Where a row disagrees with what the program derives from its own session ID and dice: the
// column (in kSessionColumns), the value found and the value expected, as a user reads them.
struct RowDisagreement {
    std::size_t column = 0;
    QString found;
    QString expected;
};

// Checks a row that passed the reading rules (columns it does not carry are NULL) against the
// analyzer's session-ID rule and what follows from the ID and the dice: totals, results, the
// features and the base raw score (to the last bit, where the row carries them), probabilities
// from 0 to 100 summing to 100, outcome codes and engine names the program writes, actual dice
// exactly when there is a completion time, and no time after `latest`. The first disagreement
// in column order, or none.
std::optional<RowDisagreement> disagreementIn(const SessionRow& row, const LocalDateTime& latest);

}  // namespace orvane
