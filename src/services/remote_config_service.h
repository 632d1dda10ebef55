#pragma once

#include "models/remote_config.h"
#include "services/clock.h"

#include <QNetworkAccessManager>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <optional>

namespace orvane {

// The one error of the configuration fetch: a message, the HTTP status when one is known and
// the error underneath. Its text is the message, then " (HTTP <status>)" when there is one.
class RemoteConfigException : public std::exception {
public:
    RemoteConfigException(QString message, std::optional<int> statusCode = std::nullopt,
        std::exception_ptr cause = nullptr);

    const QString& message() const { return message_; }
    const std::optional<int>& statusCode() const { return statusCode_; }
    const std::exception_ptr& cause() const { return cause_; }
    QString text() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::optional<int> statusCode_;
    std::exception_ptr cause_;
    std::string what_;
};

// Fetches the page that publishes the remote configuration and finds the JSON object in it.
class RemoteConfigService {
public:
    static inline const QString kPageUrl = QStringLiteral(ORVANE_CONFIG_PAGE_URL);
    static constexpr std::chrono::milliseconds kTimeout = std::chrono::seconds(12);
    // Far above any real page; keeps a misbehaving server from filling the memory.
    static constexpr qint64 kMaxPageBytes = 8 << 20;

    // With a public key only a configuration signed with its secret key is accepted.
    RemoteConfigService(std::chrono::milliseconds timeout, QString pageUrl = kPageUrl,
        std::optional<QByteArray> publicKey = std::nullopt, const Clock& clock = Clock::system());

    // Fails only with RemoteConfigException; logs the address, and two ERROR entries on failure.
    QCoro::Task<RemoteConfig> fetch();
    // Ends a fetch in flight at once: it fails as cancelled.
    void abort();

    // Page text to configuration: RemoteConfigException, or the TypeError of a mistyped text.
    // With a public key, the first candidate in the order of preference (marked sections
    // last-first, then the objects of each post body last-first, then of the page) whose
    // signature verifies; none is a RemoteConfigException.
    static RemoteConfig parseHtml(
        const QString& html, const std::optional<QByteArray>& publicKey = std::nullopt);
    // The text of the configuration object: the marked section when the page has one, else the
    // last object with an "appId" in the last post body that holds one, else in the whole page.
    static QString extractJsonPayload(const QString& html);

    const QString& pageUrl() const { return pageUrl_; }

private:
    static RemoteConfig parseSignedHtml(const QString& html, const QByteArray& publicKey);

    std::chrono::milliseconds timeout_;
    const Clock& clock_;
    QString pageUrl_;
    std::optional<QByteArray> publicKey_;
    QNetworkAccessManager client_;
};

}  // namespace orvane
