#include "database/automatic_backups.h"

#include "database/data_transfer.h"
#include "database/transfer_files.h"
#include "services/app_paths.h"
#include "services/platform.h"

#include <QDir>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>

#include <algorithm>

namespace orvane {

namespace {

using Reason = AutomaticBackups::Reason;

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
};

// Every backup in the folder, newest first; other files are left out.
std::vector<Named> backupsIn(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral(
        R"(^(daily|before-import|before-restore)-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})(?:-(\d{1,18}))?\.db$)"));
    std::vector<Named> found;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch()) {
            continue;
        }
        const auto at = LocalDateTime::parse(
            QStringLiteral("%1-%2-%3T%4:%5:%6")
                .arg(match.captured(2), match.captured(3), match.captured(4), match.captured(5),
                    match.captured(6), match.captured(7)));
        if (!at) {
            continue;
        }
        const QString kind = match.captured(1);
        const Reason reason = kind == prefixOf(Reason::daily) ? Reason::daily
            : kind == prefixOf(Reason::beforeImport)          ? Reason::beforeImport
                                                              : Reason::beforeRestore;
        found.push_back({QDir(folder).filePath(file), reason, *at, match.captured(8).toLongLong()});
    }
    std::sort(found.begin(), found.end(), [](const Named& a, const Named& b) {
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

QString AutomaticBackups::take(
    SQLite::Database& database, Reason reason, const LocalDateTime& now) const
{
    createFolder(folder_);
    const std::vector<Named> existing = backupsIn(folder_);
    const qint64 number = existing.empty() ? 1 : existing.front().number + 1;
    const QString file = QDir(folder_).filePath(prefixOf(reason)
        + QString::asprintf("-%04d%02d%02d-%02d%02d%02d-%lld.db", now.year(), now.month(),
            now.day(), now.hour(), now.minute(), now.second(), static_cast<long long>(number)));
    copyDatabaseTo(database, file);
    return file;
}

void AutomaticBackups::rotate() const
{
    int dailies = 0;
    int others = 0;
    for (const Named& backup : backupsIn(folder_)) {
        const bool isDaily = backup.reason == Reason::daily;
        const int kept = isDaily ? ++dailies : ++others;
        if (kept > (isDaily ? kDailyKept : kBeforeChangesKept)) {
            platform::removeFile(backup.file);
        }
    }
}

std::optional<AutomaticBackups::Backup> AutomaticBackups::newestSound() const
{
    const std::vector<Named> all = backupsIn(folder_);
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

BackupBeforeChange::BackupBeforeChange(const AutomaticBackups& backups, Reason reason)
    : backups_(backups), reason_(reason)
{
}

BackupBeforeChange::~BackupBeforeChange()
{
    if (file_ && !done_) {
        platform::removeFile(*file_);
    }
}

void BackupBeforeChange::take(SQLite::Database& database, const LocalDateTime& now)
{
    if (!file_) {
        file_ = backups_.take(database, reason_, now);
    }
}

void BackupBeforeChange::changeDone()
{
    done_ = true;
    if (file_) {
        backups_.rotate();
    }
}

}  // namespace orvane
