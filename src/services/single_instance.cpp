#include "services/single_instance.h"

#include "services/log.h"
#include "services/platform.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace orvane {

namespace {

const QByteArray kShow = "show\n";
const QByteArray kShown = "shown\n";
constexpr int kAnswerMs = 5000;

QString nameFor(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
#ifdef Q_OS_WIN
    path = path.toLower();  // one folder, however its name is written
#endif
    return QStringLiteral("orvane-")
        + QString::fromLatin1(
            QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

}  // namespace

SingleInstance::SingleInstance(const QString& userDataFolder, QObject* parent)
    : QObject(parent),
      name_(nameFor(userDataFolder)),
      lock_(QDir::temp().filePath(name_ + QStringLiteral(".lock")))
{
    lock_.setStaleLockTime(0);  // held while its process lives, however long that is
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

bool SingleInstance::claim()
{
    if (!lock_.tryLock(0)) {
        if (lock_.error() != QLockFile::LockFailedError) {
            qCWarning(lcInterface, "%s",
                qUtf8Printable(QStringLiteral("The lock of the running window cannot be made")));
            return true;
        }
        return !handOver();
    }
    // Holding the lock, any socket of this name is a left-over of a start that ended abruptly.
    QLocalServer::removeServer(name_);
    if (!server_.listen(name_)) {
        qCWarning(lcInterface, "%s",
            qUtf8Printable(QStringLiteral("Later starts cannot find this window: %1")
                               .arg(server_.errorString())));
    }
    return true;
}

bool SingleInstance::handOver()
{
    // Windows lets the program the user just started give the foreground to the running one.
    platform::allowOtherToComeForward();
    const QDeadlineTimer deadline(kAnswerMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        // The running start may hold the lock before it listens.
        if (!socket.waitForConnected(
                static_cast<int>(std::min<qint64>(500, deadline.remainingTime())))) {
            QThread::msleep(50);
            continue;
        }
        socket.write(kShow);
        QByteArray reply;
        while (!reply.contains('\n')
            && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            reply += socket.readAll();
        }
        return reply == kShown;
    }
    return false;
}

void SingleInstance::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kShow.size()) {
            socket->abort();  // not a start of ours
        }
        return;
    }
    if (socket->readLine() == kShow) {
        qCInfo(lcInterface, "%s", qUtf8Printable(QStringLiteral("Shown again for a later start")));
        Q_EMIT shownAgain();
        socket->write(kShown);
        socket->flush();
    }
    socket->disconnectFromServer();
}

}  // namespace orvane
