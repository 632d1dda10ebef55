#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "utils/local_date_time.h"

#include <functional>

namespace orvane::platform {

// The root of all user data: LOCALAPPDATA, used unchanged when set. Set but blank fails with
// StateError "LOCALAPPDATA is not set." (as does unset on Windows); unset elsewhere falls back
// to the XDG data home.
QString localAppDataDir();

// The updater delivered beside the application, and the name of its copy that actually runs.
QString updaterFileName();
QString updaterCopyFileName();

// Whether the system temporary folder is shared between users (everywhere but Windows); a
// program is then never placed directly in it.
bool temporaryFolderIsShared();

// The running executable with links resolved, and this process's id.
QString executablePath();
qint64 processId();

// Starting a program without waiting for it; each argument is passed as one argument, no shell.
using ProcessStarter = std::function<bool(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)>;
bool startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory);

// The local wall-clock time now, with microseconds.
LocalDateTime localNow();

// Ends the application with an exit code (the event loop stops, then the process ends).
using ProcessExit = std::function<void(int)>;
void exitProcess(int code);

// Handing an address to the system's default application (normally the browser).
using UrlOpener = std::function<bool(const QUrl&)>;
bool openUrl(const QUrl& url);

}  // namespace orvane::platform
