// Arbitrary JSON as the settings file. Reading settings never fails.

#include "fuzz_support.h"

#include "models/app_settings.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<boost::json::object> object = fuzz::jsonObjectOf(data, size);
    if (!object) {
        return 0;
    }
    const AppSettings settings = AppSettings::fromJson(*object);
    fuzz::require(
        settings.localeCode == QLatin1String("en") || settings.localeCode == QLatin1String("vi"),
        "the language is en or vi");
    fuzz::require(AppSettings::fromJson(settings.toJson()) == settings,
        "settings survive their own JSON form");
    return 0;
}
