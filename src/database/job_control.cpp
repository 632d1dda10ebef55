#include "database/job_control.h"

#include "database/database_service.h"
#include "utils/errors.h"

#include <sqlite3.h>

namespace orvane {

namespace {

thread_local const std::atomic<bool>* stopFlag = nullptr;
thread_local const JobControl* runningJob = nullptr;

constexpr int kSleepMs = 10;

// SQLite's busy handler: non-zero to try again.
int busy(void* /*unused*/, int attempts)
{
    if (stopRequested()) {
        return 0;
    }
    if (static_cast<qint64>(attempts) * kSleepMs >= DatabaseService::kBusyTimeout.count()) {
        return 0;
    }
    sqlite3_sleep(kSleepMs);
    return 1;
}

// SQLite's progress handler: non-zero interrupts the statement running (SQLITE_INTERRUPT), so a
// long check or read ends within milliseconds of a stop.
int interrupted(void* /*unused*/)
{
    return stopRequested() ? 1 : 0;
}

// How many virtual machine steps between two looks at the flag: well under a millisecond.
constexpr int kStepsBetweenLooks = 10000;

}  // namespace

void JobControl::report(qint64 done, qint64 total)
{
    if (done < total) {
        throwIfStopRequested();
        if (cancelled_) {
            throw CancelledError();  // cancelled while running elsewhere than in a RunningJob
        }
    }
    total_ = total;
    done_ = done;
    if (observer_) {
        observer_(done, total);
    }
}

TransferProgress JobControl::reporter()
{
    return [this](qint64 done, qint64 total) { report(done, total); };
}

RunningJob::RunningJob(const JobControl& job) : previous_(runningJob)
{
    runningJob = &job;
}

RunningJob::~RunningJob()
{
    runningJob = previous_;
}

void setStopFlagOfThisThread(const std::atomic<bool>* flag)
{
    stopFlag = flag;
}

bool stopRequested()
{
    return (stopFlag != nullptr && stopFlag->load())
        || (runningJob != nullptr && runningJob->cancelled());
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
    sqlite3_progress_handler(connection, kStepsBetweenLooks, interrupted, nullptr);
}

}  // namespace orvane
