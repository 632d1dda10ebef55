#include "models/session_input.h"

#include "utils/ascii_digits.h"
#include "utils/errors.h"

namespace orvane {

SessionInput::SessionInput(QString sessionId, int d1, int d2, int d3)
    : sessionId_(std::move(sessionId)), d1_(d1), d2_(d2), d3_(d3)
{
    if (!isValidSessionId(sessionId_)) {
        throw InvalidArgument(
            QStringLiteral("sessionId"), QStringLiteral("Invalid session ID"), sessionId_);
    }
    assertDie(d1_, QStringLiteral("d1"));
    assertDie(d2_, QStringLiteral("d2"));
    assertDie(d3_, QStringLiteral("d3"));
}

std::optional<SessionIdError> SessionInput::sessionIdError(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return SessionIdError::empty;
    }
    if (!isAsciiDigitString(trimmed)) {
        return SessionIdError::notDigits;
    }
    if (trimmed.size() > kMaxSessionIdLength) {
        return SessionIdError::tooLong;
    }
    // A non-empty run of ASCII digits always reads as an integer, so `invalid` cannot arise
    // here; it stays in the enumeration for callers that show every reason.
    return std::nullopt;
}

bool SessionInput::isValidSessionId(const QString& text)
{
    return !sessionIdError(text).has_value();
}

void SessionInput::assertDie(int value, const QString& name)
{
    if (value < 1 || value > 6) {
        throw InvalidArgument(name, QStringLiteral("Die value must be 1-6"), qint64 {value});
    }
}

}  // namespace orvane
