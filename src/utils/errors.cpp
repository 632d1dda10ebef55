/*
 * Composes the message text of invalid-argument errors and hands it to the common base, which
 * keeps it in UTF-8.
 */
#include "utils/errors.h"

namespace orvane {

namespace {

QString describe(const QString& name, const QString& message, const InvalidArgument::Value& value)
{
    // The name is put in before the message and value are appended, so a "%1" inside either stays
    // as written.
    QString text = name.isEmpty() ? QStringLiteral("Invalid argument: ")
                                  : QStringLiteral("Invalid argument (%1): ").arg(name);
    text += message;
    // A monostate value matches neither branch, and the text ends with the message. An empty text
    // value still shows, as a pair of quotes.
    if (const auto* number = std::get_if<qint64>(&value)) {
        text += QStringLiteral(": ") + QString::number(*number);
    } else if (const auto* string = std::get_if<QString>(&value)) {
        text += QStringLiteral(": \"") + *string + QLatin1Char('"');
    }
    return text;
}

}  // namespace

Error::Error(ErrorCode code, const QString& text, QString detail)
    : code_(code), text_(text.toStdString()), detail_(std::move(detail))
{
}

InvalidArgument::InvalidArgument(const QString& name, const QString& message, const Value& value)
    : Error(ErrorCode::InvalidInput, describe(name, message, value)),
      name_(name),
      message_(message),
      value_(value)
{
}

InvalidArgument::InvalidArgument(const QString& message)
    : Error(ErrorCode::InvalidInput, describe({}, message, std::monostate {})), message_(message)
{
}

}  // namespace orvane
