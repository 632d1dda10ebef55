/*
 * Runs the history's exports, imports, backups and restores one at a time for the interface. The
 * public transfer methods only bind their arguments to a store call and hand it to run(), which
 * makes the JobControl the job reports to, polls it with a timer, and clears it before giving back
 * the value or the failure. progress_ doubles as the busy mark: while it holds a value, another
 * run() is refused.
 */
#include "app/data_transfers.h"

#include "services/thread_check.h"
#include "services/while_alive.h"
#include "utils/errors.h"

namespace orvane {

namespace {

// How often the running transfer's progress is looked at.
constexpr int kProgressLookMs = 50;

}  // namespace

DataTransfers::DataTransfers(SessionStore& store, QObject* parent)
    : QObject(parent), store_(store), progressTimer_(new QTimer(this))
{
    progressTimer_->setInterval(kProgressLookMs);
    connect(progressTimer_, &QTimer::timeout, this, &DataTransfers::lookAtProgress);
}

DataTransfers::~DataTransfers()
{
    // The store's job holds its own share of the JobControl, so it can still see the cancel once
    // running_ is gone.
    cancel();
}

void DataTransfers::cancel()
{
    if (running_) {
        running_->cancel();
    }
}

void DataTransfers::lookAtProgress()
{
    if (running_) {
        const auto [done, total] = running_->progress();
        setProgress(TransferState {done, total});
    }
}

void DataTransfers::setProgress(std::optional<TransferState> progress)
{
    // A tick that finds the same counts, say 200 of 1000 twice, emits nothing the second time.
    if (progress != progress_) {
        progress_ = progress;
        Q_EMIT progressChanged();
    }
}

template <typename T>
QCoro::Task<T> DataTransfers::run(std::function<QCoro::Task<T>(SessionStore::Job)> start)
{
    assertOnThreadOf(this);
    if (progress_) {
        // Thrown inside a coroutine, so the caller meets it on awaiting the task, not at the call.
        throw StateError(QStringLiteral("Another transfer is running."));
    }
    running_ = std::make_shared<JobControl>();
    setProgress(TransferState {});
    progressTimer_->start();
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await whileAlive(this, start(running_));
            value = true;
        } else {
            T answer = co_await whileAlive(this, start(running_));
            value.emplace(std::move(answer));
        }
    } catch (const std::exception&) {
        // Held back so that the clearing below runs for a failure as it does for a value.
        failure = std::current_exception();
    }
    // The job and the timer go before progress_, whose signal may lead a listener to start the
    // next transfer at once; cleared afterwards, that transfer's JobControl would be lost.
    running_.reset();
    progressTimer_->stop();
    setProgress(std::nullopt);
    if (failure) {
        std::rethrow_exception(failure);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*value);
    }
}

QCoro::Task<qint64> DataTransfers::exportCsv(QString file)
{
    return run<qint64>(
        [this, file](SessionStore::Job job) { return store_.exportCsv(file, std::move(job)); });
}

QCoro::Task<qint64> DataTransfers::exportWorkbook(QString file, Language language)
{
    return run<qint64>([this, file, language](SessionStore::Job job) {
        return store_.exportWorkbook(file, language, std::move(job));
    });
}

QCoro::Task<ImportSummary> DataTransfers::importCsv(QString file)
{
    return run<ImportSummary>(
        [this, file](SessionStore::Job job) { return store_.importCsv(file, std::move(job)); });
}

QCoro::Task<void> DataTransfers::backupDatabase(QString file)
{
    return run<void>([this, file](SessionStore::Job job) {
        return store_.backupDatabase(file, std::move(job));
    });
}

QCoro::Task<QString> DataTransfers::restoreDatabase(QString file)
{
    return run<QString>([this, file](SessionStore::Job job) {
        return store_.restoreDatabase(file, std::move(job));
    });
}

}  // namespace orvane
