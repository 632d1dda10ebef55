#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QThread>

namespace orvane::test {

// A private session bus (a real dbus-daemon) holding a stand-in for the desktop's settings
// portal: it answers the colour scheme and the contrast it is given, wrapped as the portal wraps
// them. `offered()` is false where no dbus-daemon could start.
class PortalStandIn {
public:
    PortalStandIn()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address")});
        if (!daemon_.waitForReadyRead(5000)) {
            return;
        }
        address_ = QString::fromUtf8(daemon_.readLine().trimmed());
        portal_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("portal stand-in")));
        answerer_.moveToThread(&thread_);  // answers while a caller blocks the test's thread
        thread_.start();
        offered_ = portal_->registerVirtualObject(QString::fromLatin1(kPath), &answerer_)
            && portal_->registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    ~PortalStandIn()
    {
        if (portal_) {
            portal_->unregisterObject(QString::fromLatin1(kPath));
            QDBusConnection::disconnectFromBus(QStringLiteral("portal stand-in"));
        }
        thread_.quit();
        thread_.wait();
        daemon_.kill();
        daemon_.waitForFinished();
    }

    bool offered() const { return offered_; }

    // Whether the process's session bus is this private one: Qt opens that bus once, at its first
    // use, from DBUS_SESSION_BUS_ADDRESS.
    bool isOnSessionBus() const
    {
        const QDBusConnection session = QDBusConnection::sessionBus();
        return session.isConnected()
            && session.interface()
                   ->serviceOwner(QStringLiteral("org.freedesktop.portal.Desktop"))
                   .value()
            == portal_->baseService();
    }
    const QString& address() const { return address_; }

    // What the portal answers for the colour scheme: a number as the portal sends it, or any
    // other value a broken one might.
    void answer(const QVariant& scheme) { answerer_.set(QStringLiteral("color-scheme"), scheme); }
    // What it answers for the contrast (1 asks for higher contrast); none, as a portal older
    // than the key, answers an error.
    void answerContrast(const QVariant& contrast)
    {
        answerer_.set(QStringLiteral("contrast"), contrast);
    }

    // As a desktop without the portal: its name is gone from the bus.
    void leave() { portal_->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop")); }

private:
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";

    class Answerer final : public QDBusVirtualObject {
    public:
        void set(const QString& key, const QVariant& value)
        {
            const QMutexLocker lock(&mutex_);
            values_[key] = value;
        }

        bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
        {
            if (call.member() != QLatin1String("Read")) {
                return false;
            }
            const QMutexLocker lock(&mutex_);
            const QVariant value = values_.value(call.arguments().value(1).toString());
            if (!value.isValid()) {
                bus.send(
                    call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                        QStringLiteral("Requested setting not found")));
                return true;
            }
            // A variant holding a variant, as the portal's Read answers.
            bus.send(call.createReply(
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value))))));
            return true;
        }

        QString introspect(const QString&) const override { return {}; }

    private:
        QMutex mutex_;
        QHash<QString, QVariant> values_ {{QStringLiteral("color-scheme"), 0U}};
    };

    QProcess daemon_;
    QString address_;
    std::unique_ptr<QDBusConnection> portal_;
    QThread thread_;
    Answerer answerer_;
    bool offered_ = false;
};

}  // namespace orvane::test
