// The updater's whole run in a process that stops for good after a chosen step (a file unpacked,
// a move, the commit) and prints "halted", so that a test can kill it exactly there.
// Usage: orvane_halting_updater <step> <the Updater's options>
#include "updater.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    using namespace orvane::updater;
    const QStringList arguments = QCoreApplication::arguments();
    const int haltAfter = arguments.value(1).toInt();
    const Options options = Options::parse(arguments.mid(2));
    int step = 0;
    Hooks hooks;
    hooks.afterStep = [&] {
        if (++step == haltAfter) {
            std::fputs("halted\n", stdout);
            std::fflush(stdout);
            // Stands still as a killed-in-the-middle updater would, until the test kills it.
            for (;;) {
                QThread::sleep(1);
            }
        }
    };
    hooks.startDetached = [](const QString&, const QStringList&, const QString&) { return true; };
    hooks.exitWait = std::chrono::seconds(5);
    return run(options, Log(updaterLogPath()), hooks);
}
