#pragma once

#include "database/data_transfer.h"
#include "models/language.h"

namespace orvane {

// Every session in a workbook (.xlsx) that a spreadsheet opens with each value as what it is.
// Sheet "Sessions": every column in id order under a header row that stays in view and filters;
// texts (the session IDs among them) as text cells, numbers as numbers, no value as an empty
// cell, and each time as a date-time cell shown to the millisecond with its stored text in the
// column beside it ("<column>_text"), so nothing is rounded away. Sheet "Summary": the statistics
// and the fairness check, in `language`. The same refusals and replacement in one step as
// exportCsv. Returns the number of sessions written.
qint64 exportWorkbook(SQLite::Database& database, const AppPaths& paths, const QString& file,
    Language language, const TransferProgress& progress = {});

}  // namespace orvane
