#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "utils/local_date_time.h"

#include <functional>

namespace orvane::platform {

// The user-data folder (see userDataFolder()); where there is none it fails with StateError
// "LOCALAPPDATA is not set.".
QString userDataDir();

// The updater delivered beside the application, and the name of its copy that actually runs.
QString updaterFileName();
QString updaterCopyFileName();

// Whether the program installs its own update packages (Windows). Elsewhere updates arrive
// through the package manager, and an offered update opens its download page instead.
bool installsOwnUpdates();

// The libraries in the application folder that a copy of the updater needs beside it to start:
// on Windows every DLL there (a program's own folder is where Windows looks first); none
// elsewhere, where libraries are installed system-wide.
QStringList updaterLibraries(const QString& appDir);

// The running executable with links resolved, and this process's id.
QString executablePath();
qint64 processId();

// Starting a program without waiting for it; each argument is passed as one argument, no shell.
using ProcessStarter = std::function<bool(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)>;
bool startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory);

// A windowed program started from a console writes its standard error there (Windows gives
// such a program none); where it has one already (redirected, or any other system), nothing
// changes.
void attachParentConsole();

// The local wall-clock time now, with microseconds.
LocalDateTime localNow();

// Ends the application with an exit code (the event loop stops, then the process ends).
using ProcessExit = std::function<void(int)>;
void exitProcess(int code);

// Handing an address to the system's default application (normally the browser).
using UrlOpener = std::function<bool(const QUrl&)>;
bool openUrl(const QUrl& url);

}  // namespace orvane::platform
