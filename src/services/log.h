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

// One line each, the message exactly as given.
void logDebug(const QLoggingCategory& category, const QString& message);
void logInfo(const QLoggingCategory& category, const QString& message);
void logWarning(const QLoggingCategory& category, const QString& message);

// An error entry: up to three ERROR lines, the message, the error's text and where it was
// caught (C++ errors carry no stack trace).
void logError(const QLoggingCategory& category, const QString& message,
    const std::optional<QString>& errorText = std::nullopt,
    const std::optional<QString>& where = std::nullopt);
void logError(const QLoggingCategory& category, const QString& message, const std::exception& error,
    const char* where);

}  // namespace orvane
