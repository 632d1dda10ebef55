#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>

#include "database/job_control.h"
#include "services/while_alive.h"
#include "utils/errors.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvane {

// A job posted to the store thread: `future` finishes once it has run, and result() then gives
// its value or throws what it threw. Both travel in a slot of ours beside the future: its flag
// orders the two threads' accesses where the thread sanitizer sees it (Qt's locks it cannot).
template <typename T> struct Pending {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct Slot {
        std::optional<Value> value;
        std::exception_ptr error;
        std::atomic<bool> filled {false};
    };
    QFuture<void> future;
    std::shared_ptr<Slot> slot = std::make_shared<Slot>();

    T result() const
    {
        if (!slot->filled.load(std::memory_order_acquire)) {
            throw StateError(QStringLiteral("The job has not run."));
        }
        if (slot->error) {
            std::rethrow_exception(slot->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*slot->value);
        }
    }
};

// The thread every SQLite connection lives on. Jobs run one at a time in the order they were
// posted. Values cross by copy. Once a stop is requested, every job not yet started fails with
// CancelledError instead of running, and the running one ends at its next step (the database
// layer reads the same flag: stop_request.h). A plain thread with its own queue: it needs no
// event loop, and its locks are ones the thread sanitizer sees.
class StoreThread {
public:
    StoreThread()
        : thread_([this] {
              setStopFlagOfThisThread(&stopRequested_);
              run();
          })
    {
    }
    ~StoreThread() { stop(); }

    StoreThread(const StoreThread&) = delete;
    StoreThread& operator=(const StoreThread&) = delete;

    // Runs `job` on the store thread after every job posted before it.
    template <typename Job> auto post(Job job) -> Pending<std::invoke_result_t<Job&>>
    {
        using T = std::invoke_result_t<Job&>;
        auto promise = std::make_shared<QPromise<void>>();
        Pending<T> pending {promise->future()};
        promise->start();
        auto shared = std::make_shared<Job>(std::move(job));
        enqueue([promise, pending, shared] {
            try {
                throwIfStopRequested();
                if constexpr (std::is_void_v<T>) {
                    (*shared)();
                    pending.slot->value.emplace();
                } else {
                    pending.slot->value.emplace((*shared)());
                }
            } catch (...) {
                pending.slot->error = std::current_exception();
            }
            pending.slot->filled.store(true, std::memory_order_release);
            promise->finish();
        });
        return pending;
    }

    // Jobs not yet started fail instead of running; the running one ends at its next step.
    void requestStop() { stopRequested_ = true; }

    // Runs `job` after every job posted before it, even once a stop was requested (to close
    // what the thread holds).
    void postFinally(std::function<void()> job) { enqueue(std::move(job)); }

    // Lets the queue run out, then ends the thread. Idempotent.
    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    void enqueue(std::function<void()> job)
    {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) {
                    return;  // stopping, and everything asked has run
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::atomic<bool> stopRequested_ {false};
    std::thread thread_;  // last: starts once the queue exists
};

// Waits until a job has run; gives its value or throws what it threw, or OwnerGone when
// `asker` is gone by then (whileAlive).
template <typename T> QCoro::Task<T> answered(Pending<T> pending, const QObject* asker)
{
    co_await whileAlive(asker, pending.future);
    co_return pending.result();
}

}  // namespace orvane
