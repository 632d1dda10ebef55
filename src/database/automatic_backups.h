#pragma once

#include "utils/local_date_time.h"

#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

namespace orvane {

// The program's own backups in <user-data>/backups: the first start of each day keeps one (the
// newest 7 stay), and so does every import and restore before it changes anything (the newest
// 5 stay). Each is a checked online backup, named by its kind and the local time it was taken.
class AutomaticBackups {
public:
    enum class Reason { daily, beforeImport, beforeRestore };

    static constexpr int kDailyKept = 7;
    static constexpr int kBeforeChangesKept = 5;

    explicit AutomaticBackups(QString folder);

    const QString& folder() const { return folder_; }

    // Takes one (a daily one only when today has none yet) and removes the oldest beyond what
    // is kept. Returns the new file, or nothing when none was due. Throws when it cannot.
    std::optional<QString> keep(SQLite::Database& database, Reason reason, const LocalDateTime& now);

    struct Backup {
        QString path;
        LocalDateTime takenAt;
    };
    // The newest backup that opens and passes the integrity check.
    std::optional<Backup> newestSound() const;

private:
    QString folder_;
};

}  // namespace orvane
