// Configuration pages that misbehave on the wire: the fetch still ends, with its one exception,
// within its time limit.

#include "services/logging_service.h"
#include "services/remote_config_service.h"
#include "support/await.h"
#include "support/http_test_server.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace std::chrono_literals;

class PageFaults : public ::testing::Test {
protected:
    // The fetch's error message, or "(no error)".
    QString fetchError(const QByteArray& path, std::chrono::milliseconds limit)
    {
        RemoteConfigService service(logger, limit, server.url(path).toString());
        try {
            test::await(service.fetch());
        } catch (const RemoteConfigException& error) {
            return error.text();
        }
        return QStringLiteral("(no error)");
    }

    LoggingService logger;
    test::HttpTestServer server;
};

TEST_F(PageFaults, PageThatNeverFinishesEndsAtTheLimit)
{
    server.serve(
        "/held", {.body = "<html>APP_CONFIG_START{\"version\":\"1.0.0\"}", .neverEnds = true});
    EXPECT_EQ(fetchError("/held", 1s),
        QStringLiteral("Remote configuration request failed: No complete response within 1 "
                       "seconds."));
}

TEST_F(PageFaults, HugePageIsRefusedWhileItArrives)
{
    const QByteArray line = "<p>Lorem ipsum {dolor} sit amet.</p>\n";
    const QByteArray huge = line.repeated((50 << 20) / line.size());
    server.serve("/huge", {.body = huge});
    // Sent without its size, the body is stopped as it grows past the limit.
    server.serve("/endless", {.body = huge, .neverEnds = true});
    for (const QByteArray path : {"/huge", "/endless"}) {
        EXPECT_EQ(fetchError(path, 12s),
            QStringLiteral("Remote configuration request failed: The response is larger than "
                           "8388608 bytes."));
    }

    // Just below the limit the page is read and searched as usual.
    server.serve("/large",
        {.body = line.repeated((8 << 20) / line.size() - 2)
                + "APP_CONFIG_START"
                  "{\"version\":\"1.2.0\"}APP_CONFIG_END"});
    EXPECT_EQ(fetchError("/large", 12s), QStringLiteral("(no error)"));
}

}  // namespace
}  // namespace orvane
