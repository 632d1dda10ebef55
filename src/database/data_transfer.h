#pragma once

#include <QString>

namespace SQLite {
class Database;
}

namespace orvane {

class LocalDateTime;

// The sessions table in and out of the program: a spreadsheet's CSV, a copy of the file, and
// a copy put back. Each throws an Error (or SQLite's exception) and then changes nothing.

struct ImportSummary {
    qint64 added = 0;
    qint64 skipped = 0;  // already stored: the same session_id and created_at
};

// Every session, every column (a header of their names), in id order, values as stored: a
// text in quotes, a number as its shortest exact decimal, no value as an empty field.
// Replaces `file` only once it is written whole. Returns how many sessions were written.
qint64 exportCsv(SQLite::Database& database, const QString& file);

// Adds, in one transaction, the sessions of `file` whose (session_id, created_at) is not stored
// yet. The header names the columns, in any order; columns that accept no value may be left
// out. Every value must pass the reading rules of its column. A session keeps its id when that
// id is free. A malformed file throws CsvError naming the line and column.
ImportSummary importCsv(SQLite::Database& database, const QString& file);

// A consistent copy of `database` at `file`, made with SQLite's online backup while the
// program may go on writing; replaces `file` only once the copy is whole.
void backupDatabase(SQLite::Database& database, const QString& file);

// Puts the sessions of `candidate` in place of `database` (the file `databaseFile`). The
// candidate must open, pass an integrity check and hold a version 1 or 2 schema, which is
// brought to the current one. The current database is first kept beside it as
// history-YYYYMMDD-HHMMSS.db (from `now`); returns that file's path.
QString restoreDatabase(SQLite::Database& database, const QString& databaseFile,
    const QString& candidate, const LocalDateTime& now);

}  // namespace orvane
