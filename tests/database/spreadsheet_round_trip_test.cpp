// An export that went through a real spreadsheet (LibreOffice, headless) and came back: what
// the spreadsheet rewrote is refused, and what it kept as text adds nothing to the history it
// came from.

#include "database/csv_transfer.h"
#include "database/session_repository.h"
#include "support/session_records.h"
#include "support/user_data_fixture.h"
#include "utils/csv.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <SQLiteCpp/Database.h>

namespace orvane {
namespace {

class SpreadsheetRoundTrip : public test::UserDataFixture {
protected:
    void SetUp() override
    {
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty()) {
            GTEST_SKIP() << "LibreOffice (soffice) is not installed here";
        }
    }

    // Converts `file` with LibreOffice into `format` in `into`, with its filter options for
    // reading CSV when given; returns the new file.
    QString convert(const QString& file, const QString& format, const QString& into,
        const QString& csvImport = {})
    {
        QDir().mkpath(into);
        QStringList arguments {
            QStringLiteral("-env:UserInstallation=%1")
                .arg(QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString()),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
            QStringLiteral("--outdir"), into, file};
        if (!csvImport.isEmpty()) {
            arguments.insert(2, QStringLiteral("--infilter=CSV:%1").arg(csvImport));
        }
        QProcess soffice;
        soffice.start(office, arguments);
        EXPECT_TRUE(soffice.waitForFinished(120000))
            << soffice.readAllStandardError().toStdString();
        const QString extension = format.section(QLatin1Char(':'), 0, 0);
        return QDir(into).filePath(
            QFileInfo(file).completeBaseName() + QLatin1Char('.') + extension);
    }

    QString office;
};

TEST_F(SpreadsheetRoundTrip, RewrittenValuesAreRefusedAndTextKeptAsTextAddsNothing)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    repository.insert(test::analysedSession(
        "20260101123456789012345678901234", 1, 2, 3, test::minute(0, 123456)));
    repository.insert(test::analysedSession("0000123", 6, 6, 6, test::minute(1, 5)));
    for (int i = 0; i < 20; ++i) {
        repository.insert(
            test::analysedSession("987654", 1 + i % 6, 4, 2, test::minute(2 + i, 250000)));
    }
    const auto rows = [&] { return db.execAndGet("SELECT count(*) FROM sessions").getInt64(); };
    const QString csv = folder.filePath(QStringLiteral("history.csv"));
    exportCsv(db, paths, csv);

    // Default options, as a user opening the file and saving it again would use them.
    const QString defaults
        = convert(convert(csv, QStringLiteral("xlsx"), folder.filePath(QStringLiteral("xlsx"))),
            QStringLiteral("csv"), folder.filePath(QStringLiteral("again")));
    ASSERT_TRUE(QFileInfo::exists(defaults));
    try {
        importCsv(db, defaults, LocalDateTime(2026, 12, 16, 12, 0, 0));
        ADD_FAILURE() << "a file the spreadsheet rewrote was imported";
    } catch (const CsvError& error) {
        EXPECT_EQ(error.line(), 2) << error.what();  // the first session's values
        // A 32-digit ID in scientific notation.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("(session_id): found")))
            << error.what();
    }
    EXPECT_EQ(rows(), 22);

    // Every column read as text (format 2), and every text cell quoted on the way out.
    QStringList textColumns;
    for (int column = 1; column <= 20; ++column) {
        textColumns << QStringLiteral("%1/2").arg(column);
    }
    const QString kept
        = convert(convert(csv, QStringLiteral("xlsx"), folder.filePath(QStringLiteral("xlsx-text")),
                      QStringLiteral("44,34,76,1,") + textColumns.join(QLatin1Char('/'))),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true"),
            folder.filePath(QStringLiteral("again-text")));
    ASSERT_TRUE(QFileInfo::exists(kept));
    const ImportSummary summary = importCsv(db, kept, LocalDateTime(2026, 12, 16, 12, 0, 0));
    EXPECT_EQ(summary.added, 0);
    EXPECT_EQ(summary.skipped, 22);
    EXPECT_EQ(rows(), 22);
}

}  // namespace
}  // namespace orvane
