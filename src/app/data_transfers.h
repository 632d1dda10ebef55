#pragma once

#include "app/session_store.h"
#include "models/language.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace orvane {

// How far the running transfer has come (rows, bytes or pages; total may be 0).
struct TransferState {
    qint64 done = 0;
    qint64 total = 0;
    bool operator==(const TransferState&) const = default;
};

// The transfers as the Settings screen runs them: one at a time, with progress and a cancel.
// The work itself is the store's (SessionStore::exportCsv, ...); a cancelled or failed transfer
// changed nothing.
class DataTransfers : public QObject {
    Q_OBJECT

public:
    // `store` outlives this.
    explicit DataTransfers(SessionStore& store, QObject* parent = nullptr);
    // Cancels a running transfer; its job stops at its next step.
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

private:
    template <typename T>
    QCoro::Task<T> run(std::function<QCoro::Task<T>(SessionStore::Job)> start);
    void setProgress(std::optional<TransferState> progress);
    // Takes the running job's progress (it reports on the store thread).
    void lookAtProgress();

    SessionStore& store_;
    SessionStore::Job running_;
    QTimer* progressTimer_;
    std::optional<TransferState> progress_;
};

}  // namespace orvane
