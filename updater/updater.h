#pragma once

#include "update_journal.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace orvane::updater {

// What the application hands over, checked: four options, each given once.
struct Options {
    QString appDir;
    QString archive;
    qint64 pid = 0;
    QString restart;

    // Throws UpdateFailure with a message for the user when an option is missing or malformed.
    static Options parse(const QStringList& arguments);
};

enum class ProcessState { running, ended, unknown };
// Ended once the process has ended (or never existed); unknown when the system will not say
// (on Windows, a process that cannot be opened for any reason but its absence).
ProcessState processState(qint64 pid);
// What a failed OpenProcess with this error code says of the process: only "no such process"
// (ERROR_INVALID_PARAMETER) means that it has ended.
ProcessState stateAfterFailedOpen(unsigned long windowsError);
// Waits until the process has ended; false when it is still running after `limit`, and at once
// when its state cannot be known.
bool waitForExit(qint64 pid, std::chrono::milliseconds limit);

// Unpacks a ZIP archive into `folder`, refusing absolute paths, ".." and links; every file is
// synced, closed with its error checked and compared with the entry's size. Throws
// UpdateFailure for a damaged archive, a refused entry or a file that was not written whole.
// `afterFile` runs after each file.
void extractArchive(
    const QString& archive, const QString& folder, const std::function<void()>& afterFile = {});

// Moves every top-level entry of `staging` into `appDir`, keeping what it replaces in `backup`
// and recording each move in `journal` before making it; once all are made and synced, commits
// the journal. Any failure puts every moved entry back, so `appDir` ends exactly as it was, and
// is thrown. `beforeMove` runs before each move (tests inject failures through it), `afterMove`
// after each move and after the commit.
void replaceInstallation(const QString& appDir, const QString& staging, const QString& backup,
    UpdateJournal& journal, const std::function<void(int move)>& beforeMove = {},
    const std::function<void()>& afterMove = {});

// The whole update: wait for the application to end, finish any interrupted update, extract,
// replace, sync, clean up, restart. After a failure the old program is restarted with
// kUpdateFailedOption. Returns the process exit code (0 on success) and logs every step.
struct Hooks {
    std::function<void(int move)> beforeMove {};
    // After each step that changes the disk: a file unpacked, a move, the commit.
    std::function<void()> afterStep {};
    std::function<bool(
        const QString& program, const QStringList& arguments, const QString& workingDirectory)>
        startDetached {};
    std::chrono::milliseconds exitWait = std::chrono::seconds(60);
};
int run(const Options& options, const Log& log, const Hooks& hooks);

}  // namespace orvane::updater
