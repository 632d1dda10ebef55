/*
 * Hides the differences between Windows and other systems behind one set of functions. Most of
 * them stand alone, but the file operations share failsHere(), through which a build with fault
 * points can make a named step fail, and replaceFile() relies on syncFolder() outside Windows.
 * ClassicNumbers and QuietStandardError change the state of a thread or of the process while they
 * live and put it back when destroyed.
 */
#include "services/platform.h"

#include "services/user_data_folder.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which they need.
#include <dwmapi.h>
#include <oleauto.h>
#include <sddl.h>
#else
#include "services/desktop_portal.h"

#include <QDBusConnection>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvane::platform {

QString userDataDir()
{
    const std::optional<QString> folder = userDataFolder();
    if (!folder) {
        throw StateError(QStringLiteral("LOCALAPPDATA is not set."));
    }
    return *folder;
}

QString updaterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Updater.exe");
#else
    return QStringLiteral("Updater");
#endif
}

QString updaterCopyFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Orvane_Updater.exe");
#else
    return QStringLiteral("Orvane_Updater");
#endif
}

bool installsOwnUpdates()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

QStringList updaterLibraries([[maybe_unused]] const QString& appDir)
{
#ifdef Q_OS_WIN
    // Bare file names without the folder, sorted so that the order does not depend on the disk.
    return QDir(appDir).entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name);
#else
    return {};
#endif
}

QString executablePath()
{
    // Symbolic links are resolved, so this names the real file; it is empty when the file no
    // longer exists.
    return QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

qint64 processId()
{
    return QCoreApplication::applicationPid();
}

bool startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    // True means only that the program started. It runs on independently, and its outcome is not
    // reported here.
    return QProcess::startDetached(program, arguments, workingDirectory);
}

void attachParentConsole()
{
#ifdef Q_OS_WIN
    // A stream already sent to a file or pipe stays there.
    const auto absent = [](DWORD stream) {
        const HANDLE handle = GetStdHandle(stream);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    // Both streams are examined before attaching, since AttachConsole may fill in the standard
    // handles and hide which ones were absent.
    const bool output = absent(STD_OUTPUT_HANDLE);
    const bool errors = absent(STD_ERROR_HANDLE);
    // Attaching fails when the parent has no console; the streams then stay as they were.
    if ((output || errors) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE* reopened = nullptr;
        if (output) {
            freopen_s(&reopened, "CONOUT$", "w", stdout);
        }
        if (errors) {
            freopen_s(&reopened, "CONOUT$", "w", stderr);
        }
    }
#endif
}

// Puts the calling thread in the "C" locale for the object's lifetime, so that C functions write
// 1.5 and not 1,5. Create and destroy it on the same thread, because uselocale() affects only the
// caller's. On Windows both bodies are empty.
ClassicNumbers::ClassicNumbers()
{
#ifndef Q_OS_WIN
    // Thread by thread: the interface thread's locale stays as it is.
    classic_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (classic_ != nullptr) {
        previous_ = uselocale(static_cast<locale_t>(classic_));
    }
#endif
}

ClassicNumbers::~ClassicNumbers()
{
#ifndef Q_OS_WIN
    if (classic_ != nullptr) {
        // The thread has to leave the locale before it is freed; freeing one still in use is
        // undefined.
        uselocale(static_cast<locale_t>(previous_));
        freelocale(static_cast<locale_t>(classic_));
    }
#endif
}

// Call this before the first regular expression is used: Qt reads the variable once and keeps the
// answer.
void prepareProcess()
{
#if defined(Q_OS_WIN) && defined(Q_CC_MINGW)
    // MinGW's emulated thread-local storage frees a thread's variables before their destructors
    // run, and Qt keeps a PCRE JIT stack in one that every JIT-compiled match touches: a thread
    // that had matched a regular expression (the store's backup names, a folder's name filter)
    // crashed now and then as it ended, so the program crashed while quitting and the Updater
    // waited in vain for it. Matching without the JIT never touches that variable.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
}

// High contrast is checked first and wins over light or dark. None means the system states no
// preference, which leaves the choice to the caller.
std::optional<Appearance> systemAppearance()
{
#ifdef Q_OS_WIN
    HIGHCONTRASTW contrast {};
    // Windows requires the structure's size to be filled in before the call.
    contrast.cbSize = sizeof(contrast);
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, contrast.cbSize, &contrast, 0)
        && (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0) {
        return Appearance::highContrast;
    }
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
    if (!light.isValid()) {
        return std::nullopt;
    }
    return light.toInt() != 0 ? Appearance::light : Appearance::dark;
#else
    return portalAppearance(QDBusConnection::sessionBus());
#endif
}

