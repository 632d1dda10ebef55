#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace orvane {

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action {
        window,
        help,
        version,
        usageError,
        exportCsv,
        exportXlsx,
        importCsv,
        backup
    };

    Action action = Action::window;
    QString file;  // the data option's file
    QString error;  // for usageError: one line that names what was wrong
    QString usage;  // the options, as --help lists them
    bool updateFailed = false;  // the Updater started this program again after a failed update
};

// True when the raw arguments ask for anything but the window, so that the answer needs no
// display: any argument beyond the Updater's own option.
bool answersWithoutWindow(const QStringList& arguments);

// Reads the arguments (the program's name first). Needs a QCoreApplication for its name and
// version.
CommandLine parseCommandLine(const QStringList& arguments);

// Answers everything but the window: the help and the version on `output`; a usage error (status
// 2) and the data options' one line (status 0 done, 1 failed) on `errors`.
int answerCommandLine(const CommandLine& line, QTextStream& output, QTextStream& errors);

}  // namespace orvane
