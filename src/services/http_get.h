#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "utils/errors.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <limits>

class QNetworkAccessManager;

namespace orvane {

class Clock;

// A response body above the caller's size limit.
class ResponseTooLarge : public NetworkError {
public:
    using NetworkError::NetworkError;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// One GET, waiting at most `limit` on `clock` for the complete response, body included (a timer
// aborts it; a transfer timeout would only limit the silence between packets). Only http and https
// addresses are requested. Anything that does not end in a whole HTTP response (a bad address,
// no connection, the limit, a body cut short, a body above `maxBytes`) throws NetworkError with
// the client's error text.
QCoro::Task<HttpResponse> httpGet(QNetworkAccessManager& client, QUrl url,
    std::chrono::milliseconds limit, const Clock& clock,
    qint64 maxBytes = std::numeric_limits<qint64>::max());

// One GET whose body is handed to `write` piece by piece as it arrives, when the status is 200
// (nothing is held in memory), with `progress` (when given) called with the bytes received and
// the announced size (-1 when unknown). Completes with the status. Throws NetworkError like
// httpGet, also for a body above `maxBytes` (stopped as soon as it is known); throws IoError when
// `write` returns false (the transfer is stopped).
QCoro::Task<int> httpDownload(QNetworkAccessManager& client, QUrl url,
    std::chrono::milliseconds limit, const Clock& clock, qint64 maxBytes,
    std::function<bool(QByteArrayView)> write,
    std::function<void(qint64 received, qint64 total)> progress);

// True for an absolute http or https address; other schemes are never opened or fetched.
bool isWebAddress(const QUrl& url);

}  // namespace orvane
