/*
 * Counts the file steps of SQLite and of the platform layer, and makes the armed one fail, end the
 * process or lose what was not synced. SQLite's calls come in through a VFS wrapped around the
 * real one, the platform layer's through a hook, and both meet in step() over one shared State.
 * Steps that pass go on to the real VFS, while State keeps what a power cut would have to put
 * back. A sync drops the records it makes lasting; a power cut undoes the rest. install() must
 * come before a database is opened, since SQLite picks the VFS at that moment.
 */
#include "support/faulty_vfs.h"

#include "services/platform.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

namespace {

// A file created, removed or renamed in a folder that has not been synced since: a power cut
// undoes it.
struct NameChange {
    // Each kind is undone its own way: a created file is deleted, a removed one written back, and
    // a renamed one written back under its old name, with the new name given what it held before.
    enum class Kind { created, removed, renamed };
    Kind kind;
    std::string path;  // the file created or removed; the new name of one renamed
    std::string from;  // renamed: the old name
    std::optional<QByteArray> content;  // removed, renamed: the file's content as last synced
    std::optional<QByteArray> replaced;  // renamed: what the new name held before, if anything
};

// The lock guards every field here. The count is raised before it is compared with `armed`, so the
// first step is 1 and an `armed` of 0 matches no step.
struct State {
    std::mutex lock;
    std::int64_t count = 0;
    std::int64_t armed = 0;
    Fault fault = Fault::ioError;
    std::string lastFailed;
    // Each file SQLite wrote since its last sync: its content before (absent: it did not exist).
    std::map<std::string, std::optional<QByteArray>> unsynced;
    // The names changed in a folder since its last sync, oldest first.
    std::vector<NameChange> nameChanges;
};

State& state()
{
    static State s;
    return s;
}

// Set by install() before the wrapper is registered, so the functions below use it without a null
// check.
sqlite3_vfs* realVfs = nullptr;

// _Exit runs no destructors and no exit handlers, so SQLite gets no chance to roll back or close
// its files on the way out, just as in a real crash.
[[noreturn]] void endProcess()
{
    std::_Exit(FaultySteps::kEndedAtTheStep);
}

std::string folderOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

// Nothing is returned for a file that can't be opened, and an empty array for an empty file: the
// undo deletes in the first case and empties the file in the second.
std::optional<QByteArray> contentOf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// Writes through QFile, not through the VFS, so an undo is not itself a step. It runs with the
// lock held, which step() would try to take again.
void writeFile(const std::string& path, const QByteArray& content)
{
    QFile out(QString::fromStdString(path));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(content);
    }
}

// The content a file would have after a power cut now, under the lock: its content before
// SQLite's writes since the last sync, else what it holds.
std::optional<QByteArray> syncedContentOf(State& s, const std::string& path)
{
    // An entry without a value counts as found: the file was created since its last sync, so the
    // answer is "absent" even though the disk shows a file now.
    const auto unsynced = s.unsynced.find(path);
    return unsynced != s.unsynced.end() ? unsynced->second : contentOf(path);
}

// The folder was synced: its names last.
void folderSynced(State& s, const std::string& folder)
{
    // A rename between two folders is kept unless both names lie in the synced folder: after /a/x
    // became /b/x, syncing /b alone does not drop it.
    std::erase_if(s.nameChanges, [&](const NameChange& change) {
        return folderOf(change.path) == folder
            && (change.from.empty() || folderOf(change.from) == folder);
    });
}

// A file is removed or renamed: what a power cut brings back (under the lock).
void noteRemoved(State& s, const std::string& path)
{
    // Read before the erase below, which throws away the content it may come from.
    std::optional<QByteArray> content = syncedContentOf(s, path);
    s.unsynced.erase(path);
    s.nameChanges.push_back({NameChange::Kind::removed, path, {}, std::move(content), {}});
}

// Both contents are read before either entry is erased. With t renamed over s, where s held "old",
// a power cut writes t back and puts "old" into s again.
void noteRenamed(State& s, const std::string& from, const std::string& to)
{
    std::optional<QByteArray> content = syncedContentOf(s, from);
    std::optional<QByteArray> replaced = syncedContentOf(s, to);
    s.unsynced.erase(from);
    s.unsynced.erase(to);
    s.nameChanges.push_back(
        {NameChange::Kind::renamed, to, from, std::move(content), std::move(replaced)});
}

