/*
 * Builds the main window around the shell screen and puts up its recovery and update-failure
 * messages. Two event filters owned by the window work alongside it: one keeps the theme and title
 * bar current, the other reports the first frame to the root once. A change of the store's
 * recovery offer leads to a question box, its accept button to the store's asynchronous restore,
 * and the settled result to a second box.
 */
#include "orvane_app.h"

#include "app/app_root.h"
#include "app/preferences.h"
#include "app/session_store.h"
#include "app/settled.h"
#include "l10n/l10n_helpers.h"
#include "screens/shell_screen.h"
#include "services/platform.h"
#include "theme/app_theme.h"
#include "widgets/accessibility.h"
#include "widgets/catalogue.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

namespace orvane {

namespace {

// Tells the root once the window's first frame is out: the first update request is
// painted when it is handled, and the call queued then runs after it.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(AppRoot& root, QObject* window) : QObject(window), root_(root)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            // Removed at the first request, so a later one cannot queue a second interfaceShown().
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    root_.interfaceShown();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        // False passes the request on to the window, which paints after this filter returns.
        return false;
    }

private:
    AppRoot& root_;
};

// Gives the window the theme chosen in Settings, and with "As the system" follows the system
// when it changes its look while the program runs; the title bar (Windows) goes with it.
class ThemeFollower final : public QObject {
public:
    ThemeFollower(const Preferences& preferences, QWidget* window)
        : QObject(window), preferences_(preferences), window_(window)
    {
        follow();
        connect(&preferences, &Preferences::themeChanged, this, &ThemeFollower::follow);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ThemeChange && preferences_.theme() == ThemeChoice::system) {
            follow();
        } else if (event->type() == QEvent::WinIdChange) {
            // A new native window does not carry over the title bar colour set on the old one.
            colourTitleBar();
        }
        return false;
    }

private:
    void follow()
    {
        const AppTheme theme = AppTheme::of(preferences_.appearance());
        // A theme event can arrive with the colours unchanged; the application-wide apply is then
        // skipped.
        if (theme.colors != colors()) {
            theme.apply(*qApp);
            colourTitleBar();
        }
    }

    void colourTitleBar()
    {
        // internalWinId() is 0 until a native window exists and, unlike winId(), does not create
        // one. The WinIdChange event brings the call back here once there is a handle.
        if (window_->internalWinId() != 0) {
            // The page colour decides, not the theme's name: #202020 has a lightness of about 0.13
            // and gives a dark bar.
            platform::setDarkTitleBar(window_->internalWinId(), colors().page.lightnessF() < 0.5);
        }
    }

    // Held by reference, so the preferences must outlive the window that owns this follower.
    const Preferences& preferences_;
    QWidget* window_;
};

}  // namespace

// The catalogue is a child of the window and is built from window_, so window_ must stay declared
// before catalogue_ in the class.
OrvaneApp::OrvaneApp(AppRoot& root, Dialogs& dialogs)
    : window_(std::make_unique<QMainWindow>()),
      catalogue_(new Catalogue(root.preferences(), window_.get()))
{
    installSpokenRoles();
    window_->setWindowTitle(QStringLiteral("Orvane"));
    window_->setWindowIcon(applicationIcon());
    window_->resize(1100, 760);
    window_->setLocale(QLocale());
    // Comes before the shell screen, so the pages are built with the chosen colours already
    // applied.
    new ThemeFollower(root.preferences(), window_.get());
    // QLocale() is the default locale at the moment of the call, so the window takes whichever
    // default is set when the signal arrives.
    QObject::connect(catalogue_, &Catalogue::languageChanged, window_.get(),
        [this] { window_->setLocale(QLocale()); });
    auto* pages = new PageStack(window_.get());
    window_->setCentralWidget(pages);
    pages->push(new ShellScreen(root.preferences(), root.store(), root.transfers(), root.updates(),
        dialogs, *catalogue_, pages));
    new FirstFrameWatch(root, window_.get());
    // The window is the context object, so the connection ends when this object destroys it.
    QObject::connect(&root.store(), &SessionStore::recoveryOfferChanged, window_.get(),
        [this, &store = root.store()] { offerRecovery(store); });
}

void OrvaneApp::offerRecovery(SessionStore& store)
{
    // The signal says only that the offer changed; an empty offer puts up no box.
    const auto& offer = store.recoveryOffer();
    if (!offer) {
        return;
    }
    const Catalogue& t = *catalogue_;
    const LocalDateTime& at = offer->takenAt;
    // Whole hours, rounded towards zero: 59 minutes give 0 and 90 minutes give 1. A backup time
    // ahead of the clock gives 0 or less and reads as under an hour.
    const qint64 hours
        = QDateTime(QDate(at.year(), at.month(), at.day()), QTime(at.hour(), at.minute()))
              .secsTo(QDateTime::currentDateTime())
        / 3600;
    // Hours up to 47, then whole days: 48 and 71 hours both read as 2 days.
    const QString age = hours < 1 ? t(text::underAnHourAgo)
        : hours < 48              ? t(text::hoursAgo, hours)
                                  : t(text::daysAgo, hours / 24);
    // Both values go into one arg() call, which fills the places in a single pass, so a percent
    // sign in one is not taken as a place for the other.
    auto* box = new QMessageBox(QMessageBox::Warning, t(text::recoveryTitle),
        t(store.historyMissing() ? text::recoveryQuestionMissing : text::recoveryQuestion)
            .arg(t.texts().formatDateTime(at, false), age),
        QMessageBox::NoButton, window_.get());
    box->setObjectName(QStringLiteral("recoveryOffer"));
    box->setTextFormat(Qt::PlainText);
    QPushButton* restore = box->addButton(t(text::restoreBackupAction), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restoreBackup"));
    setSpokenName(restore, restore->text());
    box->addButton(t(text::notNow), QMessageBox::RejectRole)
        ->setObjectName(QStringLiteral("notNow"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(restore, &QPushButton::clicked, window_.get(), [this, &store] {
        // The question box deletes itself on closing, so the continuation is tied to the window,
        // which outlasts it.
        QCoro::connect(settled(store.acceptRecoveryOffer()), window_.get(),
            [this](Settled<std::optional<QString>> recovered) { showRecoveryOutcome(recovered); });
    });
    box->open();
}

void OrvaneApp::showRecoveryOutcome(const Settled<std::optional<QString>>& recovered)
{
    const Catalogue& t = *catalogue_;
    // Two layers of optional: no outer value is a failure, and error must then be set. An outer
    // value with a path inside shows that path; one without gives the recoveredMissing text.
    const QString outcome = !recovered.value
        ? t(text::restoreFailed).arg(localizedError(t.language(), *recovered.error))
        : *recovered.value ? t(text::recovered).arg(QDir::toNativeSeparators(**recovered.value))
                           : t(text::recoveredMissing);
    auto* done = new QMessageBox(QMessageBox::Information, t(text::recoveryTitle), outcome,
        QMessageBox::NoButton, window_.get());
    done->setObjectName(QStringLiteral("recoveryOutcome"));
    done->setTextFormat(Qt::PlainText);
    done->addButton(t(text::close), QMessageBox::AcceptRole);
    done->setAttribute(Qt::WA_DeleteOnClose);
    done->open();
}

void OrvaneApp::bringToFront()
{
    // Clears only the minimised bit, so a window minimised while maximised comes back maximised.
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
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
    // Returns at once, so the caller is not held until the notice is closed.
    box->open();
}

}  // namespace orvane
