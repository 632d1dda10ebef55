// Arbitrary page text through the configuration page reader and the HTML helpers.

#include "fuzz_support.h"

#include "services/remote_config_service.h"
#include "utils/errors.h"
#include "utils/html_utils.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Bytes that are not valid UTF-8 become replacement characters here, so the readers below get
    // a valid string whatever the input.
    const QString page = fuzz::textOf(data, size);

    // The first three calls test only that they return or throw a listed error; their results are
    // dropped. Separate blocks let the later calls run when an earlier one throws.
    fuzz::allowing<FormatError>([&] { HtmlUtils::stripTags(page); });
    fuzz::allowing<FormatError>([&] { HtmlUtils::decodeEntities(page); });
    fuzz::allowing<RemoteConfigException, FormatError>(
        [&] { RemoteConfigService::extractJsonPayload(page); });
    fuzz::allowing<RemoteConfigException, FormatError, TypeError>([&] {
        const RemoteConfig config = RemoteConfigService::parseHtml(page);
        fuzz::require(RemoteConfig::fromJson(config.toJson()) == config,
            "a configuration read from a page survives its own JSON form");
    });
    return 0;
}
