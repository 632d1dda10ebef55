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
        EXPECT_EQ(SessionInput::isValidSessionId(c.text), !c.error.has_value());
    }
}

TEST(SessionInput, ConstructorKeepsTheIdAsGiven)
{
    const SessionInput input(QStringLiteral("0042"), 1, 6, 3);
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
            EXPECT_EQ(error.name(), c.name);
            EXPECT_STREQ(error.what(), c.what);
        }
    }
}

}  // namespace
}  // namespace orvane
