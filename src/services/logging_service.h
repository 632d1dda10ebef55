#pragma once

#include "services/clock.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

class AppPaths;

// Writes the program's log: every message of an "orvane.*" category (services/log.h) becomes
// one timestamped line in logs/app-YYYY-MM-DD.log. From construction to destruction it is the
// process's message handler for those categories (the newest one alive, should there be
// several); other categories go on to the handler before it. Lines logged before the file is
// known are held in memory and written when initialize() opens it. Every line opens, appends,
// flushes and closes the file, so nothing is lost if the process dies. A line that cannot be
// written goes to standard error and is otherwise dropped: logging never fails the caller.
class LoggingService {
public:
    // Where a line goes that the log file cannot take.
    enum class Fallback {
        standardError,  // the line, after why
        sayOnce,  // only why, once (the command line, whose standard error is its answer)
    };

    // Lines carry the local time of `clock`, which outlives the service.
    explicit LoggingService(
        const Clock& clock = Clock::system(), Fallback fallback = Fallback::standardError);
    ~LoggingService();
    LoggingService(const LoggingService&) = delete;
    LoggingService& operator=(const LoggingService&) = delete;

    // Creates the logs folder, fixes the day's file (a run past midnight keeps it) and writes
    // the held lines. Never fails: without a logs folder every line goes to standard error.
    void initialize(const AppPaths& paths);

    const std::optional<QString>& logFile() const { return logFile_; }
    const QStringList& pendingLines() const { return pendingLines_; }

private:
    static void handleMessage(
        QtMsgType type, const QMessageLogContext& context, const QString& message);
    void write(const QString& level, const QString& message);
    void append(const QByteArray& bytes) const;

    const Clock& clock_;
    const Fallback fallback_;
    std::optional<QString> logFile_;
    QStringList pendingLines_;
    mutable bool failureSaid_ = false;  // that the log file cannot be written
};

}  // namespace orvane
