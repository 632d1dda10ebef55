/*
 * Pins the figures derived from a session ID and three dice, comparing one whole vector and then
 * single fields for the edge cases. IDs are passed as text and reach 32 digits here, beyond any
 * 64-bit integer, so the expected remainders fail if an ID is squeezed through such a type. The
 * static helpers are also called directly, and they differ in what they accept: the digit sum
 * skips other characters, while the remainder throws FormatError.
 */
#include "prediction/feature_engine.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

const FeatureEngine kEngine;

TEST(FeatureEngine, TwentyDigitIdAboveTheIntegerRange)
{
    const QString id = QStringLiteral("98765432109876543210");
    // The ID is above 18446744073709551615, the largest unsigned 64-bit value. Its digits are 0 to
    // 9 twice, hence the sum 90; weightedDice is 2*1 + 5*2 + 3*3 = 21.
    const FeatureVector expected(FeatureVector::Fields {
        .sessionId = id,
        .digitSum = 90,
        .lastDigit = 0,
        .last2Digits = 10,
        .last3Digits = 210,
        .mod2 = 0,
        .mod3 = 0,
        .mod5 = 0,
        .mod6 = 0,
        .mod7 = 3,
        .mod9 = 0,
        .mod10 = 0,
        .d1 = 2,
        .d2 = 5,
        .d3 = 3,
        .diceTotal = 10,
        .weightedDice = 21,
        .difference12 = 3,
        .difference23 = -2,
        .diceParityPattern = QStringLiteral("EOO"),
        .orderedDiceCode = 253,
        .interactD1Mod6 = 2,
        .interactD2Mod6 = 4,
        .interactD3Mod6 = 3,
        .interactTotalMod9 = 1,
    });
    EXPECT_EQ(kEngine.extract(SessionInput(id, 2, 5, 3)), expected);
}

TEST(FeatureEngine, ShortIdsAndLeadingZeros)
{
    const FeatureVector seven = kEngine.extract(SessionInput(QStringLiteral("7"), 6, 6, 6));
    EXPECT_EQ(seven.lastDigit(), 7);
    EXPECT_EQ(seven.last2Digits(), 7);
    EXPECT_EQ(seven.last3Digits(), 7);
    EXPECT_EQ(seven.mod7(), 0);
    EXPECT_EQ(seven.mod9(), 7);
    EXPECT_EQ(seven.weightedDice(), 36);
    EXPECT_EQ(seven.diceParityPattern(), QStringLiteral("EEE"));
    EXPECT_EQ(seven.orderedDiceCode(), 666);
    EXPECT_EQ(seven.interactD1Mod6(), 1);
    EXPECT_EQ(seven.interactTotalMod9(), 7);

    // Leading zeros are kept in the ID but vanish from every number.
    const FeatureVector padded = kEngine.extract(SessionInput(QStringLiteral("0007"), 6, 6, 6));
    EXPECT_EQ(padded.sessionId(), QStringLiteral("0007"));
    EXPECT_EQ(padded.digitSum(), 7);
    // The fields are taken by value, so clearing the ID leaves the vector intact and lets the
    // comparison cover everything else.
    auto numbersOf = [](FeatureVector::Fields f) {
        f.sessionId.clear();
        return f;
    };
    EXPECT_EQ(numbersOf(padded.fields()), numbersOf(seven.fields()));
}

TEST(FeatureEngine, RemaindersAreExactForThirtyTwoDigits)
{
    struct Case {
        const char* id;
        qint64 mod2, mod3, mod5, mod6, mod7, mod9, mod10;
    };
    // Checked by hand: 32 nines are odd and divisible by 3, so mod 6 is 3; 10^32 leaves 2 on
    // division by 7, so one less leaves 1. The second ID has digit sum 138, which leaves 3 on
    // division by 9.
    const Case cases[] = {
        {"99999999999999999999999999999999", 1, 0, 4, 3, 1, 0, 9},
        {"12345678901234567890123456789012", 0, 0, 2, 0, 5, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        const FeatureVector f = kEngine.extract(SessionInput(id, 1, 1, 1));
        EXPECT_EQ(f.mod2(), c.mod2);
        EXPECT_EQ(f.mod3(), c.mod3);
        EXPECT_EQ(f.mod5(), c.mod5);
        EXPECT_EQ(f.mod6(), c.mod6);
        EXPECT_EQ(f.mod7(), c.mod7);
        EXPECT_EQ(f.mod9(), c.mod9);
        EXPECT_EQ(f.mod10(), c.mod10);
    }
}

TEST(FeatureEngine, PartsUsableOnTheirOwn)
{
    // Characters that are not digits are skipped: 1 + 2 + 3.
    EXPECT_EQ(FeatureEngine::digitSum(QStringLiteral("1a2-3")), 6);
    EXPECT_EQ(FeatureEngine::lastDigits(QString(), 2), 0);
    EXPECT_EQ(FeatureEngine::lastDigits(QStringLiteral("5"), 3), 5);
    // The last two characters are "07", so the zero drops out.
    EXPECT_EQ(FeatureEngine::lastDigits(QStringLiteral("1207"), 2), 7);
    EXPECT_EQ(FeatureEngine::modulo(QStringLiteral("0"), 7), 0);
    EXPECT_EQ(FeatureEngine::parityPattern(2, 5, 3), QStringLiteral("EOO"));
}

TEST(FeatureEngine, IdThatIsNotADigitStringIsAFormatError)
{
    // The checking constructor does not trim; the caller is expected to.
    const SessionInput untrimmed(QStringLiteral(" 42 "), 1, 2, 3);
    EXPECT_THROW(kEngine.extract(untrimmed), FormatError);
    EXPECT_THROW(FeatureEngine::modulo(QStringLiteral("12a"), 7), FormatError);
}

}  // namespace
}  // namespace orvane
