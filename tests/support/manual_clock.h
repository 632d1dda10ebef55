/*
 * Simulated time for tests: one elapsed count, now_, feeds both the wall time and the steady time,
 * so the two move together. Scheduling only queues an action; it runs later, on the caller's own
 * stack, when the test advances the clock. Both ways of advancing go through runNext(), which
 * picks the earliest timer and sets now_ before calling it. The queue and its counter are mutable
 * because the const callAfter() and hasTimers() change them.
 */
#pragma once

#include "services/clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace orvane::test {

// A clock that stands still until the test moves it. Timers run inside advance(), in the order
// they fall due, each with the clock showing its due time; a timer whose context is gone is
// dropped.
class ManualClock final : public Clock {
public:
    explicit ManualClock(
        QDateTime start = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 58), Qt::UTC))
        : wallStart_(std::move(start))
    {
    }

    LocalDateTime localNow() const override
    {
        const QDateTime wall = wallStart_.addMSecs(now_.count());
        const QDate date = wall.date();
        const QTime time = wall.time();
        return LocalDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
            time.second(), time.msec() * 1000);
    }

    std::chrono::milliseconds steadyNow() const override { return now_; }

    void callAfter(std::chrono::milliseconds duration, const QObject* context,
        std::function<void()> action) const override
    {
        // A negative delay counts as zero, and even then the action waits for the next advance.
        // The growing order_ makes timers with equal due times run in the order they were queued.
        timers_.push_back({now_ + std::max(duration, std::chrono::milliseconds(0)), order_++,
            QPointer<const QObject>(context), std::move(action)});
    }

    void advance(std::chrono::milliseconds duration)
    {
        const std::chrono::milliseconds target = now_ + duration;
        // The queue is searched anew each time, so timers added by an action still run if they
        // fall due in time: with advance(100 ms) from 0, a timer that re-arms itself every 40 ms
        // runs at 40 and 80 and stays queued for 120.
        while (runNext(target)) { }
        now_ = target;
    }

    // Moves to the next timer and runs it; false when none is waiting.
    bool advanceToNextTimer()
    {
        dropOrphans();
        if (timers_.empty()) {
            return false;
        }
        // The target is the earliest due time, so exactly one timer runs; another due at the same
        // moment waits for the next call.
        return runNext(std::ranges::min_element(timers_, earlier)->due);
    }

    bool hasTimers() const
    {
        dropOrphans();
        return !timers_.empty();
    }

private:
    struct Timer {
        std::chrono::milliseconds due;
        int order;
        QPointer<const QObject> context;
        std::function<void()> action;
    };

    static bool earlier(const Timer& a, const Timer& b)
    {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    }

    void dropOrphans() const
    {
        // A null context looks the same as a destroyed one, so a timer queued without a context is
        // dropped and its action never runs.
        std::erase_if(timers_, [](const Timer& timer) { return timer.context.isNull(); });
    }

    bool runNext(std::chrono::milliseconds target)
    {
        dropOrphans();
        const auto next = std::ranges::min_element(timers_, earlier);
        if (next == timers_.end() || next->due > target) {
            return false;
        }
        // Copied out and erased before the action runs, because the action may call callAfter(),
        // which can reallocate timers_ and invalidate next.
        const Timer timer = *next;
        timers_.erase(next);
        now_ = std::max(now_, timer.due);
        if (timer.context) {
            timer.action();
        }
        return true;
    }

    QDateTime wallStart_;
    std::chrono::milliseconds now_ {0};
    mutable std::vector<Timer> timers_;
    mutable int order_ = 0;
};

}  // namespace orvane::test
