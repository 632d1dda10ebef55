// Configuration pages that misbehave on the wire: the fetch still ends, with its one exception,
// within its time limit.

#include "support/printers.h"
#include "support/remote_config_fetch_fixture.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

using PageFaults = test::RemoteConfigFetchFixture;

TEST_F(PageFaults, PageThatNeverFinishesEndsAtTheLimit)
{
    server.serve(
        "/held", {.body = "<html>APP_CONFIG_START{\"version\":\"1.0.0\"}", .neverEnds = true});
    EXPECT_EQ(std::get<RemoteConfigException>(fetch("/held", 1s, true)).text(),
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
        EXPECT_EQ(std::get<RemoteConfigException>(fetch(path, 12s)).text(),
            QStringLiteral("Remote configuration request failed: The response is larger than "
                           "8388608 bytes."));
    }

    // Just below the limit the page is read and searched as usual.
    server.serve("/large",
        {.body = line.repeated((8 << 20) / line.size() - 2)
                + "APP_CONFIG_START"
                  "{\"version\":\"1.2.0\"}APP_CONFIG_END"});
    EXPECT_TRUE(std::holds_alternative<RemoteConfig>(fetch("/large", 12s)));
}

}  // namespace
}  // namespace orvane
