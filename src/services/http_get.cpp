#include "services/http_get.h"

#include "utils/errors.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <QCoroSignal>

#include <memory>

namespace orvane {

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QCoro::Task<HttpResponse> httpGet(
    QNetworkAccessManager& client, QUrl url, std::chrono::milliseconds limit, qint64 maxBytes)
{
    if (!isWebAddress(url)) {
        throw NetworkError(QStringLiteral("Not an http or https address: %1").arg(url.toString()));
    }
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        client.get(QNetworkRequest(url)), [](QNetworkReply* r) { r->deleteLater(); });

    bool timedOut = false;
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    QObject::connect(&limitTimer, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    limitTimer.start(limit);
    // Stop a body that would not fit while it arrives (or as soon as its size is announced):
    // the reply holds everything received in memory.
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [&tooLarge, maxBytes, r = reply.get()](qint64 received, qint64 total) {
            if (!tooLarge && (received > maxBytes || total > maxBytes)) {
                tooLarge = true;
                r->abort();
            }
        });
    if (!reply->isFinished()) {
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    }
    limitTimer.stop();

    if (timedOut) {
        throw NetworkError(QStringLiteral("No complete response within %1 seconds.")
                               .arg(std::chrono::duration<double>(limit).count()));
    }
    if (tooLarge) {
        throw ResponseTooLarge(
            QStringLiteral("The response is larger than %1 bytes.").arg(maxBytes));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An error with a non-200 status is just that status; any other error leaves no usable
    // response (no connection, or a 200 whose body broke off).
    if (reply->error() != QNetworkReply::NoError && (!status.isValid() || status.toInt() == 200)) {
        throw NetworkError(reply->errorString());
    }
    co_return HttpResponse {status.toInt(), reply->readAll(), reply->rawHeader("Content-Type")};
}

QCoro::Task<int> httpDownload(QNetworkAccessManager& client, QUrl url,
    std::chrono::milliseconds limit, qint64 maxBytes, std::function<bool(QByteArrayView)> write,
    std::function<void(qint64 received, qint64 total)> progress)
{
    if (!isWebAddress(url)) {
        throw NetworkError(QStringLiteral("Not an http or https address: %1").arg(url.toString()));
    }
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        client.get(QNetworkRequest(url)), [](QNetworkReply* r) { r->deleteLater(); });

    bool timedOut = false;
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    QObject::connect(&limitTimer, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    limitTimer.start(limit);

    bool tooLarge = false;
    bool writeFailed = false;
    qint64 written = 0;
    const auto isOk = [r = reply.get()] {
        return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    };
    const auto take = [&, r = reply.get()] {
        const QByteArray chunk = r->readAll();
        if (chunk.isEmpty() || tooLarge || writeFailed || !isOk()) {
            return;  // another status's body is not the file
        }
        written += chunk.size();
        if (written > maxBytes) {
            tooLarge = true;
            r->abort();
        } else if (!write(chunk)) {
            writeFailed = true;
            r->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [&, r = reply.get()](qint64 received, qint64 total) {
            if (!tooLarge && total > maxBytes) {
                tooLarge = true;
                r->abort();
            } else if (!tooLarge && !writeFailed && isOk()) {
                progress(received, total);
            }
        });
    if (!reply->isFinished()) {
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    }
    limitTimer.stop();
    if (!timedOut) {
        take();  // whatever arrived with the end
    }

    if (timedOut) {
        throw NetworkError(QStringLiteral("No complete response within %1 seconds.")
                               .arg(std::chrono::duration<double>(limit).count()));
    }
    if (tooLarge) {
        throw ResponseTooLarge(
            QStringLiteral("The response is larger than %1 bytes.").arg(maxBytes));
    }
    if (writeFailed) {
        throw IoError(QStringLiteral("The download could not be written."));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError && (!status.isValid() || status.toInt() == 200)) {
        throw NetworkError(reply->errorString());
    }
    co_return status.toInt();
}

}  // namespace orvane
