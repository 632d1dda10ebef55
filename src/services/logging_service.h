#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvane {

class AppPaths;

// One timestamped line per event in logs/app-YYYY-MM-DD.log. Lines logged before the file is
// known are held in memory and written when initialize() opens it. Every line opens, appends,
// flushes and closes the file, so nothing is lost if the process dies. A line that cannot be
// written goes to standard error and is otherwise dropped: logging never fails the caller.
class LoggingService {
public:
    using Clock = std::function<QDateTime()>;

    explicit LoggingService(Clock clock = &QDateTime::currentDateTime);

    // Creates the logs folder, fixes the day's file (a run past midnight keeps it) and writes
    // the held lines. Never fails: without a logs folder every line goes to standard error.
    void initialize(const AppPaths& paths);

    void info(const QString& message);
    void warn(const QString& message);
    // Up to three ERROR lines: the message, the error's text, and where it was caught (C++
    // errors carry no stack trace).
    void error(const QString& message, const std::optional<QString>& errorText = std::nullopt,
        const std::optional<QString>& stackTrace = std::nullopt);

    const std::optional<QString>& logFile() const { return logFile_; }
    const QStringList& pendingLines() const { return pendingLines_; }

private:
    void write(const QString& level, const QString& message);
    void append(const QByteArray& bytes) const;

    Clock clock_;
    std::optional<QString> logFile_;
    QStringList pendingLines_;
};

}  // namespace orvane