#ifdef Q_OS_WIN
namespace {

// A function of a system library that older Windows lacks, looked up so the program still starts
// there; null when absent.
template <typename Function> Function systemFunction(const wchar_t* library, const char* name)
{
    // From the system folder only: never a copy planted beside the program.
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Through void (*)(), which converts to any function type without a warning.
    return module == nullptr
        ? nullptr
        : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace
#endif

bool notifyScreenReader(quintptr window, const QString& text)
{
#ifdef Q_OS_WIN
    // IRawElementProviderSimple taken as IUnknown: only passed on and released here.
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    // Both lookups happen once, on the first call. A null result is kept as well, so later calls
    // on an older Windows return false straight away.
    static const auto hostProvider
        = systemFunction<HostProvider>(L"uiautomationcore.dll", "UiaHostProviderFromHwnd");
    static const auto raiseNotification
        = systemFunction<RaiseNotification>(L"uiautomationcore.dll", "UiaRaiseNotificationEvent");
    if (hostProvider == nullptr || raiseNotification == nullptr) {
        return false;
    }
    IUnknown* provider = nullptr;
    if (FAILED(hostProvider(reinterpret_cast<HWND>(window), &provider)) || provider == nullptr) {
        return false;
    }
    constexpr int kActionCompleted = 2;  // NotificationKind_ActionCompleted
    constexpr int kImportantMostRecent = 1;  // NotificationProcessing_ImportantMostRecent
    // Built from pointer and length, so the text is copied whole without searching for a
    // terminator.
    BSTR said = SysAllocStringLen(
        reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
    BSTR activity = SysAllocString(L"Orvane.Result");
    const HRESULT raised
        = raiseNotification(provider, kActionCompleted, kImportantMostRecent, said, activity);
    // The strings passed in remain the caller's, so they are freed whether or not the call
    // succeeded, as is the provider reference obtained above.
    SysFreeString(activity);
    SysFreeString(said);
    provider->Release();
    return SUCCEEDED(raised);
#else
    Q_UNUSED(window);
    Q_UNUSED(text);
    return false;
#endif
}

bool setDarkTitleBar(quintptr window, bool dark)
{
#ifdef Q_OS_WIN
    // The attribute is read as a four-byte BOOL, so the address of a C++ bool would not do.
    const BOOL value = dark ? TRUE : FALSE;
    // DWMWA_USE_IMMERSIVE_DARK_MODE: 20 from Windows 10 20H1 on, 19 on the builds before.
    for (const DWORD attribute : {DWORD {20}, DWORD {19}}) {
        if (SUCCEEDED(DwmSetWindowAttribute(
                reinterpret_cast<HWND>(window), attribute, &value, sizeof(value)))) {
            return true;
        }
    }
    return false;
#else
    Q_UNUSED(window);
    Q_UNUSED(dark);
    return false;
#endif
}

// Windows restricts which process may take the foreground. This lifts the restriction for other
// processes, and works only while this one holds that right itself, so call it before the other
// program tries to come forward.
void allowOtherToComeForward()
{
#ifdef Q_OS_WIN
    AllowSetForegroundWindow(ASFW_ANY);
#endif
}

// Returns the folder only if it is an absolute path to a directory owned by the effective user and
// closed to group and others: mode 0700 passes, 0750 does not.
std::optional<QString> privateRuntimeFolder()
{
#ifdef Q_OS_WIN
    return std::nullopt;
#else
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat status { };
    // The empty test must precede the look at the first character. lstat() does not follow a
    // symbolic link, so a link fails the directory test.
    if (folder.isEmpty() || folder[0] != '/' || lstat(folder.constData(), &status) != 0
        || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()
        || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return std::nullopt;
    }
    return QFile::decodeName(folder);
#endif
}

QString userSecurityId()
{
#ifdef Q_OS_WIN
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    QString id;
    DWORD size = 0;
    // This call is expected to fail and only reports the size needed, because a security
    // identifier varies in length.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        LPWSTR text = nullptr;
        // The Sid pointer leads into `buffer`, which must stay alive until the conversion is done.
        // The system allocates `text`, hence LocalFree().
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
            id = QString::fromWCharArray(text);
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return id;
#else
    return {};
#endif
}

#ifdef ORVANE_FAULT_POINTS
namespace {
FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}
}  // namespace

// An empty hook switches the faults off again, as failsHere() tests the hook before calling it.
void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}
#endif

// Asked before a file step is carried out; true makes that step report failure without being
// attempted. Without fault points it is a constant false.
bool failsHere([[maybe_unused]] const char* step, [[maybe_unused]] const QString& path,
    [[maybe_unused]] const QString& from)
{
#ifdef ORVANE_FAULT_POINTS
    return faultHook() && faultHook()(step, path, from);
#else
    return false;
#endif
}

bool removeFile(const QString& path)
{
    // A simulated failure leaves the file in place. Removing a file that does not exist also gives
    // false.
    return !failsHere("remove", path) && QFile::remove(path);
}

// Moves `from` over `to` by renaming, replacing an existing target. Both must be on the same file
// system, since neither branch falls back to copying.
bool replaceFile(const QString& from, const QString& to)
{
    if (failsHere("replace", to, from)) {
        return false;
    }
#ifdef Q_OS_WIN
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    return MoveFileExW(
               source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        return false;
    }
    // The rename is done; only its lasting through a power cut is not sure when this fails.
    syncFolder(QFileInfo(to).absolutePath());
    return true;
#endif
}

bool syncFolder(const QString& folder)
{
    if (failsHere("sync folder", folder)) {
        return false;
    }
#ifdef Q_OS_WIN
    return true;  // NTFS writes names through its own journal; MoveFileEx is asked to wait for it
#else
    // A new or renamed entry belongs to the folder's own data, so the folder itself has to be
    // flushed for the name to last.
    const int directory
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
        return false;
    }
    const bool synced = ::fsync(directory) == 0;
    ::close(directory);
    return synced;
#endif
}

