/*
 * Checks how settings are read from JSON, copied with changes and written back as indented text.
 * Reading is tolerant: a missing, unknown or wrongly typed value falls back to its default instead
 * of failing.
 */
#include "models/app_settings.h"

#include "support/printers.h"
#include "utils/json_text.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Needs valid JSON with an object at its root; the tolerance under test begins below that level.
AppSettings read(const char* json)
{
    return AppSettings::fromJson(boost::json::parse(json).as_object());
}

TEST(AppSettings, ReadsOnlyWhatItKnows)
{
    EXPECT_EQ(read("{}"), AppSettings {});
    EXPECT_EQ(read(R"({"localeCode":"vi"})").language, Language::Vietnamese);
    // Wrong case, a language not in this build, a number and null each fall back to English.
    for (const char* other : {R"({"localeCode":"VI"})", R"({"localeCode":"fr"})",
             R"({"localeCode":1})", R"({"localeCode":null})"}) {
        EXPECT_EQ(read(other).language, Language::English) << other;
    }
    // A cached configuration that is not an object counts as none.
    EXPECT_EQ(read(R"({"cachedRemoteConfig":"text"})").cachedRemoteConfigJson, std::nullopt);
    EXPECT_EQ(read(R"({"cachedRemoteConfig":{"version":"1.1.0"}})").cachedRemoteConfigJson,
        boost::json::parse(R"({"version":"1.1.0"})").as_object());
    // Quick rounds are on unless switched off in so many words.
    EXPECT_FALSE(read(R"({"quickRounds":false})").quickRounds);
    for (const char* other : {R"({"quickRounds":0})", R"({"quickRounds":"false"})",
             R"({"quickRounds":null})", R"({"quickRounds":true})"}) {
        EXPECT_TRUE(read(other).quickRounds) << other;
    }
}

TEST(AppSettings, CopyWithKeepsWhatIsNotGiven)
{
    const AppSettings cached = AppSettings {}.copyWith(boost::json::object {{"a", 1}});
    // Passing nullopt for the configuration means "keep it", not "clear it".
    const AppSettings vietnamese = cached.copyWith(std::nullopt, Language::Vietnamese);
    EXPECT_EQ(vietnamese.cachedRemoteConfigJson, cached.cachedRemoteConfigJson);
    EXPECT_EQ(vietnamese.language, Language::Vietnamese);
}

TEST(AppSettings, FileTextIsIndentedByTwoSpaces)
{
    // The order of the keys is part of the expected text, and an absent configuration is written
    // as null rather than dropped.
    EXPECT_EQ(indentedJson(AppSettings {}.toJson()),
        "{\n  \"cachedRemoteConfig\": null,\n  \"localeCode\": \"en\",\n  \"quickRounds\": true,\n "
        " \"theme\": \"dark\",\n  \"lastFolders\": {}\n}");
    // Covers nesting: filled objects and arrays open onto new lines, while an empty {} or [] stays
    // on its line.
    const AppSettings cached = AppSettings {}.copyWith(
        boost::json::parse(R"({"w":{"url":"u","list":[1,{}],"e":[]}})").as_object(),
        Language::Vietnamese);
    EXPECT_EQ(indentedJson(cached.toJson()), R"({
  "cachedRemoteConfig": {
    "w": {
      "url": "u",
      "list": [
        1,
        {}
      ],
      "e": []
    }
  },
  "localeCode": "vi",
  "quickRounds": true,
  "theme": "dark",
  "lastFolders": {}
})");
}

}  // namespace
}  // namespace orvane
