#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "models/theme_choice.h"
#include "utils/local_date_time.h"

#include <functional>
#include <optional>

namespace orvane::platform {

// Called first in main, before any thread starts or any regular expression is matched: settles
// what the process needs of the libraries before anything uses them (see platform.cpp).
void prepareProcess();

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

// A windowed program started from a console writes its standard output and error there
// (Windows gives such a program none); a stream it has already (redirected, or any other
// system) stays as it is.
void attachParentConsole();

// While it lives, this thread uses the C locale, so numbers are written and read as C does
// ("0.5") whatever the user's decimal separator: for C libraries that format numbers into
// files. Windows programs keep the C locale already.
class ClassicNumbers {
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    void* previous_ = nullptr;
    void* classic_ = nullptr;
};

// How the user asked the desktop to look: on Windows high contrast, else the apps' light or dark
// mode (AppsUseLightTheme); on Linux the desktop portal's colour scheme. None where it does not
// say.
std::optional<Appearance> systemAppearance();

// Tells the screen reader `text` for the native window `window` without moving the focus: a UI
// Automation notification on Windows 10 (1709) and later. False where the system has none or
// refused it; elsewhere the caller's own accessible event is what screen readers hear.
bool notifyScreenReader(quintptr window, const QString& text);

// Draws the native window's title bar dark or light, as the theme, on Windows 10 and 11 (the
// desktop window manager's dark mode attribute). False where the system did not take it, and on
// other systems, where the window manager draws title bars in its own colours.
bool setDarkTitleBar(quintptr window, bool dark);

// Lets another program take the foreground this one has (Windows gives it only to the program
// the user last used); nothing elsewhere.
void allowOtherToComeForward();

// A folder only this user can write to, for per-user resources such as the single-instance lock:
// XDG_RUNTIME_DIR where it is set and is a folder this user owns with no access for others;
// absent otherwise (and on Windows, whose user folders are private already).
std::optional<QString> privateRuntimeFolder();

// The user's security identifier ("S-1-5-21-..."), which names per-user objects in namespaces
// all users share (named pipes); empty elsewhere.
QString userSecurityId();

// Puts `from` in the place of `to` in one step, so a reader finds either the old file whole or the
// new one whole, and makes the new name last through a power cut: rename and a sync of the
// folder on POSIX, MoveFileExW(REPLACE_EXISTING | WRITE_THROUGH) on Windows. Both must be on the
// same volume. False when the file system refused; `to` is then unchanged.
bool replaceFile(const QString& from, const QString& to);

// Makes the names in `folder` last: what was created, renamed or removed there survives a power
// cut once this returns (Windows: nothing to do, its file system writes names through).
bool syncFolder(const QString& folder);

// Writes a file's data through to the disk before a replace makes it the only copy.
bool syncFile(const QString& path);

// Removes a file; false when the file system refused.
bool removeFile(const QString& path);

// A failure point at one of the file steps the history's operations take ("replace", "sync",
// "sync folder", "remove", "write"): false, unless a test build's hook makes that step fail (or
// end the process there, as a crash would). `from` is the file a replace moves.
bool failsHere(const char* step, const QString& path, const QString& from = {});
#ifdef ORVANE_FAULT_POINTS
using FaultHook = std::function<bool(const char* step, const QString& path, const QString& from)>;
void setFaultHook(FaultHook hook);
#endif

// Whether two paths name the same file the way this system compares names (Windows ignores
// case); neither needs to exist: a missing file is compared by its folder's canonical path.
bool sameFile(const QString& a, const QString& b);

// While it lives, what C libraries print on standard error goes nowhere (a library that reports
// its own failures there, where the program reports them in one line of its own).
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// Whether standard error is a terminal a person watches (progress is drawn there, not logged).
bool standardErrorIsTerminal();

// The local wall-clock time now, with microseconds.
LocalDateTime localNow();

// Ends the application with an exit code (the event loop stops, then the process ends).
using ProcessExit = std::function<void(int)>;
void exitProcess(int code);

// Handing an address to the system's default application (normally the browser).
using UrlOpener = std::function<bool(const QUrl&)>;
bool openUrl(const QUrl& url);

}  // namespace orvane::platform
