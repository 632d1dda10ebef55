#pragma once

#include <QString>

#include <exception>
#include <string>
#include <variant>

namespace orvane {

// Common base so callers can show any of our errors with one catch; what() is UTF-8.
class Error : public std::exception {
public:
    explicit Error(const QString& text);
    const char* what() const noexcept override { return text_.c_str(); }
    QString text() const { return QString::fromStdString(text_); }

private:
    std::string text_;
};

// A bad argument: its name, a fixed English message and the offending value. The text form is
// `Invalid argument (d1): Die value must be 1-6: 7`, a text value in double quotes.
class InvalidArgument : public Error {
public:
    using Value = std::variant<std::monostate, qint64, QString>;

    InvalidArgument(const QString& name, const QString& message, const Value& value);
    // Errors that carry only a message.
    explicit InvalidArgument(const QString& message);

    const QString& name() const { return name_; }
    const QString& message() const { return message_; }
    const Value& value() const { return value_; }

private:
    QString name_;
    QString message_;
    Value value_;
};

// Use of a part that is not ready yet; the message is one of the fixed texts.
class StateError : public Error {
public:
    using Error::Error;
};

// Malformed text: JSON that does not parse, a number that is not a number.
class FormatError : public Error {
public:
    using Error::Error;
};

// Well-formed data of the wrong kind: a missing key, a null, a text where a number belongs.
class TypeError : public Error {
public:
    using Error::Error;
};

// A file or folder that cannot be created, read or written.
class IoError : public Error {
public:
    using Error::Error;
};

// A request that did not produce an HTTP response: no connection, a time limit, a bad address.
class NetworkError : public Error {
public:
    using Error::Error;
};

}  // namespace orvane
