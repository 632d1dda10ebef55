#include "command_line.h"

#include "database/automatic_backups.h"
#include "database/data_transfer.h"
#include "database/database_service.h"
#include "database/error_report.h"
#include "l10n/app_texts.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/logging_service.h"
#include "services/platform.h"

#include <QDir>
#include <QTextStream>

#include <SQLiteCpp/Database.h>

namespace orvane {

namespace {

const QString kExport = QStringLiteral("--export-csv");
const QString kImport = QStringLiteral("--import-csv");
const QString kBackup = QStringLiteral("--backup");

QString english(const Phrase& phrase)
{
    return QString::fromUtf8(phrase.en);
}

// A percentage redrawn in place on a terminal; nothing where standard error is a file or pipe.
class TerminalProgress {
public:
    explicit TerminalProgress(QTextStream& errors)
        : errors_(errors), shown_(platform::standardErrorIsTerminal())
    {
    }
    ~TerminalProgress() { clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    TransferProgress callback()
    {
        if (!shown_) {
            return {};
        }
        return [this](qint64 done, qint64 total) {
            const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
            if (percent != percent_) {
                percent_ = percent;
                errors_ << QStringLiteral("\r%1%").arg(percent, 3) << Qt::flush;
                drawn_ = true;
            }
        };
    }
    void clear()
    {
        if (drawn_) {
            errors_ << QStringLiteral("\r    \r") << Qt::flush;
            drawn_ = false;
        }
    }

private:
    QTextStream& errors_;
    bool shown_;
    bool drawn_ = false;
    int percent_ = -1;
};

}  // namespace

bool isDataCommand(const QStringList& arguments)
{
    return arguments.contains(kExport) || arguments.contains(kImport)
        || arguments.contains(kBackup);
}

int runDataCommand(const QStringList& arguments, QTextStream& errors)
{
    const auto at = std::find_if(arguments.begin(), arguments.end(),
        [](const QString& a) { return a == kExport || a == kImport || a == kBackup; });
    const QString option = *at;
    const Phrase& failed = option == kExport ? text::exportFailedPrefix
        : option == kImport                  ? text::importFailedPrefix
                                             : text::backupFailedPrefix;
    if (arguments.size() != 3 || at != arguments.begin() + 1) {
        errors << english(failed)
               << QStringLiteral("give one option and one file: Orvane %1 FILE").arg(option)
               << Qt::endl;
        return 1;
    }
    // Relative to where the command was given.
    const QString file = QDir::current().absoluteFilePath(arguments[2]);
    // Outside the attempt, so that its failure is logged to the file too.
    AppPaths paths;
    LoggingService logger;
    try {
        paths.initialize();
        logger.initialize(paths);
        DatabaseService database(paths);
        database.initialize();
        QString done;
        TerminalProgress progress(errors);
        if (option == kExport) {
            const qint64 rows = exportCsv(database.database(), paths, file, progress.callback());
            done = english(text::exported).arg(rows).arg(QDir::toNativeSeparators(file));
        } else if (option == kImport) {
            AutomaticBackups(paths.backupsDir())
                .keep(database.database(), AutomaticBackups::Reason::beforeImport,
                    platform::localNow());
            const ImportSummary summary = importCsv(database.database(), file, progress.callback());
            done = english(text::imported).arg(summary.added).arg(summary.skipped);
        } else {
            backupDatabase(database.database(), paths, file, progress.callback());
            done = english(text::backedUp).arg(QDir::toNativeSeparators(file));
        }
        progress.clear();
        qCInfo(lcDatabase, "%s", qUtf8Printable(done));
        errors << done << Qt::endl;
        return 0;
    } catch (const std::exception& error) {
        logError(lcDatabase(), english(failed).chopped(2), error, "at the command line");
        // As the window says it: a lock held elsewhere reads as another program using it.
        errors << english(failed) << reportOf(error).message << Qt::endl;
        return 1;
    }
}

}  // namespace orvane
