// Arbitrary JSON as a remote configuration.

#include "fuzz_support.h"

#include "models/remote_config.h"
#include "utils/errors.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<boost::json::object> object = fuzz::jsonObjectOf(data, size);
    if (!object) {
        return 0;
    }
    fuzz::allowing<TypeError>([&] {
        const RemoteConfig config = RemoteConfig::fromJson(*object);
        // A delay outside the range must be brought into it and not refused, since
        // AppRoot::bootstrap bases its wait on the configured delay.
        fuzz::require(
            config.openBlogDelayMs >= 0 && config.openBlogDelayMs <= RemoteConfig::kMaxDelayMs,
            "the start-up delay is clamped");
        // Covers the cached form; the page fuzzer puts the plain toJson() form through the same
        // round trip.
        fuzz::require(RemoteConfig::fromJson(config.toCachedJson()) == config,
            "a configuration survives its cached JSON form");
        // The count holds however many keys the input had. An entry added to toJson() must be
        // counted here too.
        fuzz::require(config.toJson().size() == 13, "the signed entries are the thirteen keys");
    });
    return 0;
}
