#pragma once

#include "services/thread_check.h"

#include <chrono>
#include <memory>

class QString;

namespace SQLite {
class Database;
}

namespace orvane {

class AppPaths;

// Opens history.db once per run and brings older files up to the current schema.
class DatabaseService {
public:
    static constexpr int kSchemaVersion = 2;
    // How long any connection waits for a lock another program holds before it gives up.
    static constexpr std::chrono::milliseconds kBusyTimeout {5000};

    explicit DatabaseService(const AppPaths& paths);
    ~DatabaseService();

    // Checks once, before any database is opened, that SQLite loads and works.
    static void initializeFactory();

    // Creates the folder, opens the file, checks that an existing one is sound (SQLite's quick
    // check) and, unless it is already at the current schema version, creates or upgrades it
    // inside one exclusive transaction. Any failure rolls back, closes the file and is thrown;
    // a file that is not a database, or is damaged, is left untouched. A write-protected file is
    // refused, unless `onlyReading` (an export or a backup): it is then read as it is, nothing is
    // written, and it must be at the current schema version.
    void initialize(bool onlyReading = false);

    // Creates the schema in an empty file or upgrades an older one inside one exclusive
    // transaction; a file from a newer version must still have every column this one needs.
    // `path` names the file in errors.
    static void bringToCurrentSchema(SQLite::Database& database, const QString& path);

    // Numbers the sessions 1, 2, 3, ... in their order when the largest id (or the one the table
    // last gave) leaves no room for new sessions (a file's ids kept by an older restore or
    // another tool), so every later insert can still be given an id; nothing else changes.
    // Runs inside the caller's transaction when there is one. Returns whether it renumbered.
    static bool makeRoomForNewSessions(SQLite::Database& database);

    // Writes every stored time in the one stored form (LocalDateTime::toIsoString), so that the
    // order of the texts is the order in time, and moves a completion time that precedes its
    // analysis to the analysis's time. Runs inside the caller's transaction when there is one.
    // Returns how many sessions it changed.
    static qint64 normaliseStoredTimes(SQLite::Database& database);

    // Throws StateError "Database has not been initialized." before initialize() succeeded.
    SQLite::Database& database() const;

    // The stored times in their one form and room for new ids, each change logged naming `path`.
    static void repair(SQLite::Database& database, const QString& path);

private:
    const AppPaths& paths_;
    std::unique_ptr<SQLite::Database> database_;
    // The thread that opened the connection, the only one that may use it.
    ThreadAffinity affinity_;
};

}  // namespace orvane
