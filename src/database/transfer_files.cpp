#include "database/transfer_files.h"

#include "database/database_service.h"
#include "services/platform.h"

#include <QDir>
#include <QFile>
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
    database.setBusyTimeout(static_cast<int>(DatabaseService::kBusyTimeout.count()));
    return database;
}

qint64 sessionCount(SQLite::Database& database)
{
    return database.execAndGet("SELECT count(*) FROM sessions").getInt64();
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
