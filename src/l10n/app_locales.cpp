/*
 * Compares optional codes with the two constants; an empty optional equals neither, so it
 * normalizes to English.
 */
#include "l10n/app_locales.h"

namespace orvane {

bool AppLocales::isSupported(const std::optional<QString>& code)
{
    return code == kEnglish || code == kVietnamese;
}

QString AppLocales::normalize(const std::optional<QString>& code)
{
    return code == kVietnamese ? kVietnamese : kEnglish;
}

}  // namespace orvane
