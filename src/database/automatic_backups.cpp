/*
 * Keeps numbered copies of the history database in one folder and thins them out. There is no
 * index: the kind, time and number of a backup are read back from its file name on each call. A
 * backup is made in three steps: a copy into a part file, a claimed final name that the copy then
 * replaces, and a rotation of older ones. These run together for a plain backup, while a backup
 * before a change makes its copy first and takes a name only once the change is done.
 */
#include "database/automatic_backups.h"

#include "database/data_transfer.h"
#include "database/transfer_files.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <set>

namespace orvane {

namespace {

using Reason = AutomaticBackups::Reason;

// These words are written into file names and also spelled out in the pattern of backupsIn; the
// two must agree, or backups would no longer be found, counted or rotated.
QString prefixOf(Reason reason)
{
    switch (reason) {
    case Reason::daily:
        return QStringLiteral("daily");
    case Reason::beforeImport:
        return QStringLiteral("before-import");
    case Reason::beforeRestore:
        break;
    }
    return QStringLiteral("before-restore");
}

struct Named {
    QString file;
    Reason reason;
    LocalDateTime takenAt;
    // 0 for names written before the number was added: older than every numbered one.
    qint64 number = 0;
    // A name claimed and not yet filled (a program writing it now, or one that ended mid-way).
    bool empty = false;
    // Tells removeLeftovers how old an unfilled claim is.
    QDateTime modified;
};

// Every backup name in the folder, newest first; other files are left out.
std::vector<Named> backupsIn(const QString& folder)
{
    // "before-import-20261216-203000-12.db" yields the kind, the six parts of the time and 12. At
    // most 18 digits are taken for the number, so it always fits a qint64.
    static const QRegularExpression name(QStringLiteral(
        R"(^(daily|before-import|before-restore)-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})(?:-(\d{1,18}))?\.db$)"));
    std::vector<Named> found;
    for (const QFileInfo& entry :
        QDir(folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch()) {
            continue;
        }
        const auto at = LocalDateTime::parse(
            QStringLiteral("%1-%2-%3T%4:%5:%6")
                .arg(match.captured(2), match.captured(3), match.captured(4), match.captured(5),
                    match.captured(6), match.captured(7)));
        // A file left out here is never removed either, since rotation and cleaning see only what
        // this function lists.
        if (!at) {
            continue;
        }
        const QString kind = match.captured(1);
        const Reason reason = kind == prefixOf(Reason::daily) ? Reason::daily
            : kind == prefixOf(Reason::beforeImport)          ? Reason::beforeImport
                                                              : Reason::beforeRestore;
        // For a name without a number the eighth capture is empty and converts to 0.
        found.push_back({entry.filePath(), reason, *at, match.captured(8).toLongLong(),
            entry.size() == 0, entry.lastModified()});
    }
    std::sort(found.begin(), found.end(), [](const Named& a, const Named& b) {
        // The number decides and the time only breaks ties: number 13 taken at 20:10, after the
        // clock went back, still comes before number 12 taken at 20:30.
        return a.number != b.number ? a.number > b.number : a.takenAt > b.takenAt;
    });
    return found;
}

bool sound(const QString& file)
{
    try {
        SQLite::Database candidate = transfer::openWaiting(file, SQLite::OPEN_READONLY);
        checkHistoryFile(candidate, file);
        return true;
    } catch (const std::exception&) {
        return false;  // damaged too, or held too long by another program
    }
}

}  // namespace

AutomaticBackups::AutomaticBackups(QString folder) : folder_(std::move(folder))
{
}

bool AutomaticBackups::hasDailyOn(const LocalDateTime& now) const
{
    const std::vector<Named> existing = backupsIn(folder_);
    return std::any_of(existing.begin(), existing.end(), [&](const Named& b) {
        return b.reason == Reason::daily && b.takenAt.year() == now.year()
            && b.takenAt.month() == now.month() && b.takenAt.day() == now.day();
    });
}

// Rotation comes last: if the copy or its naming throws, no older backup has been removed.
QString AutomaticBackups::take(
    SQLite::Database& database, Reason reason, const LocalDateTime& now) const
{
    const std::unique_ptr<transfer::PartFile> copy = copyOf(database, reason);
    const QString file = keep(*copy, reason, now);
    rotate();
    return file;
}

std::unique_ptr<transfer::PartFile> AutomaticBackups::copyOf(
    SQLite::Database& database, Reason reason) const
{
    createFolder(folder_);
    // The part file is made for a plain name such as "daily.db" in the backup folder itself;
    // keep() later gives the copy its full name there.
    auto copy = std::make_unique<transfer::PartFile>(
        QDir(folder_).filePath(prefixOf(reason) + QStringLiteral(".db")));
    copyDatabaseInto(database, *copy);
    return copy;
}

QString AutomaticBackups::keep(
    transfer::PartFile& part, Reason reason, const LocalDateTime& takenAt) const
{
    // Another program may claim the number read here first: then the next one is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Read again on each attempt, so that a name claimed meanwhile raises the next number.
        const std::vector<Named> existing = backupsIn(folder_);
        // The list is newest first, so its front holds the highest number, unfilled claims
        // included. After 12 comes 13; an empty folder, or one with only unnumbered names, starts
        // at 1.
        const qint64 number = existing.empty() ? 1 : existing.front().number + 1;
        const QString file = QDir(folder_).filePath(prefixOf(reason)
            + QString::asprintf("-%04d%02d%02d-%02d%02d%02d-%lld.db", takenAt.year(),
                takenAt.month(), takenAt.day(), takenAt.hour(), takenAt.minute(), takenAt.second(),
                static_cast<long long>(number)));
        QFile claim(file);
        // NewOnly creates the file or fails if it exists, in one step, so only one program can win
        // a name.
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // An existing file means the name was lost to another program and is worth another
            // try; any other failure would only repeat.
            if (QFileInfo::exists(file)) {
                continue;
            }
            throw IoError(QStringLiteral("Cannot write %1: %2")
                              .arg(transfer::native(file), claim.errorString()));
        }
        // Closed first, because Windows may refuse to replace a file that is still open.
        claim.close();
        try {
            part.replace(file);
        } catch (...) {
            // Gives the claimed name back, so a failed replacement leaves no empty file behind.
            platform::removeFile(file);
            throw;
        }
        return file;
    }
    throw IoError(QStringLiteral("Cannot name a backup in %1").arg(transfer::native(folder_)));
}

