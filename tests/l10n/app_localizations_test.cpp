#include "l10n/app_localizations.h"
#include "l10n/qt_texts_vi.h"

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

TEST(AppLocalizations, ShortDateAnd24HourTime)
{
    const LocalDateTime time(2026, 3, 14, 9, 5, 7, 120000);
    EXPECT_EQ(AppLocalizationsEn().formatDateTime(time, false), QStringLiteral("3/14/2026 09:05"));
    EXPECT_EQ(AppLocalizationsVi().formatDateTime(time, false), QStringLiteral("14/3/2026 09:05"));
    EXPECT_EQ(
        AppLocalizationsEn().formatDateTime(time, true), QStringLiteral("3/14/2026 09:05:07"));
    EXPECT_EQ(AppLocalizationsVi().formatDateTime(LocalDateTime(2026, 12, 1, 23, 59, 0), true),
        QStringLiteral("1/12/2026 23:59:00"));
}

TEST(AppLocalizations, QtStandardTextsInVietnamese)
{
    const QtTextsVi texts;
    EXPECT_EQ(texts.translate("QLineEdit", "&Copy", nullptr, -1), QStringLiteral("&Sao chép"));
    EXPECT_EQ(
        texts.translate("QLineEdit", "Select All", nullptr, -1), QStringLiteral("Chọn tất cả"));
    EXPECT_EQ(texts.translate("QLineEdit", "Something else", nullptr, -1), QString());
    EXPECT_EQ(texts.translate("QDialog", "&Copy", nullptr, -1), QString());
}

}  // namespace
}  // namespace orvane