// What a power cut leaves: every folder's names and every file as they were at their last sync.
void loseUnsyncedWrites()
{
    // Newest first, because later changes rest on earlier ones. If j was created, synced and then
    // removed, going back writes j and then deletes it, which leaves no j; the other order would
    // leave one behind.
    for (auto change = state().nameChanges.rbegin(); change != state().nameChanges.rend();
         ++change) {
        switch (change->kind) {
        case NameChange::Kind::created:
            QFile::remove(QString::fromStdString(change->path));
            break;
        case NameChange::Kind::removed:
            // Without content the file had never reached the disk, so there is nothing to bring
            // back.
            if (change->content) {
                writeFile(change->path, *change->content);
            }
            break;
        case NameChange::Kind::renamed:
            if (change->content) {
                writeFile(change->from, *change->content);
            }
            if (change->replaced) {
                writeFile(change->path, *change->replaced);
            } else {
                QFile::remove(QString::fromStdString(change->path));
            }
            break;
        }
    }
    // Names are settled first, then contents. Removed and renamed files have no entry here, so
    // this loop can't bring back a name that the loop above took away.
    for (const auto& [path, before] : state().unsynced) {
        const QString file = QString::fromStdString(path);
        if (!before) {
            QFile::remove(file);
            continue;
        }
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(*before);
        }
    }
}

// Counts a step; at the armed one, returns the fault's error code or ends the process.
int step(const char* what, const std::string& path)
{
    State& s = state();
    const std::lock_guard guard(s.lock);
    // Equality, not "at least": armed at 3, the third step fails and the fourth works again, so
    // the caller's recovery from the error runs on a working disk.
    if (++s.count != s.armed) {
        return SQLITE_OK;
    }
    s.lastFailed = std::string(what) + " " + path;
    switch (s.fault) {
    case Fault::ioError:
        return SQLITE_IOERR;
    case Fault::diskFull:
        return SQLITE_FULL;
    case Fault::crash:
        endProcess();
    case Fault::powerCut:
        // The lock is already held here, as the undo needs; it is never released, since the
        // process ends next.
        loseUnsyncedWrites();
        endProcess();
    }
    return SQLITE_OK;
}

// SQLite hands over raw memory of szOsFile bytes and runs no constructor, so the path is a pointer
// to a string of its own. `base` must stay first, because SQLite's sqlite3_file pointer is cast to
// this type. The real VFS's file structure follows directly behind.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;
    // A journal SQLite created: its first sync syncs its folder too, as SQLite's own VFS does.
    bool syncsFolder;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<FaultyFile*>(file)->real;
}

const std::string& pathOf(sqlite3_file* file)
{
    return *reinterpret_cast<FaultyFile*>(file)->path;
}

// Before SQLite changes a file: what it holds now, for a power cut to go back to.
void rememberBeforeWriting(sqlite3_file* file)
{
    // Only the first change since the last sync saves the content. If a synced "A" becomes "B" and
    // then "C", "A" must stay the one to go back to. Files without a name are left out, having no
    // path to restore.
    const std::string& path = pathOf(file);
    State& s = state();
    const std::lock_guard guard(s.lock);
    if (path.empty() || s.unsynced.contains(path)) {
        return;
    }
    sqlite3_int64 size = 0;
    realOf(file)->pMethods->xFileSize(realOf(file), &size);
    QByteArray content(static_cast<qsizetype>(size), '\0');
    if (size > 0) {
        realOf(file)->pMethods->xRead(realOf(file), content.data(), static_cast<int>(size), 0);
    }
    s.unsynced.emplace(path, content);
}

// The path was allocated in vfsOpen and is freed whatever the real close returns. The structure
// itself belongs to SQLite.
int fileClose(sqlite3_file* file)
{
    const int rc = realOf(file)->pMethods->xClose(realOf(file));
    delete reinterpret_cast<FaultyFile*>(file)->path;
    return rc;
}

int fileRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), data, amount, offset);
}

// The step comes first, so a write that fails touches neither the file nor the records. A plain
// I/O error is narrowed to the code SQLite uses for writes; a full disk passes unchanged.
int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    if (const int rc = step("write", pathOf(file)); rc != SQLITE_OK) {
        return rc == SQLITE_IOERR ? SQLITE_IOERR_WRITE : rc;
    }
    rememberBeforeWriting(file);
    return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    if (const int rc = step("truncate", pathOf(file)); rc != SQLITE_OK) {
        return rc == SQLITE_IOERR ? SQLITE_IOERR_TRUNCATE : rc;
    }
    rememberBeforeWriting(file);
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

