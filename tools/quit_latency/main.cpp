// How long quitting takes while each long step on the history runs: the store is destroyed (as
// the window's quit does) a moment after the step started, and the time until it is gone is
// printed per step.
//   orvane_quit_latency <history.db> <sessions.csv>   (copies the history for every step)
#include "app/session_store.h"
#include "models/language.h"
#include "services/app_paths.h"
#include "services/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace {

using namespace orvane;

// Runs the event loop until `done` or `limitMs` passed.
void runUntil(const std::function<bool()>& done, int limitMs)
{
    // Returns nothing, so a caller cannot tell success from a timeout. The limit is checked only
    // between rounds, and the short sleep keeps an idle wait from spinning.
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Whatever the unfinished step ends with once its store is gone.
template <typename T> QCoro::Task<void> settle(QCoro::Task<T> task)
{
    // The task is a by-value parameter, so it lives in this coroutine's frame while awaited.
    // Errors are swallowed, because a step cut off by the quit may well end with one.
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

struct Step {
    const char* name;
    bool opened;  // starts once the history is open
    int intoMs;  // how long after it began the quit comes
    // Starts the step; `started` is set once it has visibly begun.
    std::function<void(SessionStore&, const QString& folder, bool& started)> start;
};

}  // namespace

// Each step gets its own folder, history copy and store, so no step sees what an earlier one
// changed. Exits with 2 on wrong arguments and 1 when the history cannot be copied; a step that
// fails does not change the exit code, since settle() drops its error.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: orvane_quit_latency <history.db> <sessions.csv>\n";
        return 2;
    }
    const QString history = arguments.at(1);
    const QString csv = arguments.at(2);
    // The transfer of the present step: begun once it reports progress.
    SessionStore::Job watched;
    // Ignores the flag: steps that use this are seen to begin through the progress of `watched`,
    // which the loop below polls. Each call makes a fresh control, so progress starts anew.
    const auto progressOf = [&watched](bool&) {
        watched = std::make_shared<JobControl>();
        return watched;
    };
    // Holds the wrapped tasks until main ends, well past the stores they were started on.
    std::vector<std::unique_ptr<QCoro::Task<void>>> settling;
    // The day's backup follows the index load.
    const auto dailyBackup = [](SessionStore& store, const QString&, bool& started) {
        // The lambda writes to a local of the loop below through a reference, so the store must be
        // destroyed while that local still exists; the explicit store.reset() sees to that.
        QObject::connect(&store, &SessionStore::indexProgressChanged, &store,
            [&store, &started] { started = store.indexLoaded(); });
        store.interfaceShown();
    };
    const auto backup = [&](SessionStore& store, const QString& folder, bool& started) {
        settling.push_back(std::make_unique<QCoro::Task<void>>(settle(
            store.backupDatabase(folder + QStringLiteral("/copy.db"), progressOf(started)))));
    };
    const Step steps[] = {
        {"opening (quick check)", false, 300,
            [&](SessionStore& store, const QString&, bool& started) {
                // Opening has no progress to watch here, so it counts as begun at once and the 300
                // ms run from the call.
                settling.push_back(std::make_unique<QCoro::Task<void>>(settle(store.open())));
                started = true;
            }},
        {"index load", true, 300,
            [&](SessionStore& store, const QString&, bool& started) {
                QObject::connect(
                    &store, &SessionStore::indexProgressChanged, &store, [&store, &started] {
                        // The signal alone is not enough: the load counts as begun only once the
                        // first number of its progress is above 0.
                        if (const auto progress = store.indexProgress();
                            progress && progress->first > 0) {
                            started = true;
                        }
                    });
                store.interfaceShown();
            }},
        {"daily backup, copying", true, 300, dailyBackup},
        {"daily backup, checking the copy", true, 3000, dailyBackup},
        {"statistics read from the history", true, 300,
            [&](SessionStore& store, const QString&, bool& started) {
                settling.push_back(std::make_unique<QCoro::Task<void>>(settle(store.statistics())));
                started = true;
            }},
        {"CSV export", true, 300,
            [&](SessionStore& store, const QString& folder, bool& started) {
                settling.push_back(std::make_unique<QCoro::Task<void>>(settle(
                    store.exportCsv(folder + QStringLiteral("/out.csv"), progressOf(started)))));
            }},
        {"workbook export", true, 300,
            [&](SessionStore& store, const QString& folder, bool& started) {
                settling.push_back(std::make_unique<QCoro::Task<void>>(
                    settle(store.exportWorkbook(folder + QStringLiteral("/out.xlsx"),
                        Language::English, progressOf(started)))));
            }},
        {"CSV import", true, 300,
            [&](SessionStore& store, const QString&, bool& started) {
                settling.push_back(std::make_unique<QCoro::Task<void>>(
                    settle(store.importCsv(csv, progressOf(started)))));
            }},
        {"backup, copying", true, 300, backup},
        {"backup, checking the copy", true, 3000, backup},
        {"restore", true, 300,
            [&](SessionStore& store, const QString&, bool& started) {
                // Restores from the file given on the command line, not from the copy the store
                // has open.
                settling.push_back(std::make_unique<QCoro::Task<void>>(
                    settle(store.restoreDatabase(history, progressOf(started)))));
            }},
    };
    QTextStream out(stdout);
    for (const Step& step : steps) {
        // Declared before the store, so the folder is removed only after the store and its
        // database are gone.
        QTemporaryDir folder;
        // Must be set before AppPaths is initialized, so that the database path falls inside this
        // step's folder and not in the real user data.
        qputenv("LOCALAPPDATA", folder.path().toUtf8());
        AppPaths paths;
        paths.initialize();
        if (!QFile::copy(history, paths.databaseFile())) {
            QTextStream(stderr) << "cannot copy " << history << "\n";
            return 1;
        }
        auto store = std::make_unique<SessionStore>(paths, Clock::system());
        if (step.opened) {
            bool ready = false;
            // Connected before open() is called, so the signal cannot be missed. If opening fails,
            // the wait ends after ten minutes and the step is started anyway.
            QObject::connect(store.get(), &SessionStore::readyChanged, [&ready] { ready = true; });
            settling.push_back(std::make_unique<QCoro::Task<void>>(settle(store->open())));
            runUntil([&] { return ready; }, 600000);
        }
        bool started = false;
        step.start(*store, folder.path(), started);
        // Two ways to have begun: the step set its flag, or its transfer reported progress. After
        // ten minutes the quit is measured regardless.
        runUntil([&] { return started || (watched && watched->progress().first > 0); }, 600000);
        // Without this, the next step could find the old transfer's progress above 0 and count as
        // begun before it was.
        watched.reset();
        // Well into the step.
        runUntil([] { return false; }, step.intoMs);
        QElapsedTimer quitting;
        quitting.start();
        // The destructor runs right here on the main thread, so the time measured is how long it
        // blocks.
        store.reset();
        out << step.name << " (" << step.intoMs << " ms in): quit in " << quitting.elapsed()
            << " ms\n";
        out.flush();
        // Lets events left over from the quit run before the folder is removed and the next step
        // starts its own timing.
        runUntil([] { return false; }, 50);
    }
    return 0;
}
