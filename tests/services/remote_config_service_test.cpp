/*
 * Tests how a remote configuration is found in a web page, checked against a signing key and
 * fetched over HTTP. The RemoteConfigPage tests give HTML straight to parseHtml and need no
 * network; the fetch tests go through the whole request, with charset, status and log lines. Where
 * objects compete in a page they carry different versions, so the version that comes back shows
 * which one was chosen. A failed fetch ends in a RemoteConfigException, which has a status code
 * once a whole response has arrived.
 */
#include "services/remote_config_service.h"

#include "services/logging_service.h"
#include "support/await.h"
#include "support/http_test_server.h"
#include "support/printers.h"
#include "support/remote_config_fetch_fixture.h"
#include "support/signing.h"
#include "utils/errors.h"

#include <QCoroTask>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::HttpTestServer;

// A configuration that would be accepted, so a response carrying it can fail only for its status
// or because it never ends.
const QString kConfig = QStringLiteral(R"({"appId":"orvane","version":"1.2.0"})");

// Gives no key, so the unsigned rules apply. An exception from parseHtml goes on to the caller.
QString versionFrom(const QString& html)
{
    return RemoteConfigService::parseHtml(html).version;
}

TEST(RemoteConfigPage, FindsTheConfigurationObject)
{
    struct Case {
        const char* label;
        QString html;
        const char* version;
    };
    // The cases go from marked sections through post bodies to an object anywhere in the page.
    // Within each the last usable object wins: of 1.0.0 and 2.0.0 in two marker pairs the answer
    // is 2.0.0. An empty appId still counts, as 5.0.0 shows, but a null one does not, so 6.0.0
    // beats the later 6.1.0.
    const Case cases[] = {
        {"marked post text with references and line breaks",
            QStringLiteral("<p>APP_CONFIG_START<br/>{&quot;appId&quot;: &quot;orvane&quot;,<br>"
                           "&quot;version&quot;: &quot;1.2.0&quot;}<br />APP_CONFIG_END</p>"),
            "1.2.0"},
        {"text around the object inside the markers",
            QStringLiteral("APP_CONFIG_START config: {\"version\":\"1.3.0\"} end APP_CONFIG_END"),
            "1.3.0"},
        {"the last of two marker pairs",
            QStringLiteral("APP_CONFIG_START{\"version\":\"1.0.0\"}APP_CONFIG_END "
                           "APP_CONFIG_START{\"version\":\"2.0.0\"}APP_CONFIG_END"),
            "2.0.0"},
        {"the earlier post body when the later one has no object",
            QStringLiteral(
                "<div class='post-body entry'>{\"appId\":\"a\",\"version\":\"3.0.0\"}</div>"
                "<div class=\"post-body\">no configuration here</div>"),
            "3.0.0"},
        {"the later post body when both have one",
            QStringLiteral(
                "<div class='post-body'>{\"appId\":\"a\",\"version\":\"3.0.0\"}</div>"
                "<DIV CLASS='x post-body'>{\"appId\":\"b\",\"version\":\"3.1.0\"}</DIV>"),
            "3.1.0"},
        {"the later of two objects in one post body",
            QStringLiteral("<div class='post-body'>{\"appId\":\"a\",\"version\":\"4.0.0\"} and "
                           "{\"appId\":\"a\",\"version\":\"4.1.0\"}</div>"),
            "4.1.0"},
        {"an object anywhere in the page",
            QStringLiteral("<script>var c = {\"appId\": \"\", \"version\": \"5.0.0\"};</script>"),
            "5.0.0"},
        {"null appId is passed over",
            QStringLiteral(
                "{\"appId\":\"x\",\"version\":\"6.0.0\"} {\"appId\":null,\"version\":\"6.1.0\"}"),
            "6.0.0"},
        {"braces and escaped quotes inside strings",
            QStringLiteral(
                "{\"appId\":\"a\",\"releaseNotes\":\"} \\\" {\",\"version\":\"7.0.0\"} trailing }"),
            "7.0.0"},
    };
    // The last case holds "} \" {" inside releaseNotes. If those braces were counted, the object
    // would seem to end at the first of them, before its version is reached.
    for (const Case& c : cases) {
        EXPECT_EQ(versionFrom(c.html), QString::fromLatin1(c.version)) << c.label;
    }
}

