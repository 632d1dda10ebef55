#pragma once

#include "services/clock.h"

#include <QObject>

#include <chrono>
#include <coroutine>

namespace orvane {

// co_await Delay(clock, context, duration): resumes the coroutine once `duration` has passed
// on `clock`. Should `context` be destroyed first, the coroutine is never resumed, so nothing
// it refers to is touched.
class Delay {
public:
    Delay(const Clock& clock, const QObject* context, std::chrono::milliseconds duration)
        : clock_(clock), context_(context), duration_(duration)
    {
    }

    bool await_ready() const noexcept { return duration_.count() <= 0; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        clock_.callAfter(duration_, context_, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept { }

private:
    const Clock& clock_;
    const QObject* context_;
    std::chrono::milliseconds duration_;
};

}  // namespace orvane
