/*
 * Fixes how a remote configuration object is read and written. Reading is forgiving in some places
 * and strict in others: flags, the blog delay and a platform entry of the wrong type fall back to
 * defaults, while a text member of the wrong type throws TypeError. Writing gives a fixed set of
 * keys in a fixed order, whatever the source object contained, and reading that output again must
 * yield an equal configuration.
 */
#include "models/remote_config.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Parses the literal and hands over its top-level object, so the text given must be a JSON object.
RemoteConfig read(const char* json)
{
    return RemoteConfig::fromJson(boost::json::parse(json).as_object());
}

TEST(RemoteConfig, DefaultsForAnEmptyObject)
{
    const RemoteConfig config = read("{}");
    // Ties the reader's fallbacks to the struct's own member defaults; changing one without the
    // other fails here.
    EXPECT_EQ(config, RemoteConfig {});
    EXPECT_EQ(config.version, QStringLiteral("0.0.0"));
    EXPECT_EQ(config.minimumVersion, QStringLiteral("0.0.0"));
    EXPECT_FALSE(config.updateEnabled);
    EXPECT_FALSE(config.forceUpdate);
    EXPECT_TRUE(config.openBlogOnStartup);
    EXPECT_EQ(config.openBlogDelayMs, 700);
    EXPECT_EQ(config.windows, PlatformPackageConfig {});
}

TEST(RemoteConfig, LenientFlagsAndDelay)
{
    struct Case {
        const char* json;
        bool updateEnabled, forceUpdate, openBlog;
        int delay;
    };
    // Flags count only as real JSON booleans. The text "false" therefore leaves openBlogOnStartup
    // at its default true, and the number 1 leaves forceUpdate false. A numeric delay is rounded
    // and held within 0 to 5000: 1234.5 gives 1235, -5 gives 0 and 12000 gives 5000. A string must
    // be a whole number: "250" is used and "-20" becomes 0, but "2.5" and a 20-digit string give
    // the default 700, although the same 20 digits as a number give 5000.
    const Case cases[] = {
        {R"({"updateEnabled":"true","forceUpdate":1})", false, false, true, 700},
        {R"({"updateEnabled":true,"forceUpdate":true,"openBlogOnStartup":"false"})", true, true,
            true, 700},
        {R"({"openBlogOnStartup":false,"openBlogDelayMs":null})", false, false, false, 700},
        {R"({"openBlogDelayMs":-5})", false, false, true, 0},
        {R"({"openBlogDelayMs":12000})", false, false, true, 5000},
        {R"({"openBlogDelayMs":5000})", false, false, true, 5000},
        {R"({"openBlogDelayMs":1234.5})", false, false, true, 1235},
        {R"({"openBlogDelayMs":-0.5})", false, false, true, 0},
        {R"({"openBlogDelayMs":2e3})", false, false, true, 2000},
        {R"({"openBlogDelayMs":1e400})", false, false, true, 5000},
        {R"({"openBlogDelayMs":0E999})", false, false, true, 0},  // parsed as NaN
        {R"({"openBlogDelayMs":99999999999999999999})", false, false, true, 5000},
        {R"({"openBlogDelayMs":"250"})", false, false, true, 250},
        {R"({"openBlogDelayMs":"-20"})", false, false, true, 0},
        {R"({"openBlogDelayMs":"2.5"})", false, false, true, 700},
        {R"({"openBlogDelayMs":"99999999999999999999"})", false, false, true, 700},
        {R"({"openBlogDelayMs":true})", false, false, true, 700},
        {R"({"openBlogDelayMs":[1]})", false, false, true, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const RemoteConfig config = read(c.json);
        EXPECT_EQ(config.updateEnabled, c.updateEnabled);
        EXPECT_EQ(config.forceUpdate, c.forceUpdate);
        EXPECT_EQ(config.openBlogOnStartup, c.openBlog);
        EXPECT_EQ(config.openBlogDelayMs, c.delay);
    }
}

TEST(RemoteConfig, StrictTexts)
{
    EXPECT_EQ(read(R"({"version":"  1.2.0 "})").version, QStringLiteral("1.2.0"));
    // Blank text is trimmed to an empty string and kept; the default "0.0.0" is for a null or
    // absent member.
    EXPECT_EQ(read(R"({"version":"   "})").version, QString());
    EXPECT_EQ(read(R"({"version":null})").version, QStringLiteral("0.0.0"));
    // A platform entry that is not an object is treated as absent. Inside a real object the strict
    // text rule applies again, as the sha256 number below shows.
    EXPECT_EQ(read(R"({"windows":"https://x"})").windows, PlatformPackageConfig {});
    // The missing sha256 becomes empty text and the extra key is ignored. The outer parentheses
    // around the expected value keep the macro from splitting it at the comma.
    EXPECT_EQ(read(R"({"windows":{"url":" https://x/p.zip ","extra":1}})").windows,
        (PlatformPackageConfig {QStringLiteral("https://x/p.zip"), QString()}));
    EXPECT_EQ(read(R"({"releaseNotes":"Sửa lỗi"})").releaseNotes, QStringLiteral("Sửa lỗi"));

    for (const char* json : {R"({"version":2})", R"({"appId":true})", R"({"blogUrl":[]})",
             R"({"windows":{"sha256":12}})", R"({"android":{"url":{}}})"}) {
        EXPECT_THROW(read(json), TypeError) << json;
    }
}

TEST(RemoteConfig, WritesAllKeysInOrderAndReadsBackEqual)
{
    // Mixes in an unknown key, a delay given as text and an android entry without sha256, so that
    // writing has something to normalize.
    const RemoteConfig full = read(R"({"appId":"orvane","version":"1.2.0","minimumVersion":"1.0.0",
        "updateEnabled":true,"forceUpdate":false,"openBlogOnStartup":false,"openBlogDelayMs":"90",
        "blogUrl":"https://b","guideUrl":"https://g","downloadUrl":"https://d",
        "windows":{"url":"https://w","sha256":"ab"},"android":{"url":"https://a"},
        "releaseNotes":"notes","unknown":1})");
    // Runs the full and the default configuration through the same checks: members still at their
    // defaults are written too, and the unknown key is not carried over.
    for (const RemoteConfig& config : {full, read("{}")}) {
        const boost::json::object json = config.toJson();
        EXPECT_EQ(RemoteConfig::fromJson(json), config);
        std::vector<std::string> keys;
        for (const auto& member : json) {
            keys.emplace_back(member.key());
        }
        // The object iterates in insertion order, so comparing lists checks the order as well as
        // the set of keys.
        EXPECT_EQ(keys,
            (std::vector<std::string> {"appId", "version", "minimumVersion", "updateEnabled",
                "forceUpdate", "openBlogOnStartup", "openBlogDelayMs", "blogUrl", "guideUrl",
                "downloadUrl", "windows", "android", "releaseNotes"}));
    }
    // The delay came in as the string "90" and goes out as a JSON number.
    EXPECT_EQ(full.toJson().at("openBlogDelayMs"), boost::json::value(90));
}

}  // namespace
}  // namespace orvane
