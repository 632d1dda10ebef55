/*
 * Keeps one stop flag per thread and has SQLite's lock waits consult it. A connection passed to
 * waitForLocks retries in short sleeps until the lock is free, the time limit is reached or the
 * calling thread's flag is set.
 */
#include "database/stop_request.h"

#include "database/database_service.h"
#include "utils/errors.h"

#include <sqlite3.h>

namespace orvane {

namespace {

thread_local const std::atomic<bool>* stopFlag = nullptr;

constexpr int kSleepMs = 10;

// SQLite's busy handler: non-zero to try again.
int busy(void* /*unused*/, int attempts)
{
    if (stopRequested()) {
        return 0;
    }
    // Attempts stand for time: after 50 of them 500 ms count as waited.
    if (static_cast<qint64>(attempts) * kSleepMs >= DatabaseService::kBusyTimeout.count()) {
        return 0;
    }
    sqlite3_sleep(kSleepMs);
    return 1;
}

}  // namespace

void setStopFlagOfThisThread(const std::atomic<bool>* flag)
{
    stopFlag = flag;
}

bool stopRequested()
{
    return stopFlag != nullptr && stopFlag->load();
}

void throwIfStopRequested()
{
    if (stopRequested()) {
        throw CancelledError();
    }
}

void waitForLocks(sqlite3* connection)
{
    sqlite3_busy_handler(connection, busy, nullptr);
}

}  // namespace orvane
