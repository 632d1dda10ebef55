#include "database/data_transfer.h"

#include "database/database_service.h"
#include "database/job_control.h"
#include "database/transfer_files.h"
#include "models/session_record.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/platform.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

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
        if (stopRequested()) {
            sqlite3_backup_finish(backup);  // `to` rolls back
            throw CancelledError();
        }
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

// The pages of `database` into `part` (fresh) and checked against `sessions`; the caller holds
// the read transaction that makes the two agree.
void copyInto(SQLite::Database& database, const QString& part, qint64 sessions,
    const TransferProgress& progress)
{
    {
        SQLite::Database copy = openWaiting(part, SQLite::OPEN_READWRITE);
        copyPages(database, copy, progress);
    }
    checkCopy(part, sessions);
}

// "<stem>-YYYYMMDD-HHMMSS.db" beside `file`, or with "-2", "-3", ... when that name is taken:
// a file kept aside never replaces another.
QString keptBeside(const QString& file, const QString& stem, const LocalDateTime& now)
{
    const QDir folder = QFileInfo(file).dir();
    const QString base = stem
        + QString::asprintf("-%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(),
            now.hour(), now.minute(), now.second());
    QString kept = folder.filePath(base + QStringLiteral(".db"));
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo::exists(kept + QStringLiteral("-journal"));
         ++n) {
        kept = folder.filePath(base + QStringLiteral("-%1.db").arg(n));
    }
    return kept;
}

// A byte-for-byte copy of `from` at `to` (absent), synced, in place only when whole.
void copyFileWhole(const QString& from, const QString& to)
{
    PartFile part(to);
    QFile source(from);
    QFile target(part.path());
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        throw IoError(QStringLiteral("Cannot copy %1 to %2").arg(native(from), native(to)));
    }
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (platform::failsHere("write", to) || target.write(chunk) != chunk.size()) {
            throw transfer::writeFailure(to, target.errorString());
        }
    }
    if (source.error() != QFileDevice::NoError || !target.flush()) {
        throw IoError(QStringLiteral("Cannot copy %1 to %2").arg(native(from), native(to)));
    }
    target.close();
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
    // Compared as written and as a write would reach them: through every symbolic link, even one
    // to a file not there yet (a journal SQLite makes beside the file the history's link names).
    const QString target = transfer::linkedFile(file);
    QStringList own {paths.settingsFile()};
    for (const QString& history :
        {paths.databaseFile(), transfer::linkedFile(paths.databaseFile())}) {
        own << history << history + QStringLiteral("-journal") << history + QStringLiteral("-wal")
            << history + QStringLiteral("-shm");
    }
    const auto isLog = [&](const QString& f) {
        return inFolder(f, paths.logsDir())
            && f.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive);
    };
    const bool isOwn = std::any_of(own.begin(), own.end(),
                           [&](const QString& f) {
                               return platform::sameFile(file, f) || platform::sameFile(target, f);
                           })
        || isLog(file) || isLog(target);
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
    PartFile part(file);
    copyDatabaseInto(database, part, progress);
    part.replaceTarget();
}

