/*
 * Reads the program's arguments into a CommandLine and carries out what needs no window. The raw
 * arguments can be tested before any parsing; the full parse then settles on one action, and the
 * answering step writes help, version or a usage error, or runs a data job. A data job sets up its
 * own paths, log and history, runs a single export, import or backup, and turns any standard
 * exception into one line and a status. While it runs, a percentage may be drawn on the same
 * stream as that line, so it has to be erased before the line is written.
 */
#include "command_line.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helpers.h"

#include "database/error_report.h"
#include "database/history.h"
#include "l10n/app_texts.h"
#include "services/app_paths.h"
#include "services/logging_service.h"
#include "services/platform.h"
#include "update_journal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

namespace orvane {

namespace {

// The language is passed explicitly, so these messages stay English whatever language the window
// uses.
QString english(const Text& text)
{
    return AppLocalizations::of(Language::English)(text);
}

QString english(const Text& text, qint64 count)
{
    return AppLocalizations::of(Language::English)(text, count);
}

// A percentage redrawn in place on a terminal; nothing where standard error is a file or pipe.
class TerminalProgress {
public:
    explicit TerminalProgress(QTextStream& errors)
        : errors_(errors), shown_(platform::standardErrorIsTerminal())
    {
    }
    // Runs during unwinding too: when a job throws, the percentage is gone before the catch block
    // writes its error line.
    ~TerminalProgress() { clear(); }
    // The observer holds this object's address, so a copy would leave it drawing through the
    // original.
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The function returned captures `this` and must not be called after this object is gone.
    // Where nothing is shown it is empty.
    JobControl::Observer observer()
    {
        if (!shown_) {
            return {};
        }
        return [this](qint64 done, qint64 total) {
            // 250 of 1000 gives 25, and 1 of 3 gives 33 since the division drops the rest. A total
            // of 0 would divide by zero, so it reads as 0%.
            const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
            // Jobs may report far more often than the figure changes; only a new whole percent is
            // written and flushed.
            if (percent != percent_) {
                percent_ = percent;
                // The number is padded to three places, so "  7%" and "100%" both take four
                // characters and each overwrites the last one fully.
                errors_ << QStringLiteral("\r%1%").arg(percent, 3) << Qt::flush;
                drawn_ = true;
            }
        };
    }
    void clear()
    {
        if (drawn_) {
            // Four blanks cover the drawn width, and the second return puts the next text at the
            // start of the line.
            errors_ << QStringLiteral("\r    \r") << Qt::flush;
            drawn_ = false;
        }
    }

private:
    QTextStream& errors_;
    bool shown_;
    bool drawn_ = false;
    // No real percentage is -1, so the first report is drawn even when it is 0%.
    int percent_ = -1;
};

// Status 0 done, 1 failed; one line on `errors` either way.
int runDataCommand(const CommandLine& line, QTextStream& errors)
{
    using Action = CommandLine::Action;
    const bool exporting = line.action == Action::exportCsv || line.action == Action::exportXlsx;
    // Chosen before the attempt, because the catch block needs it whichever step threw.
    const Text& failed = exporting         ? text::exportFailed
        : line.action == Action::importCsv ? text::importFailed
                                           : text::backupFailed;
    // Relative to where the command was given.
    const QString file = QDir::current().absoluteFilePath(line.file);
    // Outside the attempt, so that a failure is logged to the file too.
    AppPaths paths;
    LoggingService logger(Clock::system(), LoggingService::Fallback::sayOnce);
    try {
        paths.initialize();
        logger.initialize(paths);
        // The same operations the window runs on its store thread.
        History history(paths);
        // What a command line or window that ended mid-way left of ours (the same rule as the
        // window's start: nothing younger than a running one's).
        history.removeLeftovers(QDateTime::currentDateTimeUtc());
        // Copies out read a write-protected history as it is.
        history.open(line.action != Action::importCsv);
        QString done;
        // Declared before the job, so it outlives the observer the job was given, and inside the
        // try, so it is destroyed before the catch block runs.
        TerminalProgress progress(errors);
        JobControl job(progress.observer());
        if (exporting) {
            const qint64 rows = line.action == Action::exportCsv
                ? history.exportCsv(file, job)
                : history.exportWorkbook(file, Language::English, job);
            done = english(text::exported, rows).arg(QDir::toNativeSeparators(file));
        } else if (line.action == Action::importCsv) {
            const ImportSummary summary = history.importCsv(file, platform::localNow(), job);
            done = localizedImportSummary(Language::English, summary.added, summary.skipped);
        } else {
            // The last branch takes every action not tested above: a new data action needs its own
            // branch, or it would run as a backup.
            history.backup(file, job);
            done = english(text::backedUp).arg(QDir::toNativeSeparators(file));
        }
        // Without this the result would be written right after the percentage, on the same line.
        progress.clear();
        errors << done << Qt::endl;
        return 0;
    } catch (const std::exception& error) {
        // As the window says it: a lock held elsewhere reads as another program using it.
        errors << english(failed).arg(reportOf(error).message) << Qt::endl;
        return 1;
    }
}

}  // namespace

bool answersWithoutWindow(const QStringList& arguments)
{
    // Skips the program's name, and the min keeps the start within an empty list. A name alone
    // gives false, and so does a name with the Updater's option; adding "--help" or a misspelt
    // option gives true, so even a usage error is answered without a display.
    return std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()),
        arguments.end(), [](const QString& a) { return a != updater::kUpdateFailedOption; });
}

