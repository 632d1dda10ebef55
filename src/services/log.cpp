/*
 * Defines the logging categories, whose debug lines are off by default, and breaks an error entry
 * into separate critical messages.
 */
#include "services/log.h"

namespace orvane {

Q_LOGGING_CATEGORY(lcDatabase, "orvane.database", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNetwork, "orvane.network", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "orvane.update", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInterface, "orvane.interface", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStartup, "orvane.startup", QtInfoMsg)

void logError(const QLoggingCategory& category, const QString& message,
    const std::optional<QString>& errorText, const std::optional<QString>& where)
{
    // Each part is a message of its own, so the handler gives each its own timestamp and level.
    qCCritical(category, "%s", qUtf8Printable(message));
    if (errorText) {
        qCCritical(category, "%s", qUtf8Printable(*errorText));
    }
    if (where) {
        qCCritical(category, "%s", qUtf8Printable(*where));
    }
}

// Turns the exception and the place into text for the overload above.
void logError(const QLoggingCategory& category, const QString& message, const std::exception& error,
    const char* where)
{
    logError(category, message, QString::fromUtf8(error.what()), QString::fromLatin1(where));
}

}  // namespace orvane
