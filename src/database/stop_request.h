#pragma once

#include <atomic>

struct sqlite3;

namespace orvane {

// Whether the thread's owner is quitting. The store thread points this at its own flag when it
// starts, so a lock wait, a page copy or a long read running there ends at its next step once
// the program quits; other threads (the command line) have none and run to the end.
void setStopFlagOfThisThread(const std::atomic<bool>* flag);
bool stopRequested();
// Throws CancelledError once the stop is requested.
void throwIfStopRequested();

// Waits for another connection's lock as every connection of the program does: up to
// DatabaseService::kBusyTimeout, in short sleeps, and not at all once a stop is requested; and a
// statement running when the stop is requested is interrupted (SQLITE_INTERRUPT).
void waitForLocks(sqlite3* connection);

}  // namespace orvane
