#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <utility>

struct sqlite3;

namespace orvane {

// How far a piece of work has come, in its own units (rows, bytes or pages); total may be 0. It
// may throw (a cancel) to stop the work, which then changes nothing; the report of the whole
// (done == total) comes after the work is done and must not throw.
using TransferProgress = std::function<void(qint64 done, qint64 total)>;

// One operation's progress and cancel, shared by whoever asked for it (any thread) and the
// thread that runs it. While it runs (RunningJob), a cancel stops it as quitting does: at its
// next step, SQLite's running statement included.
class JobControl {
public:
    // Hears every report, on the thread that runs the job (the command line draws a percentage).
    using Observer = std::function<void(qint64 done, qint64 total)>;

    JobControl() = default;
    explicit JobControl(Observer observer) : observer_(std::move(observer)) { }
    JobControl(const JobControl&) = delete;
    JobControl& operator=(const JobControl&) = delete;

    // Any thread.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // Any thread: (done, total) as last reported; (0, 0) before the first report.
    std::pair<qint64, qint64> progress() const { return {done_.load(), total_.load()}; }

    // The running thread: the job has come this far. Throws CancelledError once it is cancelled
    // or the program quits, except for the report of the whole, which comes once it is done.
    void report(qint64 done, qint64 total);
    // report() as the transfers take it.
    TransferProgress reporter();

private:
    Observer observer_;
    std::atomic<bool> cancelled_ {false};
    std::atomic<qint64> done_ {0};
    std::atomic<qint64> total_ {0};
};

// While it lives, `job` is the one running on this thread: stopRequested() and SQLite's progress
// handler see its cancel.
class RunningJob {
public:
    explicit RunningJob(const JobControl& job);
    ~RunningJob();
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;

private:
    const JobControl* previous_;
};

// Whether the thread's owner is quitting. The store thread points this at its own flag when it
// starts; other threads (the command line) have none and run to the end.
void setStopFlagOfThisThread(const std::atomic<bool>* flag);
// The program quits, or the job running on this thread was cancelled.
bool stopRequested();
// Throws CancelledError once stopRequested().
void throwIfStopRequested();

// Waits for another connection's lock as every connection of the program does: up to
// DatabaseService::kBusyTimeout, in short sleeps, and not at all once a stop is requested; and a
// statement running when the stop is requested is interrupted (SQLITE_INTERRUPT).
void waitForLocks(sqlite3* connection);

}  // namespace orvane
