// Arbitrary typed session IDs; the accepted ones go through feature extraction. The first byte
// picks the previous session's dice.

#include "fuzz_support.h"

#include "models/session_input.h"
#include "prediction/feature_engine.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The dice need one byte, so an empty input has nothing to test.
    if (size == 0) {
        return 0;
    }
    // 216 is 6 * 6 * 6, one number for each throw of three dice. A first byte of 100 gives 100 % 6
    // + 1 = 5, 16 % 6 + 1 = 5 and 2 + 1 = 3. The third die needs no remainder, as 215 / 36 is 5 at
    // most.
    const int dice = data[0] % 216;
    const QString typed = fuzz::textOf(data + 1, size - 1);
    if (SessionInput::sessionIdError(typed)) {
        return 0;
    }
    const SessionInput input(typed.trimmed(), dice % 6 + 1, dice / 6 % 6 + 1, dice / 36 + 1);
    const FeatureVector features = FeatureEngine().extract(input);

    fuzz::require(features.sessionId() == input.sessionId(), "the ID is kept");
    // Each digit adds at most 9, so the longest ID allowed sets the upper bound.
    fuzz::require(
        features.digitSum() >= 0 && features.digitSum() <= 9 * SessionInput::kMaxSessionIdLength,
        "the digit sum is a sum of digits");
    fuzz::require(
        features.lastDigit() >= 0 && features.lastDigit() <= 9, "the last digit is a digit");
    fuzz::require(features.mod2() >= 0 && features.mod2() < 2 && features.mod3() >= 0
            && features.mod3() < 3 && features.mod5() >= 0 && features.mod5() < 5
            && features.mod6() >= 0 && features.mod6() < 6 && features.mod7() >= 0
            && features.mod7() < 7 && features.mod9() >= 0 && features.mod9() < 9
            && features.mod10() >= 0 && features.mod10() < 10,
        "remainders lie in their range");
    // Holds because 10 leaves 1 when divided by 9. For 98765 the digits add up to 35, and both
    // numbers leave 8. This checks the remainder of IDs of any length without big-number
    // arithmetic.
    fuzz::require(
        features.mod9() == features.digitSum() % 9, "a number and its digit sum agree mod 9");
    fuzz::require(features.mod10() == features.lastDigit(), "mod 10 is the last digit");
    return 0;
}
