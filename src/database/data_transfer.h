#pragma once

#include "database/job_control.h"

#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

namespace orvane {

namespace transfer {
class PartFile;
}

class AppPaths;
class LocalDateTime;

// The history file copied out and put back. Each either completes or throws an Error (or
// SQLite's exception) and then changed nothing; none ever writes to the history's own files. A
// lock another program holds longer than the connection waits is a BusyError.

// Throws Error(OwnFile) when `file` is the history, its -journal, -wal or -shm companion,
// settings.json or a log file, compared as this system compares paths.
void refuseOwnFile(const AppPaths& paths, const QString& file);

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
