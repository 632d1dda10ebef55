#pragma once

#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

namespace orvane {

namespace transfer {
class PartFile;
}

class AppPaths;
class LocalDateTime;

// The sessions table in and out of the program: a spreadsheet's CSV, a copy of the file, and
// a copy put back. Each either completes or throws an Error (or SQLite's exception) and then
// changed nothing; none ever writes to the history's own files. A lock another program holds
// longer than the connection waits is a BusyError.

struct ImportSummary {
    qint64 added = 0;
    qint64 skipped = 0;  // already stored: the same session_id and created_at
};

// How far a transfer has come, in its own units (rows, bytes or pages); total may be 0. It may
// throw (a cancel) to stop the transfer, which then changes nothing; the report of the whole
// (done == total) comes after the work is done and must not throw.
using TransferProgress = std::function<void(qint64 done, qint64 total)>;

// Throws Error(OwnFile) when `file` is the history, its -journal, -wal or -shm companion,
// settings.json or a log file, compared as this system compares paths.
void refuseOwnFile(const AppPaths& paths, const QString& file);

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

// A consistent copy of `database` at `file`, made with SQLite's online backup while the
// program may go on writing and checked (integrity, the number of sessions) before it replaces
// `file`.
void backupDatabase(SQLite::Database& database, const AppPaths& paths, const QString& file,
    const TransferProgress& progress = {});
// The same, for the program's own backups: the checked copy in `part` (fresh), which the caller
// puts in place once it has chosen its name.
void copyDatabaseInto(
    SQLite::Database& database, transfer::PartFile& part, const TransferProgress& progress = {});

// Puts the sessions of `candidate` in place of `database` (the history of `paths`). The
// candidate must open, pass an integrity check and hold a version 1 or 2 schema, which is
// brought to the current one in a copy. The current database is copied first and, once the
// restore is done, kept beside it as history-YYYYMMDD-HHMMSS.db (from `now`); returns that
// file's path, or an empty one when it could not be named (logged).
QString restoreDatabase(SQLite::Database& database, const AppPaths& paths, const QString& candidate,
    const LocalDateTime& now, const TransferProgress& progress = {});

// Puts the history file back from `backup` while no connection has it open (it failed to
// open or to pass its check). The file it replaces, with its journal, is kept beside it as
// history-damaged-YYYYMMDD-HHMMSS.db, never deleted; returns that path, or nothing when there
// was no history file to keep. The backup must pass the same checks as a restore's candidate.
std::optional<QString> recoverHistory(
    const AppPaths& paths, const QString& backup, const LocalDateTime& now);

// Throws Error(DatabaseDamaged or NotAHistory) unless `file`, open in `database`, passes the
// integrity check and holds a version 1 or 2 sessions table. Returns its number of sessions.
qint64 checkHistoryFile(SQLite::Database& database, const QString& file);

}  // namespace orvane
