/*
 * Checks that version texts are read leniently, down to 0.0.0 for one without a leading number,
 * and compared number by number.
 */
#include "utils/version_utils.h"

#include "utils/errors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(VersionUtils, ParsesLeniently)
{
    using V = VersionUtils::Version;
    // The suffix is cut before the dots are split, so 1-2.3 gives 1.0.0 and not 1.3.0. Missing
    // parts count as 0 and a fourth is dropped.
    const std::pair<const char*, V> cases[] = {
        {"1.0.0+7", {1, 0, 0}},
        {"1.0.1-beta", {1, 0, 1}},
        {"1.0", {1, 0, 0}},
        {"1.0.0.9", {1, 0, 0}},
        {"v2.0.0", {0, 0, 0}},
        {"", {0, 0, 0}},
        {" 1. 2 .3x ", {1, 2, 3}},
        {"01.010.0", {1, 10, 0}},
        {"1-2.3", {1, 0, 0}},
        {"9223372036854775807", {9223372036854775807, 0, 0}},
    };
    for (const auto& [text, version] : cases) {
        EXPECT_EQ(VersionUtils::parse(QString::fromLatin1(text)), version) << text;
    }
    // One above the largest signed 64-bit value, which the table accepts: overflow throws rather
    // than falling back to 0.
    EXPECT_THROW(VersionUtils::parse(QStringLiteral("9223372036854775808.0.0")), FormatError);
}

TEST(VersionUtils, ComparesNumbers)
{
    // As text, 1.10.0 would sort before 1.9.0.
    EXPECT_EQ(VersionUtils::compare(QStringLiteral("1.10.0"), QStringLiteral("1.9.0")), 1);
    EXPECT_EQ(VersionUtils::compare(QStringLiteral("1.0.0"), QStringLiteral("1.0.0+7")), 0);
    EXPECT_EQ(VersionUtils::compare(QStringLiteral("1.0.0"), QStringLiteral("1.0.1-beta")), -1);
    EXPECT_TRUE(VersionUtils::isOlder(QStringLiteral("1.0.0"), QStringLiteral("2.0.0")));
    EXPECT_FALSE(VersionUtils::isOlder(QStringLiteral("2.0.0"), QStringLiteral("2.0")));
}

}  // namespace
}  // namespace orvane
