#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <limits>

class QNetworkAccessManager;

namespace orvane {

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// One GET, waiting at most `limit` for the complete response, body included (a timer aborts
// it; a transfer timeout would only limit the silence between packets). Only http and https
// addresses are requested. Anything that does not end in a whole HTTP response (a bad address,
// no connection, the limit, a body cut short, a body above `maxBytes`) throws NetworkError with
// the client's error text.
QCoro::Task<HttpResponse> httpGet(QNetworkAccessManager& client, QUrl url,
    std::chrono::milliseconds limit, qint64 maxBytes = std::numeric_limits<qint64>::max());

// True for an absolute http or https address; other schemes are never opened or fetched.
bool isWebAddress(const QUrl& url);

}  // namespace orvane
