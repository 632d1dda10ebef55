#pragma once

#include "models/remote_config.h"
#include "services/platform.h"

#include <functional>
#include <optional>

namespace orvane {

// The maker's website and the user guide, opened in the external browser.
class LinkService {
public:
    static inline const QString kWebsiteUrl = QStringLiteral(ORVANE_WEBSITE_URL);

    // The configuration in force, read where it is kept, at each use.
    using ConfigSource = std::function<const std::optional<RemoteConfig>&()>;

    explicit LinkService(ConfigSource config, platform::UrlOpener opener = platform::openUrl);

    // The configuration's blogUrl (trimmed) when it has one, else the built-in website.
    QString websiteUrl() const;
    // The configuration's guideUrl (trimmed); "" without a configuration.
    QString guideUrl() const;

    bool openWebsite();
    // The configuration's downloadUrl when it is an http or https address, else the website.
    bool openDownloadPage();
    // False at once, without logging, when there is no guide address.
    bool openGuide();
    // True when the address was handed to the system. Only http and https addresses are; every
    // failure is logged and gives false.
    bool openExternal(const QString& url);

private:
    ConfigSource config_;
    platform::UrlOpener opener_;
};

}  // namespace orvane
