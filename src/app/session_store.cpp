/*
 * Puts the operations on the stored history onto one store thread and reports their results on the
 * interface thread. A method wraps its work in a lambda, ask() queues it, and once the answer is
 * awaited the method updates this object's flags and emits its signals. At start-up, open() and
 * interfaceShown() may come in either order; the index load begins when both are done, with the
 * daily backup queued behind it. A damaged history leads to a recovery offer instead, and
 * accepting it runs open() again.
 */
#include "app/session_store.h"

#include "app/settled.h"
#include "database/error_report.h"
#include "services/clock.h"
#include "services/log.h"
#include "services/thread_check.h"

namespace orvane {

namespace {

// How often the index load's progress is looked at while it runs.
constexpr int kProgressLookMs = 100;

}  // namespace

SessionStore::SessionStore(const AppPaths& paths, const Clock& clock, QObject* parent)
    : QObject(parent),
      clock_(clock),
      history_(std::make_unique<History>(paths)),
      indexProgressTimer_(new QTimer(this))
{
    indexProgressTimer_->setInterval(kProgressLookMs);
    // Signal to signal: a tick only tells listeners to read indexProgress() again.
    connect(indexProgressTimer_, &QTimer::timeout, this, &SessionStore::indexProgressChanged);
}

SessionStore::~SessionStore()
{
    // Quitting: what was asked and has not run is dropped, what runs stops at its next step, and
    // the history closes on the thread it was used on.
    thread_.requestStop();
    // A raw pointer, because std::function needs a copyable callable and a captured unique_ptr
    // would make this one move-only. postFinally() skips the stop check that post() makes, so the
    // delete runs despite the stop.
    thread_.postFinally([history = history_.release()] { delete history; });
    thread_.stop();
}

// Posts at the call, not at the await, so a job's place in the queue is settled once ask()
// returns. `work` runs on the other thread and should own what it captures. Defined ahead of its
// callers because its return type is deduced from the body.
template <typename Work> auto SessionStore::ask(Work work)
{
    assertOnThreadOf(this);
    return answered(thread_.post([history = history_.get(), work = std::move(work)]() mutable {
        return work(*history);
    }),
        this);
}

QCoro::Task<void> SessionStore::open()
{
    // Compared with the files' own times, which the file system writes from the real clock.
    const QDateTime filesNow = QDateTime::currentDateTimeUtc();
    struct Opening {
        bool opened = false;
        std::optional<History::Recovery> recovery;
    };
    // The job turns a failed opening into a value: success gives {true, none}, a damaged history
    // {false, recovery}, another logged failure {false, none}. What findRecovery() throws still
    // reaches the awaiting open().
    auto asking = ask([filesNow](History& history) -> Opening {
        try {
            history.removeLeftovers(filesNow);
            history.open();
            return {true, std::nullopt};
        } catch (const std::exception& error) {
            // A damaged history (not a locked or unreadable one): the newest sound backup is
            // offered in its place.
            if (reportOf(error).code == ErrorCode::DatabaseDamaged) {
                return {false, history.findRecovery()};
            }
            return {};  // logged
        }
    });
    const Opening opening = co_await std::move(asking);
    if (opening.recovery && opening.recovery->offer) {
        recoveryOffer_ = opening.recovery->offer;
        historyMissing_ = opening.recovery->historyMissing;
        qCInfo(lcDatabase, "%s",
            qUtf8Printable(QStringLiteral("A backup from %1 can replace the history")
                               .arg(recoveryOffer_->takenAt.toIsoString())));
        Q_EMIT recoveryOfferChanged();
    }
    if (!opening.opened) {
        co_return;
    }
    ready_ = true;
    qCInfo(lcDatabase, "%s", qUtf8Printable(QStringLiteral("Database initialization complete")));
    Q_EMIT readyChanged(true);
    loadIndexWhenDue();
}

void SessionStore::interfaceShown()
{
    assertOnThreadOf(this);
    interfaceShown_ = true;
    loadIndexWhenDue();
}

// Called by both open() and interfaceShown(): the first to finish finds the other's flag unset and
// returns, the second starts the load. indexLoadStarted_ is not cleared again, so later calls do
// nothing.
void SessionStore::loadIndexWhenDue()
{
    // Reading every row takes a while on a long history, so not before the window is drawn;
    // until it is read, the engine and the statistics read the store.
    if (!interfaceShown_ || !ready_ || indexLoadStarted_) {
        return;
    }
    indexLoadStarted_ = true;
    attach(loadIndex(), this, QStringLiteral("Loading the session index"));
}

QCoro::Task<void> SessionStore::loadIndex()
{
    indexLoad_ = std::make_shared<JobControl>();
    indexProgressTimer_->start();
    Q_EMIT indexProgressChanged();
    auto loading = ask([job = indexLoad_](History& history) { return history.loadIndex(*job); });
    // The day's backup next, behind the load, so that the index is ready as soon as it can be.
    attach(ask([now = clock_.localNow()](History& history) {
        // Its own, so that the backup's progress does not show in indexProgress().
        JobControl job;
        try {
            history.keepDailyBackup(now, job);
        } catch (const std::exception&) {
            // Logged; the next start tries again.
        }
    }),
        this, QStringLiteral("The daily backup"));
    indexLoaded_ = co_await std::move(loading);
    Q_EMIT indexProgressChanged();  // how far it came, last
    indexLoad_.reset();
    indexProgressTimer_->stop();
    // With indexLoad_ dropped, indexProgress() is absent, and this second signal tells listeners
    // that the load is over.
    Q_EMIT indexProgressChanged();
}

std::optional<std::pair<qint64, qint64>> SessionStore::indexProgress() const
{
    if (!indexLoad_) {
        return std::nullopt;
    }
    return indexLoad_->progress();
}

QCoro::Task<AnalysisOutcome> SessionStore::analyze(SessionInput input, Round round)
{
    auto asking = ask([input, round, now = clock_.localNow()](
                          History& history) { return history.analyse(input, round, now); });
    AnalysisOutcome analysis = co_await std::move(asking);
    // In a round, the completed earlier session is announced before the new one. A prediction that
    // could not be stored has no `stored` and is returned without recordInserted.
    if (analysis.recorded) {
        Q_EMIT recordUpdated(*analysis.recorded);
    }
    if (analysis.stored) {
        Q_EMIT recordInserted(*analysis.stored);
    }
    co_return analysis;
}

QCoro::Task<HistoryPage> SessionStore::historyPage(std::optional<HistoryPageEnd> after)
{
    auto asking = ask([after](History& history) { return history.page(after); });
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<SessionRecord>> SessionStore::record(qint64 id)
{
    auto asking = ask([id](History& history) { return history.record(id); });
    co_return co_await std::move(asking);
}

// Queued behind earlier jobs: a save asked before this call has run by the time the statistics are
// read, even if nobody awaited it.
QCoro::Task<StatisticsSummary> SessionStore::statistics()
{
    auto asking = ask([](History& history) { return history.statistics(); });
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<SessionRecord>> SessionStore::waitingSession()
{
    auto asking = ask([](History& history) { return history.waitingSession(); });
    co_return co_await std::move(asking);
}

QCoro::Task<void> SessionStore::saveActualResult(int d1, int d2, int d3, SessionRecord read)
{
    auto asking = ask([read, d1, d2, d3, now = clock_.localNow()](
                          History& history) { return history.complete(read, d1, d2, d3, now); });
    const SessionRecord stored = co_await std::move(asking);
    // Sends the row as the job gave it back, not `read`, which is the row before the change.
    Q_EMIT recordUpdated(stored);
}

QCoro::Task<SessionRecord> SessionStore::undoRound(SessionRecord recorded, SessionRecord analysed)
{
    auto asking = ask(
        [recorded, analysed](History& history) { return history.undoRound(recorded, analysed); });
    const SessionRecord reopened = co_await std::move(asking);
    // Withdrawn first, so that a listener drops the round's analysis before the session it
    // followed is shown as waiting again.
    Q_EMIT recordWithdrawn(analysed);
    Q_EMIT recordUpdated(reopened);
    co_return reopened;
}

// `job` must not be null, as the store thread dereferences it; the lambda's copy keeps it alive
// there even if the caller lets go of its own.
QCoro::Task<qint64> SessionStore::exportCsv(QString file, Job job)
{
    auto asking = ask([file, job](History& history) { return history.exportCsv(file, *job); });
    co_return co_await std::move(asking);
}

QCoro::Task<qint64> SessionStore::exportWorkbook(QString file, Language language, Job job)
{
    auto asking = ask([file, language, job](History& history) {
        return history.exportWorkbook(file, language, *job);
    });
    co_return co_await std::move(asking);
}

QCoro::Task<ImportSummary> SessionStore::importCsv(QString file, Job job)
{
    auto asking = ask([file, job, now = clock_.localNow()](
                          History& history) { return history.importCsv(file, now, *job); });
    const ImportSummary summary = co_await std::move(asking);
    // Three added rows send one signal; an import that adds none sends no signal, so listeners do
    // not reload for nothing.
    if (summary.added > 0) {
        Q_EMIT storedDataReplaced();
    }
    co_return summary;
}

QCoro::Task<void> SessionStore::backupDatabase(QString file, Job job)
{
    auto asking = ask([file, job](History& history) { history.backup(file, *job); });
    co_await std::move(asking);
}

QCoro::Task<QString> SessionStore::restoreDatabase(QString file, Job job)
{
    auto asking = ask([file, job, now = clock_.localNow()](
                          History& history) { return history.restore(file, now, *job); });
    const QString kept = co_await std::move(asking);
    Q_EMIT storedDataReplaced();
    co_return kept;
}

QCoro::Task<std::optional<QString>> SessionStore::acceptRecoveryOffer()
{
    const std::optional<AutomaticBackups::Backup> offer = recoveryOffer_;
    if (!offer || ready_) {
        throw StateError(QStringLiteral("No backup is offered."));
    }
    auto asking = ask([backup = offer->path, now = clock_.localNow()](
                          History& history) { return history.recover(backup, now); });
    const std::optional<QString> kept = co_await std::move(asking);
    // Dropped only after recover() has succeeded, so a failed try can be repeated, and before
    // open(), which may set a new offer that a later reset would wipe out.
    recoveryOffer_.reset();
    Q_EMIT recoveryOfferChanged();
    co_await open();
    co_return kept;
}

}  // namespace orvane
