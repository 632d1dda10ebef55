#pragma once

#include "models/theme_choice.h"

#include <QDBusConnection>

#include <optional>

namespace orvane {

// The Linux desktop's look, as its settings portal tells every program: high contrast where
// org.freedesktop.appearance "contrast" is 1 (higher contrast), else light or dark from its
// "color-scheme" (0 no preference, 1 prefer dark, 2 prefer light). None where it has no
// preference, or no portal answers on `bus` within half a second.
std::optional<Appearance> portalAppearance(const QDBusConnection& bus);

}  // namespace orvane