// Counted before the real sync, so a power cut armed here still loses the writes this sync would
// have kept.
int fileSync(sqlite3_file* file, int flags)
{
    if (const int rc = step("sync", pathOf(file)); rc != SQLITE_OK) {
        return rc == SQLITE_IOERR ? SQLITE_IOERR_FSYNC : rc;
    }
    const int rc = realOf(file)->pMethods->xSync(realOf(file), flags);
    // After a failed sync the records stay, and a later power cut still undoes those writes.
    if (rc == SQLITE_OK) {
        const std::lock_guard guard(state().lock);
        state().unsynced.erase(pathOf(file));
        auto* faulty = reinterpret_cast<FaultyFile*>(file);
        if (faulty->syncsFolder) {
            faulty->syncsFolder = false;
            folderSynced(state(), folderOf(pathOf(file)));
        }
    }
    return rc;
}

// Size, lock, control and device calls go straight to the real file, neither counted nor recorded.
int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int fileUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}

int fileSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// Version 1: the rollback journal needs no shared memory, and without xFetch SQLite reads
// through xRead, which this sees.
const sqlite3_io_methods kFileMethods {1, fileClose, fileRead, fileWrite, fileTruncate, fileSync,
    fileSize, fileLock, fileUnlock, fileCheckReservedLock, fileControl, fileSectorSize,
    fileDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int vfsOpen(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // SQLite closes a file even after a failed open if pMethods is set, so it stays null until the
    // real open has succeeded.
    faulty->base.pMethods = nullptr;
    const std::string path = name ? name : "";
    if (const int rc = step("open", path); rc != SQLITE_OK) {
        return rc == SQLITE_IOERR ? SQLITE_CANTOPEN : rc;
    }
    int existed = 0;
    if (!path.empty()) {
        // Asked before the real open, which may create the file and hide that it was new.
        realVfs->xAccess(realVfs, name, SQLITE_ACCESS_EXISTS, &existed);
    }
    // The real structure lies right behind this one, in the room install() adds to szOsFile.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    const int rc = realVfs->xOpen(realVfs, name, faulty->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        return rc;
    }
    faulty->path = new std::string(path);
    faulty->base.pMethods = &kFileMethods;
    faulty->syncsFolder = false;
    if (!path.empty() && !existed) {
        const std::lock_guard guard(state().lock);
        // A new file is recorded twice, as content and as name, because two syncs are needed: once
        // its own sync has dropped this entry, the file is still lost until its folder is synced.
        state().unsynced.emplace(path, std::nullopt);
        state().nameChanges.push_back({NameChange::Kind::created, path, {}, {}, {}});
        constexpr int kJournals
            = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL;
        faulty->syncsFolder = (flags & kJournals) != 0;
    }
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs* /*vfs*/, const char* name, int syncDirectory)
{
    if (const int rc = step("delete", name); rc != SQLITE_OK) {
        return rc == SQLITE_IOERR ? SQLITE_IOERR_DELETE : rc;
    }
    const std::lock_guard guard(state().lock);
    // Noted before the real delete, while the content can still be read.
    noteRemoved(state(), name);
    const int rc = realVfs->xDelete(realVfs, name, syncDirectory);
    // With the folder synced, the deletion lasts. Otherwise a power cut brings the file back, and
    // a returning rollback journal would undo a transaction already committed.
    if (rc == SQLITE_OK && syncDirectory) {
        folderSynced(state(), folderOf(name));
    }
    return rc;
}

