#include "updater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <locale.h>
#endif

namespace orvane::updater {

namespace {

QString take(const QStringList& arguments, qsizetype& i)
{
    if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
        throw UpdateFailure(QStringLiteral("Option %1 needs a value.").arg(arguments[i]));
    }
    return arguments[++i];
}

// A relative path without "..", leading slash, drive letter or backslash tricks.
bool isSafeEntryPath(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char('/'))
        || path.startsWith(QLatin1Char('\\')) || path.contains(QLatin1Char(':'))) {
        return false;
    }
    const QStringList parts
        = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

}  // namespace

Options Options::parse(const QStringList& arguments)
{
    Options options;
    bool pidGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (name == QLatin1String("--app-dir") && options.appDir.isEmpty()) {
            options.appDir = take(arguments, i);
        } else if (name == QLatin1String("--archive") && options.archive.isEmpty()) {
            options.archive = take(arguments, i);
        } else if (name == QLatin1String("--restart") && options.restart.isEmpty()) {
            options.restart = take(arguments, i);
        } else if (name == QLatin1String("--pid") && !pidGiven) {
            bool ok = false;
            options.pid = take(arguments, i).toLongLong(&ok);
            if (!ok || options.pid <= 0) {
                throw UpdateFailure(QStringLiteral("--pid must be a positive process id."));
            }
            pidGiven = true;
        } else {
            throw UpdateFailure(QStringLiteral("Unexpected argument: %1").arg(name));
        }
    }
    if (options.appDir.isEmpty() || options.archive.isEmpty() || !pidGiven
        || options.restart.isEmpty()) {
        throw UpdateFailure(QStringLiteral("Usage: Updater --app-dir <folder> --archive "
                                           "<package.zip> --pid <id> --restart <program>"));
    }
    if (!QFileInfo(options.appDir).isDir()) {
        throw UpdateFailure(QStringLiteral("--app-dir is not a folder: %1").arg(options.appDir));
    }
    return options;
}

ProcessState stateAfterFailedOpen(unsigned long windowsError)
{
    constexpr unsigned long kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER: no such process
    return windowsError == kInvalidParameter ? ProcessState::ended : ProcessState::unknown;
}

ProcessState processState(qint64 pid)
{
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // Access denied and the like say nothing of whether it still runs.
        return stateAfterFailedOpen(GetLastError());
    }
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended ? ProcessState::ended : ProcessState::running;
#else
    // A process that has exited but not yet been reaped by its parent counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        const bool zombie = close >= 0 && close + 2 < text.size() && text[close + 2] == 'Z';
        return zombie ? ProcessState::ended : ProcessState::running;
    }
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH ? ProcessState::ended
                                                                   : ProcessState::running;
#endif
}

bool waitForExit(qint64 pid, std::chrono::milliseconds limit)
{
#ifdef Q_OS_WIN
    // One handle, opened while the program is still there, waited on: asking by ID again and
    // again would, once the program has ended, find whatever process Windows gives the same ID
    // next (Wine does so within milliseconds) and wait for that one instead.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return stateAfterFailedOpen(GetLastError()) == ProcessState::ended;
    }
    const DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(limit.count()));
    CloseHandle(process);
    return waited == WAIT_OBJECT_0;
#else
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (ProcessState state = processState(pid); state != ProcessState::ended;
         state = processState(pid)) {
        if (state == ProcessState::unknown || std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
#endif
}

namespace {

// One regular entry's data into a new file, checked at every step: a full disk or a size limit
// shows here, never as a short file later.
void writeEntry(archive* reader, archive_entry* entry, const QString& destination)
{
    QDir().mkpath(QFileInfo(destination).absolutePath());
    QFile file(destination);
    const auto fail = [&](const QString& why) {
        return UpdateFailure(QStringLiteral("Cannot write %1: %2").arg(destination, why));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        throw fail(file.errorString());
    }
    std::array<char, 64 * 1024> buffer {};
    la_ssize_t read = 0;
    qint64 written = 0;
    while ((read = archive_read_data(reader, buffer.data(), buffer.size())) > 0) {
        if (file.write(buffer.data(), read) != read) {
            throw fail(file.errorString());
        }
        written += read;
    }
    if (read < 0) {
        throw UpdateFailure(QStringLiteral("The package is damaged: %1")
                                .arg(QString::fromUtf8(archive_error_string(reader))));
    }
    if (!syncFile(file)) {
        throw fail(file.errorString());
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        throw fail(file.errorString());
    }
    const qint64 expected = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : written;
    if (written != expected || QFileInfo(destination).size() != expected) {
        throw fail(QStringLiteral("%1 of %2 bytes written")
                       .arg(QFileInfo(destination).size())
                       .arg(expected));
    }
    if (archive_entry_perm(entry) & 0100) {
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup
            | QFileDevice::ExeOther);
    }
}

#ifndef Q_OS_WIN
// libarchive converts names through the C library's character set, and under LANG=C a UTF-8
// name has no form at all ("Pathname cannot be converted"). Package names are UTF-8, so while
// a package is read this thread uses a UTF-8 character set.
class Utf8CharacterSet {
public:
    Utf8CharacterSet()
        : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t {})),
          previous_(utf8_ != locale_t {} ? uselocale(utf8_) : locale_t {})
    {
    }
    ~Utf8CharacterSet()
    {
        if (utf8_ != locale_t {}) {
            uselocale(previous_);
            freelocale(utf8_);
        }
    }
    Utf8CharacterSet(const Utf8CharacterSet&) = delete;
    Utf8CharacterSet& operator=(const Utf8CharacterSet&) = delete;

