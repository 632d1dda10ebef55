#include "database/transfer_files.h"

#include "database/database_service.h"
#include "database/job_control.h"
#include "services/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace orvane::transfer {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

IoError writeFailure(const QString& file, const QString& reason)
{
    // Less room than one more write needs is a full disk, however the failure was worded.
    const QStorageInfo volume(QFileInfo(file).absolutePath());
    if (volume.isValid() && volume.bytesAvailable() < 64 * 1024) {
        return IoError(QStringLiteral("Cannot write %1: the disk is full").arg(native(file)));
    }
    return IoError(reason.isEmpty()
            ? QStringLiteral("Cannot write %1").arg(native(file))
            : QStringLiteral("Cannot write %1: %2").arg(native(file), reason));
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

void finishRollback(SQLite::Database& database)
{
    if (sqlite3_get_autocommit(database.getHandle()) == 0) {
        database.tryExec("ROLLBACK");
    }
    try {
        database.execAndGet("SELECT count(*) FROM sqlite_schema");
    } catch (const SQLite::Exception& error) {
        // Another program holds the file: on taking its lock it played any journal of ours
        // back itself, so what failed first is the whole story.
        if (isBusy(error)) {
            return;
        }
        throw Error(ErrorCode::DatabaseFailure,
            QStringLiteral("The change failed and could not be rolled back yet (%1); the "
                           "history's journal beside it rolls it back when Orvane next opens it")
                .arg(QString::fromUtf8(error.what())));
    }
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

QString linkedFile(const QString& path)
{
    QString file = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links < kMostLinks && QFileInfo(file).isSymLink(); ++links) {
        file = QFileInfo(file).symLinkTarget();
    }
    return file;
}

namespace {

// The file `target` names once its symbolic links are followed: a write goes to it, not over the
// link. Refused when it is there and is no regular file.
QString fileToWrite(const QString& target)
{
    const QString file = linkedFile(target);
    if (QFileInfo(file).isSymLink()) {
        throw IoError(
            QStringLiteral("Cannot write %1: too many symbolic links").arg(native(target)));
    }
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        throw IoError(
            QStringLiteral("Cannot write %1: it is not a regular file").arg(native(target)));
    }
    return file;
}

}  // namespace

PartFile::PartFile(const QString& target) : target_(fileToWrite(target))
{
    QTemporaryFile part(target_ + QStringLiteral(".XXXXXX.part"));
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
        // The journal SQLite keeps beside a copy it writes, left when its rollback failed too.
        QFile::remove(path_ + QStringLiteral("-journal"));
    }
}

void PartFile::replaceTarget()
{
    // A file the user had keeps who may read and write it.
    if (const QFileInfo existing(target_); existing.exists()) {
        QFile::setPermissions(path_, existing.permissions());
    }
    replace(target_);
}

void PartFile::replace(const QString& target)
{
    if (!platform::syncFile(path_) || !platform::replaceFile(path_, target)) {
        throw writeFailure(target, {});
    }
    path_.clear();
}

}  // namespace orvane::transfer
