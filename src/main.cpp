#include "app/app_options.h"
#include "app/app_root.h"
#include "app/preferences.h"
#include "app/settled.h"
#include "command_line.h"
#include "database/database_service.h"
#include "l10n/app_localizations.h"
#include "orvane_app.h"
#include "orvane_version.h"
#include "screens/dialogs.h"
#include "services/log.h"
#include "services/platform.h"
#include "services/single_instance.h"
#include "services/user_data_folder.h"
#include "theme/app_theme.h"
#include "update_journal.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTextStream>

#include <QCoroTask>

namespace {

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
}

}  // namespace

int main(int argc, char* argv[])
{
    orvane::platform::prepareProcess();
    // Anything but the window is answered without one, and so without a display.
    if (orvane::answersWithoutWindow(QStringList(argv, argv + argc))) {
        QCoreApplication console(argc, argv);
        orvane::platform::attachParentConsole();
        nameApplication();
        orvane::DatabaseService::initializeFactory();
        QTextStream output(stdout);
        QTextStream errors(stderr);
        return orvane::answerCommandLine(
            orvane::parseCommandLine(QCoreApplication::arguments()), output, errors);
    }
    QApplication application(argc, argv);
    // A later start shows the running window and ends: one window on the history.
    orvane::SingleInstance instance(orvane::userDataFolder().value_or(QString()));
    switch (instance.claim()) {
    case orvane::SingleInstance::Claim::run:
        break;
    case orvane::SingleInstance::Claim::handedOver:
        return 0;
    case orvane::SingleInstance::Claim::stillClosing:
        // Before the settings are read: both languages.
        QMessageBox::warning(nullptr, QStringLiteral("Orvane"),
            QStringLiteral("%1\n\n%2")
                .arg(orvane::AppLocalizations::of(orvane::Language::English)(
                         orvane::text::stillClosing),
                    orvane::AppLocalizations::of(orvane::Language::Vietnamese)(
                        orvane::text::stillClosing)));
        return 1;
    }
    // An update cut short (updater killed, power lost) is undone before anything else runs.
    const QString appDir = QCoreApplication::applicationDirPath();
    if (QFile::exists(orvane::updater::UpdateJournal::pathFor(appDir))) {
        const orvane::updater::Log log(orvane::updater::updaterLogPath());
        try {
            orvane::updater::recoverInterruptedUpdate(appDir, log);
        } catch (const orvane::updater::RestoreFailure& failure) {
            log.error(failure.message());  // the journal stays for the next start
        }
    }

    nameApplication();
    orvane::AppTheme::dark().apply(application);

    orvane::DatabaseService::initializeFactory();
    const auto root = std::make_unique<orvane::AppRoot>(orvane::AppOptions {});
    root->preferences().preloadLocale();

    orvane::SystemDialogs dialogs;
    orvane::OrvaneApp app(*root, dialogs);
    app.show();
    QObject::connect(&instance, &orvane::SingleInstance::shownAgain, &app.window(),
        [&app] { app.bringToFront(); });
    // The Updater restarts the old program with this option after a failed update.
    if (QCoreApplication::arguments().contains(orvane::updater::kUpdateFailedOption)) {
        app.showUpdateFailedNotice();
    }
    // Runs beside the live window, owned by the root; it never fails outward.
    orvane::attach(root->bootstrap(), root.get(), QStringLiteral("Start-up"));
    const int code = QApplication::exec();
    // The last line the log gets: whatever keeps the process after it is in the teardown.
    qCInfo(orvane::lcStartup, "%s",
        qUtf8Printable(QStringLiteral("Application closing (exit code %1)").arg(code)));
    return code;
}
