#pragma once

#include "services/clock.h"

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QPointer>

#include <QCoroFuture>
#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace orvane {

// Thrown into a coroutine whose owner was destroyed while it waited. Not a std::exception on
// purpose: no handler of failures catches it, so the coroutine unwinds to its start without
// touching its owner (settled() turns it into a report for whoever still listens).
struct OwnerGone { };

// The one way a piece of the program waits, for the store thread, the network or the clock:
//
//     T value = co_await whileAlive(this, something());
//
// resumes with the value (or what it threw) while `owner` still exists, and throws OwnerGone
// once it does not. `owner` is the object whose members the coroutine uses after the wait.
template <typename T> QCoro::Task<T> whileAlive(const QObject* owner, QCoro::Task<T> task)
{
    const QPointer<const QObject> alive(owner);
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            value = true;
        } else {
            // Not awaited inside a call's arguments: GCC 12 destroys that value twice.
            T answer = co_await std::move(task);
            value.emplace(std::move(answer));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) {
        throw OwnerGone {};
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*value);
    }
}

// The end of work on another thread, taken from the event loop even when the work has already
// ended: an answer never arrives inside the call that asked (a model's fetchMore, say), so what
// the asker sees does not depend on which thread was quicker.
inline QCoro::Task<void> whileAlive(const QObject* owner, QFuture<void> future)
{
    struct NextEventLoopPass {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) const
        {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiting] { waiting.resume(); },
                Qt::QueuedConnection);
        }
        void await_resume() const noexcept { }
    };
    const QPointer<const QObject> alive(owner);
    if (future.isFinished()) {
        const NextEventLoopPass pass;
        co_await pass;
    } else {
        co_await future;  // its end comes from the event loop
    }
    if (!alive) {
        throw OwnerGone {};
    }
}

// Ends once `duration` has passed on `clock`. Await it through whileAlive: it always resumes
// (its timer belongs to its own frame), and the owner may be gone by then.
inline QCoro::Task<void> sleepFor(const Clock& clock, std::chrono::milliseconds duration)
{
    if (duration.count() <= 0) {
        co_return;
    }
    struct Wake {
        std::coroutine_handle<>& waiting;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const noexcept { waiting = handle; }
        void await_resume() const noexcept { }
    };
    std::coroutine_handle<> waiting;
    const QObject timerOwner;  // on this frame: the timer cannot outlive the wait
    clock.callAfter(duration, &timerOwner, [&waiting] { waiting.resume(); });
    co_await Wake {waiting};
}

}  // namespace orvane
