/*
 * Derives the features of a session from the digits of its ID and from its three dice. extract
 * checks the ID once, fills the fields through the static helpers and then combines the remainders
 * with the dice. The ID stays text throughout, so its length is not bound by an integer type.
 */
#include "prediction/feature_engine.h"

#include "utils/ascii_digits.h"
#include "utils/errors.h"

namespace orvane {

namespace {

void requireDigits(const QString& text)
{
    if (!isAsciiDigitString(text)) {
        throw FormatError(QStringLiteral("Not a decimal integer: \"%1\"").arg(text));
    }
}

// (r + k) mod m for a remainder r of N; exact because adding k to N adds k to its remainder.
qint64 shiftedModulo(qint64 remainder, qint64 k, qint64 m)
{
    // The second reduction keeps the result in 0..m-1 even when r + k is negative.
    return ((remainder + k) % m + m) % m;
}

}  // namespace

FeatureVector FeatureEngine::extract(const SessionInput& input) const
{
    const QString& id = input.sessionId();
    requireDigits(id);

    FeatureVector::Fields f;
    f.sessionId = id;
    f.digitSum = digitSum(id);
    f.lastDigit = lastDigits(id, 1);
    f.last2Digits = lastDigits(id, 2);
    f.last3Digits = lastDigits(id, 3);
    f.mod2 = modulo(id, 2);
    f.mod3 = modulo(id, 3);
    f.mod5 = modulo(id, 5);
    f.mod6 = modulo(id, 6);
    f.mod7 = modulo(id, 7);
    f.mod9 = modulo(id, 9);
    f.mod10 = modulo(id, 10);
    f.d1 = input.d1();
    f.d2 = input.d2();
    f.d3 = input.d3();
    f.diceTotal = f.d1 + f.d2 + f.d3;
    f.weightedDice = f.d1 + 2 * f.d2 + 3 * f.d3;
    f.difference12 = f.d2 - f.d1;
    f.difference23 = f.d3 - f.d2;
    f.diceParityPattern = parityPattern(f.d1, f.d2, f.d3);
    f.orderedDiceCode = 100 * f.d1 + 10 * f.d2 + f.d3;
    // Needs mod6 and the dice set above. With mod6 = 5 and d1 = 4 the result is 9 mod 6 = 3.
    f.interactD1Mod6 = shiftedModulo(f.mod6, f.d1, 6);
    f.interactD2Mod6 = shiftedModulo(f.mod6, 2 * f.d2, 6);
    f.interactD3Mod6 = shiftedModulo(f.mod6, 3 * f.d3, 6);
    f.interactTotalMod9 = shiftedModulo(f.mod9, f.diceTotal, 9);
    return FeatureVector(std::move(f));
}

qint64 FeatureEngine::digitSum(const QString& text)
{
    qint64 sum = 0;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            sum += c.unicode() - u'0';
        }
    }
    return sum;
}

qint64 FeatureEngine::lastDigits(const QString& text, int n)
{
    // Eighteen digits are the most that always fit: 19 nines would overflow a qint64.
    if (n < 1 || n > 18) {
        throw InvalidArgument(QStringLiteral("n"), QStringLiteral("Must be 1-18"), qint64 {n});
    }
    if (text.isEmpty()) {
        return 0;
    }
    // Only the tail is checked, so other characters further left are accepted here. "1205" with n
    // = 3 reads "205" and gives 205.
    const QString tail = text.right(n);
    requireDigits(tail);
    qint64 value = 0;
    for (const QChar c : tail) {
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

qint64 FeatureEngine::modulo(const QString& value, qint64 m)
{
    // m up to 2^31 keeps 10 * r + 9 far inside the 64-bit range.
    if (m < 1 || m > (qint64 {1} << 31)) {
        throw InvalidArgument(QStringLiteral("m"), QStringLiteral("Must be 1-2147483648"), m);
    }
    requireDigits(value);
    qint64 remainder = 0;
    for (const QChar c : value) {
        // Reducing after each digit keeps the remainder below m. For "123" by 7 it runs 1, 12 mod
        // 7 = 5, 53 mod 7 = 4.
        remainder = (10 * remainder + (c.unicode() - u'0')) % m;
    }
    return remainder;
}

QString FeatureEngine::parityPattern(qint64 d1, qint64 d2, qint64 d3)
{
    QString pattern;
    for (const qint64 die : {d1, d2, d3}) {
        pattern += die % 2 == 0 ? QLatin1Char('E') : QLatin1Char('O');
    }
    return pattern;
}

}  // namespace orvane
