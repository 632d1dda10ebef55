/*
 * Checks that two hex digests match whatever their letter case, grouping spaces and surrounding
 * blanks, and that a wrong, short or empty one does not.
 */
#include "utils/hash_utils.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QString kAbc
    = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

TEST(HashUtils, ComparesNormalizedDigests)
{
    QString spaced;
    for (qsizetype i = 0; i < kAbc.size(); i += 8) {
        spaced += kAbc.mid(i, 8).toUpper() + QLatin1Char(' ');
    }
    // The digest ends in d, so only its last character changes: a comparison that stopped early
    // would wrongly match.
    QString lastDiffers = kAbc;
    lastDiffers.back() = QLatin1Char('e');
    const std::pair<QString, bool> cases[] = {
        {kAbc, true},
        {QStringLiteral("  ") + kAbc.toUpper() + QStringLiteral("\n"), true},
        {spaced, true},
        {lastDiffers, false},
        {kAbc.left(63), false},
        {QString(), false},
        {QStringLiteral("\t") + kAbc.left(32) + QStringLiteral("\t") + kAbc.mid(32), false},
    };
    for (const auto& [expected, equal] : cases) {
        EXPECT_EQ(HashUtils::equalsHex(expected, kAbc), equal) << expected.toStdString();
    }
    // Spaces are ignored elsewhere, but two blank texts must not count as equal digests.
    EXPECT_FALSE(HashUtils::equalsHex(QStringLiteral(" "), QStringLiteral("  ")));
}

}  // namespace
}  // namespace orvane
