/*
 * Gathers each connection's bytes until the blank line that ends the headers, looks the path up in
 * a table and writes the response stored there, or a 404 for an unknown path. All of it hangs on
 * Qt signals, so a test that blocks its thread without running the event loop gets no answer.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace orvane::test {

// A small HTTP/1.1 server on 127.0.0.1 that answers each path with a canned response. Runs on
// the test's own event loop.
class HttpTestServer {
public:
    struct Response {
        int status = 200;
        QByteArray body {};
        QByteArray contentType = "text/html";  // empty: no Content-Type header
        bool neverEnds = false;  // no length announced and the connection kept open
    };

    HttpTestServer()
    {
        // No port is given, so the system picks a free one; url() reads it back.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }

    void serve(const QByteArray& path, Response response) { routes_[path] = std::move(response); }

    // Every path asked for, in order.
    const QList<QByteArray>& requestedPaths() const { return requested_; }

    QUrl url(const QByteArray& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                        .arg(server_.serverPort())
                        .arg(QString::fromLatin1(path)));
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // A request may arrive in pieces, such as "GET /con" and then the rest, so they are
            // joined per socket until the headers are complete.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_[socket] += socket->readAll();
                if (request_[socket].contains("\r\n\r\n")) {
                    answer(socket, request_.take(socket));
                }
            });
        }
    }

    void answer(QTcpSocket* socket, const QByteArray& request)
    {
        // "GET /config HTTP/1.1" gives "/config". A query string stays part of the path and must
        // match the route too.
        const QByteArray path = request.split(' ').value(1);
        requested_ << path;
        const Response response = routes_.value(path, Response {404, "not found", "text/plain"});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
        if (!response.contentType.isEmpty()) {
            head += "Content-Type: " + response.contentType + "\r\n";
        }
        if (!response.neverEnds) {
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        socket->write(head + response.body);
        if (!response.neverEnds) {
            // Closes only after the bytes still waiting have been written.
            socket->disconnectFromHost();
        }
    }

    QTcpServer server_;
    QHash<QByteArray, Response> routes_;
    QHash<QTcpSocket*, QByteArray> request_;
    QList<QByteArray> requested_;
};

}  // namespace orvane::test
