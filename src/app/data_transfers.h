#pragma once

#include "database/data_transfer.h"
#include "models/language.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <atomic>
#include <memory>
#include <optional>

namespace orvane {

class AppPaths;
class Clock;
class SessionStore;

// How far the running transfer has come (rows, bytes or pages; total may be 0).
struct TransferState {
    qint64 done = 0;
    qint64 total = 0;
    bool operator==(const TransferState&) const = default;
};

// The history in and out of the program: CSV export and import, a backup, a restore. Each runs
// on the store thread after what was asked before it, reports progress and can be cancelled;
// each either completes or throws (and logs) its failure, and then changed nothing. Import and
// restore first keep an automatic backup. One transfer at a time.
class DataTransfers : public QObject {
    Q_OBJECT

public:
    // `store`, `paths` and `clock` outlive this.
    DataTransfers(
        SessionStore& store, const AppPaths& paths, const Clock& clock, QObject* parent = nullptr);
    // Cancels a running transfer and waits for it to stop.
    ~DataTransfers() override;

    QCoro::Task<qint64> exportCsv(QString file);
    // The workbook's summary speaks `language`.
    QCoro::Task<qint64> exportWorkbook(QString file, Language language);
    QCoro::Task<ImportSummary> importCsv(QString file);
    QCoro::Task<void> backupDatabase(QString file);
    // Returns the file the replaced history was kept in.
    QCoro::Task<QString> restoreDatabase(QString file);

    // The running transfer stops at its next step and throws CancelledError.
    void cancel();

    // Present while a transfer runs.
    const std::optional<TransferState>& progress() const { return progress_; }

Q_SIGNALS:
    void progressChanged();

private Q_SLOTS:
    // Queued from the store thread: shows the figures the job left in the cell.
    void takeProgress();

private:
    // Runs `work(database, progress)` on the store thread; its failure is logged once, here.
    template <typename T, typename Work>
    QCoro::Task<T> run(const char* where, QString failure, Work work);
    void setProgress(std::optional<TransferState> progress);

    SessionStore& store_;
    const AppPaths& paths_;
    const Clock& clock_;
    // Shared with the running transfer's job on the store thread.
    struct Cell {
        std::atomic<qint64> done {0};
        std::atomic<qint64> total {0};
        std::atomic<bool> cancelled {false};
    };
    std::shared_ptr<Cell> cell_;
    QFuture<void> running_;
    std::optional<TransferState> progress_;
};

}  // namespace orvane