TEST(RemoteConfigPage, ReportsWhatIsWrongWithThePage)
{
    // A message of nullptr marks a page that must parse. The first page has a usable object after
    // the markers, yet an empty section is an error and no reason to look elsewhere. With the end
    // marker before the start marker there is no section, so the object between them is found as
    // one anywhere in the page.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("APP_CONFIG_START <br/> <p> </p> APP_CONFIG_END {\"appId\":\"a\"}"),
            "Remote configuration section is empty."},
        {QStringLiteral("APP_CONFIG_START } nothing { APP_CONFIG_END"),
            "Remote configuration JSON object is missing."},
        {QStringLiteral("APP_CONFIG_END {\"appId\":\"a\"} APP_CONFIG_START"),  // end before start
            nullptr},
        {QStringLiteral("<p>no configuration</p>"),
            "Missing APP_CONFIG_START / APP_CONFIG_END markers and no configuration JSON object "
            "was "
            "found."},
        {QStringLiteral("APP_CONFIG_START {\"version\": } APP_CONFIG_END"),
            "Invalid remote configuration JSON: "},
    };
    for (const auto& [html, message] : cases) {
        SCOPED_TRACE(html.toStdString());
        if (message == nullptr) {
            EXPECT_NO_THROW(RemoteConfigService::parseHtml(html));
            continue;
        }
        try {
            RemoteConfigService::parseHtml(html);
            ADD_FAILURE() << "no error";
        } catch (const RemoteConfigException& error) {
            // Only the start is compared, because the message for invalid JSON goes on after its
            // colon with details that are not fixed here.
            EXPECT_TRUE(error.message().startsWith(QString::fromLatin1(message)))
                << error.message().toStdString();
            // parseHtml knows nothing of a request, so it reports no status. The fetch adds it, as
            // the texts ending in "(HTTP 200)" show further down.
            EXPECT_EQ(error.statusCode(), std::nullopt);
        }
    }
    // A field of the wrong type leaves parseHtml as a TypeError. The fetch turns it into a
    // RemoteConfigException, which the /mistyped case checks.
    EXPECT_THROW(RemoteConfigService::parseHtml(
                     QStringLiteral("APP_CONFIG_START{\"version\":2}APP_CONFIG_END")),
        TypeError);
}

// Pages that once took time quadratic in their length (seconds for 64 KB); the answer must not
// change with the way they are searched.
TEST(RemoteConfigPage, PathologicalPagesAreSearchedToTheEnd)
{
    // Stands at the very end of the page, so it is found only if the search gets past all the
    // repeated openings before it.
    const QString good
        = QStringLiteral(R"(<div class="post-body">{"appId":"a","version":"2.0.0"}</div>)");
    // Each page repeats an opening that is never finished: a div without its end tag, a tag
    // without its bracket, an object without its closing brace. The first has 23 characters 2800
    // times, which is 64,400; searching from each opening to the end of the page would read that
    // text thousands of times over. The last page has no complete object and must end in an
    // exception.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral(R"(<div class="post-body">)").repeated(2800) + good, "2.0.0"},
        {QStringLiteral(R"(<div class="post-body")").repeated(2800) + good, "2.0.0"},
        {QStringLiteral(R"({"appId":1,)").repeated(6000) + good, "2.0.0"},
        {QStringLiteral("{") + QStringLiteral(R"("appId")").repeated(9000) + good, "2.0.0"},
        {QStringLiteral(R"({"appId":1,)").repeated(6000), nullptr},
    };
    for (const auto& [html, version] : cases) {
        // The first 40 characters are enough to tell the pages apart by their opening; the whole
        // page would flood the output.
        SCOPED_TRACE(html.left(40).toStdString());
        if (version == nullptr) {
            EXPECT_THROW(RemoteConfigService::parseHtml(html), RemoteConfigException);
        } else {
            EXPECT_EQ(versionFrom(html), QString::fromLatin1(version));
        }
    }
}

