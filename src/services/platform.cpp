#include "services/platform.h"

#include "utils/errors.h"

#include <QDir>
#include <QtGlobal>

namespace orvane::platform {

QString localAppDataDir()
{
    const StateError notSet(QStringLiteral("LOCALAPPDATA is not set."));
    if (qEnvironmentVariableIsSet("LOCALAPPDATA")) {
        const QString value = qEnvironmentVariable("LOCALAPPDATA");
        if (value.trimmed().isEmpty()) {
            throw notSet;
        }
        return value;
    }
#ifdef Q_OS_WIN
    throw notSet;
#else
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.trimmed().isEmpty()) {
        return xdg;
    }
    const QString home = qEnvironmentVariable("HOME");
    if (home.trimmed().isEmpty()) {
        throw notSet;
    }
    return QDir(home).filePath(QStringLiteral(".local/share"));
#endif
}

}  // namespace orvane::platform
