#include "services/platform.h"

#include "services/user_data_folder.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtGlobal>

#include <chrono>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace orvane::platform {

QString userDataDir()
{
    const std::optional<QString> folder = userDataFolder();
    if (!folder) {
        throw StateError(QStringLiteral("LOCALAPPDATA is not set."));
    }
    return *folder;
}

QString updaterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Updater.exe");
#else
    return QStringLiteral("Updater");
#endif
}

QString updaterCopyFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Orvane_Updater.exe");
#else
    return QStringLiteral("Orvane_Updater");
#endif
}

bool installsOwnUpdates()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

QStringList updaterLibraries([[maybe_unused]] const QString& appDir)
{
#ifdef Q_OS_WIN
    return QDir(appDir).entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name);
#else
    return {};
#endif
}

QString executablePath()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

qint64 processId()
{
    return QCoreApplication::applicationPid();
}

bool startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    return QProcess::startDetached(program, arguments, workingDirectory);
}

void attachParentConsole()
{
#ifdef Q_OS_WIN
    const HANDLE current = GetStdHandle(STD_ERROR_HANDLE);
    if ((current == nullptr || current == INVALID_HANDLE_VALUE)
        && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE* reopened = nullptr;
        freopen_s(&reopened, "CONOUT$", "w", stderr);
    }
#endif
}

LocalDateTime localNow()
{
    using namespace std::chrono;
    const qint64 micros
        = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    const QDate date = local.date();
    const QTime time = local.time();
    return LocalDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
        time.second(), time.msec() * 1000 + static_cast<int>(micros % 1000));
}

void exitProcess(int code)
{
    QCoreApplication::exit(code);
}

bool openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

}  // namespace orvane::platform
