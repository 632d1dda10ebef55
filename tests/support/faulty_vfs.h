#pragma once

#include <QString>

#include <cstdint>

namespace orvane::test {

// What happens at the chosen step.
enum class Fault {
    ioError,  // the step fails with an I/O error
    diskFull,  // the step fails as a full disk does
    crash,  // the process ends there (the writes already made stay)
    // The process ends there; every write not yet synced is lost, and so is every file created,
    // renamed or removed in a folder not synced since.
    powerCut,
};

// A SQLite VFS wrapped around the default one (registered as the default), and the platform
// layer's file steps, counted together: every open, write, truncate, sync and delete of
// SQLite's, and every replace, sync, folder sync, remove and write of the program's own. Armed, the
// chosen step suffers the fault; unarmed, the steps are only counted.
class FaultySteps {
public:
    // The exit status of a process ended at its chosen step.
    static constexpr int kEndedAtTheStep = 86;

    // Installs both once per process.
    static FaultySteps& install();

    // Counts from zero again; `step` (1-based) suffers `fault`, 0 for none.
    void arm(std::int64_t step, Fault fault);
    // No step fails from now on; the count goes on.
    void disarm();
    // The power is cut now: what was not synced is lost and the process ends.
    [[noreturn]] void cutPower();
    std::int64_t steps() const;
    // What the last step to fail was (for messages).
    QString lastFailed() const;
};

}  // namespace orvane::test
