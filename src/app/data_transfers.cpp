#include "app/data_transfers.h"

#include "app/session_store.h"
#include "database/automatic_backups.h"
#include "database/workbook_export.h"
#include "services/app_paths.h"
#include "services/clock.h"
#include "services/log.h"
#include "utils/errors.h"

#include <QDir>
#include <QScopeGuard>

#include <QCoroFuture>

namespace orvane {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

DataTransfers::DataTransfers(
    SessionStore& store, const AppPaths& paths, const Clock& clock, QObject* parent)
    : QObject(parent), store_(store), paths_(paths), clock_(clock)
{
}

DataTransfers::~DataTransfers()
{
    // Its progress is posted to this object, so it must have stopped before this goes.
    cancel();
    running_.waitForFinished();
}

void DataTransfers::cancel()
{
    if (cell_) {
        cell_->cancelled.store(true);
    }
}

void DataTransfers::takeProgress()
{
    if (cell_) {
        setProgress(TransferState {cell_->done.load(), cell_->total.load()});
    }
}

void DataTransfers::setProgress(std::optional<TransferState> progress)
{
    if (progress != progress_) {
        progress_ = progress;
        Q_EMIT progressChanged();
    }
}

template <typename T, typename Work>
QCoro::Task<T> DataTransfers::run(const char* where, QString failure, Work work)
{
    if (progress_) {
        throw StateError(QStringLiteral("Another transfer is running."));
    }
    auto cell = std::make_shared<Cell>();
    cell_ = cell;
    setProgress(TransferState {});
    // Told a few hundred times at most: each thousandth of the way, and the end.
    auto shownPermille = std::make_shared<qint64>(-1);
    const TransferProgress progress = [this, cell, shownPermille](qint64 done, qint64 total) {
        // The report of the whole comes once the work is done (an import committed): too late.
        if (cell->cancelled.load() && done < total) {
            throw CancelledError();
        }
        cell->done.store(done);
        cell->total.store(total);
        const qint64 permille = total > 0 ? done * 1000 / total : 0;
        if (permille != *shownPermille) {
            *shownPermille = permille;
            QMetaObject::invokeMethod(this, "takeProgress", Qt::QueuedConnection);
        }
    };
    auto future = store_.withDatabase(
        [work = std::move(work), progress, cell, where, failure](SQLite::Database& database) {
            try {
                if (cell->cancelled.load()) {
                    throw CancelledError();  // cancelled while it waited its turn
                }
                return work(database, progress);
            } catch (const CancelledError&) {
                qCInfo(lcDatabase, "%s", qUtf8Printable(failure + QStringLiteral(": cancelled")));
                throw;
            } catch (const std::exception& error) {
                logError(lcDatabase(), failure, error, where);
                throw;
            }
        });
    running_ = future.future;
    const auto ended = qScopeGuard([this] {
        running_ = {};
        cell_.reset();
        setProgress(std::nullopt);
    });
    co_return co_await answered(future, this);
}

QCoro::Task<qint64> DataTransfers::exportCsv(QString file)
{
    auto exporting = run<qint64>("at DataTransfers::exportCsv", QStringLiteral("CSV export failed"),
        [paths = &paths_, file](SQLite::Database& database, const TransferProgress& progress) {
            return orvane::exportCsv(database, *paths, file, progress);
        });
    const qint64 rows = co_await exporting;
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Exported %1 sessions to %2").arg(rows).arg(native(file))));
    co_return rows;
}

QCoro::Task<qint64> DataTransfers::exportWorkbook(QString file, Language language)
{
    auto exporting
        = run<qint64>("at DataTransfers::exportWorkbook", QStringLiteral("Workbook export failed"),
            [paths = &paths_, file, language](
                SQLite::Database& database, const TransferProgress& progress) {
                return orvane::exportWorkbook(database, *paths, file, language, progress);
            });
    const qint64 rows = co_await exporting;
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Exported %1 sessions to %2").arg(rows).arg(native(file))));
    co_return rows;
}

QCoro::Task<ImportSummary> DataTransfers::importCsv(QString file)
{
    const LocalDateTime now = clock_.localNow();
    auto importing = run<ImportSummary>("at DataTransfers::importCsv",
        QStringLiteral("CSV import failed"),
        [folder = paths_.backupsDir(), file, now](
            SQLite::Database& database, const TransferProgress& progress) {
            AutomaticBackups(folder).keep(database, AutomaticBackups::Reason::beforeImport, now);
            return orvane::importCsv(database, file, progress);
        });
    const ImportSummary summary = co_await importing;
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Imported %1 sessions from %2, %3 already stored")
                           .arg(QString::number(summary.added), native(file),
                               QString::number(summary.skipped))));
    if (summary.added > 0) {
        store_.announceReplaced();
    }
    co_return summary;
}

QCoro::Task<void> DataTransfers::backupDatabase(QString file)
{
    auto backingUp = run<void>("at DataTransfers::backupDatabase", QStringLiteral("Backup failed"),
        [paths = &paths_, file](SQLite::Database& database, const TransferProgress& progress) {
            orvane::backupDatabase(database, *paths, file, progress);
        });
    co_await backingUp;
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Database backed up to %1").arg(native(file))));
}

QCoro::Task<QString> DataTransfers::restoreDatabase(QString file)
{
    const LocalDateTime now = clock_.localNow();
    auto restoring = run<QString>("at DataTransfers::restoreDatabase",
        QStringLiteral("Restore failed"),
        [paths = &paths_, file, now](SQLite::Database& database, const TransferProgress& progress) {
            AutomaticBackups(paths->backupsDir())
                .keep(database, AutomaticBackups::Reason::beforeRestore, now);
            return orvane::restoreDatabase(database, *paths, file, now, progress);
        });
    const QString kept = co_await restoring;
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Database restored from %1; the previous one was kept as %2")
                           .arg(native(file), native(kept))));
    store_.announceReplaced();
    co_return kept;
}

}  // namespace orvane
