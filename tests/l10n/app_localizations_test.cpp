/*
 * Checks the text catalogues of the two languages this test asks for, English and Vietnamese,
 * against literal sentences. A catalogue is fetched with AppLocalizations::of and then called like
 * a function: with a text alone for a fixed sentence, or with a text and a count for a sentence
 * whose form depends on the count. Import summaries and dates are checked too, as they combine
 * several such pieces. The tests share no state, so they can run in any order.
 */
#include "l10n/app_localizations.h"

#include "l10n/l10n_helpers.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(AppLocalizations, CataloguePerLanguage)
{
    const AppLocalizations* en = &AppLocalizations::of(Language::English);
    const AppLocalizations* vi = &AppLocalizations::of(Language::Vietnamese);
    EXPECT_EQ(en->language(), Language::English);
    EXPECT_EQ(vi->language(), Language::Vietnamese);
    EXPECT_EQ((*en)(text::history), QStringLiteral("History"));
    EXPECT_EQ((*vi)(text::history), QStringLiteral("Lịch sử"));
    EXPECT_EQ((*vi)(text::detailTaiPercent), QStringLiteral("TAI %"));
    EXPECT_EQ(en->dieValue(6), QStringLiteral("Die 6"));
    EXPECT_EQ(vi->dieValue(6), QStringLiteral("Xúc xắc 6"));
}

// A text with a count reads the language's form for it, the count written in: English has one
// form for 1 and one for the rest, Vietnamese one for all.
TEST(AppLocalizations, CountsInEveryForm)
{
    // One counted text with its expected sentences; %1 stands for the count and %2, where present,
    // for a file name.
    struct Case {
        const Text* text;
        const char* englishOne;
        const char* englishMany;
        const char* vietnamese;
    };
    const Case cases[] = {
        {&text::daysAgo, "%1 day ago", "%1 days ago", "%1 ngày trước"},
        {&text::hoursAgo, "%1 hour ago", "%1 hours ago", "%1 giờ trước"},
        {&text::exported, "Exported %1 session to %2.", "Exported %1 sessions to %2.",
            "Đã xuất %1 phiên ra %2."},
        {&text::fairnessMoreNeeded, "%1 more completed session is needed to judge.",
            "%1 more completed sessions are needed to judge.",
            "cần thêm %1 phiên đã hoàn tất để đánh giá."},
        {&text::streaksLongest, "The longest streak is %1 session.",
            "The longest streak is %1 sessions.", "Chuỗi dài nhất có %1 phiên."},
    };
    const AppLocalizations& en = AppLocalizations::of(Language::English);
    const AppLocalizations& vi = AppLocalizations::of(Language::Vietnamese);
    for (const Case& c : cases) {
        // 21 is here because some languages give it the form of 1, while English must not: it
        // expects "21 days ago". 1000000 must come out without digit grouping.
        for (const qint64 n : {0, 1, 2, 21, 1000000}) {
            SCOPED_TRACE(std::string(c.text->source) + " for " + std::to_string(n));
            const QString file = QStringLiteral("a.csv");
            // The call fills in %1 itself, so the following arg(file) lands on %2: for 2,
            // "Exported 2 sessions to %2." becomes "Exported 2 sessions to a.csv.". Texts without
            // %2 are left unchanged by it, on both sides of the comparison.
            EXPECT_EQ(en(*c.text, n).arg(file),
                QString::fromUtf8(n == 1 ? c.englishOne : c.englishMany).arg(n).arg(file));
            EXPECT_EQ(vi(*c.text, n).arg(file), QString::fromUtf8(c.vietnamese).arg(n).arg(file));
        }
    }
    // Two counts, two counted sentences.
    EXPECT_EQ(localizedImportSummary(Language::English, 1, 21),
        QStringLiteral("Imported 1 session. 21 sessions already stored were skipped."));
    // The counts are swapped in size from the call above, so each sentence must choose its form
    // from its own count.
    EXPECT_EQ(localizedImportSummary(Language::English, 2, 1),
        QStringLiteral("Imported 2 sessions. 1 session already stored was skipped."));
    EXPECT_EQ(localizedImportSummary(Language::Vietnamese, 3, 2),
        QStringLiteral("Đã nhập 3 phiên. Bỏ qua 2 phiên đã có."));
}

TEST(AppLocalizations, ShortDateAnd24HourTime)
{
    // Single-digit month, hour and minute show the padding rule: the date stays unpadded while the
    // time takes two digits, 09:05. The last argument, 120000, appears in neither format.
    const LocalDateTime time(2026, 3, 14, 9, 5, 7, 120000);
    const AppLocalizations& en = AppLocalizations::of(Language::English);
    const AppLocalizations& vi = AppLocalizations::of(Language::Vietnamese);
    EXPECT_EQ(en.formatDateTime(time, false), QStringLiteral("3/14/2026 09:05"));
    EXPECT_EQ(vi.formatDateTime(time, false), QStringLiteral("14/3/2026 09:05"));
    EXPECT_EQ(en.formatDateTime(time, true), QStringLiteral("3/14/2026 09:05:07"));
    EXPECT_EQ(vi.formatDateTime(LocalDateTime(2026, 12, 1, 23, 59, 0), true),
        QStringLiteral("1/12/2026 23:59:00"));
}

}  // namespace
}  // namespace orvane
