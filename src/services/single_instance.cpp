#include "services/single_instance.h"

#include "services/log.h"
#include "services/platform.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace orvane {

namespace {

const QByteArray kShow = "show\n";
const QByteArray kShown = "shown\n";
// How long a later start waits for a running one to answer or end.
constexpr int kWaitMs = 15000;
constexpr int kAnswerMs = 2000;

QString hashOf(const QString& folder)
{
    // The folder itself, however it is reached (a symbolic link to it is the same folder).
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QString path = canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
#ifdef Q_OS_WIN
    path = path.toLower();  // one folder, however its name is written
#endif
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

// Where the lock lives: a folder no other user can write to, so none can plant a lock there.
// None without a user-data folder (the program then has no history to guard, and a relative
// name would put the lock wherever it was started from).
QString lockPathFor(const QString& userDataFolder, const QString& name)
{
    QString folder;
    if (const std::optional<QString> runtime = platform::privateRuntimeFolder()) {
        folder = *runtime;
    } else if (!userDataFolder.isEmpty() && QDir::isAbsolutePath(userDataFolder)) {
        QDir().mkpath(userDataFolder);
        folder = userDataFolder;
    } else {
        return {};
    }
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

}  // namespace

SingleInstance::SingleInstance(const QString& userDataFolder, QObject* parent)
    : QObject(parent),
      name_(QStringLiteral("orvane-") + hashOf(userDataFolder)),
      lockPath_(lockPathFor(userDataFolder, name_)),
      lock_(lockPath_)
{
#ifdef Q_OS_WIN
    // Pipe names are one namespace for every user of the machine.
    name_ = QStringLiteral("orvane-%1-%2").arg(platform::userSecurityId(), hashOf(userDataFolder));
#else
    // A full path: the socket lies beside the lock, not in the shared temporary folder.
    name_ = QFileInfo(lockPath_).absolutePath() + QLatin1Char('/') + name_
        + QStringLiteral(".socket");
#endif
    lock_.setStaleLockTime(0);  // held while its process lives, however long that is
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

SingleInstance::Claim SingleInstance::claim()
{
    if (lockPath_.isEmpty()) {
        return Claim::run;  // nothing to guard
    }
    const QDeadlineTimer deadline(kWaitMs);
    for (;;) {
        if (takeLock()) {
            // Holding the lock, any socket of this name is a left-over of a start that ended
            // abruptly.
            QLocalServer::removeServer(name_);
            if (!server_.listen(name_)) {
                qCWarning(lcInterface, "%s",
                    qUtf8Printable(QStringLiteral("Later starts cannot find this window: %1")
                                       .arg(server_.errorString())));
            }
            return Claim::run;
        }
        if (askToShow(static_cast<int>(std::min<qint64>(kAnswerMs, deadline.remainingTime())))) {
            return Claim::handedOver;
        }
        if (deadline.hasExpired()) {
            qCWarning(lcInterface, "%s",
                qUtf8Printable(QStringLiteral(
                    "Another Orvane holds this history and neither answers nor ends")));
            return Claim::stillClosing;
        }
        QThread::msleep(100);  // it may be closing: its lock goes when it ends
    }
}

bool SingleInstance::takeLock()
{
    if (lock_.tryLock(0)) {
        return true;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        qCWarning(lcInterface, "%s",
            qUtf8Printable(QStringLiteral("The lock of the running window cannot be made")));
        return true;
    }
    // A lock that names no process (cut short while it was written) is nobody's.
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock_.getLockInfo(&pid, &host, &application)) {
        lock_.removeStaleLockFile();
        return lock_.tryLock(0);
    }
    return false;
}

bool SingleInstance::askToShow(int waitMs)
{
    // Windows lets the program the user just started give the foreground to the running one.
    platform::allowOtherToComeForward();
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    QLocalSocket socket;
    socket.connectToServer(name_);
    // The running start may hold the lock before it listens.
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        return false;
    }
    socket.write(kShow);
    QByteArray reply;
    while (!reply.contains('\n')
        && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        reply += socket.readAll();
    }
    return reply == kShown;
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
