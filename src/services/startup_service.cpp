/*
 * Works out how long to wait before the website is opened and opens it through LinkService, with a
 * missing configuration counting as permission.
 */
#include "services/startup_service.h"

#include "services/link_service.h"
#include "services/log.h"

#include <algorithm>

namespace orvane {

StartupService::StartupService(LinkService& links) : links_(links)
{
}

int StartupService::resolveDelayMs(const std::optional<RemoteConfig>& config)
{
    const int delay = config ? config->openBlogDelayMs : RemoteConfig::kDefaultDelayMs;
    // A configured -50 gives 0, and 9000 gives 5000.
    return std::clamp(delay, 0, RemoteConfig::kMaxDelayMs);
}

void StartupService::openWebsiteIfNeeded(const std::optional<RemoteConfig>& config)
{
    if (websiteOpened_) {
        return;
    }
    // A refusal leaves websiteOpened_ false, so a later call with a configuration that allows it
    // can still open the website.
    if (config && !config->openBlogOnStartup) {
        qCInfo(lcStartup, "%s",
            qUtf8Printable(
                QStringLiteral("Startup website launch skipped by remote configuration.")));
        return;
    }
    websiteOpened_ = true;
    const QString url = links_.websiteUrl();
    qCInfo(lcStartup, "%s", qUtf8Printable(QStringLiteral("Opening startup website: %1").arg(url)));
    links_.openExternal(url);
}

}  // namespace orvane
