/*
 * Picks an address from the configuration or the built-in website and passes it through
 * openExternal(), the one place here that calls the opener. The configuration is asked for again
 * on each call, so a change takes effect the next time a link is opened.
 */
#include "services/link_service.h"

#include "services/http_get.h"
#include "services/log.h"

namespace orvane {

LinkService::LinkService(ConfigSource config, platform::UrlOpener opener)
    : config_(std::move(config)), opener_(std::move(opener))
{
}

QString LinkService::websiteUrl() const
{
    const std::optional<RemoteConfig>& config = config_();
    const QString configured = config ? config->blogUrl.trimmed() : QString();
    // A blogUrl of nothing but blanks trims to empty and so counts as missing.
    return configured.isEmpty() ? kWebsiteUrl : configured;
}

QString LinkService::guideUrl() const
{
    const std::optional<RemoteConfig>& config = config_();
    return config ? config->guideUrl.trimmed() : QString();
}

bool LinkService::openWebsite()
{
    return openExternal(websiteUrl());
}

bool LinkService::openDownloadPage()
{
    const std::optional<RemoteConfig>& config = config_();
    const QString download = config ? config->downloadUrl.trimmed() : QString();
    // An empty or ftp address, for example, falls through to the website instead of failing.
    if (isWebAddress(QUrl(download, QUrl::StrictMode))) {
        qCInfo(lcInterface, "%s",
            qUtf8Printable(QStringLiteral("Opening the download page: %1").arg(download)));
        return openExternal(download);
    }
    return openWebsite();
}

bool LinkService::openGuide()
{
    const QString url = guideUrl();
    return !url.isEmpty() && openExternal(url);
}

bool LinkService::openExternal(const QString& url)
{
    // Strict parsing makes a malformed address invalid where QUrl would otherwise repair it, so
    // isWebAddress() refuses it.
    const QUrl address(url, QUrl::StrictMode);
    if (!isWebAddress(address)) {
        logError(lcInterface(), QStringLiteral("URL launch failed: %1").arg(url),
            QStringLiteral("Not an http or https address: %1").arg(url),
            QStringLiteral("at LinkService::openExternal"));
        return false;
    }
    if (!opener_(address)) {
        qCWarning(
            lcInterface, "%s", qUtf8Printable(QStringLiteral("Failed to launch URL: %1").arg(url)));
        return false;
    }
    return true;
}

}  // namespace orvane
