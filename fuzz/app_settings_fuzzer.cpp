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
    // The language is a Language, so only its two codes can come out.
    const AppSettings settings = AppSettings::fromJson(*object);
    fuzz::require(AppSettings::fromJson(settings.toJson()) == settings,
        "settings survive their own JSON form");
    return 0;
}
