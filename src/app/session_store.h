#pragma once

#include "app/store_thread.h"
#include "database/automatic_backups.h"
#include "database/data_transfer.h"
#include "models/history_page.h"
#include "models/language.h"
#include "models/prediction_result.h"
#include "models/session_input.h"
#include "models/session_record.h"
#include "models/statistics_summary.h"
#include "utils/errors.h"

#include <QObject>

#include <QCoroFuture>
#include <QCoroTask>

#include <atomic>
#include <memory>
#include <optional>

namespace orvane {

class AppPaths;
class Clock;

// What an analysis does with the newest stored session while it waits for its result.
enum class Round {
    none,  // nothing: the analysis alone
    record,  // the dice typed are its result when the input is the session right after it
    // The same; and any other session is not analysed until asked again with Round::record:
    // the outcome names the waiting session instead (AnalysisOutcome::waiting).
    guarded,
};

// What an analysis gave: the prediction, the record stored or why it was not, and the session
// just played when the same step recorded its result. Held back by Round::guarded: no
// prediction, nothing stored, and the session that waits for its result.
struct AnalysisOutcome {
    std::optional<PredictionResult> result = {};
    std::optional<SessionRecord> stored = {};
    std::optional<ErrorReport> notStored = {};
    std::optional<SessionRecord> recorded = {};
    std::optional<SessionRecord> waiting = {};
};

// The stored sessions as the screens see them. The history file, the labelled-session index
// and the historical engine live on the store thread and are touched only by jobs run there,
// in the order they were asked; this object, on the interface thread, asks and keeps what the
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

    // The history in and out of the program, one store job each (HistoryOperations): the
    // index is in step when the job ends, and storedDataReplaced follows a change. `progress`
    // is called on the store thread and may throw to cancel. Each throws StateError "Database
    // repository is not ready." while no history is open.
    QCoro::Task<qint64> exportCsv(QString file, TransferProgress progress);
    QCoro::Task<qint64> exportWorkbook(QString file, Language language, TransferProgress progress);
    QCoro::Task<ImportSummary> importCsv(QString file, TransferProgress progress);
    QCoro::Task<void> backupDatabase(QString file, TransferProgress progress);
    // Returns the file the replaced history was kept in.
    QCoro::Task<QString> restoreDatabase(QString file, TransferProgress progress);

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
    // The index finished loading (or failed to, and the store is read instead).
    void indexLoadedChanged(bool loaded);
    void indexProgressChanged();
    // A new analysis was stored (first in the history), or a stored one was completed.
    void recordInserted(const orvane::SessionRecord& record);
    void recordUpdated(const orvane::SessionRecord& record);
    // A stored analysis was taken back with its round.
    void recordWithdrawn(const orvane::SessionRecord& record);
    void storedDataReplaced();
    void recoveryOfferChanged();
    // Emitted on the store thread while the index loads; answered here (queued).
    void indexProgressReported();

private:
    // Queued from the store thread while the index loads.
    void takeIndexProgress();
    struct State;
    // Runs `work(operations)` on the store thread once the history is open.
    template <typename Work> auto operate(Work work);
    void loadIndexWhenDue();
    QCoro::Task<void> loadIndex();

    const AppPaths& paths_;
    const Clock& clock_;
    // Created, used and destroyed on the store thread only.
    std::unique_ptr<State> state_;
    StoreThread thread_;

    bool ready_ = false;
    bool interfaceShown_ = false;
    bool indexLoadStarted_ = false;
    bool indexLoaded_ = false;
    // Written by the load on the store thread, read here.
    std::atomic<qint64> indexDone_ {-1};
    std::atomic<qint64> indexTotal_ {0};
    std::optional<AutomaticBackups::Backup> recoveryOffer_;
    bool historyMissing_ = false;
};

}  // namespace orvane
