#pragma once

#include "app/store_thread.h"
#include "database/history.h"

#include <QObject>
#include <QTimer>

#include <QCoroFuture>
#include <QCoroTask>

#include <memory>
#include <optional>

namespace orvane {

class AppPaths;
class Clock;

// The stored sessions as the screens see them. The history (History) lives on the store thread
// and is touched only by jobs run there, in the order they were asked; each method here asks it
// for one operation and emits what changed. This object, on the interface thread, keeps what the
// answers say about the history (readiness, the index, a recovery offer) with a change signal
// for each.
class SessionStore : public QObject {
    Q_OBJECT

public:
    // `paths` and `clock` outlive the store; the clock is read on the interface thread only.
    SessionStore(const AppPaths& paths, const Clock& clock, QObject* parent = nullptr);
    // Quitting: jobs not yet started are dropped, the running one stops at its next step, and
    // the history is closed on its thread.
    ~SessionStore() override;

    // Opens the history (creating or upgrading it): ready() once it is. A failure is logged; a
    // damaged history then looks for a backup to offer (recoveryOffer()).
    QCoro::Task<void> open();
    // The window has drawn its first frame: the index loads once the history is open, and the
    // day's automatic backup is kept after it.
    void interfaceShown();

    // The historical engine once the history is open, the base formula before. The result is
    // stored when possible (recordInserted follows); it is given back even when it could not be
    // stored. Throws (and logs) what stopped the prediction. By `round`, the dice typed are
    // first recorded as the result of the newest stored session when it waits for one and the
    // input is the session right after it (recordUpdated follows); the prediction is then made
    // with it, and both are stored or neither.
    QCoro::Task<AnalysisOutcome> analyze(SessionInput input, Round round = Round::none);
    // A page of the history: the first without `after`, else the one after that end.
    QCoro::Task<HistoryPage> historyPage(std::optional<HistoryPageEnd> after);
    // The stored record with this id; absent when there is none.
    QCoro::Task<std::optional<SessionRecord>> record(qint64 id);
    QCoro::Task<StatisticsSummary> statistics();
    // The newest stored session while it waits for its result (the one a round records).
    QCoro::Task<std::optional<SessionRecord>> waitingSession();
    // Writes only the actual result, and only into a row that is still `read` (as the page read
    // it): Error(RecordChanged) when it changed or vanished since. Throws when the record cannot
    // be stored; recordUpdated follows a stored one.
    QCoro::Task<void> saveActualResult(int d1, int d2, int d3, SessionRecord read);
    // Takes a round back in one transaction: the session it recorded waits for its result again
    // and the analysis it stored is withdrawn, only while both rows are still as the round wrote
    // them (Error(RecordChanged) otherwise, and nothing changes). recordWithdrawn and
    // recordUpdated follow; returns the reopened session.
    QCoro::Task<SessionRecord> undoRound(SessionRecord recorded, SessionRecord analysed);

    // The history in and out of the program, one store job each: the index is in step when the
    // job ends, and storedDataReplaced follows a change. `job` carries the progress and the
    // cancel. Each throws StateError "Database repository is not ready." while no history is
    // open.
    using Job = std::shared_ptr<JobControl>;
    QCoro::Task<qint64> exportCsv(QString file, Job job);
    QCoro::Task<qint64> exportWorkbook(QString file, Language language, Job job);
    QCoro::Task<ImportSummary> importCsv(QString file, Job job);
    QCoro::Task<void> backupDatabase(QString file, Job job);
    // Returns the file the replaced history was kept in.
    QCoro::Task<QString> restoreDatabase(QString file, Job job);

    // When the history failed its check at start-up: the newest automatic backup that passes
    // its own, offered in its place.
    const std::optional<AutomaticBackups::Backup>& recoveryOffer() const { return recoveryOffer_; }
    // Whether the offer replaces a history file that is missing (not one that is damaged).
    bool historyMissing() const { return historyMissing_; }
    // Puts the offered backup in place of the damaged history (kept beside it) and opens it.
    // Throws (and logs) when it cannot; returns the damaged file's new name (none when the
    // history was missing).
    QCoro::Task<std::optional<QString>> acceptRecoveryOffer();

    bool ready() const { return ready_; }
    bool indexLoaded() const { return indexLoaded_; }
    // How far the index load has come, in rows (done, total); absent when none runs.
    std::optional<std::pair<qint64, qint64>> indexProgress() const;

Q_SIGNALS:
    void readyChanged(bool ready);
    // The index load began, moved on or ended.
    void indexProgressChanged();
    // A new analysis was stored (first in the history), or a stored one was completed.
    void recordInserted(const orvane::SessionRecord& record);
    void recordUpdated(const orvane::SessionRecord& record);
    // A stored analysis was taken back with its round.
    void recordWithdrawn(const orvane::SessionRecord& record);
    void storedDataReplaced();
    void recoveryOfferChanged();

private:
    // Runs `work(history)` on the store thread, after every job asked before it; its answer.
    template <typename Work> auto ask(Work work);
    void loadIndexWhenDue();
    QCoro::Task<void> loadIndex();

    const Clock& clock_;
    // Used and destroyed on the store thread only.
    std::unique_ptr<History> history_;
    StoreThread thread_;

    bool ready_ = false;
    bool interfaceShown_ = false;
    bool indexLoadStarted_ = false;
    bool indexLoaded_ = false;
    // The index load while it runs, looked at by a timer (it reports on the store thread).
    Job indexLoad_;
    QTimer* indexProgressTimer_;
    std::optional<AutomaticBackups::Backup> recoveryOffer_;
    bool historyMissing_ = false;
};

}  // namespace orvane
