#pragma once

#include <QString>

#include <exception>
#include <string>
#include <variant>

namespace orvane {

// What went wrong, in the terms a user is told: each has a sentence in every interface language.
enum class ErrorCode {
    InvalidInput,
    NotReady,
    Malformed,
    MalformedCsv,  // detail: the line and the column, one per line
    NotAHistory,  // a file offered as a history that holds no Orvane sessions table
    DamagedRecord,  // a stored value that breaks its column's reading rules; detail: the column
    FileFailure,
    NetworkFailure,
    DatabaseBusy,
    OwnFile,  // a transfer aimed at the history itself, its companions, settings or a log
    RecordChanged,  // a record changed or vanished since it was read
    Cancelled,  // the user stopped the work, which then changed nothing
    DatabaseReadOnly,
    DatabaseFull,
    DatabaseDamaged,
    DatabaseFailure,
    UpdaterMissing,  // detail: the updater's file name
    Unexpected,
};

// A failure as a screen shows it and the log keeps it: the code, the English message, and the
// detail a translated sentence may name (a column, a version, a line), which reads alike in
// every language; a sentence naming several takes them one per line.
struct ErrorReport {
    ErrorCode code = ErrorCode::Unexpected;
    QString message;
    QString detail;

    bool operator==(const ErrorReport&) const = default;
};

// Common base so callers can show any of our errors with one catch; what() is the English
// message in UTF-8.
class Error : public std::exception {
public:
    Error(ErrorCode code, const QString& text, QString detail = {});
    const char* what() const noexcept override { return text_.c_str(); }
    QString text() const { return QString::fromStdString(text_); }
    ErrorCode code() const { return code_; }
    const QString& detail() const { return detail_; }

private:
    ErrorCode code_;
    std::string text_;
    QString detail_;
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
    explicit StateError(const QString& text) : Error(ErrorCode::NotReady, text) { }
};

// Malformed text: JSON that does not parse, a number that is not a number.
class FormatError : public Error {
public:
    explicit FormatError(const QString& text) : Error(ErrorCode::Malformed, text) { }
};

// Well-formed data of the wrong kind: a missing key, a null, a text where a number belongs.
class TypeError : public Error {
public:
    explicit TypeError(
        const QString& text, ErrorCode code = ErrorCode::Malformed, QString detail = {})
        : Error(code, text, std::move(detail))
    {
    }
};

// A file or folder that cannot be created, read or written.
class IoError : public Error {
public:
    explicit IoError(const QString& text) : Error(ErrorCode::FileFailure, text) { }
};

// A request that did not produce an HTTP response: no connection, a time limit, a bad address.
class NetworkError : public Error {
public:
    explicit NetworkError(const QString& text) : Error(ErrorCode::NetworkFailure, text) { }
};

// Another program held a lock on the history for longer than the program waits.
class BusyError : public Error {
public:
    BusyError()
        : Error(ErrorCode::DatabaseBusy,
            QStringLiteral("Another program is using the history; try again in a moment."))
    {
    }
};

// The user cancelled a transfer; it changed nothing.
class CancelledError : public Error {
public:
    CancelledError()
        : Error(ErrorCode::Cancelled, QStringLiteral("Cancelled; nothing was changed."))
    {
    }
};

}  // namespace orvane
