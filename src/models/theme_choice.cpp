/*
 * Maps each ThemeChoice to its code and back; reading compares against the written codes, so both
 * directions share one spelling.
 */
#include "models/theme_choice.h"

namespace orvane {

QString themeChoiceCode(ThemeChoice choice)
{
    switch (choice) {
    case ThemeChoice::dark:
        return QStringLiteral("dark");
    case ThemeChoice::light:
        return QStringLiteral("light");
    case ThemeChoice::system:
        return QStringLiteral("system");
    }
    return QStringLiteral("dark");
}

std::optional<ThemeChoice> themeChoiceFromCode(const QString& code)
{
    // A new enumerator must join this list too, or its own code reads back as none.
    for (const ThemeChoice choice : {ThemeChoice::dark, ThemeChoice::light, ThemeChoice::system}) {
        if (code == themeChoiceCode(choice)) {
            return choice;
        }
    }
    return std::nullopt;
}

}  // namespace orvane
