#include "services/http_get.h"

#include "services/clock.h"

#include "utils/errors.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QCoroTask>

#include <coroutine>
#include <memory>

namespace orvane {

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

namespace {

// Waits for the reply's end, resumed from `finished` itself (QCoro's signal wait is queued): an
// abort ends the transfer there and then, while everything that waits on it still exists.
struct Finished {
    QNetworkReply& reply;

    bool await_ready() const { return reply.isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QObject::connect(
            &reply, &QNetworkReply::finished, &reply, [waiting] { waiting.resume(); },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept { }
};

struct Transfer {
    int status = 0;
    QByteArray contentType;
};

// The one GET both requests make: only http and https addresses; at most `limit` for the whole
// response, body included (a timer aborts it: a transfer timeout would only limit the silence
// between packets); each piece of the body goes to `sink` as it arrives (only a 200's body unless
// `everyStatus`), and the transfer stops once the body passes `maxBytes` (or its announced size
// does) or `sink` returns false; `progress`, when given, follows a 200's body.
QCoro::Task<Transfer> transfer(QNetworkAccessManager& client, QUrl url,
    std::chrono::milliseconds limit, const Clock& clock, qint64 maxBytes, bool everyStatus,
    std::function<bool(QByteArrayView)> sink,
    std::function<void(qint64 received, qint64 total)> progress)
{
    if (!isWebAddress(url)) {
        throw NetworkError(QStringLiteral("Not an http or https address: %1").arg(url.toString()));
    }
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        client.get(QNetworkRequest(url)), [](QNetworkReply* r) {
            // Its last signals may still be on their way: none reaches this frame once it ends.
            r->disconnect();
            r->deleteLater();
        });

    bool timedOut = false;
    // Lives on this frame: once the transfer is over the limit never fires.
    const QObject limitGuard;
    clock.callAfter(limit, &limitGuard, [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });

    bool tooLarge = false;
    bool sinkFailed = false;
    qint64 taken = 0;
    const auto isOk = [r = reply.get()] {
        return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    };
    const auto take = [&, r = reply.get()] {
        const QByteArray chunk = r->readAll();
        if (chunk.isEmpty() || tooLarge || sinkFailed || !(everyStatus || isOk())) {
            return;
        }
        taken += chunk.size();
        if (taken > maxBytes) {
            tooLarge = true;
            r->abort();
        } else if (!sink(chunk)) {
            sinkFailed = true;
            r->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [&, r = reply.get()](qint64 received, qint64 total) {
            if (!tooLarge && total > maxBytes) {
                tooLarge = true;
                r->abort();
            } else if (progress && !tooLarge && !sinkFailed && isOk()) {
                progress(received, total);
            }
        });
    co_await Finished {*reply};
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
    if (sinkFailed) {
        throw IoError(QStringLiteral("The download could not be written."));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An error with a non-200 status is just that status; any other error leaves no usable
    // response (no connection, or a 200 whose body broke off).
    if (reply->error() != QNetworkReply::NoError && (!status.isValid() || status.toInt() == 200)) {
        throw NetworkError(reply->errorString());
    }
    co_return Transfer {status.toInt(), reply->rawHeader("Content-Type")};
}

}  // namespace

QCoro::Task<HttpResponse> httpGet(QNetworkAccessManager& client, QUrl url,
    std::chrono::milliseconds limit, const Clock& clock, qint64 maxBytes)
{
    QByteArray body;
    const Transfer done = co_await transfer(client, std::move(url), limit, clock, maxBytes, true,
        [&body](QByteArrayView chunk) {
            body.append(chunk);
            return true;
        },
        {});
    co_return HttpResponse {done.status, body, done.contentType};
}

QCoro::Task<int> httpDownload(QNetworkAccessManager& client, QUrl url,
    std::chrono::milliseconds limit, const Clock& clock, qint64 maxBytes,
    std::function<bool(QByteArrayView)> write,
    std::function<void(qint64 received, qint64 total)> progress)
{
    const Transfer done = co_await transfer(client, std::move(url), limit, clock, maxBytes, false,
        std::move(write), std::move(progress));
    co_return done.status;
}

}  // namespace orvane