void AutomaticBackups::rotate() const
{
    int dailies = 0;
    int others = 0;
    std::set<Reason> seen;
    for (const Named& backup : backupsIn(folder_)) {
        if (backup.empty) {
            continue;  // not a backup yet
        }
        const bool isDaily = backup.reason == Reason::daily;
        const int kept = isDaily ? ++dailies : ++others;
        // The newest of each kind stays whatever came after it: a run of imports never takes
        // the history a restore replaced.
        const bool newestOfItsKind = seen.insert(backup.reason).second;
        if (kept > (isDaily ? kDailyKept : kBeforeChangesKept) && !newestOfItsKind) {
            platform::removeFile(backup.file);
        }
    }
}

void AutomaticBackups::removeLeftovers(const QDateTime& now) const
{
    for (const Named& backup : backupsIn(folder_)) {
        // A claim 9 minutes old stays and one 11 minutes old goes. A modification time in the
        // future gives a negative age and stays too.
        if (backup.empty && backup.modified.secsTo(now) > 10 * 60) {
            platform::removeFile(backup.file);
        }
    }
}

std::optional<AutomaticBackups::Backup> AutomaticBackups::newestSound() const
{
    const std::vector<Named> all = backupsIn(folder_);
    // The first pass tries daily and before-import backups, the second only before-restore ones.
    // Each pass goes from newest to oldest and stops at the first that is sound, so an older daily
    // one wins over a newer before-restore one.
    for (const bool replacedHistories : {false, true}) {
        for (const Named& backup : all) {
            if ((backup.reason == Reason::beforeRestore) == replacedHistories
                && sound(backup.file)) {
                return Backup {backup.file, backup.takenAt};
            }
        }
    }
    return std::nullopt;
}

// Only a reference is kept, so the AutomaticBackups object must outlive this one.
BackupBeforeChange::BackupBeforeChange(const AutomaticBackups& backups, Reason reason)
    : backups_(backups), reason_(reason)
{
}

// Defined here, where PartFile is a complete type; the header only declares it, and the unique_ptr
// needs the whole type to delete it.
BackupBeforeChange::~BackupBeforeChange() = default;

void BackupBeforeChange::take(SQLite::Database& database, const LocalDateTime& now)
{
    // The first copy stands, with its time, so a later call cannot replace it with a half-changed
    // history. If copying throws, nothing is set and the next call tries again.
    if (!copy_) {
        copy_ = backups_.copyOf(database, reason_);
        takenAt_ = now;
    }
}

std::optional<QString> BackupBeforeChange::changeDone()
{
    if (!copy_) {
        return std::nullopt;
    }
    std::optional<QString> file;
    // The change is already made, so a failure to name its backup is logged and not passed on as
    // if the change had failed.
    try {
        file = backups_.keep(*copy_, reason_, takenAt_);
    } catch (const std::exception& error) {
        logError(lcDatabase(), QStringLiteral("The backup taken before the change was not kept"),
            error, "at BackupBeforeChange::changeDone");
    }
    // Lets go of the part file whether or not it was kept; a second call then finds no copy and
    // returns none.
    copy_.reset();
    backups_.rotate();
    return file;
}

}  // namespace orvane
