#include "services/desktop_portal.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace orvane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColourScheme = QStringLiteral("color-scheme");
// 0 no preference, 1 higher contrast; portals before version 2 of the interface lack it.
const QString kContrast = QStringLiteral("contrast");

// The number the portal holds under `key` of the appearance group; none when it has no such
// key, does not answer on `bus` within half a second, or answers with something else.
std::optional<uint> readAppearance(const QDBusConnection& bus, const QString& key)
{
    QDBusMessage read
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << key;
    // A desktop without the portal answers at once; one that hangs costs at most this.
    const QDBusMessage answer = bus.call(read, QDBus::Block, 500);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        return std::nullopt;
    }
    // The value arrives wrapped twice (a variant holding a variant).
    QVariant value = answer.arguments().constFirst();
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool isNumber = false;
    const uint number = value.toUInt(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

}  // namespace

std::optional<Appearance> portalAppearance(const QDBusConnection& bus)
{
    if (readAppearance(bus, kContrast) == 1U) {
        return Appearance::highContrast;
    }
    switch (readAppearance(bus, kColourScheme).value_or(0)) {
    case 1:
        return Appearance::dark;
    case 2:
        return Appearance::light;
    default:
        return std::nullopt;
    }
}

}  // namespace orvane