int vfsAccess(sqlite3_vfs* /*vfs*/, const char* name, int flags, int* out)
{
    return realVfs->xAccess(realVfs, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs* /*vfs*/, const char* name, int size, char* out)
{
    return realVfs->xFullPathname(realVfs, name, size, out);
}

void* vfsDlOpen(sqlite3_vfs* /*vfs*/, const char* name)
{
    return realVfs->xDlOpen(realVfs, name);
}

void vfsDlError(sqlite3_vfs* /*vfs*/, int size, char* out)
{
    realVfs->xDlError(realVfs, size, out);
}

void (*vfsDlSym(sqlite3_vfs* /*vfs*/, void* library, const char* symbol))(void)
{
    return realVfs->xDlSym(realVfs, library, symbol);
}

void vfsDlClose(sqlite3_vfs* /*vfs*/, void* library)
{
    realVfs->xDlClose(realVfs, library);
}

int vfsRandomness(sqlite3_vfs* /*vfs*/, int size, char* out)
{
    return realVfs->xRandomness(realVfs, size, out);
}

int vfsSleep(sqlite3_vfs* /*vfs*/, int microseconds)
{
    return realVfs->xSleep(realVfs, microseconds);
}

int vfsCurrentTime(sqlite3_vfs* /*vfs*/, double* out)
{
    return realVfs->xCurrentTime(realVfs, out);
}

int vfsGetLastError(sqlite3_vfs* /*vfs*/, int size, char* out)
{
    // A VFS may leave this method out, and then there is no error to report.
    return realVfs->xGetLastError ? realVfs->xGetLastError(realVfs, size, out) : 0;
}

int vfsCurrentTimeInt64(sqlite3_vfs* /*vfs*/, sqlite3_int64* out)
{
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

sqlite3_vfs faultyVfs {};

}  // namespace

FaultySteps& FaultySteps::install()
{
    static FaultySteps steps;
    // The initialiser of a static runs once even with several threads, so later calls neither
    // register the VFS nor set the hook again.
    static const bool installed = [] {
        sqlite3_initialize();
        // Looked up before the registration below: afterwards the default is the wrapper, which
        // would then call itself without end.
        realVfs = sqlite3_vfs_find(nullptr);
        faultyVfs.iVersion = 2;
        faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
        faultyVfs.mxPathname = realVfs->mxPathname;
        faultyVfs.zName = "orvane-faulty";
        faultyVfs.xOpen = vfsOpen;
        faultyVfs.xDelete = vfsDelete;
        faultyVfs.xAccess = vfsAccess;
        faultyVfs.xFullPathname = vfsFullPathname;
        faultyVfs.xDlOpen = vfsDlOpen;
        faultyVfs.xDlError = vfsDlError;
        faultyVfs.xDlSym = vfsDlSym;
        faultyVfs.xDlClose = vfsDlClose;
        faultyVfs.xRandomness = vfsRandomness;
        faultyVfs.xSleep = vfsSleep;
        faultyVfs.xCurrentTime = vfsCurrentTime;
        faultyVfs.xGetLastError = vfsGetLastError;
        faultyVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        sqlite3_vfs_register(&faultyVfs, 1);
        // True makes the platform's step fail and false lets it go on, so an I/O error and a full
        // disk look the same to it.
        platform::setFaultHook([](const char* what, const QString& path, const QString& from) {
            const std::string file = path.toStdString();
            if (step(what, file) != SQLITE_OK) {
                return true;
            }
            State& s = state();
            // step() has released the lock by now; taking it while still held would deadlock.
            // Names not matched below are counted and leave no record.
            const std::lock_guard guard(s.lock);
            const std::string_view name(what);
            if (name == "replace") {
                noteRenamed(s, from.toStdString(), file);
#ifdef Q_OS_WIN
                // MoveFileEx with MOVEFILE_WRITE_THROUGH returns once the new name is on the
                // disk, through NTFS's journal of every name change before it.
                folderSynced(s, QFileInfo(path).absolutePath().toStdString());
#endif
            } else if (name == "remove") {
                noteRemoved(s, file);
            } else if (name == "sync folder") {
                // The path is the folder itself, so it is kept whole: /a/b stays /a/b, where
                // absolutePath() would give /a.
                folderSynced(s, QFileInfo(path).absoluteFilePath().toStdString());
            }
            return false;
        });
        return true;
    }();
    (void)installed;
    return steps;
}

// Clearing the records makes the present state the one a power cut returns to; only changes made
// after this call can be lost.
void FaultySteps::arm(std::int64_t step, Fault fault)
{
    State& s = state();
    const std::lock_guard guard(s.lock);
    s.count = 0;
    s.armed = step;
    s.fault = fault;
    s.lastFailed.clear();
    s.unsynced.clear();
    s.nameChanges.clear();
}

// The records are kept, so cutPower() still undoes what was not synced.
void FaultySteps::disarm()
{
    const std::lock_guard guard(state().lock);
    state().armed = 0;
}

void FaultySteps::cutPower()
{
    {
        const std::lock_guard guard(state().lock);
        loseUnsyncedWrites();
    }
    endProcess();
}

// After an unarmed run this is the number of steps taken, so arming 1 up to it reaches each one
// when the same run is repeated.
std::int64_t FaultySteps::steps() const
{
    const std::lock_guard guard(state().lock);
    return state().count;
}

QString FaultySteps::lastFailed() const
{
    const std::lock_guard guard(state().lock);
    return QString::fromStdString(state().lastFailed);
}

}  // namespace orvane::test