// With the maker's key only a signed configuration counts, tried in the order of preference;
// without a key the same pages follow the unsigned rules (the last marked section wins).
TEST(RemoteConfigPage, WithAKeyOnlyTheMakersSignedConfigurationIsUsed)
{
    const test::Signer maker;
    // Signs its records properly but with a key of its own, so they are refused for the key and
    // not for a missing signature.
    const test::Signer stranger;
    const QByteArray makers = maker.sign(R"({"appId":"orvane","version":"2.0.0"})");
    const auto post = [](const QString& text) {
        return QStringLiteral("<div class='post-body'>%1</div>").arg(text);
    };
    const auto marked = [](const QByteArray& json) {
        return QStringLiteral("APP_CONFIG_START%1APP_CONFIG_END").arg(QString::fromUtf8(json));
    };
    // A comment can hold a marked section of its own, quotes written as references.
    const auto comment = [](QByteArray json) {
        // The parameter is a copy, because replace changes the bytes in place and the caller's
        // record must stay as it was.
        return QStringLiteral("<div class='comment'>APP_CONFIG_START%1APP_CONFIG_END</div>")
            .arg(QString::fromUtf8(json.replace("\"", "&quot;")));
    };
    QByteArray copied = makers;  // the maker's signature on a changed record
    // Only the version changes, so the signature is still present but no longer fits the record.
    copied.replace("2.0.0", "6.6.6");
    const QByteArray unsignedForgery = R"({"appId":"orvane","version":"6.6.6"})";

    struct Case {
        const char* label;
        QString html;
        const char* withKey;  // nullptr: no configuration
        const char* withoutKey;
    };
    // Without a key the last marked section wins, hence 6.6.6 wherever a comment follows the post.
    // With the key the search passes over what does not verify and goes on to the maker's record,
    // be it in a section or bare in a post body. A stray end marker changes neither answer.
    const Case cases[] = {
        {"a forged section after the maker's", post(marked(makers)) + comment(unsignedForgery),
            "2.0.0", "6.6.6"},
        {"the maker's signature copied onto a changed record",
            post(marked(makers)) + comment(copied), "2.0.0", "6.6.6"},
        {"a record signed by another key",
            post(marked(makers)) + comment(stranger.sign(R"({"appId":"o","version":"6.6.6"})")),
            "2.0.0", "6.6.6"},
        {"the maker's object in a post body, a forged section after it",
            post(QString::fromUtf8(makers)) + comment(unsignedForgery), "2.0.0", "6.6.6"},
        {"a stray end marker after the maker's section",
            post(marked(makers)) + QStringLiteral("<p>APP_CONFIG_END</p>"), "2.0.0", "2.0.0"},
        {"only forged sections", comment(copied) + comment(unsignedForgery), nullptr, "6.6.6"},
        {"only an unsigned section", post(marked(unsignedForgery)), nullptr, "6.6.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same page is read both ways, so a difference in the result can come only from the
        // key.
        EXPECT_EQ(versionFrom(c.html), QString::fromLatin1(c.withoutKey));
        if (c.withKey == nullptr) {
            // When nothing verifies, the result is an exception; the unsigned configuration is not
            // used in its place.
            EXPECT_THROW(RemoteConfigService::parseHtml(c.html, maker.keys.publicKey),
                RemoteConfigException);
        } else {
            const RemoteConfig config
                = RemoteConfigService::parseHtml(c.html, maker.keys.publicKey);
            EXPECT_EQ(config.version, QString::fromLatin1(c.withKey));
            // The parsed configuration still carries what the check needs, so it can be verified
            // again without the page.
            EXPECT_TRUE(ConfigSignature::verifies(config, maker.keys.publicKey));
        }
    }
}

using RemoteConfigFetchTest = test::RemoteConfigFetchFixture;

TEST_F(RemoteConfigFetchTest, ReadsThePageInItsCharset)
{
    const QString page = QStringLiteral(
        "APP_CONFIG_START{\"version\":\"1.2.0\",\"releaseNotes\":\"Sửa lỗi\"}APP_CONFIG_END");
    // The same UTF-8 bytes are served three ways: with a charset, as JSON without one, and with an
    // empty content type. The first two must be read as UTF-8.
    server.serve("/utf8", {.body = page.toUtf8(), .contentType = "text/html; charset=UTF-8"});
    server.serve("/json", {.body = page.toUtf8(), .contentType = "application/json"});
    server.serve("/none", {.body = page.toUtf8(), .contentType = ""});
    for (const QByteArray path : {"/utf8", "/json"}) {
        const auto result = fetch(path);
        // std::get throws when the variant holds the other alternative, so the type is asserted
        // first.
        ASSERT_TRUE(std::holds_alternative<RemoteConfig>(result)) << path.toStdString();
        EXPECT_EQ(std::get<RemoteConfig>(result).releaseNotes, QStringLiteral("Sửa lỗi"));
    }
    // Without a charset the bytes are Latin-1.
    EXPECT_EQ(std::get<RemoteConfig>(fetch("/none")).releaseNotes,
        QString::fromLatin1(QStringLiteral("Sửa lỗi").toUtf8()));
    // The first line held comes from the first fetch, hence /utf8.
    EXPECT_TRUE(logger.pendingLines().first().endsWith(
        QStringLiteral("[INFO] Remote config URL: ") + server.url("/utf8").toString()));
    EXPECT_TRUE(errorLines().isEmpty());
}

TEST_F(RemoteConfigFetchTest, FailuresCarryTheirStatus)
{
    server.serve("/missing", {.status = 404, .body = "gone"});
    // A status of 201 is a failure although the body is a valid configuration.
    server.serve("/created", {.status = 201, .body = kConfig.toUtf8()});
    server.serve("/empty", {.body = "APP_CONFIG_START <br> APP_CONFIG_END"});
    server.serve("/mistyped", {.body = "APP_CONFIG_START {\"version\": 2} APP_CONFIG_END"});
    server.serve("/bad-utf8", {.body = "\xff\xfe", .contentType = "text/html; charset=utf-8"});
    server.serve("/slow", {.body = kConfig.toUtf8(), .neverEnds = true});

    struct Case {
        QByteArray path;
        // Left empty where the wording is not compared, as for /bad-utf8.
        QString text;
        std::optional<int> status;
        // Kept apart from status because the two can differ: for /mistyped the exception carries
        // 200 while the log says "none".
        const char* loggedStatus;
    };
    const Case cases[] = {
        {"/missing",
            QStringLiteral("Remote configuration request failed with HTTP 404. (HTTP 404)"), 404,
            "404"},
        {"/created",
            QStringLiteral("Remote configuration request failed with HTTP 201. (HTTP 201)"), 201,
            "201"},
        {"/empty", QStringLiteral("Remote configuration section is empty. (HTTP 200)"), 200, "200"},
        {"/mistyped",
            QStringLiteral("Remote configuration request failed: Remote configuration \"version\" "
                           "must be a text (HTTP 200)"),
            200, "none"},
        {"/bad-utf8", QString(), 200, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto result = fetch(c.path);
        ASSERT_TRUE(std::holds_alternative<RemoteConfigException>(result));
        const auto& error = std::get<RemoteConfigException>(result);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(error.text(), c.text);
        }
        EXPECT_EQ(error.statusCode(), c.status);
        // The status is the last error line of a failure, and its opening line stands three above
        // it, at size() - 4, which is index 0 when four lines are held. Counting from the end
        // keeps this right while the log grows from case to case.
        EXPECT_EQ(errorLines().last(),
            QStringLiteral("HTTP status code: %1").arg(QLatin1String(c.loggedStatus)));
        EXPECT_TRUE(errorLines()
                        .value(errorLines().size() - 4)
                        .startsWith(QLatin1String("Remote config fetch failed: ")));
    }

    // The limit is on the whole response, not on silence between packets: this one sends its
    // body at once but never ends.
    const auto slow = fetch("/slow", std::chrono::seconds(12), true);
    const auto& timeout = std::get<RemoteConfigException>(slow);
    EXPECT_TRUE(
        timeout.message().startsWith(QLatin1String("Remote configuration request failed: ")));
    // The server has sent its body, but an unfinished response gives no status, neither in the
    // exception nor in the log.
    EXPECT_EQ(timeout.statusCode(), std::nullopt);
    EXPECT_EQ(errorLines().last(), QStringLiteral("HTTP status code: none"));
}

TEST_F(RemoteConfigFetchTest, NoServerIsAConnectionFailure)
{
    // Nothing is expected to listen on port 1 of this machine, so the connection fails without
    // waiting out the five seconds.
    RemoteConfigService service(std::chrono::seconds(5), QStringLiteral("http://127.0.0.1:1/"));
    try {
        // await runs the coroutine to its end and lets its exception out here, which the catch
        // below relies on.
        test::await(service.fetch());
        ADD_FAILURE() << "no error";
    } catch (const RemoteConfigException& error) {
        EXPECT_TRUE(
            error.message().startsWith(QLatin1String("Remote configuration request failed: ")));
        EXPECT_EQ(error.statusCode(), std::nullopt);
        // The error beneath stays reachable through the exception that wraps it.
        EXPECT_TRUE(error.cause());
    }
    // An address that is not a web address ends in the same exception type, so a caller has one
    // type to catch for both.
    RemoteConfigService notWeb(std::chrono::seconds(5), QStringLiteral("file:///etc/passwd"));
    EXPECT_THROW(test::await(notWeb.fetch()), RemoteConfigException);
}

}  // namespace
}  // namespace orvane
