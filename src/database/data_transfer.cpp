#include "database/data_transfer.h"

#include "database/database_service.h"
#include "database/transfer_files.h"
#include "models/session_record.h"
#include "services/app_paths.h"
#include "services/platform.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <chrono>
#include <set>

namespace orvane {

using transfer::isBusy;
using transfer::native;
using transfer::openWaiting;
using transfer::PartFile;
using transfer::sessionCount;
using transfer::waitingForLocks;

namespace {

// Copies every page of `from` into `to` with SQLite's online backup, a few pages at a time.
// A lock held elsewhere is waited for (each step waits as long as the connections do, and a
// step refused at once is tried again) until the deadline; then the copy fails, and `to` keeps
// what it had.
void copyPages(SQLite::Database& from, SQLite::Database& to, const TransferProgress& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
    if (backup == nullptr) {
        throw SQLite::Exception(to.getHandle());
    }
    const auto deadline = std::chrono::steady_clock::now() + DatabaseService::kBusyTimeout;
    int status = SQLITE_OK;
    for (;;) {
        status = sqlite3_backup_step(backup, 256);
        if (status == SQLITE_DONE) {
            break;
        }
        if (status == SQLITE_OK) {
            if (progress) {
                const int total = sqlite3_backup_pagecount(backup);
                try {
                    progress(total - sqlite3_backup_remaining(backup), total);
                } catch (...) {
                    sqlite3_backup_finish(backup);  // a cancel: `to` rolls back
                    throw;
                }
            }
            continue;
        }
        if ((status == SQLITE_BUSY || status == SQLITE_LOCKED)
            && std::chrono::steady_clock::now() < deadline) {
            sqlite3_sleep(20);
            continue;
        }
        break;
    }
    // Finishing before the end rolls the destination back.
    const int finished = sqlite3_backup_finish(backup);
    if (status != SQLITE_DONE) {
        if (status == SQLITE_BUSY || status == SQLITE_LOCKED) {
            throw BusyError();
        }
        throw SQLite::Exception(sqlite3_errstr(status), status);
    }
    if (finished != SQLITE_OK) {
        throw SQLite::Exception(to.getHandle(), finished);
    }
}

// Throws unless the copy at `file` is sound and holds `sessions` sessions.
void checkCopy(const QString& file, qint64 sessions)
{
    SQLite::Database copy = openWaiting(file, SQLite::OPEN_READONLY);
    const std::string integrity = copy.execAndGet("PRAGMA integrity_check").getString();
    const qint64 copied = sessionCount(copy);
    if (integrity != "ok" || copied != sessions) {
        throw Error(ErrorCode::DatabaseDamaged,
            QStringLiteral("The copy at %1 did not check out (%2, %3 of %4 sessions)")
                .arg(native(file), QString::fromStdString(integrity))
                .arg(copied)
                .arg(sessions));
    }
}

// A copy of `database` at `file`, checked, replacing it only when whole.
void copyChecked(SQLite::Database& database, const QString& file, const TransferProgress& progress)
{
    PartFile part(file);
    {
        // The count and the pages come from one read transaction, so they agree.
        SQLite::Transaction reading(database, SQLite::TransactionBehavior::DEFERRED);
        const qint64 sessions = sessionCount(database);
        {
            SQLite::Database copy = openWaiting(part.path(), SQLite::OPEN_READWRITE);
            copyPages(database, copy, progress);
        }
        reading.commit();
        checkCopy(part.path(), sessions);
    }
    part.replaceTarget();
}

// `offered`, checked as a history, copied to `ready` and brought to the current schema there,
// so the offered file is never written to. Returns its number of sessions.
qint64 copyUpgraded(const QString& offered, const QString& ready)
{
    qint64 sessions = 0;
    {
        SQLite::Database from = openWaiting(offered, SQLite::OPEN_READONLY);
        sessions = checkHistoryFile(from, offered);
        SQLite::Database copy = openWaiting(ready, SQLite::OPEN_READWRITE);
        copyPages(from, copy, {});
        DatabaseService::bringToCurrentSchema(copy, offered);
    }
    checkCopy(ready, sessions);
    return sessions;
}

bool inFolder(const QString& file, const QString& folder)
{
    return platform::sameFile(QFileInfo(file).absolutePath(), folder);
}

}  // namespace

void refuseOwnFile(const AppPaths& paths, const QString& file)
{
    const QString history = paths.databaseFile();
    QStringList own {history, history + QStringLiteral("-journal"),
        history + QStringLiteral("-wal"), history + QStringLiteral("-shm"), paths.settingsFile()};
    const bool isOwn = std::any_of(own.begin(), own.end(),
                           [&](const QString& f) { return platform::sameFile(file, f); })
        || (inFolder(file, paths.logsDir())
            && file.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive));
    if (isOwn) {
        throw Error(ErrorCode::OwnFile,
            QStringLiteral("%1 is a file Orvane is using; choose another file.").arg(native(file)),
            native(file));
    }
}