bool syncFile(const QString& path)
{
    if (failsHere("sync", path)) {
        return false;
    }
#ifdef Q_OS_WIN
    // FlushFileBuffers() needs write access although nothing is written here. The sharing flags
    // allow for another handle that is still open for reading or writing.
    const HANDLE file = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
        GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return flushed;
#else
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const bool flushed = ::fsync(file) == 0;
    ::close(file);
    return flushed;
#endif
}

// Compares resolved paths, not contents. A file that does not exist has no canonical path, so its
// folder is resolved and the name added: if /tmp/a exists and b.db does not, /tmp/a/../b.db and
// /tmp/b.db both become /tmp/b.db and match.
bool sameFile(const QString& a, const QString& b)
{
    const auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        const QString existing = info.canonicalFilePath();
        if (!existing.isEmpty()) {
            return existing;
        }
        const QString folder = info.absoluteDir().canonicalPath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/')
            + info.fileName();
    };
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kNames = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kNames = Qt::CaseSensitive;
#endif
    return canonical(a).compare(canonical(b), kNames) == 0;
}

// Redirects the descriptor, not just the C stream, so libraries that write to it directly are
// silenced too. This holds for the whole process, other threads included.
QuietStandardError::QuietStandardError()
{
    // Text already buffered belongs to the old target and must leave before the switch.
    std::fflush(stderr);
#ifdef Q_OS_WIN
    saved_ = _dup(_fileno(stderr));
    const int nowhere = _open("NUL", _O_WRONLY);
    if (nowhere >= 0) {
        _dup2(nowhere, _fileno(stderr));
        _close(nowhere);
    }
#else
    saved_ = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
#endif
}

QuietStandardError::~QuietStandardError()
{
    // Sends what was buffered during the silence to the null device, before the descriptor is
    // restored.
    std::fflush(stderr);
    // No copy was made, so there is nothing to restore.
    if (saved_ < 0) {
        return;
    }
#ifdef Q_OS_WIN
    _dup2(saved_, _fileno(stderr));
    _close(saved_);
#else
    dup2(saved_, STDERR_FILENO);
    close(saved_);
#endif
}

bool standardErrorIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

LocalDateTime localNow()
{
    using namespace std::chrono;
    // The clock is read once, in microseconds, because QDateTime holds only milliseconds. The
    // remainder is added back below: a count ending in 123456 gives msec 123, and 123 * 1000 + 456
    // = 123456.
    const qint64 micros
        = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    const QDate date = local.date();
    const QTime time = local.time();
    return LocalDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
        time.second(), time.msec() * 1000 + static_cast<int>(micros % 1000));
}

void exitProcess(int code)
{
    // Asks the event loop to end and returns, so code after the call still runs. Without a running
    // loop it has no effect.
    QCoreApplication::exit(code);
}

bool openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

}  // namespace orvane::platform
