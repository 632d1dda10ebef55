// Replaces the application's files with those of a verified package once the application has
// ended, then starts it again. Exit codes: 0 updated and restarted, 2 bad arguments, 3 the
// application did not end, 4 update failed (installation unchanged), 5 restart failed.

#include "updater.h"

#include "services/user_data_folder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    using namespace orvane;
    using namespace orvane::updater;
    Options options;
    try {
        options = Options::parse(QCoreApplication::arguments().mid(1));
    } catch (const UpdateFailure& failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 2;
    }

    // The application's log folder; with no user-data folder the log still goes somewhere the
    // user can find it.
    const QString logs
        = QDir(userDataFolder().value_or(QDir(QDir::tempPath()).filePath(QStringLiteral("Orvane"))))
              .filePath(QStringLiteral("logs"));
    QDir().mkpath(logs);
    const Log log(
        QDir(logs).filePath(QStringLiteral("updater-%1.log")
                                .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))));

    Hooks hooks;
    hooks.startDetached = [](const QString& program, const QString& workingDirectory) {
        return QProcess::startDetached(program, {}, workingDirectory);
    };
    return run(options, log, hooks);
}
