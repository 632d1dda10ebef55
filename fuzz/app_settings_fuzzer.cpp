// Arbitrary JSON as the settings file. Reading settings never fails.

#include "fuzz_support.h"

#include "models/app_settings.h"

#include <boost/json/parse.hpp>

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(fuzz::bytesOf(data, size), error);
    if (error || !value.is_object()) {
        return 0;
    }
    const AppSettings settings = AppSettings::fromJson(value.get_object());
    fuzz::require(
        settings.localeCode == QLatin1String("en") || settings.localeCode == QLatin1String("vi"),
        "the language is en or vi");
    fuzz::require(AppSettings::fromJson(settings.toJson()) == settings,
        "settings survive their own JSON form");
    return 0;
}
