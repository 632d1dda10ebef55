#include "app_controller.h"
#include "orvane_app.h"
#include "theme/app_theme.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setApplicationVersion(orvane::AppController::kInstalledVersion);
    orvane::AppTheme::dark().apply(application);

    orvane::DatabaseService::initializeFactory();
    const std::unique_ptr<orvane::AppController> controller = orvane::AppController::production();
    controller->preloadLocale();

    orvane::OrvaneApp app(*controller);
    app.show();
    controller->bootstrap();  // runs beside the live window; never fails outward
    return QApplication::exec();
}
