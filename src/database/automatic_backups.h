#pragma once

#include "utils/local_date_time.h"

#include <QString>

#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

namespace orvane {

// The program's own backups in <user-data>/backups: the first start of each day keeps one (the
// newest 7 stay), and so does every import and restore before it changes anything (the newest
// 5 stay). Each is a checked online backup named by its kind, the local time it was taken and a
// number that only grows ("before-import-20261216-203000-12.db"), so two taken in one second
// never share a name and the order never trusts a clock that went back.
class AutomaticBackups {
public:
    enum class Reason { daily, beforeImport, beforeRestore };

    static constexpr int kDailyKept = 7;
    static constexpr int kBeforeChangesKept = 5;

    explicit AutomaticBackups(QString folder);

    const QString& folder() const { return folder_; }

    // Whether a daily backup was taken on the day of `now`.
    bool hasDailyOn(const LocalDateTime& now) const;
    // A checked copy of `database`, newer than every backup there; returns its path. Nothing is
    // removed: rotate() once the change it guards is done. Throws when it cannot.
    QString take(SQLite::Database& database, Reason reason, const LocalDateTime& now) const;
    // Removes the oldest beyond what is kept (daily ones and the others counted apart), by their
    // number, so the newest of each kind always stays.
    void rotate() const;

    struct Backup {
        QString path;
        LocalDateTime takenAt;
    };
    // The backup to offer in place of a damaged history: the newest daily or before-import one
    // that opens and passes the integrity check. A before-restore one holds the history the user
    // chose to replace, so it is offered only when no other backup is sound.
    std::optional<Backup> newestSound() const;

private:
    QString folder_;
};

// A backup taken before a change: removed again when the change does not happen, kept (and the
// folder rotated) once it is done, so an attempt that changes nothing leaves the folder as it
// was.
class BackupBeforeChange {
public:
    BackupBeforeChange(const AutomaticBackups& backups, AutomaticBackups::Reason reason);
    ~BackupBeforeChange();
    BackupBeforeChange(const BackupBeforeChange&) = delete;
    BackupBeforeChange& operator=(const BackupBeforeChange&) = delete;

    // Takes it (once; later calls do nothing).
    void take(SQLite::Database& database, const LocalDateTime& now);
    // The change is done: the backup stays and the oldest beyond what is kept go.
    void changeDone();
    const std::optional<QString>& file() const { return file_; }

private:
    const AutomaticBackups& backups_;
    AutomaticBackups::Reason reason_;
    std::optional<QString> file_;
    bool done_ = false;
};

}  // namespace orvane