qint64 checkHistoryFile(SQLite::Database& candidate, const QString& file)
{
    try {
        const std::string integrity = candidate.execAndGet("PRAGMA integrity_check").getString();
        if (integrity != "ok") {
            throw Error(ErrorCode::DatabaseDamaged,
                QStringLiteral("%1 fails the integrity check: %2")
                    .arg(native(file), QString::fromStdString(integrity)));
        }
    } catch (const SQLite::Exception& error) {
        if (isBusy(error)) {
            throw BusyError();
        }
        if (error.getErrorCode() == SQLITE_NOTADB) {
            throw Error(ErrorCode::NotAHistory,
                QStringLiteral("%1 is not a SQLite database").arg(native(file)));
        }
        throw Error(ErrorCode::DatabaseDamaged,
            QStringLiteral("%1 is damaged: %2").arg(native(file), QString::fromUtf8(error.what())));
    }
    const int version = candidate.execAndGet("PRAGMA user_version").getInt();
    std::set<std::string> present;
    SQLite::Statement info(candidate, "PRAGMA table_info(sessions)");
    while (info.executeStep()) {
        present.insert(info.getColumn(1).getString());
    }
    const bool known = version >= 1 && version <= DatabaseService::kSchemaVersion
        && std::all_of(kSessionColumns.begin(), kSessionColumns.end(), [&](const SessionColumn& c) {
               return c.sinceVersion > version || present.contains(std::string(c.name));
           });
    if (!known) {
        throw Error(ErrorCode::NotAHistory,
            QStringLiteral("%1 holds no Orvane history of schema version 1 or 2 (version %2)")
                .arg(native(file))
                .arg(version));
    }
    return sessionCount(candidate);
}

void backupDatabase(SQLite::Database& database, const AppPaths& paths, const QString& file,
    const TransferProgress& progress)
{
    refuseOwnFile(paths, file);
    copyDatabaseTo(database, file, progress);
}

void copyDatabaseTo(
    SQLite::Database& database, const QString& file, const TransferProgress& progress)
{
    waitingForLocks([&] { copyChecked(database, file, progress); });
}

QString restoreDatabase(SQLite::Database& database, const AppPaths& paths, const QString& candidate,
    const LocalDateTime& now, const TransferProgress& progress)
{
    const QString databaseFile = paths.databaseFile();
    if (platform::sameFile(candidate, databaseFile)) {
        throw Error(ErrorCode::OwnFile,
            QStringLiteral("%1 is the history in use; choose a backup to restore from.")
                .arg(native(candidate)),
            native(candidate));
    }
    if (!QFileInfo(candidate).isFile()) {
        throw IoError(QStringLiteral("Cannot read %1").arg(native(candidate)));
    }
    return waitingForLocks([&] {
        // The candidate is brought to the current schema in a copy, so it is never written to,
        // and the database is replaced only by a file that is ready.
        PartFile ready(databaseFile);
        const qint64 sessions = copyUpgraded(candidate, ready.path());

        const QString kept
            = QFileInfo(databaseFile)
                  .dir()
                  .filePath(QString::asprintf("history-%04d%02d%02d-%02d%02d%02d.db", now.year(),
                      now.month(), now.day(), now.hour(), now.minute(), now.second()));
        if (QFileInfo::exists(kept)) {
            throw IoError(QStringLiteral("%1 exists already").arg(native(kept)));
        }
        copyChecked(database, kept, {});
        // Written through the open connection, so everything holding it reads the new
        // sessions; a copy that does not finish is rolled back.
        try {
            SQLite::Database copy = openWaiting(ready.path(), SQLite::OPEN_READONLY);
            copyPages(copy, database, progress);
        } catch (...) {
            QFile::remove(kept);  // rolled back: the history is still the one it keeps
            throw;
        }
        checkCopy(databaseFile, sessions);
        return kept;
    });
}

QString recoverHistory(const AppPaths& paths, const QString& backup, const LocalDateTime& now)
{
    const QString databaseFile = paths.databaseFile();
    return waitingForLocks([&] {
        PartFile ready(databaseFile);
        copyUpgraded(backup, ready.path());

        // The damaged file and its journal go aside together: a journal left behind would be
        // played back into the file that takes their place.
        const QString kept
            = QFileInfo(databaseFile)
                  .dir()
                  .filePath(QString::asprintf("history-damaged-%04d%02d%02d-%02d%02d%02d.db",
                      now.year(), now.month(), now.day(), now.hour(), now.minute(), now.second()));
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                 QStringLiteral("-shm")}) {
            if (QFileInfo::exists(databaseFile + suffix)
                && !platform::replaceFile(databaseFile + suffix, kept + suffix)) {
                throw IoError(
                    QStringLiteral("Cannot move %1 aside").arg(native(databaseFile + suffix)));
            }
        }
        ready.replaceTarget();
        return kept;
    });
}

}  // namespace orvane
