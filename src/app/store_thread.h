#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThread>

#include "utils/errors.h"

#include <QCoroFuture>
#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace orvane {

// A job posted to the store thread: `future` finishes when it has run (holding its exception,
// if it threw), and result() then gives its value. The value travels beside the future, not in
// its result store, which Qt 6.4 empties while copies of the future still use it.
template <typename T> struct Pending {
    QFuture<void> future;
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
    T result() const { return std::move(**value); }
};
template <> struct Pending<void> {
    QFuture<void> future;
    void result() const { }
};

// The thread every SQLite connection lives on. Jobs run one at a time in the order they were
// posted. Values cross by copy. Stopping runs every job already posted first.
class StoreThread {
public:
    StoreThread()
    {
        thread_.setObjectName(QStringLiteral("store"));
        context_.moveToThread(&thread_);
        thread_.start();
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
        QMetaObject::invokeMethod(
            &context_,
            [promise, pending, job = std::move(job)]() mutable {
                try {
                    if constexpr (std::is_void_v<T>) {
                        job();
                    } else {
                        pending.value->emplace(job());
                    }
                } catch (...) {
                    promise->setException(std::current_exception());
                }
                promise->finish();
            },
            Qt::QueuedConnection);
        return pending;
    }

    // Lets the queue run out, then ends the thread. Idempotent.
    void stop()
    {
        if (thread_.isRunning()) {
            // Posted last, so everything asked before it runs first.
            QMetaObject::invokeMethod(
                &context_, [this] { thread_.quit(); }, Qt::QueuedConnection);
            thread_.wait();
        }
    }

private:
    QThread thread_;
    QObject context_;
};

// Waits until a job has run; throws what it threw. Its value is then read with result() in a
// statement of its own. Throws StateError when `asker` is gone by then, so that a coroutine of
// a destroyed object ends without touching it.
template <typename T> QCoro::Task<void> finished(Pending<T> pending, const QObject* asker)
{
    const QPointer<const QObject> alive(asker);
    co_await pending.future;
    if (!alive) {
        throw StateError(QStringLiteral("The history has been closed."));
    }
}

}  // namespace orvane
