#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The theme the user chose in Settings, as settings.json keeps it.
enum class ThemeChoice { dark, light, system };

// How the window looks once "As the system" is resolved; high contrast takes the system's
// own colours.
enum class Appearance { dark, light, highContrast };

// "dark", "light", "system".
QString themeChoiceCode(ThemeChoice choice);
// Exactly one of the codes; anything else is none.
std::optional<ThemeChoice> themeChoiceFromCode(const QString& code);

}  // namespace orvane
