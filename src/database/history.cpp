/*
 * Carries out each operation on the session history over one database connection, keeping the
 * store, the session index and the log in agreement. open() builds the service, repository, engine
 * and index that the other operations rely on; until then most of them throw through repository(),
 * while analyse() falls back to the base formula. Writes to single rows tell the index which row
 * changed, whereas bulk changes and rollbacks tell it that the whole store was replaced. Long file
 * jobs pass through operate(), which checks that a history is open, runs them under the JobControl
 * and logs a failure before throwing it on.
 */
#include "database/history.h"

#include "database/data_transfer.h"
#include "database/database_service.h"
#include "database/error_report.h"
#include "database/session_index.h"
#include "database/session_repository.h"
#include "database/transfer_files.h"
#include "database/workbook_export.h"
#include "models/dice_rules.h"
#include "prediction/base_formula_engine.h"
#include "prediction/historical_pattern_engine.h"
#include "services/app_paths.h"
#include "services/log.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <thread>

namespace orvane {

namespace {

using transfer::native;

// Runs `action`; its failure is logged once (a cancel as a plain line) and thrown on.
template <typename Action> auto logged(const QString& failure, const char* where, Action action)
{
    // Handlers are tried in order, so the cancel must stand above the general one to get its plain
    // line. The bare throw passes on the same exception with its real type, which callers need to
    // tell the kinds of failure apart.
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

// Both ways of recording a result, analyse() and complete(), come through here, so the total and
// the result code are derived from the dice in one place: 2, 3 and 6 give a total of 11.
SessionRecord::Completion completionOf(int d1, int d2, int d3, const LocalDateTime& now)
{
    return {
        .actualD1 = d1,
        .actualD2 = d2,
        .actualD3 = d3,
        .actualTotal = d1 + d2 + d3,
        .actualResult = DiceRules::codeFromDice(d1, d2, d3),
        .completedAt = now,
    };
}

void logInfo(const QString& line)
{
    // The line is passed as an argument to "%s" rather than as the format itself, because a file
    // name in it may hold a percent sign.
    qCInfo(lcDatabase, "%s", qUtf8Printable(line));
}

}  // namespace

// Only a reference is kept, so the AppPaths must outlive this object.
History::History(const AppPaths& paths) : paths_(paths)
{
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them. Members go in reverse order of declaration, so the service with its
// connection is destroyed last.
History::~History() = default;

void History::removeLeftovers(const QDateTime& filesNow) const
{
    transfer::removeLeftoverParts(paths_.root(), filesNow);
    transfer::removeLeftoverParts(paths_.backupsDir(), filesNow);
    AutomaticBackups(paths_.backupsDir()).removeLeftovers(filesNow);
}

void History::open(bool onlyReading)
{
    // What refers to something goes before the thing it refers to: the index and the engine use
    // the repository, and the repository uses the service's connection.
    index_.reset();
    engine_.reset();
    repository_.reset();
    service_.reset();
    logged(QStringLiteral("Database initialization failed"), "at History::open", [&] {
        const QString path = paths_.databaseFile();
        // A history that vanished (a failed move, a sync tool) is not a first start: an empty
        // one made here would pass every check, and the daily backups would soon hold only that.
        // An empty file in its place (a sync tool, a failed copy) is the same.
        const QFileInfo file(path);
        // The backups are searched only when the file is missing or has no bytes, so a normal
        // start skips that work. With no sound backup found, the call goes on to initialize().
        if ((!file.exists() || file.size() == 0)
            && AutomaticBackups(paths_.backupsDir()).newestSound()) {
            throw Error(ErrorCode::DatabaseDamaged,
                (file.exists()
                        ? QStringLiteral("The database %1 is empty, and backups of it exist")
                        : QStringLiteral("The database %1 is missing, and backups of it exist"))
                    .arg(native(path)));
        }
        auto service = std::make_unique<DatabaseService>(paths_);
        service->initialize(onlyReading);
        repository_ = std::make_unique<SqliteSessionRepository>(service->database());
        engine_ = std::make_unique<HistoricalPatternEngine>(*repository_);
        index_ = std::make_unique<SessionIndex>(service->database(), *repository_);
        // Set last because isOpen() tests service_, which stays null if any step above throws.
        // Moving the pointer leaves the DatabaseService where it is, so the references to its
        // connection taken above stay valid.
        service_ = std::move(service);
    });
}

bool History::isOpen() const
{
    return service_ != nullptr;
}

SqliteSessionRepository& History::repository() const
{
    // Operations call this before they touch service_ or index_, which are null until open(); keep
    // that order when adding one.
    if (!repository_) {
        throw StateError(QStringLiteral("Database repository is not ready."));
    }
    return *repository_;
}

History::Recovery History::findRecovery() const
{
    // An empty file still exists, so it gives historyMissing = false even though open() refuses it
    // just as it refuses a missing one.
    return {AutomaticBackups(paths_.backupsDir()).newestSound(),
        !QFileInfo::exists(paths_.databaseFile())};
}

std::optional<QString> History::recover(const QString& backup, const LocalDateTime& now)
{
    const std::optional<QString> kept = logged(QStringLiteral("Recovery from a backup failed"),
        "at History::recover", [&] { return recoverHistory(paths_, backup, now); });
    logInfo(kept ? QStringLiteral("History recovered from %1; the damaged file was kept as %2")
                       .arg(native(backup), native(*kept))
                 : QStringLiteral("History recovered from %1; there was no history file to keep")
                       .arg(native(backup)));
    return kept;
}

AnalysisOutcome History::analyse(const SessionInput& input, Round round, const LocalDateTime& now)
{
    qCInfo(lcInterface, "%s",
        qUtf8Printable(
            QStringLiteral("Prediction execution for session %1").arg(input.sessionId())));
    // Reads the members when called, not when created, so a second call after a rollback uses the
    // index as it then stands. It logs its own failure, so the code around it must not log that
    // again.
    const auto predict = [&] {
        try {
            return !repository_     ? BaseFormulaEngine().predict(input)
                : index_->current() ? engine_->predict(input, index_->labelled())
                                    : engine_->predict(input);
        } catch (const std::exception& error) {
            logError(
                lcInterface(), QStringLiteral("Prediction failed"), error, "at History::analyse");
            throw;
        }
    };
    if (!repository_) {
        qCWarning(lcInterface, "%s",
            qUtf8Printable(
                QStringLiteral("Database not ready; using base prediction signal only.")));
        const PredictionResult result = predict();
        // Built but not thrown, so the log and the report treat it like a caught error while the
        // prediction is still returned.
        const StateError notReady(QStringLiteral("Database repository is not ready."));
        logError(lcDatabase(), QStringLiteral("Failed to save prediction"), notReady,
            "at History::analyse");
        return AnalysisOutcome {.result = result, .notStored = reportOf(notReady)};
    }
    // The session just played, its result and this analysis: one transaction, so both are
    // stored or neither, and the row read is the row written.
    std::optional<SQLite::Transaction> transaction;
    std::optional<SessionRecord> recorded;
    std::optional<PredictionResult> result;
    // These flags live outside the try so the handler can see how far the work got: whether the
    // index has heard of a write about to be undone, and whether the error came out of predict().
    bool indexTold = false;
    bool predicting = false;
    try {
        // IMMEDIATE takes the write lock now, so no other program can write between reading the
        // waiting session and storing. Failing to get the lock lands in the handler below with
        // `result` still empty.
        transaction.emplace(service_->database(), SQLite::TransactionBehavior::IMMEDIATE);
        if (round != Round::none) {
            const std::optional<SessionRecord> waiting = waitingSession();
            // With Round::record and an input that is not the next session, neither branch
            // applies: the waiting session keeps waiting and the analysis is stored alone.
            if (waiting && SessionInput::follows(input.sessionId(), waiting->sessionId())) {
                recorded = repository_->complete(
                    *waiting, completionOf(input.d1(), input.d2(), input.d3(), now));
                // Raised before the index is called, so that an update failing part way is also
                // undone.
                indexTold = true;
                index_->updated(*recorded->id());
            } else if (waiting && round == Round::guarded
                && SessionInput::nextSessionId(waiting->sessionId())) {
                // (A session with the largest ID has no next one to expect.)
                return AnalysisOutcome {.waiting = waiting};  // nothing was written
            }
        }
        // The prediction runs after the index update and inside the transaction, so the index and
        // reads through this connection both include the result just recorded.
        predicting = true;
        result = predict();
        predicting = false;
        const SessionRecord record = SessionRecord::ofPrediction(input, *result, now);
        const SessionRecord stored = record.withId(repository_->insert(record));
        indexTold = true;
        index_->inserted(*stored.id());
        transaction->commit();
        // Logged only after the commit, since an earlier line could name a result that is then
        // rolled back.
        if (recorded) {
            logInfo(
                QStringLiteral("Actual result saved for session %1").arg(recorded->sessionId()));
        }
        return AnalysisOutcome {.result = result, .stored = stored, .recorded = recorded};
    } catch (const std::exception& error) {
        transaction.reset();  // rolled back: neither the record nor the analysis is stored
        // The rollback must precede this, and this must precede the predict() below, or the new
        // prediction could still use the undone result.
        if (indexTold) {
            index_->storeReplaced();  // it followed writes that are undone
        }
        if (predicting) {
            throw;  // logged by predict()
        }
        // Three cases arrive here. A lock never obtained leaves no prediction, so one is made now;
        // a failed insert with nothing recorded reuses the one already made; a failed insert after
        // a recorded result predicts afresh.
        logError(lcDatabase(), QStringLiteral("Failed to save prediction"), error,
            "at History::analyse");
        // A prediction made with the record it no longer has is made again without it.
        return AnalysisOutcome {
            .result = result && !recorded ? *result : predict(), .notStored = reportOf(error)};
    }
}

HistoryPage History::page(const std::optional<HistoryPageEnd>& after) const
{
    return repository().listNewestFirstPage(after, HistoryPage::kSize);
}

std::optional<SessionRecord> History::record(qint64 id) const
{
    return repository().findById(id);
}

std::optional<SessionRecord> History::waitingSession() const
{
    const std::vector<SessionRecord> newest
        = repository().listNewestFirstPage(std::nullopt, 1).records;
    // A record equal to its own pending() form has no result yet. Only the newest row counts: if
    // it is complete, an older one without a result is not reported.
    if (newest.empty() || newest.front() != newest.front().pending()) {
        return std::nullopt;
    }
    return newest.front();
}

StatisticsSummary History::statistics() const
{
    // Fetched first even if the index ends up answering, because this call throws while index_ is
    // still null.
    SqliteSessionRepository& store = repository();
    return index_->current() ? index_->statistics() : store.statistics();
}

SessionRecord History::complete(
    const SessionRecord& read, int d1, int d2, int d3, const LocalDateTime& now)
{
    // A refused write throws here, before the index is told, so the index needs no repair.
    const SessionRecord stored = repository().complete(read, completionOf(d1, d2, d3, now));
    index_->updated(*stored.id());
    logInfo(QStringLiteral("Actual result saved for session %1").arg(stored.sessionId()));
    return stored;
}

SessionRecord History::undoRound(const SessionRecord& recorded, const SessionRecord& analysed)
{
    SqliteSessionRepository& store = repository();
    // Stands outside the try because a lock not obtained leaves nothing to undo. The lock covers
    // both rows, so if reopen() refuses, the withdrawal is undone too.
    SQLite::Transaction transaction(service_->database(), SQLite::TransactionBehavior::IMMEDIATE);
    bool indexTold = false;
    try {
        store.withdraw(analysed);
        indexTold = true;
        index_->removed(*analysed.id());
        const SessionRecord reopened = store.reopen(recorded);
        index_->updated(*reopened.id());
        transaction.commit();
        logInfo(QStringLiteral("Round undone: session %1 waits for its result again and the "
                               "analysis of session %2 is withdrawn")
                    .arg(reopened.sessionId(), analysed.sessionId()));
        return reopened;
    } catch (...) {
        // The rollback itself comes when `transaction` is destroyed on the way out; analyse()
        // resets its own explicitly because it carries on afterwards.
        if (indexTold) {
            index_->storeReplaced();  // it followed a write the rollback undoes
        }
        throw;
    }
}

// The return type is deduced from the body, so this definition must stay above the methods that
// call it.
template <typename Action>
auto History::operate(JobControl& job, const QString& failure, const char* where, Action action)
{
    repository();  // throws while no history is open
    const RunningJob running(job);
    return logged(failure, where, action);
}

qint64 History::exportCsv(const QString& file, JobControl& job)
{
    // The orvane:: prefix is needed because the member function of the same name hides the free
    // one.
    const qint64 rows = operate(job, QStringLiteral("CSV export failed"), "at exportCsv",
        [&] { return orvane::exportCsv(service_->database(), paths_, file, job.reporter()); });
    logInfo(QStringLiteral("Exported %1 sessions to %2").arg(rows).arg(native(file)));
    return rows;
}

qint64 History::exportWorkbook(const QString& file, Language language, JobControl& job)
{
    const qint64 rows
        = operate(job, QStringLiteral("Workbook export failed"), "at exportWorkbook", [&] {
              return orvane::exportWorkbook(
                  service_->database(), paths_, file, language, job.reporter());
          });
    logInfo(QStringLiteral("Exported %1 sessions to %2").arg(rows).arg(native(file)));
    return rows;
}

ImportSummary History::importCsv(const QString& file, const LocalDateTime& now, JobControl& job)
{
    // Each attempt starts with a new backup guard, so nothing carries over from one that was
    // refused.
    const auto importOnce = [&] {
        SQLite::Database& database = service_->database();
        const AutomaticBackups backups(paths_.backupsDir());
        BackupBeforeChange before(backups, AutomaticBackups::Reason::beforeImport);
        const ImportSummary added = orvane::importCsv(
            database, file, now, [&] { before.take(database, now); }, job.reporter());
        // An import that finds 40 sessions already stored and adds 0 has changed nothing, so
        // changeDone() is not called.
        if (added.added > 0) {
            before.changeDone();
        }
        return added;
    };
    const ImportSummary summary = operate(
        job, QStringLiteral("CSV import failed"), "at importCsv", [&] {
            // The import reads before it writes: when another program began writing meanwhile,
            // SQLite refuses its first write at once rather than risk two writers waiting for each
            // other. Nothing is written then, so it starts again once the other is done, within
            // the wait every connection allows.
            const auto deadline = std::chrono::steady_clock::now() + DatabaseService::kBusyTimeout;
            // The loop sits inside the action given to operate(), so refused attempts leave no
            // failure line and only the final error is logged.
            for (;;) {
                try {
                    return importOnce();
                } catch (const BusyError&) {
                    // Checked after a failure, so at least one attempt is made, and one begun just
                    // before the deadline may still finish after it.
                    if (std::chrono::steady_clock::now() >= deadline) {
                        throw;
                    }
                    // Lets a stop request end the wait between attempts; the short sleep keeps the
                    // loop from spinning.
                    throwIfStopRequested();
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        });
    if (summary.added > 0) {
        index_->storeReplaced();
    }
    logInfo(
        QStringLiteral("Imported %1 sessions from %2, %3 already stored")
            .arg(QString::number(summary.added), native(file), QString::number(summary.skipped)));
    return summary;
}

void History::backup(const QString& file, JobControl& job)
{
    operate(job, QStringLiteral("Backup failed"), "at backup",
        [&] { backupDatabase(service_->database(), paths_, file, job.reporter()); });
    logInfo(QStringLiteral("Database backed up to %1").arg(native(file)));
}

QString History::restore(const QString& file, const LocalDateTime& now, JobControl& job)
{
    const QString kept = operate(job, QStringLiteral("Restore failed"), "at restore", [&] {
        SQLite::Database& database = service_->database();
        const AutomaticBackups backups(paths_.backupsDir());
        BackupBeforeChange before(backups, AutomaticBackups::Reason::beforeRestore);
        // Must come before restoreDatabase() replaces the contents, while changeDone() waits until
        // that has returned, so a failed restore never reaches it.
        before.take(database, now);
        const QString replaced = restoreDatabase(database, paths_, file, now, job.reporter());
        const std::optional<QString> backup = before.changeDone();
        // The backup holds the replaced history too.
        return replaced.isEmpty() ? backup.value_or(QString()) : replaced;
    });
    // Read again in this same operation, so the next prediction uses the restored sessions.
    index_->storeReplaced();
    // The restore is already complete, so a failure to load the index must not be reported as a
    // failed restore.
    try {
        index_->current();
    } catch (const std::exception&) {
        // Not loaded: the engine and the statistics read the store, which reports it.
    }
    logInfo(QStringLiteral("Database restored from %1; the previous one was kept as %2")
                .arg(native(file), native(kept)));
    return kept;
}

std::optional<QString> History::keepDailyBackup(const LocalDateTime& now, JobControl& job)
{
    const AutomaticBackups backups(paths_.backupsDir());
    // The lambda states its return type because std::nullopt alone would not be deduced as an
    // optional path.
    const std::optional<QString> kept = operate(job, QStringLiteral("Daily backup failed"),
        "at keepDailyBackup", [&]() -> std::optional<QString> {
            if (backups.hasDailyOn(now)) {
                return std::nullopt;
            }
            return backups.take(service_->database(), AutomaticBackups::Reason::daily, now);
        });
    if (kept) {
        logInfo(QStringLiteral("Daily backup kept at %1").arg(native(*kept)));
    }
    return kept;
}

bool History::loadIndex(JobControl& job)
{
    // Kept outside the try so that a closed history still throws instead of returning false.
    // operate() is not used because it would log a failure that is only answered with false here.
    repository();
    const RunningJob running(job);
    try {
        index_->load(job.reporter());
    } catch (const std::exception&) {
        return false;  // a row that fails the reading rules: reading the store reports it
    }
    qCDebug(lcDatabase, "%s", qUtf8Printable(QStringLiteral("Session index loaded")));
    return true;
}

}  // namespace orvane
