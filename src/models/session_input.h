#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace orvane {

// Reasons a typed session ID is rejected, in the order they are checked.
enum class SessionIdError { empty, notDigits, tooLong, invalid };

// A validated analysis request: the ID of the session to predict and the previous session's
// dice in the order the user entered them.
class SessionInput {
public:
    static constexpr int kMaxSessionIdLength = 32;

    // Throws InvalidArgument for an invalid ID first, then for d1, d2, d3 in that order.
    SessionInput(QString sessionId, qint64 d1, qint64 d2, qint64 d3);

    // Checks the trimmed text; nullopt means valid.
    static std::optional<SessionIdError> sessionIdError(const QString& text);
    static bool isValidSessionId(const QString& text);
    // The ID of the session after `id`, as an exact integer one greater, with as many digits
    // as `id` has when it fits ("0099" -> "0100", "999" -> "1000"); none for an invalid ID or
    // when the next one is longer than kMaxSessionIdLength.
    static std::optional<QString> nextSessionId(const QString& id);
    // Whether `next` is the session right after `previous`, as exact integers ("0099" and
    // "100" are).
    static bool follows(const QString& next, const QString& previous);
    // Two valid IDs in the order of the integers they write ("0099" before "100"; "007" and
    // "7" are equivalent).
    static std::weak_ordering compareIds(const QString& a, const QString& b);

    const QString& sessionId() const { return sessionId_; }
    int d1() const { return d1_; }
    int d2() const { return d2_; }
    int d3() const { return d3_; }

    bool operator==(const SessionInput&) const = default;

private:
    static int assertDie(qint64 value, const QString& name);

    QString sessionId_;
    int d1_ = 0;
    int d2_ = 0;
    int d3_ = 0;
};

}  // namespace orvane
