#include "app/data_transfers.h"

#include "app/session_store.h"
#include "services/thread_check.h"
#include "services/while_alive.h"
#include "utils/errors.h"

#include <QPointer>

#include <mutex>

namespace orvane {

struct DataTransfers::Cell {
    std::atomic<qint64> done {0};
    std::atomic<qint64> total {0};
    std::atomic<bool> cancelled {false};
    qint64 shownPermille = -1;  // store thread only
    // Cleared (under the lock) when the transfers go, so the job never posts to a gone object.
    std::mutex ownerLock;
    DataTransfers* owner = nullptr;
};

DataTransfers::DataTransfers(SessionStore& store, QObject* parent) : QObject(parent), store_(store)
{
    connect(
        this, &DataTransfers::progressReported, this,
        [this] {
            if (cell_) {
                setProgress(TransferState {cell_->done, cell_->total});
            }
        },
        Qt::QueuedConnection);
}

DataTransfers::~DataTransfers()
{
    if (cell_) {
        cell_->cancelled = true;
        const std::lock_guard lock(cell_->ownerLock);
        cell_->owner = nullptr;
    }
}

void DataTransfers::cancel()
{
    if (cell_) {
        cell_->cancelled = true;
    }
}

void DataTransfers::setProgress(std::optional<TransferState> progress)
{
    if (progress != progress_) {
        progress_ = progress;
        Q_EMIT progressChanged();
    }
}

template <typename T>
QCoro::Task<T> DataTransfers::run(std::function<QCoro::Task<T>(TransferProgress)> start)
{
    assertOnThreadOf(this);
    if (progress_) {
        throw StateError(QStringLiteral("Another transfer is running."));
    }
    auto cell = std::make_shared<Cell>();
    cell->owner = this;
    cell_ = cell;
    setProgress(TransferState {});
    // Told a few hundred times at most: each thousandth of the way, and the end.
    const TransferProgress progress = [cell](qint64 done, qint64 total) {
        // The report of the whole comes once the work is done (an import committed): too late.
        if (cell->cancelled && done < total) {
            throw CancelledError();
        }
        cell->done = done;
        cell->total = total;
        const qint64 permille = total > 0 ? done * 1000 / total : 0;
        if (permille == cell->shownPermille) {
            return;
        }
        cell->shownPermille = permille;
        const std::lock_guard lock(cell->ownerLock);
        if (cell->owner) {
            Q_EMIT cell->owner->progressReported();
        }
    };
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await whileAlive(this, start(progress));
            value = true;
        } else {
            T answer = co_await whileAlive(this, start(progress));
            value.emplace(std::move(answer));
        }
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    cell_.reset();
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
    return run<qint64>([this, file](TransferProgress progress) {
        return store_.exportCsv(file, std::move(progress));
    });
}

QCoro::Task<qint64> DataTransfers::exportWorkbook(QString file, Language language)
{
    return run<qint64>([this, file, language](TransferProgress progress) {
        return store_.exportWorkbook(file, language, std::move(progress));
    });
}

QCoro::Task<ImportSummary> DataTransfers::importCsv(QString file)
{
    return run<ImportSummary>([this, file](TransferProgress progress) {
        return store_.importCsv(file, std::move(progress));
    });
}

QCoro::Task<void> DataTransfers::backupDatabase(QString file)
{
    return run<void>([this, file](TransferProgress progress) {
        return store_.backupDatabase(file, std::move(progress));
    });
}

QCoro::Task<QString> DataTransfers::restoreDatabase(QString file)
{
    return run<QString>([this, file](TransferProgress progress) {
        return store_.restoreDatabase(file, std::move(progress));
    });
}

}  // namespace orvane
