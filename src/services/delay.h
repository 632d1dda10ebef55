#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>

namespace orvane {

// co_await Delay(context, duration): resumes the coroutine after `duration`, from a real timer
// on the event loop. Should `context` be destroyed first, the coroutine is never resumed, so
// nothing it refers to is touched.
class Delay {
public:
    Delay(QObject* context, std::chrono::milliseconds duration)
        : context_(context), duration_(duration)
    {
    }

    bool await_ready() const noexcept { return duration_.count() <= 0; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QTimer::singleShot(duration_, context_, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept { }

private:
    QObject* context_;
    std::chrono::milliseconds duration_;
};

}  // namespace orvane
