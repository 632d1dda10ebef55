#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <optional>

namespace orvane {

// One category per area, "orvane.<area>", INFO and above by default; QT_LOGGING_RULES turns
// an area's lines on or off ("orvane.network.info=false", "orvane.*.debug=true"). The
// LoggingService alive writes them all to the day's log file.
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
Q_DECLARE_LOGGING_CATEGORY(lcInterface)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// A line is written where it happens, so that a debug build keeps its file and line:
//   qCInfo(lcDatabase, "%s", qUtf8Printable(message));
// ("%s" keeps the text exactly as given: a QDebug stream would trim a trailing space).

// An error entry: up to three ERROR lines, the message, the error's text and where it was
// caught (C++ errors carry no stack trace).
void logError(const QLoggingCategory& category, const QString& message,
    const std::optional<QString>& errorText = std::nullopt,
    const std::optional<QString>& where = std::nullopt);
void logError(const QLoggingCategory& category, const QString& message, const std::exception& error,
    const char* where);

}  // namespace orvane
