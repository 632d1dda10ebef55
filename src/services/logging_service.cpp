/*
 * Routes Qt's messages of the program's own categories into a log file. A process-wide list of
 * live services, guarded by a mutex, decides who receives a line: handleMessage() gives it to the
 * newest, whose write() formats it and either holds it or passes it to append(). Lines collect in
 * memory until initialize() has fixed the file name.
 */
#include "services/logging_service.h"

#include "services/app_paths.h"
#include "services/log.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace orvane {

namespace {

// The services alive, newest last, and the handler that was in place before the first.
struct Sinks {
    // A write may itself log (QFile's warnings). A standard mutex: the thread sanitizer sees
    // its ordering, which Qt's own locks hide from it.
    std::recursive_mutex mutex;
    std::vector<LoggingService*> alive;
    QtMessageHandler previous = nullptr;
};

Sinks& sinks()
{
    // Created on first use, so a service built during static initialisation finds it ready.
    static Sinks instance;
    return instance;
}

bool isOurs(const QMessageLogContext& context)
{
    // Seven characters include the dot: "orvane.update" matches, "orvanex" does not.
    return context.category != nullptr && std::strncmp(context.category, "orvane.", 7) == 0;
}

QString levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("DEBUG");
    case QtInfoMsg:
        return QStringLiteral("INFO");
    case QtWarningMsg:
        return QStringLiteral("WARN");
    case QtCriticalMsg:
    case QtFatalMsg:
        break;
    }
    return QStringLiteral("ERROR");
}

}  // namespace

LoggingService::LoggingService(const Clock& clock, Fallback fallback)
    : clock_(clock), fallback_(fallback)
{
    Sinks& all = sinks();
    const std::lock_guard lock(all.mutex);
    // Only the first service installs the handler. A second installation would record
    // handleMessage() as its own predecessor, and passing a message on would then recurse without
    // end.
    if (all.alive.empty()) {
        all.previous = qInstallMessageHandler(&LoggingService::handleMessage);
    }
    all.alive.push_back(this);
}

LoggingService::~LoggingService()
{
    Sinks& all = sinks();
    const std::lock_guard lock(all.mutex);
    // Services may end in any order: the newest one left takes over, and the earlier handler
    // returns with the last.
    std::erase(all.alive, this);
    if (all.alive.empty()) {
        qInstallMessageHandler(all.previous);
    }
}

void LoggingService::handleMessage(
    QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Sinks& all = sinks();
    std::unique_lock lock(all.mutex);
    if (isOurs(context) && !all.alive.empty()) {
        all.alive.back()->write(levelOf(type), message);
        // A fatal message is logged and then also passed on, so the earlier handler sees it before
        // the process ends.
        if (type != QtFatalMsg) {
            return;
        }
    }
    // Copied under the lock but called outside it, so a slow handler holds up no other thread that
    // logs.
    const QtMessageHandler previous = all.previous;
    lock.unlock();
    if (previous != nullptr) {
        previous(type, context, message);
    }
}

void LoggingService::initialize(const AppPaths& paths)
{
    const QString folder = paths.logsDir();
    std::optional<QString> folderError;
    try {
        createFolder(folder);
    } catch (const std::exception& error) {
        folderError = QString::fromUtf8(error.what());
    }
    const LocalDateTime now = clock_.localNow();
    const QString date = QString::asprintf("%04d-%02d-%02d", now.year(), now.month(), now.day());
    logFile_ = QDir(folder).filePath(QStringLiteral("app-%1.log").arg(date));
    if (!pendingLines_.isEmpty()) {
        // One append for the whole batch: the file is opened once, and if that fails the reason is
        // printed once, not per line.
        append((pendingLines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        pendingLines_.clear();
    }
    // Logged after the held lines, so the file keeps the order of events.
    if (folderError) {
        logError(lcStartup(), QStringLiteral("The logs folder cannot be created"), folderError);
    }
}

void LoggingService::write(const QString& level, const QString& message)
{
    const LocalDateTime now = clock_.localNow();
    // The time is taken here, so a held line shows when it was logged, not when it reached the
    // file. Whole division cuts microseconds to milliseconds: 45999 is written as 045.
    const QString line
        = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d [", now.year(), now.month(),
              now.day(), now.hour(), now.minute(), now.second(), now.microsecond() / 1000)
        + level + QStringLiteral("] ") + message;
    if (!logFile_) {
        pendingLines_.append(line);
        return;
    }
    append((line + QLatin1Char('\n')).toUtf8());
}

void LoggingService::append(const QByteArray& bytes) const
{
    QFile file(*logFile_);
    // A short write counts as a failure too.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size()
        && file.flush()) {
        return;
    }
    // Logging never fails what is being logged (a click, a save, start-up).
    if (fallback_ == Fallback::sayOnce && failureSaid_) {
        return;
    }
    failureSaid_ = true;
    QByteArray text = QStringLiteral("Cannot write the log file %1: %2\n")
                          .arg(QDir::toNativeSeparators(*logFile_), file.errorString())
                          .toUtf8();
    if (fallback_ == Fallback::standardError) {
        text += bytes;
    }
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);
}

}  // namespace orvane
