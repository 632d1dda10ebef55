// Arbitrary JSON as a remote configuration.

#include "fuzz_support.h"

#include "models/remote_config.h"
#include "utils/errors.h"

#include <boost/json/parse.hpp>

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(fuzz::bytesOf(data, size), error);
    if (error || !value.is_object()) {
        return 0;
    }
    fuzz::allowing<TypeError>([&] {
        const RemoteConfig config = RemoteConfig::fromJson(value.get_object());
        fuzz::require(
            config.openBlogDelayMs >= 0 && config.openBlogDelayMs <= RemoteConfig::kMaxDelayMs,
            "the start-up delay is clamped");
        fuzz::require(RemoteConfig::fromJson(config.toJson()) == config,
            "a configuration survives its own JSON form");
    });
    return 0;
}
