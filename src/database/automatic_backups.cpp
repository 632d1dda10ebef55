#include "database/automatic_backups.h"

#include "database/data_transfer.h"
#include "services/app_paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>

#include <algorithm>

namespace orvane {

namespace {

const QString kDaily = QStringLiteral("daily");

QString prefixOf(AutomaticBackups::Reason reason)
{
    switch (reason) {
    case AutomaticBackups::Reason::daily:
        return kDaily;
    case AutomaticBackups::Reason::beforeImport:
        return QStringLiteral("before-import");
    case AutomaticBackups::Reason::beforeRestore:
        break;
    }
    return QStringLiteral("before-restore");
}

struct Named {
    QString file;
    QString kind;
    LocalDateTime takenAt;
};

// Every backup in the folder, newest first; other files are left out.
std::vector<Named> backupsIn(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral(
        R"(^(daily|before-import|before-restore)-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})\.db$)"));
    std::vector<Named> found;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch()) {
            continue;
        }
        if (const auto at = LocalDateTime::parse(QStringLiteral("%1-%2-%3T%4:%5:%6.000")
                                                     .arg(match.captured(2), match.captured(3),
                                                         match.captured(4), match.captured(5),
                                                         match.captured(6), match.captured(7)))) {
            found.push_back({QDir(folder).filePath(file), match.captured(1), *at});
        }
    }
    std::sort(found.begin(), found.end(),
        [](const Named& a, const Named& b) { return b.takenAt < a.takenAt; });
    return found;
}

}  // namespace

AutomaticBackups::AutomaticBackups(QString folder) : folder_(std::move(folder))
{
}

std::optional<QString> AutomaticBackups::keep(
    SQLite::Database& database, Reason reason, const LocalDateTime& now)
{
    const bool daily = reason == Reason::daily;
    std::vector<Named> existing = backupsIn(folder_);
    if (daily && std::any_of(existing.begin(), existing.end(), [&](const Named& b) {
            return b.kind == kDaily && b.takenAt.year() == now.year()
                && b.takenAt.month() == now.month() && b.takenAt.day() == now.day();
        })) {
        return std::nullopt;
    }
    createFolder(folder_);
    const QString file = QDir(folder_).filePath(prefixOf(reason)
        + QString::asprintf("-%04d%02d%02d-%02d%02d%02d.db", now.year(), now.month(), now.day(),
            now.hour(), now.minute(), now.second()));
    copyDatabaseTo(database, file);

    // The oldest beyond what is kept go; a daily backup and the others are counted apart.
    existing = backupsIn(folder_);
    int dailies = 0;
    int others = 0;
    for (const Named& backup : existing) {
        const bool isDaily = backup.kind == kDaily;
        const int kept = isDaily ? ++dailies : ++others;
        if (kept > (isDaily ? kDailyKept : kBeforeChangesKept)) {
            QFile::remove(backup.file);
        }
    }
    return file;
}

std::optional<AutomaticBackups::Backup> AutomaticBackups::newestSound() const
{
    for (const Named& backup : backupsIn(folder_)) {
        try {
            SQLite::Database candidate(backup.file.toStdString(), SQLite::OPEN_READONLY);
            checkHistoryFile(candidate, backup.file);
            return Backup {backup.file, backup.takenAt};
        } catch (const std::exception&) {
            // Damaged too: an older one may still be sound.
        }
    }
    return std::nullopt;
}

}  // namespace orvane
