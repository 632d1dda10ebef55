// A language is one translation file: this test's build carries orvane_fr.ts, which the program
// never heard of, and the window offers it, speaks it and keeps it.

#include "l10n/app_localizations.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QToolButton>

namespace orvane {
namespace {

class AddedLanguage : public test::WindowFixture { };

TEST_F(AddedLanguage, IsOfferedSpokenAndKept)
{
    const std::optional<Language> french = languageFromCode(QStringLiteral("fr"));
    ASSERT_TRUE(french);
    EXPECT_EQ(Language::available(), QList({Language::English, *french, Language::Vietnamese}));

    open();
    auto* selector = find<QComboBox>(QStringLiteral("languageSelector"));
    ASSERT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->itemText(1), QStringLiteral("français"));  // in its own name
    Q_EMIT selector->activated(1);
    EXPECT_EQ(root().preferences().language(), *french);
    EXPECT_TRUE(settingsFile().contains("\"localeCode\": \"fr\""));
    EXPECT_EQ(
        find<QToolButton>(QStringLiteral("navRail_analyzer"))->text(), QStringLiteral("Analyse"));
    EXPECT_EQ(
        find<QToolButton>(QStringLiteral("navRail_history"))->text(), QStringLiteral("Historique"));
    // A text it does not translate reads in English.
    EXPECT_EQ(find<QToolButton>(QStringLiteral("navRail_statistics"))->text(),
        QStringLiteral("Statistics"));
    EXPECT_EQ(selector->itemText(2), QStringLiteral("Vietnamese"));

    // Its plural forms: one for 0 and 1, another from 2.
    const AppLocalizations& t = AppLocalizations::of(*french);
    EXPECT_EQ(t(text::daysAgo, 1), QStringLiteral("il y a 1 jour"));
    EXPECT_EQ(t(text::daysAgo, 2), QStringLiteral("il y a 2 jours"));
}

}  // namespace
}  // namespace orvane
