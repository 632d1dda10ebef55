#pragma once

#include "database/job_control.h"

#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

namespace orvane {

class AppPaths;
class LocalDateTime;

// The sessions table in and out of the program as a spreadsheet's CSV. Each either completes or
// throws an Error (or SQLite's exception) and then changed nothing.

struct ImportSummary {
    qint64 added = 0;
    qint64 skipped = 0;  // already stored: the same session_id and created_at
};

// Every session, every column (a header of their names), in id order, values as stored: a
// text in quotes, a number as its shortest exact decimal, no value as an empty field.
// Streamed into a file beside `file`, which takes its place once whole. Returns how many
// sessions were written.
qint64 exportCsv(SQLite::Database& database, const AppPaths& paths, const QString& file,
    const TransferProgress& progress = {});

// Adds, in one transaction, the sessions of `file` whose (session_id, created_at instant) is not
// stored yet; read record by record. The header names the columns, in any order; columns that
// accept no value may be left out. Every value must pass the reading rules of its column and
// agree with what the program derives from the session ID and the dice, and no time may be
// later than a day after `now`. A file that does not is refused with a CsvError naming the line,
// the column and the value. The history numbers the sessions it adds: a file's ids are never
// kept (one id near the largest integer would leave no room for the next analysis).
// The file is read once, in one transaction: a fault anywhere adds nothing. `beforeChange` runs
// before the first session is added, never when there is none to add.
ImportSummary importCsv(SQLite::Database& database, const QString& file, const LocalDateTime& now,
    const std::function<void()>& beforeChange = {}, const TransferProgress& progress = {});

}  // namespace orvane
