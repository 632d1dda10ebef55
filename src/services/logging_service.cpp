#include "services/logging_service.h"

#include "services/app_paths.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace orvane {

LoggingService::LoggingService(Clock clock) : clock_(std::move(clock))
{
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
    const QString date = clock_().toString(QStringLiteral("yyyy-MM-dd"));
    logFile_ = QDir(folder).filePath(QStringLiteral("app-%1.log").arg(date));
    if (!pendingLines_.isEmpty()) {
        append((pendingLines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        pendingLines_.clear();
    }
    if (folderError) {
        error(QStringLiteral("The logs folder cannot be created"), folderError);
    }
}

void LoggingService::info(const QString& message)
{
    write(QStringLiteral("INFO"), message);
}

void LoggingService::warn(const QString& message)
{
    write(QStringLiteral("WARN"), message);
}

void LoggingService::error(const QString& message, const std::optional<QString>& errorText,
    const std::optional<QString>& stackTrace)
{
    const QString level = QStringLiteral("ERROR");
    write(level, message);
    if (errorText) {
        write(level, *errorText);
    }
    if (stackTrace) {
        write(level, *stackTrace);
    }
}

void LoggingService::write(const QString& level, const QString& message)
{
    const QString line
        = QStringLiteral("%1 [%2] %3")
              .arg(clock_().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), level, message);
    if (!logFile_) {
        pendingLines_.append(line);
        return;
    }
    append((line + QLatin1Char('\n')).toUtf8());
}

void LoggingService::append(const QByteArray& bytes) const
{
    QFile file(*logFile_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size()
        && file.flush()) {
        return;
    }
    // Logging never fails what is being logged (a click, a save, start-up): the line goes to
    // standard error instead, with the reason, and is otherwise dropped.
    const QByteArray text = QStringLiteral("Cannot write the log file %1: %2\n")
                                .arg(QDir::toNativeSeparators(*logFile_), file.errorString())
                                .toUtf8()
        + bytes;
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);
}

}  // namespace orvane