private:
    locale_t utf8_;
    locale_t previous_;
};
#endif

// The entry's name as libarchive keeps it on each system: wide characters on Windows (the ANSI
// code page cannot hold every name), UTF-8 elsewhere.
std::optional<QString> entryName(archive_entry* entry)
{
#ifdef Q_OS_WIN
    if (const wchar_t* wide = archive_entry_pathname_w(entry)) {
        return QString::fromWCharArray(wide);
    }
#else
    if (const char* utf8 = archive_entry_pathname_utf8(entry)) {
        return QString::fromUtf8(utf8);
    }
#endif
    return std::nullopt;
}

}  // namespace

void extractArchive(
    const QString& archivePath, const QString& folder, const std::function<void()>& afterFile)
{
#ifndef Q_OS_WIN
    const Utf8CharacterSet utf8;
#endif
    using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;
    Reader reader(archive_read_new(), &archive_read_free);
    archive_read_support_format_zip(reader.get());
#ifdef Q_OS_WIN
    // Wide characters: a temporary folder under a Vietnamese user name is not in the ANSI code
    // page.
    const std::wstring path = QDir::toNativeSeparators(archivePath).toStdWString();
    const int opened = archive_read_open_filename_w(reader.get(), path.c_str(), 64 * 1024);
#else
    const QByteArray path = QFile::encodeName(archivePath);
    const int opened = archive_read_open_filename(reader.get(), path.constData(), 64 * 1024);
#endif
    if (opened != ARCHIVE_OK) {
        throw UpdateFailure(QStringLiteral("Cannot open the package: %1")
                                .arg(QString::fromUtf8(archive_error_string(reader.get()))));
    }
    const QDir target(folder);
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK
        || status == ARCHIVE_WARN) {
        // A warning that still leaves the name is harmless; without the name it stands.
        const std::optional<QString> name = entryName(entry);
        if (!name) {
            throw UpdateFailure(QStringLiteral("The package is damaged: %1")
                                    .arg(QString::fromUtf8(archive_error_string(reader.get()))));
        }
        if (!isSafeEntryPath(*name)) {
            throw UpdateFailure(
                QStringLiteral("The package holds a path outside the application: %1").arg(*name));
        }
        const QString destination = target.filePath(*name);
        switch (archive_entry_filetype(entry)) {
        case AE_IFDIR:
            if (!QDir().mkpath(destination)) {
                throw UpdateFailure(QStringLiteral("Cannot create %1").arg(destination));
            }
            continue;
        case AE_IFREG:
            break;
        default:  // links and devices are never unpacked: a link could lead outside
            throw UpdateFailure(
                QStringLiteral("The package holds an entry that is not a file: %1").arg(*name));
        }
        writeEntry(reader.get(), entry, destination);
        if (afterFile) {
            afterFile();
        }
    }
    if (status != ARCHIVE_EOF) {
        throw UpdateFailure(QStringLiteral("The package is damaged: %1")
                                .arg(QString::fromUtf8(archive_error_string(reader.get()))));
    }
}

