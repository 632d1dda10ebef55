/*
 * Keeps one root folder and works out the other locations from it on demand, so the root is the
 * sole stored state. The accessors go through root(), which throws until initialize() has run.
 */
#include "services/app_paths.h"

#include "services/platform.h"
#include "utils/errors.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

void createFolder(const QString& path)
{
    if (!QDir().mkpath(path)) {
        throw IoError(
            QStringLiteral("Cannot create folder: %1").arg(QDir::toNativeSeparators(path)));
    }
}

void AppPaths::initialize()
{
    // Must come before both folder steps: logsDir() reads it, and the accessors keep working if
    // createFolder() throws.
    root_ = platform::userDataDir();
    createFolder(*root_);
    // Without a logs folder everything else still works; the logger says why it cannot write.
    QDir().mkpath(logsDir());
}

QString AppPaths::root() const
{
    if (!root_) {
        throw StateError(QStringLiteral("AppPaths.initialize() has not been called."));
    }
    return *root_;
}

QString AppPaths::logsDir() const
{
    return QDir(root()).filePath(QStringLiteral("logs"));
}

QString AppPaths::settingsFile() const
{
    return QDir(root()).filePath(QStringLiteral("settings.json"));
}

QString AppPaths::databaseFile() const
{
    return QDir(root()).filePath(QStringLiteral("history.db"));
}

QString AppPaths::backupsDir() const
{
    return QDir(root()).filePath(QStringLiteral("backups"));
}

}  // namespace orvane
