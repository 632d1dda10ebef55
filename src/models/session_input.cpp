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

std::optional<QString> SessionInput::nextSessionId(const QString& id)
{
    const QString trimmed = id.trimmed();
    if (!isValidSessionId(trimmed)) {
        return std::nullopt;
    }
    QString next = trimmed;
    qsizetype i = next.size() - 1;
    for (; i >= 0 && next[i] == QLatin1Char('9'); --i) {
        next[i] = QLatin1Char('0');
    }
    if (i < 0) {
        next.prepend(QLatin1Char('1'));
    } else {
        next[i] = QChar(next[i].unicode() + 1);
    }
    if (next.size() > kMaxSessionIdLength) {
        return std::nullopt;
    }
    return next;
}

namespace {

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype start = 0;
    while (start + 1 < digits.size() && digits[start] == QLatin1Char('0')) {
        ++start;
    }
    return digits.mid(start);
}

}  // namespace

bool SessionInput::follows(const QString& next, const QString& previous)
{
    const std::optional<QString> after = nextSessionId(previous);
    return after && isValidSessionId(next)
        && withoutLeadingZeros(*after) == withoutLeadingZeros(next.trimmed());
}

std::weak_ordering SessionInput::compareIds(const QString& a, const QString& b)
{
    const QString x = withoutLeadingZeros(a.trimmed());
    const QString y = withoutLeadingZeros(b.trimmed());
    if (x.size() != y.size()) {
        return x.size() <=> y.size();
    }
    const int order = x.compare(y);  // digits only: code order is numeric order
    return order <=> 0;
}

int SessionInput::assertDie(qint64 value, const QString& name)
{
    if (value < 1 || value > 6) {
        throw InvalidArgument(name, QStringLiteral("Die value must be 1-6"), value);
    }
    return static_cast<int>(value);
}

}  // namespace orvane
