#include "database/transfer_files.h"

#include "database/database_service.h"
#include "database/stop_request.h"
#include "services/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace orvane::transfer {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool isBusy(const SQLite::Exception& error)
{
    const int code = error.getErrorCode() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

SQLite::Database openWaiting(const QString& file, int flags)
{
    SQLite::Database database(file.toStdString(), flags);
    waitForLocks(database.getHandle());
    return database;
}

qint64 sessionCount(SQLite::Database& database)
{
    return database.execAndGet("SELECT count(*) FROM sessions").getInt64();
}

void removeLeftoverParts(const QString& folder, const QDateTime& now)
{
    const QDir dir(folder);
    // A part file and the rollback journal SQLite keeps beside it while it writes one.
    for (const QFileInfo& part :
        dir.entryInfoList({QStringLiteral("*.part"), QStringLiteral("*.part-journal")},
            QDir::Files | QDir::Hidden)) {
        if (part.lastModified().secsTo(now) > 10 * 60) {
            QFile::remove(part.filePath());
        }
    }
}

PartFile::PartFile(const QString& target) : target_(target)
{
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    part.setAutoRemove(false);
    if (!part.open()) {
        throw IoError(QStringLiteral("Cannot write beside %1").arg(native(target)));
    }
    path_ = part.fileName();
}

PartFile::~PartFile()
{
    if (!path_.isEmpty()) {
        QFile::remove(path_);
    }
}

void PartFile::replaceTarget()
{
    if (!platform::syncFile(path_) || !platform::replaceFile(path_, target_)) {
        throw IoError(QStringLiteral("Cannot write %1").arg(native(target_)));
    }
    path_.clear();
}

}  // namespace orvane::transfer