// The checks run in a fixed order: a parse error wins over help, help over version, and both over
// stray arguments and data options. So "--help stray" shows the help, while "--help" with an
// unknown option is a usage error.
CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Orvane: experimental TAI/XIU signals and the history of your analyses.\n"
                       "Without options it opens the window; each data option runs without one."));
    // Makes "-backup" mean "--backup" instead of a row of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): it also offers --help-all, the Qt options, which this program refuses.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // One table both registers the options and maps them back to actions below, so the two cannot
    // drift apart.
    const std::array<std::pair<CommandLine::Action, QCommandLineOption>, 4> data {{
        {CommandLine::Action::exportCsv,
            QCommandLineOption(QStringLiteral("export-csv"),
                QStringLiteral("Export the history to a CSV file."), QStringLiteral("file"))},
        {CommandLine::Action::exportXlsx,
            QCommandLineOption(QStringLiteral("export-xlsx"),
                QStringLiteral("Export the history and its statistics to an Excel workbook."),
                QStringLiteral("file"))},
        {CommandLine::Action::importCsv,
            QCommandLineOption(QStringLiteral("import-csv"),
                QStringLiteral("Import the sessions of a CSV file that are not stored yet."),
                QStringLiteral("file"))},
        {CommandLine::Action::backup,
            QCommandLineOption(QStringLiteral("backup"),
                QStringLiteral("Write a checked copy of the history to a file."),
                QStringLiteral("file"))},
    }};
    for (const auto& [action, option] : data) {
        parser.addOption(option);
    }
    // The constant carries its leading dashes for the comparison with raw arguments;
    // QCommandLineOption wants the bare name.
    QCommandLineOption updateFailed(updater::kUpdateFailedOption.mid(2));
    updateFailed.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(updateFailed);

    CommandLine line;
    // Taken once every option is added and before anything can fail, so a usage error carries the
    // full list too.
    line.usage = parser.helpText();
    const auto fail = [&line](const QString& error) {
        line.action = CommandLine::Action::usageError;
        line.error = error;
        return line;
    };
    // parse() only reports a failure, where process() would print and end the program itself.
    if (!parser.parse(arguments)) {
        return fail(parser.errorText());
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::version;
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("Unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst()));
    }
    line.updateFailed = parser.isSet(updateFailed);
    for (const auto& [action, option] : data) {
        if (!parser.isSet(option)) {
            continue;
        }
        // An action already set means a second data option: "--backup a --export-csv b" fails when
        // the loop reaches backup. "--backup a --backup b" is one option with two values, which
        // the size test catches.
        if (line.action != CommandLine::Action::window || parser.values(option).size() > 1) {
            return fail(QStringLiteral("Give one data option and one file."));
        }
        line.action = action;
        line.file = parser.value(option);
    }
    return line;
}

int answerCommandLine(const CommandLine& line, QTextStream& output, QTextStream& errors)
{
    switch (line.action) {
    case CommandLine::Action::window:
        return 0;
    case CommandLine::Action::help:
        output << line.usage << Qt::flush;
        return 0;
    case CommandLine::Action::version:
        output << QCoreApplication::applicationName() << ' '
               << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    case CommandLine::Action::usageError:
        errors << QCoreApplication::applicationName() << ": " << line.error << '\n'
               << line.usage << Qt::flush;
        return 2;
    // Takes all the data actions; any action added without a case of its own ends up here as well.
    default:
        return runDataCommand(line, errors);
    }
}

}  // namespace orvane
