/*
 * Backs Clock with the local wall clock, the standard steady clock and Qt's single-shot timers,
 * through one shared instance that holds no state.
 */
#include "services/clock.h"

#include "services/platform.h"

#include <QTimer>

namespace orvane {

namespace {

class SystemClock final : public Clock {
public:
    LocalDateTime localNow() const override { return platform::localNow(); }

    std::chrono::milliseconds steadyNow() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    void callAfter(std::chrono::milliseconds duration, const QObject* context,
        std::function<void()> action) const override
    {
        QTimer::singleShot(duration, context, std::move(action));
    }
};

}  // namespace

const Clock& Clock::system()
{
    // Built on the first call and kept until the process ends, so callers may store the reference.
    static const SystemClock clock;
    return clock;
}

}  // namespace orvane
