/*
 * Works out the user data path from environment variables alone; it neither creates the folder nor
 * checks that it exists.
 */
#include "services/user_data_folder.h"

#include <QDir>
#include <QtGlobal>

namespace orvane {

namespace {

std::optional<QString> localAppData()
{
    if (qEnvironmentVariableIsSet("LOCALAPPDATA")) {
        const QString value = qEnvironmentVariable("LOCALAPPDATA");
        return value.trimmed().isEmpty() ? std::nullopt : std::optional(value);
    }
#ifdef Q_OS_WIN
    return std::nullopt;
#else
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A blank XDG_DATA_HOME counts as unset, so HOME is still tried, whereas a blank LOCALAPPDATA
    // ends the search.
    if (!xdg.trimmed().isEmpty()) {
        return xdg;
    }
    const QString home = qEnvironmentVariable("HOME");
    if (home.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return QDir(home).filePath(QStringLiteral(".local/share"));
#endif
}

}  // namespace

std::optional<QString> userDataFolder()
{
    const std::optional<QString> base = localAppData();
    if (!base) {
        return std::nullopt;
    }
    return QDir(*base).filePath(QStringLiteral("Orvane"));
}

}  // namespace orvane
