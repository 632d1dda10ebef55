#include "models/session_input.h"

#include "utils/ascii_digits.h"
#include "utils/errors.h"

namespace orvane {

// Dice arrive as 64-bit values because stored rows are rebuilt into inputs; checking before
// narrowing keeps a huge stored value from wrapping into the valid range.
SessionInput::SessionInput(QString sessionId, qint64 d1, qint64 d2, qint64 d3)
    : sessionId_(std::move(sessionId))
{
    if (!isValidSessionId(sessionId_)) {
        throw InvalidArgument(
            QStringLiteral("sessionId"), QStringLiteral("Invalid session ID"), sessionId_);
    }
    d1_ = assertDie(d1, QStringLiteral("d1"));
    d2_ = assertDie(d2, QStringLiteral("d2"));
    d3_ = assertDie(d3, QStringLiteral("d3"));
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

int SessionInput::assertDie(qint64 value, const QString& name)
{
    if (value < 1 || value > 6) {
        throw InvalidArgument(name, QStringLiteral("Die value must be 1-6"), value);
    }
    return static_cast<int>(value);
}

}  // namespace orvane
