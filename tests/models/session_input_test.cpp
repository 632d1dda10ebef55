/*
 * Covers the rules for a session ID and three dice, and the arithmetic on IDs. An ID is decimal
 * text of at most 32 digits, too long for a built-in 64-bit integer, so counting on and comparing
 * must work on the digits. Validation, construction, nextSessionId and follows are exercised
 * separately; invalid IDs make the constructor throw, while the two arithmetic functions answer
 * with no value or false.
 */
#include "models/session_input.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SessionInput, SessionIdErrorsFirstMatchingStepWins)
{
    struct Case {
        QString text;
        std::optional<SessionIdError> error;
    };
    // The steps are trimming, emptiness, digits, then length. Blank text is thus empty rather than
    // notDigits, and 39 ones followed by x are notDigits although the text is also too long.
    // Digits means ASCII 0 to 9, so a Unicode-aware digit test would wrongly accept the
    // Arabic-Indic and full-width rows. 32 nines pass and 33 are tooLong.
    const Case cases[] = {
        {QString(), SessionIdError::empty},
        {QStringLiteral("   "), SessionIdError::empty},
        {QStringLiteral(" 0042 "), std::nullopt},
        {QStringLiteral("\t7\n"), std::nullopt},
        {QStringLiteral("12a"), SessionIdError::notDigits},
        {QStringLiteral("-5"), SessionIdError::notDigits},
        {QStringLiteral("+5"), SessionIdError::notDigits},
        {QStringLiteral("1 2"), SessionIdError::notDigits},
        {QStringLiteral("\u0661\u0662\u0663"), SessionIdError::notDigits},  // Arabic-Indic
        {QStringLiteral("\uFF11\uFF12"), SessionIdError::notDigits},  // full-width
        {QString(39, QLatin1Char('1')) + QLatin1Char('x'), SessionIdError::notDigits},
        {QString(32, QLatin1Char('9')), std::nullopt},
        {QString(33, QLatin1Char('9')), SessionIdError::tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SessionInput::sessionIdError(c.text), c.error);
        // The yes-or-no check must agree with the detailed one on every row: valid exactly when no
        // error is reported.
        EXPECT_EQ(SessionInput::isValidSessionId(c.text), !c.error.has_value());
    }
}

TEST(SessionInput, ConstructorKeepsTheIdAsGiven)
{
    const SessionInput input(QStringLiteral("0042"), 1, 6, 3);
    // The leading zeros are part of the ID; storing it as the number 42 would lose them.
    EXPECT_EQ(input.sessionId(), QStringLiteral("0042"));
    EXPECT_EQ(input.d1(), 1);
    EXPECT_EQ(input.d2(), 6);
    EXPECT_EQ(input.d3(), 3);
}

TEST(SessionInput, ConstructorReportsTheFirstFailingCheck)
{
    struct Case {
        QString id;
        int d1, d2, d3;
        QString name;
        const char* what;
    };
    // Rows with two faults show the order sessionId, d1, d2, d3. In the first, d1 = 0 is out of
    // range as well, yet the ID is reported; in the second, d1 = 7 is named and d3 = 0 is not.
    const Case cases[] = {
        {QStringLiteral("12a"), 0, 1, 1, QStringLiteral("sessionId"),
            "Invalid argument (sessionId): Invalid session ID: \"12a\""},
        {QStringLiteral("1"), 7, 1, 0, QStringLiteral("d1"),
            "Invalid argument (d1): Die value must be 1-6: 7"},
        {QStringLiteral("1"), 1, 0, 9, QStringLiteral("d2"),
            "Invalid argument (d2): Die value must be 1-6: 0"},
        {QStringLiteral("1"), 6, 6, -1, QStringLiteral("d3"),
            "Invalid argument (d3): Die value must be 1-6: -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SessionInput(c.id, c.d1, c.d2, c.d3);
            ADD_FAILURE() << "no error";
        } catch (const InvalidArgument& error) {
            // The argument's name is available on its own as well as within the message, so both
            // are compared.
            EXPECT_EQ(error.name(), c.name);
            EXPECT_STREQ(error.what(), c.what);
        }
    }
}

// The next session's ID: exact integers of up to 32 digits, leading zeros kept.
TEST(SessionInput, NextSessionIdCountsOnAsExactIntegers)
{
    // The largest valid ID. Adding one carries through all its digits and needs one more place
    // than the limit allows, so there is no next ID.
    const QString longest(SessionInput::kMaxSessionIdLength, QLatin1Char('9'));
    // The width is kept while the carry fits, so "0099" becomes "0100", and grows when it does
    // not, so "999" becomes "1000". The pair ending in 019 and 020 differs far beyond the
    // precision of a double.
    const struct {
        QString id;
        std::optional<QString> next;
    } cases[] = {
        {QStringLiteral("1234"), QStringLiteral("1235")},
        {QStringLiteral("0099"), QStringLiteral("0100")},
        {QStringLiteral("999"), QStringLiteral("1000")},
        {QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("12345678901234567890123456789019"),
            QStringLiteral("12345678901234567890123456789020")},
        {longest, std::nullopt},  // 33 digits
        {QStringLiteral("12a"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(SessionInput::nextSessionId(c.id), c.next);
    }
}

TEST(SessionInput, FollowsComparesTheNumbersNotTheTexts)
{
    const struct {
        const char* next;
        const char* previous;
        // "100" follows "0099" although nextSessionId would write "0100", so comparing against
        // that text is not enough. The relation needs a step of exactly one: equal, lower or
        // skipping numbers do not follow, nor does anything follow an invalid ID such as "12x4".
        bool follows;
    } cases[] = {
        {"1235", "1234", true},
        {"0100", "0099", true},
        {"100", "0099", true},
        {"1000", "999", true},
        {"1236", "1234", false},  // a session skipped
        {"1234", "1234", false},
        {"1233", "1234", false},
        {"1235", "12x4", false},
        {"12345678901234567890123456789020", "12345678901234567890123456789019", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        EXPECT_EQ(
            SessionInput::follows(QString::fromLatin1(c.next), QString::fromLatin1(c.previous)),
            c.follows);
    }
}

}  // namespace
}  // namespace orvane
