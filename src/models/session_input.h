#pragma once

#include <QString>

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
    SessionInput(QString sessionId, int d1, int d2, int d3);

    // Checks the trimmed text; nullopt means valid.
    static std::optional<SessionIdError> sessionIdError(const QString& text);
    static bool isValidSessionId(const QString& text);

    const QString& sessionId() const { return sessionId_; }
    int d1() const { return d1_; }
    int d2() const { return d2_; }
    int d3() const { return d3_; }

    bool operator==(const SessionInput&) const = default;

private:
    static void assertDie(int value, const QString& name);

    QString sessionId_;
    int d1_;
    int d2_;
    int d3_;
};

}  // namespace orvane
