#include "orvane_app.h"

#include "app_controller.h"
#include "l10n/qt_texts_vi.h"
#include "screens/shell_screen.h"
#include "widgets/app_scope.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace orvane {

OrvaneApp::OrvaneApp(AppController& controller)
    : controller_(controller),
      window_(std::make_unique<QMainWindow>()),
      qtTextsVi_(std::make_unique<QtTextsVi>())
{
    window_->setWindowTitle(QStringLiteral("Orvane"));
    window_->setWindowIcon(applicationIcon());
    window_->resize(1100, 760);
    scope_ = new AppScope(controller, *window_);
    // Connected before any screen subscribes, so every rebuild already sees the new language.
    QObject::connect(
        &controller, &AppController::changed, window_.get(), [this] { followLanguage(); });
    followLanguage();
    auto* pages = new PageStack(window_.get());
    window_->setCentralWidget(pages);
    pages->push(new ShellScreen(pages));
}

OrvaneApp::~OrvaneApp()
{
    QCoreApplication::removeTranslator(qtTextsVi_.get());
}

void OrvaneApp::show()
{
    window_->show();
}

void OrvaneApp::showUpdateFailedNotice()
{
    const AppLocalizations& t = AppScope::localizations(window_.get());
    auto* box = new QMessageBox(QMessageBox::Warning, t(text::updateFailedTitle),
        t(text::updateFailedNotice), QMessageBox::NoButton, window_.get());
    box->setObjectName(QStringLiteral("updateFailedNotice"));
    box->setTextFormat(Qt::PlainText);
    box->addButton(t(text::close), QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void OrvaneApp::followLanguage()
{
    scope_->syncLanguage();
    window_->setLocale(controller_.locale());
    QLocale::setDefault(controller_.locale());
    if (controller_.localeCode() == QLatin1String("vi")) {
        QCoreApplication::installTranslator(qtTextsVi_.get());
    } else {
        QCoreApplication::removeTranslator(qtTextsVi_.get());
    }
}

}  // namespace orvane