void copyDatabaseInto(SQLite::Database& database, PartFile& part, const TransferProgress& progress)
{
    waitingForLocks([&] {
        // The count and the pages come from one read transaction, so they agree: the caller's
        // (a change about to be made), else one of its own.
        std::optional<SQLite::Transaction> reading;
        if (sqlite3_get_autocommit(database.getHandle()) != 0) {
            reading.emplace(database, SQLite::TransactionBehavior::DEFERRED);
        }
        const qint64 sessions = sessionCount(database);
        copyInto(database, part.path(), sessions, progress);
        if (reading) {
            reading->commit();
        }
    });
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
        // The candidate is brought to the current schema in a copy, so it is never written to.
        PartFile ready(databaseFile);
        const qint64 sessions = copyUpgraded(candidate, ready.path());

        SQLite::Statement attach(database, "ATTACH DATABASE ? AS restored");
        attach.bind(1, ready.path().toStdString());
        attach.exec();
        const auto detach = qScopeGuard([&] { database.tryExec("DETACH DATABASE restored"); });

        // One transaction from the copy aside to the end: its read lock keeps every other
        // writer from committing in between, and the sessions are replaced through the open
        // connection, so a failure at any step rolls back to the history as it was and every
        // reader of this connection sees the change.
        PartFile keptPart(databaseFile);
        SQLite::Transaction replacing(database, SQLite::TransactionBehavior::DEFERRED);
        copyInto(database, keptPart.path(), sessionCount(database), progress);
        try {
            std::string columns;
            for (const SessionColumn& column : kSessionColumns) {
                if (!columns.empty()) {
                    columns += ',';
                }
                columns += column.name;
            }
            database.exec("DELETE FROM main.sessions");
            database.exec("INSERT INTO main.sessions (" + columns + ") SELECT " + columns
                + " FROM restored.sessions");
            // Success is decided by what was written, before it is committed.
            const qint64 written = sessionCount(database);
            const qint64 differing = database
                                         .execAndGet("SELECT count(*) FROM (SELECT " + columns
                                             + " FROM main.sessions EXCEPT SELECT " + columns
                                             + " FROM restored.sessions)")
                                         .getInt64();
            if (written != sessions || differing != 0) {
                throw Error(ErrorCode::DatabaseDamaged,
                    QStringLiteral("The restore wrote %1 of %2 sessions, %3 different")
                        .arg(written)
                        .arg(sessions)
                        .arg(differing));
            }
            // The ids the table gives next follow the restored sessions, not the replaced ones
            // (a replaced history may have used them all up).
            database.exec("UPDATE main.sqlite_sequence SET seq = (SELECT coalesce(max(id), 0) "
                          "FROM main.sessions) WHERE name = 'sessions'");
            DatabaseService::repair(database, candidate);
            replacing.commit();
        } catch (...) {
            transfer::finishRollback(database);
            throw;
        }
        // Named only now, so a restore that never happened leaves no copy behind.
        const QString kept = keptBeside(databaseFile, QStringLiteral("history"), now);
        try {
            keptPart.replace(kept);
        } catch (const std::exception& error) {
            logError(lcDatabase(), QStringLiteral("The replaced history was not kept beside it"),
                error, "at restoreDatabase");
            return QString();
        }
        return kept;
    });
}

std::optional<QString> recoverHistory(
    const AppPaths& paths, const QString& backup, const LocalDateTime& now)
{
    const QString databaseFile = paths.databaseFile();
    return waitingForLocks([&]() -> std::optional<QString> {
        PartFile ready(databaseFile);
        copyUpgraded(backup, ready.path());

        // The damaged file and its journal are copied aside, never moved: a history.db exists
        // at every instant, and the sound copy takes its place in one step.
        const QStringList companions {
            QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
        std::optional<QString> kept;
        const bool anythingThere = QFileInfo::exists(databaseFile)
            || std::ranges::any_of(companions,
                [&](const QString& suffix) { return QFileInfo::exists(databaseFile + suffix); });
        if (anythingThere) {
            kept = keptBeside(databaseFile, QStringLiteral("history-damaged"), now);
            if (QFileInfo::exists(databaseFile)) {
                copyFileWhole(databaseFile, *kept);
            }
            for (const QString& suffix : companions) {
                if (QFileInfo::exists(databaseFile + suffix)) {
                    copyFileWhole(databaseFile + suffix, *kept + suffix);
                }
            }
        }
        // A journal left behind would be played back into the file that takes its place.
        for (const QString& suffix : companions) {
            if (QFileInfo::exists(databaseFile + suffix)
                && !platform::removeFile(databaseFile + suffix)) {
                throw IoError(
                    QStringLiteral("Cannot remove %1").arg(native(databaseFile + suffix)));
            }
        }
        ready.replaceTarget();
        return kept;
    });
}

}  // namespace orvane
