#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

namespace orvane {

// One window per user and user-data folder. The first start holds a lock file and listens on a
// local socket named after the folder, both where only this user can write (XDG_RUNTIME_DIR or
// the user-data folder; on Windows a pipe named with the user's SID); a later start finds the
// lock taken, asks the running one to come to the front and ends. The one request it can make is
// to be shown.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& userDataFolder, QObject* parent = nullptr);

    enum class Claim {
        run,  // this start runs, and now listens for later ones
        handedOver,  // another runs and was asked to come to the front
        stillClosing,  // another holds the history and neither answered nor ended in time
    };
    // A start that holds the lock without answering (a window that is closing) is waited for
    // until it ends, for a while: never two windows on one history.
    Claim claim();

    const QString& lockPath() const { return lockPath_; }

Q_SIGNALS:
    // A later start asked for the window.
    void shownAgain();

private:
    void answer(QLocalSocket* socket);
    bool takeLock();
    bool askToShow(int waitMs);

    QString name_;
    QString lockPath_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace orvane
