#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

namespace orvane {

// One window per user and user-data folder. The first start holds a lock file and listens on a
// local socket named after the folder; a later start finds the lock taken, asks the running one
// to come to the front and ends. Only this user can connect, and the one request it can make is
// to be shown.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& userDataFolder, QObject* parent = nullptr);

    // True when this start is the one that runs (it now listens for later ones); false when
    // another runs and has been asked to come to the front. A running start that does not answer
    // within a few seconds is not waited for: this one runs beside it.
    bool claim();

Q_SIGNALS:
    // A later start asked for the window.
    void shownAgain();

private:
    void answer(QLocalSocket* socket);
    bool handOver();

    QString name_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace orvane
