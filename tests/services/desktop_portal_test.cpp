// The Linux desktop's look (high contrast, light or dark), read over a real bus from a stand-in for
// the settings portal.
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

// A desktop asking for higher contrast gets it whatever its colour scheme; a portal without the
// key (older than it) or with no preference leaves the colour scheme to say.
TEST_F(DesktopPortalTest, HigherContrastComesFirst)
{
    const struct {
        QVariant contrast;
        std::optional<Appearance> expected;
    } cases[] = {
        {1U, Appearance::highContrast},
        {0U, Appearance::dark},
        {QVariant(), Appearance::dark},
        {QStringLiteral("high"), Appearance::dark},
    };
    portal.answer(1U);
    for (const auto& [contrast, expected] : cases) {
        portal.answerContrast(contrast);
        EXPECT_EQ(portalAppearance(program()), expected) << contrast.toString().toStdString();
    }
}

TEST_F(DesktopPortalTest, ABusWithoutThePortalSaysNothing)
{
    portal.leave();
    EXPECT_EQ(portalAppearance(program()), std::nullopt);
}

}  // namespace
}  // namespace orvane
