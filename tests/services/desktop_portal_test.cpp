// The Linux desktop's light or dark preference, read over a real bus from a stand-in for the
// settings portal.
#include "services/desktop_portal.h"
#include "support/portal_stand_in.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

class DesktopPortalTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!portal.offered()) {
            GTEST_SKIP() << "no dbus-daemon to hold a private bus";
        }
    }

    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("program")); }

    // The program's own connection, as its session bus would be.
    QDBusConnection program() const
    {
        return QDBusConnection::connectToBus(portal.address(), QStringLiteral("program"));
    }

    test::PortalStandIn portal;
};

TEST_F(DesktopPortalTest, TheColourSchemeIsWhatThePortalSays)
{
    const struct {
        QVariant scheme;
        std::optional<Appearance> expected;
    } cases[] = {
        {0U, std::nullopt},  // no preference
        {1U, Appearance::dark},
        {2U, Appearance::light},
        {7U, std::nullopt},  // a value the portal may add one day
        {QStringLiteral("dark"), std::nullopt},
    };
    for (const auto& [scheme, expected] : cases) {
        portal.answer(scheme);
        EXPECT_EQ(portalAppearance(program()), expected) << scheme.toString().toStdString();
    }
}

TEST_F(DesktopPortalTest, ABusWithoutThePortalSaysNothing)
{
    portal.leave();
    EXPECT_EQ(portalAppearance(program()), std::nullopt);
}

}  // namespace
}  // namespace orvane
