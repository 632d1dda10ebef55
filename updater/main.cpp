// Replaces the application's files with those of a verified package once the application has
// ended, then starts it again. Exit codes: 0 updated and restarted, 2 bad arguments, 3 the
// application did not end, 4 update failed (installation unchanged, the old program restarted
// with --update-failed), 5 restart failed.

#include "updater.h"

#include <QCoreApplication>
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

    const Log log(updaterLogPath());
    Hooks hooks;
    hooks.startDetached = [](const QString& program, const QStringList& arguments,
                              const QString& workingDirectory) {
        return QProcess::startDetached(program, arguments, workingDirectory);
    };
    return run(options, log, hooks);
}
