#include "orvane_app.h"

#include "app/settled.h"
#include "app/session_store.h"
#include "app_controller.h"
#include "l10n/l10n_helpers.h"
#include "screens/shell_screen.h"
#include "widgets/catalogue.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

namespace orvane {

namespace {

// Tells the controller once the window's first frame is out: the first update request is
// painted when it is handled, and the call queued then runs after it.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(AppController& controller, QObject* window)
        : QObject(window), controller_(controller)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    controller_.interfaceShown();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    AppController& controller_;
};

}  // namespace

OrvaneApp::OrvaneApp(AppController& controller)
    : window_(std::make_unique<QMainWindow>()), catalogue_(new Catalogue(controller, window_.get()))
{
    window_->setWindowTitle(QStringLiteral("Orvane"));
    window_->setWindowIcon(applicationIcon());
    window_->resize(1100, 760);
    window_->setLocale(QLocale());
    QObject::connect(catalogue_, &Catalogue::languageChanged, window_.get(),
        [this] { window_->setLocale(QLocale()); });
    auto* pages = new PageStack(window_.get());
    window_->setCentralWidget(pages);
    pages->push(new ShellScreen(controller, *catalogue_, pages));
    new FirstFrameWatch(controller, window_.get());
    QObject::connect(&controller.store(), &SessionStore::recoveryOfferChanged, window_.get(),
        [this, &store = controller.store()] { offerRecovery(store); });
}

void OrvaneApp::offerRecovery(SessionStore& store)
{
    const auto& offer = store.recoveryOffer();
    if (!offer) {
        return;
    }
    const Catalogue& t = *catalogue_;
    const LocalDateTime& at = offer->takenAt;
    const qint64 hours
        = QDateTime(QDate(at.year(), at.month(), at.day()), QTime(at.hour(), at.minute()))
              .secsTo(QDateTime::currentDateTime())
        / 3600;
    const QString age = hours < 1 ? t(text::underAnHourAgo)
        : hours < 48              ? t(text::hoursAgo).arg(hours)
                                  : t(text::daysAgo).arg(hours / 24);
    auto* box = new QMessageBox(QMessageBox::Warning, t(text::recoveryTitle),
        t(text::recoveryQuestion).arg(t.texts().formatDateTime(at, false), age),
        QMessageBox::NoButton, window_.get());
    box->setObjectName(QStringLiteral("recoveryOffer"));
    box->setTextFormat(Qt::PlainText);
    QPushButton* restore = box->addButton(t(text::restoreBackupAction), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restoreBackup"));
    restore->setAccessibleName(restore->text());
    box->addButton(t(text::notNow), QMessageBox::RejectRole)->setObjectName(QStringLiteral("notNow"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(restore, &QPushButton::clicked, window_.get(), [this, &store] {
        QCoro::connect(settled(store.acceptRecoveryOffer()), window_.get(),
            [this](Settled<QString> recovered) { showRecoveryOutcome(recovered); });
    });
    box->open();
}

void OrvaneApp::showRecoveryOutcome(const Settled<QString>& recovered)
{
    const Catalogue& t = *catalogue_;
    const QString outcome = recovered.value
        ? t(text::recovered).arg(QDir::toNativeSeparators(*recovered.value))
        : t(text::restoreFailedPrefix) + localizedError(t.language(), *recovered.error);
    auto* done = new QMessageBox(QMessageBox::Information, t(text::recoveryTitle), outcome,
        QMessageBox::NoButton, window_.get());
    done->setObjectName(QStringLiteral("recoveryOutcome"));
    done->setTextFormat(Qt::PlainText);
    done->addButton(t(text::close), QMessageBox::AcceptRole);
    done->setAttribute(Qt::WA_DeleteOnClose);
    done->open();
}

OrvaneApp::~OrvaneApp() = default;

void OrvaneApp::show()
{
    window_->show();
}

void OrvaneApp::showUpdateFailedNotice()
{
    const Catalogue& t = *catalogue_;
    auto* box = new QMessageBox(QMessageBox::Warning, t(text::updateFailedTitle),
        t(text::updateFailedNotice), QMessageBox::NoButton, window_.get());
    box->setObjectName(QStringLiteral("updateFailedNotice"));
    box->setTextFormat(Qt::PlainText);
    box->addButton(t(text::close), QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace orvane
