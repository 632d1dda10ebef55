#include "l10n/app_localizations.h"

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

// A text with a count reads the language's form for it, the count written in.
TEST(AppLocalizations, CountsInEveryForm)
{
    const AppLocalizations& en = AppLocalizations::of(Language::English);
    const AppLocalizations& vi = AppLocalizations::of(Language::Vietnamese);
    for (const qint64 n : {0, 1, 2, 21, 1000000}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(en(text::daysAgo, n), QStringLiteral("%1 days ago").arg(n));
        EXPECT_EQ(vi(text::daysAgo, n), QStringLiteral("%1 ngày trước").arg(n));
    }
    EXPECT_EQ(
        vi(text::imported, 3).arg(2), QStringLiteral("Đã nhập 3 phiên; bỏ qua 2 phiên đã có."));
}

TEST(AppLocalizations, ShortDateAnd24HourTime)
{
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
