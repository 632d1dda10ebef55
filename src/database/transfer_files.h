#pragma once

// What the transfers share: files written beside their target, connections that wait for locks.

#include "database/job_control.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace orvane::transfer {

QString native(const QString& path);
// "Cannot write <file>: <reason>", where a full disk (the usual reason) is named as such whatever
// the library's or the system's words for it.
IoError writeFailure(const QString& file, const QString& reason);
bool isBusy(const SQLite::Exception& error);

// Runs a transfer; a lock held elsewhere past the connection's wait becomes a BusyError, or a
// CancelledError when the wait, or a statement, ended because the program is quitting.
template <typename Action> auto waitingForLocks(Action action)
{
    try {
        return action();
    } catch (const SQLite::Exception& error) {
        if ((error.getErrorCode() & 0xFF) == SQLITE_INTERRUPT) {
            throw CancelledError();
        }
        if (isBusy(error)) {
            throwIfStopRequested();
            throw BusyError();
        }
        throw;
    }
}

// After a change failed: the transaction rolled back now, with a journal SQLite could not play
// back yet (a write that failed mid-way) played back by one read, so that history.db alone is
// the history as it was before the failure is reported. Throws an Error saying so when the
// rollback cannot be finished (the journal beside the file then finishes it at the next open).
void finishRollback(SQLite::Database& database);

// A connection that waits for locks as every connection of the program does.
SQLite::Database openWaiting(const QString& file, int flags);
qint64 sessionCount(SQLite::Database& database);

// Removes what a crash left of the program's own part files in `folder` (a history or backup
// copy is as large as the history). One written in the last few minutes may belong to a
// command-line transfer running now, and stays.
void removeLeftoverParts(const QString& folder, const QDateTime& now);

// The file a path names once its symbolic links are followed (at most kMostLinks of them, as
// the system allows), whether or not that file exists.
constexpr int kMostLinks = 40;
QString linkedFile(const QString& path);

// A file beside its target that takes the target's place only when whole, and is removed when
// it never does. A target that is a symbolic link is the file it names (the link stays); a
// target that exists and is not a regular file (a folder, a device) is refused with an IoError.
class PartFile {
public:
    explicit PartFile(const QString& target);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const QString& path() const { return path_; }
    // Synced to the disk, then put in the target's place in one step.
    void replaceTarget();
    // The same, in the place of `target` in the same folder (a name chosen once the file is
    // whole).
    void replace(const QString& target);

private:
    QString target_;
    QString path_;
};

}  // namespace orvane::transfer
