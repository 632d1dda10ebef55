#include "orvane_app.h"

#include "app_controller.h"
#include "screens/shell_screen.h"
#include "widgets/catalogue.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"

#include <QEvent>
#include <QMessageBox>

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
