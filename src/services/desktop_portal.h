#pragma once

#include "models/theme_choice.h"

#include <QDBusConnection>

#include <optional>

namespace orvane {

// The Linux desktop's light or dark preference, as its settings portal tells every program
// (org.freedesktop.appearance color-scheme: 0 no preference, 1 prefer dark, 2 prefer light).
// Light or dark where the desktop says; none where it has no preference, or no portal answers on
// `bus` within half a second.
std::optional<Appearance> portalAppearance(const QDBusConnection& bus);

}  // namespace orvane
