/*
 * Runs exports, imports, backups and restores on the store's connection, with failures passing
 * through logged() and the success line written only after it returns. Import and restore hold a
 * BackupBeforeChange while they work and call changeDone() once the history has really changed.
 * Only after that is the index, where there is one, marked stale, so a throw leaves it as it was.
 * Restore also loads the index again at once, while import leaves that to the next use.
 */
#include "database/history_operations.h"

#include "database/automatic_backups.h"
#include "database/database_service.h"
#include "database/session_index.h"
#include "database/transfer_files.h"
#include "database/workbook_export.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "utils/errors.h"

namespace orvane {

namespace {

using transfer::native;

// Runs `action`; its failure is logged once (a cancel as a plain line) and thrown on.
template <typename Action> auto logged(const QString& failure, const char* where, Action action)
{
    // The return type follows the action, so one that returns nothing, as in backup(), works too.
    // The cancel handler stands first because the first handler that matches takes the exception.
    try {
        return action();
    } catch (const CancelledError&) {
        qCInfo(lcDatabase, "%s", qUtf8Printable(failure + QStringLiteral(": cancelled")));
        throw;
    } catch (const std::exception& error) {
        logError(lcDatabase(), failure, error, where);
        throw;
    }
}

}  // namespace

HistoryOperations::HistoryOperations(
    DatabaseService& history, const AppPaths& paths, SessionIndex* index)
    : history_(history), paths_(paths), index_(index)
{
}

qint64 HistoryOperations::exportCsv(const QString& file, const TransferProgress& progress) const
{
    // The orvane:: prefix reaches the free function; without it the name would find this method.
    const qint64 rows = logged(QStringLiteral("CSV export failed"), "at exportCsv",
        [&] { return orvane::exportCsv(history_.database(), paths_, file, progress); });
    // The text is an argument to %s and not the format itself, so a percent sign in a file name is
    // printed as it stands.
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Exported %1 sessions to %2").arg(rows).arg(native(file))));
    return rows;
}

qint64 HistoryOperations::exportWorkbook(
    const QString& file, Language language, const TransferProgress& progress) const
{
    const qint64 rows = logged(QStringLiteral("Workbook export failed"), "at exportWorkbook", [&] {
        return orvane::exportWorkbook(history_.database(), paths_, file, language, progress);
    });
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Exported %1 sessions to %2").arg(rows).arg(native(file))));
    return rows;
}

ImportSummary HistoryOperations::importCsv(
    const QString& file, const LocalDateTime& now, const TransferProgress& progress) const
{
    const ImportSummary summary = logged(QStringLiteral("CSV import failed"), "at importCsv", [&] {
        SQLite::Database& database = history_.database();
        const AutomaticBackups backups(paths_.backupsDir());
        BackupBeforeChange before(backups, AutomaticBackups::Reason::beforeImport);
        // The backup goes in as a callback, so importCsv picks the moment it is taken and an
        // import that throws earlier has made none.
        const ImportSummary added = orvane::importCsv(
            database, file, now, [&] { before.take(database, now); }, progress);
        // With 0 added and 40 skipped the history is as it was: changeDone() is not called, and
        // further down the index is not marked stale.
        if (added.added > 0) {
            before.changeDone();
        }
        return added;
    });
    if (summary.added > 0 && index_) {
        index_->storeReplaced();
    }
    // One arg() call with all three texts fills them in a single pass, so a file name that
    // contains "%3" is not filled in again.
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Imported %1 sessions from %2, %3 already stored")
                           .arg(QString::number(summary.added), native(file),
                               QString::number(summary.skipped))));
    return summary;
}

void HistoryOperations::backup(const QString& file, const TransferProgress& progress) const
{
    logged(QStringLiteral("Backup failed"), "at backup",
        [&] { backupDatabase(history_.database(), paths_, file, progress); });
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Database backed up to %1").arg(native(file))));
}

QString HistoryOperations::restore(
    const QString& file, const LocalDateTime& now, const TransferProgress& progress) const
{
    const QString kept = logged(QStringLiteral("Restore failed"), "at restore", [&] {
        SQLite::Database& database = history_.database();
        const AutomaticBackups backups(paths_.backupsDir());
        BackupBeforeChange before(backups, AutomaticBackups::Reason::beforeRestore);
        // Taken before restoreDatabase() runs, while the connection still holds the history about
        // to be replaced.
        before.take(database, now);
        const QString replaced = restoreDatabase(database, paths_, file, now, progress);
        const std::optional<QString> backup = before.changeDone();
        // The backup holds the replaced history too.
        return replaced.isEmpty() ? backup.value_or(QString()) : replaced;
    });
    if (index_) {
        // Read again in this same job, so the next prediction uses the restored sessions.
        index_->storeReplaced();
        // current() already answers false when its load fails; what it still throws, such as a
        // failed read of the file state, must not make a finished restore look failed.
        try {
            index_->current();
        } catch (const std::exception&) {
            // Not loaded: the engine and the statistics read the store, which reports it.
        }
    }
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Database restored from %1; the previous one was kept as %2")
                           .arg(native(file), native(kept))));
    return kept;
}

std::optional<QString> HistoryOperations::keepDailyBackup(const LocalDateTime& now) const
{
    const AutomaticBackups backups(paths_.backupsDir());
    const std::optional<QString> kept = logged(QStringLiteral("Daily backup failed"),
        "at keepDailyBackup", [&]() -> std::optional<QString> {
            // The lambda states its return type because nullopt and a path would not deduce to one
            // type.
            if (backups.hasDailyOn(now)) {
                return std::nullopt;
            }
            return backups.take(history_.database(), AutomaticBackups::Reason::daily, now);
        });
    if (kept) {
        qCInfo(lcDatabase, "%s",
            qUtf8Printable(QStringLiteral("Daily backup kept at %1").arg(native(*kept))));
    }
    return kept;
}

}  // namespace orvane
