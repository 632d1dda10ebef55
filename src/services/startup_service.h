#pragma once

#include "models/remote_config.h"

#include <optional>

namespace orvane {

class LinkService;

// Opens the website once per run shortly after start-up, unless the configuration says not to.
class StartupService {
public:
    explicit StartupService(LinkService& links);

    // The configured delay (700 ms without a configuration), clamped to 0..5000.
    static int resolveDelayMs(const std::optional<RemoteConfig>& config);

    // At most once per run; the flag is set before the attempt, so a failed opening is not
    // retried either.
    void openWebsiteIfNeeded(const std::optional<RemoteConfig>& config);

    bool websiteOpened() const { return websiteOpened_; }

private:
    LinkService& links_;
    bool websiteOpened_ = false;
};

}  // namespace orvane
