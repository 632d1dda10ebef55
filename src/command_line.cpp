#include "command_line.h"

#include "database/data_transfer.h"
#include "database/database_service.h"
#include "l10n/app_texts.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/logging_service.h"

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
        if (option == kExport) {
            const qint64 rows = exportCsv(database.database(), file);
            done = english(text::exported).arg(rows).arg(QDir::toNativeSeparators(file));
        } else if (option == kImport) {
            const ImportSummary summary = importCsv(database.database(), file);
            done = english(text::imported).arg(summary.added).arg(summary.skipped);
        } else {
            backupDatabase(database.database(), file);
            done = english(text::backedUp).arg(QDir::toNativeSeparators(file));
        }
        logInfo(lcDatabase(), done);
        errors << done << Qt::endl;
        return 0;
    } catch (const std::exception& error) {
        logError(lcDatabase(), english(failed).chopped(2), error, "at the command line");
        errors << english(failed) << QString::fromUtf8(error.what()) << Qt::endl;
        return 1;
    }
}

}  // namespace orvane
