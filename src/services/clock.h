#pragma once

#include "utils/local_date_time.h"

#include <chrono>
#include <functional>

class QObject;

namespace orvane {

// Every time the program reads or waits for: the wall clock of timestamps and log lines, a
// steady count for intervals, and timers. The program runs on system(); tests give a clock
// they move by hand, so nothing time-dependent waits in real time.
class Clock {
public:
    virtual ~Clock() = default;

    // The local wall-clock time, with microseconds.
    virtual LocalDateTime localNow() const = 0;
    // A count that only moves forward, from an arbitrary start: for measuring intervals.
    virtual std::chrono::milliseconds steadyNow() const = 0;
    // Runs `action` on the event loop once `duration` has passed, unless `context` is destroyed
    // first.
    virtual void callAfter(std::chrono::milliseconds duration, const QObject* context,
        std::function<void()> action) const = 0;

    static const Clock& system();
};

}  // namespace orvane
