/*
 * Checks which addresses the link service hands to the browser opener, and that the startup
 * service opens the website once per run. The fixture wires a real LinkService to two lambdas: one
 * lends it the fixture's current configuration, the other records the URL in opened and answers
 * with openerWorks. Tests change these members between calls, and the change counts from the next
 * call on without building the service anew. The logger is not initialized here, so its lines stay
 * pending and can be compared.
 */
#include "services/link_service.h"

#include "services/logging_service.h"
#include "services/startup_service.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The browser is never really opened: the opener records what it was given.
class LinkServiceTest : public ::testing::Test {
protected:
    RemoteConfig config(const char* blog, const char* guide, bool openOnStartup = true)
    {
        RemoteConfig c;
        c.blogUrl = QString::fromLatin1(blog);
        c.guideUrl = QString::fromLatin1(guide);
        c.openBlogOnStartup = openOnStartup;
        return c;
    }

    QStringList logLines() const
    {
        QStringList lines;
        for (const QString& line : logger.pendingLines()) {
            // A stamp such as "2025-03-14 09:26:53.058" has 23 characters and a blank follows it,
            // so the text from index 24 on starts at the level, as in "[WARN] ...".
            lines << line.mid(24);  // without the time
        }
        return lines;
    }

    LoggingService logger;
    QList<QUrl> opened;
    bool openerWorks = true;
    std::optional<RemoteConfig> current;
    // The return type is written out so that the lambda lends current itself; a deduced type would
    // make it return a copy.
    LinkService links {[this]() -> const std::optional<RemoteConfig>& { return current; },
        [this](const QUrl& url) {
            opened << url;
            return openerWorks;
        }};
    StartupService startup {links};
};

TEST_F(LinkServiceTest, AddressesFromTheConfiguration)
{
    EXPECT_EQ(links.websiteUrl(), LinkService::kWebsiteUrl);
    EXPECT_EQ(links.guideUrl(), QString());
    // Blank text counts as no address: three spaces leave the website at its default, while the
    // guide's address is trimmed and used.
    current = config("   ", " https://guide.example/ ");
    EXPECT_EQ(links.websiteUrl(), LinkService::kWebsiteUrl);
    EXPECT_EQ(links.guideUrl(), QStringLiteral("https://guide.example/"));
    current = config(" https://blog.example/x ", "");
    EXPECT_EQ(links.websiteUrl(), QStringLiteral("https://blog.example/x"));
    // Without a guide address the call fails before the opener is asked, and logs nothing.
    EXPECT_FALSE(links.openGuide());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(logger.pendingLines().isEmpty());
}

TEST_F(LinkServiceTest, OnlyWebAddressesReachTheOpener)
{
    EXPECT_TRUE(links.openExternal(QStringLiteral("https://orvane.example/a")));
    openerWorks = false;
    EXPECT_FALSE(links.openExternal(QStringLiteral("http://orvane.example/b")));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)",
             "C:\\Windows\\calc.exe", "https://", "not an address"}) {
        EXPECT_FALSE(links.openExternal(QString::fromLatin1(refused))) << refused;
    }
    EXPECT_EQ(opened,
        QList<QUrl>({QUrl(QStringLiteral("https://orvane.example/a")),
            QUrl(QStringLiteral("http://orvane.example/b"))}));
    const QStringList lines = logLines();
    // The two failures differ in level: an opener that reports failure gives a warning, a refused
    // address an error. value() returns an empty string for a missing line, so a short log fails
    // the comparison instead of stopping the program.
    EXPECT_EQ(
        lines.value(0), QStringLiteral("[WARN] Failed to launch URL: http://orvane.example/b"));
    EXPECT_EQ(lines.value(1), QStringLiteral("[ERROR] URL launch failed: file:///etc/passwd"));
}

TEST_F(LinkServiceTest, StartupWebsiteOncePerRun)
{
    // The delay is 700 ms without a configuration and is otherwise held between 0 and 5000: 9000
    // comes down to 5000, and -3 goes up to 0.
    EXPECT_EQ(StartupService::resolveDelayMs(std::nullopt), 700);
    RemoteConfig odd;
    odd.openBlogDelayMs = 9000;
    EXPECT_EQ(StartupService::resolveDelayMs(odd), 5000);
    odd.openBlogDelayMs = -3;
    EXPECT_EQ(StartupService::resolveDelayMs(odd), 0);

    // A launch skipped by the configuration does not use up the run's one opening: websiteOpened
    // stays false, and the later calls can still open the page.
    startup.openWebsiteIfNeeded(config("", "", false));
    EXPECT_FALSE(startup.websiteOpened());
    EXPECT_TRUE(opened.isEmpty());

    openerWorks = false;  // a failed opening still counts
    startup.openWebsiteIfNeeded(std::nullopt);
    startup.openWebsiteIfNeeded(std::nullopt);
    EXPECT_TRUE(startup.websiteOpened());
    EXPECT_EQ(opened, QList<QUrl>({QUrl(LinkService::kWebsiteUrl)}));
    EXPECT_EQ(logLines(),
        QStringList(
            {QStringLiteral("[INFO] Startup website launch skipped by remote configuration."),
                QStringLiteral("[INFO] Opening startup website: ") + LinkService::kWebsiteUrl,
                QStringLiteral("[WARN] Failed to launch URL: ") + LinkService::kWebsiteUrl}));
}

}  // namespace
}  // namespace orvane
