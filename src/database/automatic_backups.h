#pragma once

#include "utils/local_date_time.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace SQLite {
class Database;
}

namespace orvane {

namespace transfer {
class PartFile;
}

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
    // A checked copy of `database`, newer than every backup there, and the oldest beyond what is
    // kept removed; returns its path. Throws when it cannot, and then added nothing.
    QString take(SQLite::Database& database, Reason reason, const LocalDateTime& now) const;
    // Removes the oldest beyond what is kept (daily ones and the others counted apart), by their
    // number, so the newest of each kind always stays.
    void rotate() const;
    // Removes what a program that ended mid-way left of ours: a name claimed and never filled.
    // One claimed in the last few minutes may belong to a program running now, and stays.
    void removeLeftovers(const QDateTime& now) const;

    struct Backup {
        QString path;
        LocalDateTime takenAt;
    };
    // The backup to offer in place of a damaged history: the newest daily or before-import one
    // that opens and passes the integrity check. A before-restore one holds the history the user
    // chose to replace, so it is offered only when no other backup is sound.
    std::optional<Backup> newestSound() const;

private:
    friend class BackupBeforeChange;
    // A checked copy of `database` in a part file of the folder, not yet named.
    std::unique_ptr<transfer::PartFile> copyOf(SQLite::Database& database, Reason reason) const;
    // Puts the whole copy `part` in the folder under a name no other backup has, claimed in one
    // step (so two programs never share one); returns it.
    QString keep(transfer::PartFile& part, Reason reason, const LocalDateTime& takenAt) const;

    QString folder_;
};

// A backup taken before a change. It has no name until the change is done, so a change that
// never happens (it failed, it added nothing, the program ended mid-way) leaves no backup: only a
// part file, which the next start removes.
class BackupBeforeChange {
public:
    BackupBeforeChange(const AutomaticBackups& backups, AutomaticBackups::Reason reason);
    ~BackupBeforeChange();
    BackupBeforeChange(const BackupBeforeChange&) = delete;
    BackupBeforeChange& operator=(const BackupBeforeChange&) = delete;

    // Copies the history as it is now (once; later calls do nothing).
    void take(SQLite::Database& database, const LocalDateTime& now);
    // The change is done: the copy is kept among the backups, and the oldest beyond what is kept
    // go. Returns its path; none when none was taken, or when it could not be kept (logged: the
    // change is done all the same).
    std::optional<QString> changeDone();

private:
    const AutomaticBackups& backups_;
    AutomaticBackups::Reason reason_;
    std::unique_ptr<transfer::PartFile> copy_;
    LocalDateTime takenAt_;
};

}  // namespace orvane