void replaceInstallation(const QString& appDir, const QString& staging, const QString& backup,
    UpdateJournal& journal, const std::function<void(int move)>& beforeMove,
    const std::function<void()>& afterMove)
{
    std::vector<Move> done;  // in order, so they can be undone in reverse
    int count = 0;
    auto move = [&](const QString& from, const QString& to) {
        if (beforeMove) {
            beforeMove(count);
        }
        ++count;
        journal.recordMove(from, to);
        if (!QDir().rename(from, to)) {
            throw UpdateFailure(QStringLiteral("Cannot move %1 to %2").arg(from, to));
        }
        done.push_back({from, to});
        if (afterMove) {
            afterMove();
        }
    };
    try {
        const QStringList entries
            = QDir(staging).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : entries) {
            const QString installed = QDir(appDir).filePath(name);
            if (QFileInfo::exists(installed) || QFileInfo(installed).isSymLink()) {
                move(installed, QDir(backup).filePath(name));
            }
            move(QDir(staging).filePath(name), installed);
        }
        // The new files were synced as they were written; the renames are synced here, before
        // the commit lets the backup go.
        syncFolder(appDir);
        syncFolder(QFileInfo(backup).absolutePath());
        journal.commit();
        if (afterMove) {
            afterMove();
        }
    } catch (const UpdateFailure& failure) {
        if (!undoMoves(done).isEmpty()) {
            throw RestoreFailure(QStringLiteral("%1; the previous files could not all be put back "
                                                "and are kept in %2")
                                     .arg(failure.message(), backup));
        }
        throw;
    }
}

int run(const Options& options, const Log& log, const Hooks& hooks)
{
    log.info(QStringLiteral("Updater started for %1 with %2").arg(options.appDir, options.archive));
    log.info(QStringLiteral("Waiting for process %1 to end").arg(options.pid));
    if (!waitForExit(options.pid, hooks.exitWait)) {
        log.error(
            QStringLiteral("Process %1 is still running; nothing was changed.").arg(options.pid));
        return 3;
    }
    // The old program comes back after any failure, saying once that the update failed.
    const auto failed = [&] {
        log.info(QStringLiteral("Restarting %1 unchanged").arg(options.restart));
        if (!hooks.startDetached(options.restart, {kUpdateFailedOption}, options.appDir)) {
            log.error(QStringLiteral("Cannot start %1").arg(options.restart));
        }
        return 4;
    };
    try {
        recoverInterruptedUpdate(options.appDir, log);
    } catch (const RestoreFailure& failure) {
        log.error(QStringLiteral("Update failed: %1").arg(failure.message()));
        return failed();
    }
    if (!QFileInfo(options.archive).isFile()) {
        log.error(QStringLiteral("The package does not exist: %1").arg(options.archive));
        return failed();
    }

    // Staging and backup sit beside the application folder: same file system, so every move
    // is a rename, and nothing is written outside what the application owns.
    const QString parent = QFileInfo(options.appDir).absolutePath();
    QTemporaryDir staging(QDir(parent).filePath(QStringLiteral(".orvane-update-XXXXXX")));
    QTemporaryDir backup(QDir(parent).filePath(QStringLiteral(".orvane-backup-XXXXXX")));
    backup.setAutoRemove(false);  // removed only once nothing in it is needed
    if (!staging.isValid() || !backup.isValid()) {
        log.error(QStringLiteral("Cannot create working folders beside %1").arg(options.appDir));
        return failed();
    }
    std::optional<UpdateJournal> journal;
    try {
        journal.emplace(options.appDir, staging.path(), backup.path());
        extractArchive(options.archive, staging.path(), hooks.afterStep);
        log.info(QStringLiteral("Package unpacked"));
        replaceInstallation(options.appDir, staging.path(), backup.path(), *journal,
            hooks.beforeMove, hooks.afterStep);
        log.info(QStringLiteral("Application files replaced"));
    } catch (const RestoreFailure& failure) {
        staging.setAutoRemove(false);  // the journal names it; the next start cleans up
        log.error(QStringLiteral("Update failed: %1").arg(failure.message()));
        return failed();
    } catch (const UpdateFailure& failure) {
        QDir(backup.path()).removeRecursively();
        if (journal) {
            journal->remove();
        }
        log.error(QStringLiteral("Update failed; the installation is unchanged: %1")
                      .arg(failure.message()));
        return failed();
    }
    QDir(backup.path()).removeRecursively();
    journal->remove();

    log.info(QStringLiteral("Restarting %1").arg(options.restart));
    if (!hooks.startDetached(options.restart, {}, options.appDir)) {
        log.error(QStringLiteral("Cannot start %1").arg(options.restart));
        return 5;
    }
    return 0;
}

}  // namespace orvane::updater
