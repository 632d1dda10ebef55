// The workbook export read back by other programs: openpyxl (every value of every session) and,
// where installed, LibreOffice; and the same refusals and cancel as the other exports.

#include "database/workbook_export.h"

#include "database/session_repository.h"
#include "models/session_record.h"
#include "support/session_records.h"
#include "support/user_data_fixture.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>

namespace orvane {
namespace {

// Each test calls storeSessions() first, since that opens the database it then reads through
// `database`. The workbook goes into the temporary `folder`, and another program reads it back:
// readBack() gives the cells as JSON, convertWithLibreOffice() gives a new file to parse.
class WorkbookExportTest : public test::UserDataFixture {
protected:
    // Two sessions: a long ID that a spreadsheet would turn into a number, and a completed one
    // whose ID starts with zeros, given a historical percentage; times with fractions of a
    // second.
    void storeSessions()
    {
        SqliteSessionRepository& repository = openDatabase();
        // The second argument of minute() is in microseconds: 123000 is the .123 that the
        // LibreOffice test looks for.
        repository.insert(
            test::analysedSession("98765432109876543210", 2, 5, 3, test::minute(0, 123000)));
        // The result 1, 2, 3 adds up to 6, XIU, while the prediction set below leans to TAI at
        // 62.5 %. The one completed session is therefore a miss, and the Summary figures checked
        // further down all follow from that.
        repository.insert(test::analysedSession("007", 6, 6, 6, test::minute(1, 250000))
                              .copyWith({1, 2, 3, 6, QStringLiteral("XIU"), test::minute(2, 5)}));
        // The completed session as the historical engine would have given it.
        database.database().exec("UPDATE sessions SET predicted_tai_probability = 62.5, "
                                 "predicted_xiu_probability = 37.5 "
                                 "WHERE session_id = '007'");
    }

    // The workbook as openpyxl reads it (tests/support/read_workbook.py), with the system's
    // Python, which has Debian's python3-openpyxl; absent where Python does not run (under Wine).
    std::optional<QJsonObject> readBack(const QString& file)
    {
        // Looking in /usr/bin first keeps another python3 earlier in PATH, such as one of a
        // virtual environment, from being taken: it may lack openpyxl.
        QString python = QStandardPaths::findExecutable(
            QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty()) {
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        }
        // Only a missing Python gives nullopt, which the tests turn into a skip. A script that
        // starts and fails breaks the exit code check below instead, and the object returned is
        // then empty.
        if (python.isEmpty()) {
            return std::nullopt;
        }
        QProcess reader;
        reader.start(python, {QStringLiteral(ORVANE_READ_WORKBOOK), file});
        EXPECT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        // The object has one entry per sheet name. A sheet's "rows" is an array of rows, and each
        // cell is a pair of type and value: "n" number, "s" text, "d" time, and an empty type for
        // an empty cell.
        return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    }

    static QString office() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

    // The file LibreOffice writes from `file` in `format` ("csv": the first sheet).
    QString convertWithLibreOffice(const QString& file, const QString& format)
    {
        QProcess soffice;
        // A profile inside the temporary folder keeps the run apart from the user's own
        // LibreOffice, whose settings or open window could otherwise change or block the
        // conversion. `format` also names the output folder and the extension, so it must be a
        // bare extension such as "csv", without filter options.
        soffice.start(office(),
            {QStringLiteral("-env:UserInstallation=%1")
                    .arg(
                        QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString()),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                QStringLiteral("--outdir"), folder.filePath(format), file});
        EXPECT_TRUE(soffice.waitForFinished(120000));
        // The path is worked out, not looked up: sessions.xlsx as "csv" gives csv/sessions.csv. A
        // conversion that wrote nothing shows when the caller opens the file.
        return folder.filePath(format + QLatin1Char('/') + QFileInfo(file).completeBaseName()
            + QLatin1Char('.') + format);
    }

    QStringList folderEntries() const
    {
        // Files only: folders such as the LibreOffice profile do not count, but a partly written
        // export left beside the target would.
        return QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
};

TEST_F(WorkbookExportTest, EveryValueReadsBackAsStored)
{
    storeSessions();
    SQLite::Database& db = database.database();
    // The name has a space and Vietnamese letters, so the export and the reader must both cope
    // with a path outside ASCII.
    const QString file = folder.filePath(QStringLiteral("Lịch sử.xlsx"));
    EXPECT_EQ(exportWorkbook(db, paths, file, Language::English), 2);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // These checks need no Python, so they run even where the rest of the test is skipped. A ZIP
    // keeps the names of its entries uncompressed, which is why the second sheet can be found in
    // the raw bytes.
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04"))
        << bytes.size() << " bytes";  // a ZIP, as any workbook
    EXPECT_TRUE(bytes.contains("xl/worksheets/sheet2.xml"));

    const std::optional<QJsonObject> book = readBack(file);
    if (!book) {
        GTEST_SKIP() << "python3 with openpyxl does not run here";
    }
    const QJsonObject sessions = (*book)[QStringLiteral("Sessions")].toObject();
    const QJsonArray rows = sessions[QStringLiteral("rows")].toArray();
    // A2 as the first unfrozen cell means that the header row alone stays in place.
    EXPECT_EQ(sessions[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
    // 20 columns and the stored text beside each of the two times.
    EXPECT_EQ(sessions[QStringLiteral("filter")].toString(), QStringLiteral("A1:V3"));
    ASSERT_EQ(rows.size(), 3);

    // Ordering by id lines the query up with the sheet's rows. Row 0 there is the header, so the
    // sessions start at 1.
    SQLite::Statement query(db, "SELECT * FROM sessions ORDER BY id");
    for (int row = 1; query.executeStep(); ++row) {
        const QJsonArray cells = rows[row].toArray();
        // `at` counts the sheet's columns and `c` the table's. They part at the first stored time,
        // which fills two cells in the sheet, so `at` must move once for every cell read.
        int at = 0;
        for (int c = 0; c < query.getColumnCount(); ++c) {
            const std::string name = query.getColumnName(c);
            SCOPED_TRACE(name + " of row " + std::to_string(row));
            EXPECT_EQ(rows[0].toArray()[at].toArray()[1].toString().toStdString(), name);
            const QJsonArray cell = cells[at++].toArray();
            const QString type = cell[0].toString();
            const SQLite::Column value = query.getColumn(c);
            // A null moves `at` by one cell even in a time column, so the header check stays in
            // step only if no column follows a null time.
            if (value.isNull()) {
                EXPECT_EQ(type, QString());
            } else if (value.isInteger()) {
                EXPECT_EQ(type, QStringLiteral("n"));
                EXPECT_EQ(cell[1].toInteger(), value.getInt64());
            } else if (value.isFloat()) {
                EXPECT_EQ(type, QStringLiteral("n"));
                // A spreadsheet keeps 15 significant digits.
                EXPECT_NEAR(
                    cell[1].toDouble(), value.getDouble(), std::abs(value.getDouble()) * 1e-15);
            } else if (name == "created_at" || name == "completed_at") {
                const auto stored = LocalDateTime::parse(std::string_view(value.getString()));
                ASSERT_TRUE(stored);
                EXPECT_EQ(type, QStringLiteral("d"));
                // 23 characters end at the milliseconds, as in 2025-03-14T09:00:00.123. The finer
                // digits are checked through the text cell beside it, which must equal the stored
                // value exactly.
                EXPECT_EQ(cell[1].toString(), stored->toIsoString().left(23));
                EXPECT_EQ(
                    rows[0].toArray()[at].toArray()[1].toString().toStdString(), name + "_text");
                EXPECT_EQ(cells[at++].toArray(),
                    QJsonArray({QStringLiteral("s"), QString::fromStdString(value.getString())}));
            } else {
                EXPECT_EQ(cell,
                    QJsonArray({QStringLiteral("s"), QString::fromStdString(value.getString())}));
            }
        }
    }

    QStringList summary;
    for (const QJsonValue& row :
        (*book)[QStringLiteral("Summary")][QStringLiteral("rows")].toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray()) {
            cells << cell.toArray()[1].toVariant().toString();
        }
        // Three columns, as most rows have; the reliability table's rows have six.
        while (cells.size() > 3 && cells.constLast().isEmpty()) {
            cells.removeLast();
        }
        summary << cells.join(QLatin1Char('|'));
    }
    // One completed session, 1-2-3, gives three dice over six faces: 0.5 expected for each, with
    // face 1 seen once and face 6 never, as the 6, 6, 6 it was analysed from is not counted. Ten
    // sessions would bring each face to 5 expected (30 / 6), and 1080 would do so for the rarest
    // totals (1080 / 216), hence 9 and 1079 more. The Brier score is 0.625 squared, since TAI did
    // not come.
    for (const char* line : {"Statistics||", "Total Predictions|2|", "Completed Predictions|1|",
             "Accuracy|0|", "Last 100 Accuracy|Insufficient Data|", "Are the dice fair?||",
             "Face|Observed|Expected", "1|1|0.5", "6|0|0.5",
             "Faces 1–6: 9 more completed sessions are needed to judge.||",
             "Totals 3–18: 1079 more completed sessions are needed to judge.||",
             "Brier score|0.390625|", "Brier score of 50/50|0.25|", "Runs|1|", "Longest streak|1|",
             "Chance of a streak this long|1|", "Runs z|Insufficient Data|"}) {
        EXPECT_TRUE(summary.contains(QString::fromUtf8(line))) << line;
    }
    // The reliability table: the bin, its sessions, mean percentage, TAI share and interval.
    EXPECT_EQ(summary.filter(QStringLiteral("60–70 %|1|62.5|0|0|")).size(), 1)
        << summary.join(QLatin1Char('\n')).toStdString();
}

// An infinity stored by another program has no number cell (openpyxl and Excel refuse one): it
// is written as text, and the calibration leaves it out.
TEST_F(WorkbookExportTest, AnInfinityIsWrittenAsText)
{
    storeSessions();
    SQLite::Database& db = database.database();
    // 1e999 is beyond the largest double, so SQLite stores it as infinity.
    db.exec("UPDATE sessions SET predicted_tai_probability = 1e999 WHERE session_id = '007'");
    const QString file = folder.filePath(QStringLiteral("infinite.xlsx"));
    exportWorkbook(db, paths, file, Language::English);
    const std::optional<QJsonObject> book = readBack(file);
    if (!book) {
        GTEST_SKIP() << "no Python to read the workbook with";
    }
    const QJsonArray rows = (*book)[QStringLiteral("Sessions")][QStringLiteral("rows")].toArray();
    // The column is found by its header cell, so the test does not depend on the order of the
    // columns; a missing header gives -1.
    const qsizetype column = rows[0].toArray().toVariantList().indexOf(
        QVariantList {QStringLiteral("s"), QStringLiteral("predicted_tai_probability")});
    ASSERT_GE(column, 0);
    EXPECT_EQ(rows[2].toArray()[column].toArray(),
        QJsonArray({QStringLiteral("s"), QStringLiteral("Inf")}));
    // Stays false if the Summary has no "Brier score" row at all, so the row must be there and say
    // so. Session 007 is the only completed one: without it there is nothing to score.
    bool brierAbsent = false;
    for (const QJsonValue& row :
        (*book)[QStringLiteral("Summary")][QStringLiteral("rows")].toArray()) {
        const QJsonArray cells = row.toArray();
        if (cells[0].toArray()[1].toString() == QStringLiteral("Brier score")) {
            brierAbsent = cells[1].toArray()[1].toString() == QStringLiteral("Insufficient Data");
        }
    }
    EXPECT_TRUE(brierAbsent);
}

// LibreOffice opens the workbook and writes its sessions out as text again: the long ID and
// the time as they are stored (here to the millisecond).
TEST_F(WorkbookExportTest, LibreOfficeShowsIdsAndTimesAsStored)
{
    if (office().isEmpty()) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed here";
    }
    storeSessions();
    const QString file = folder.filePath(QStringLiteral("sessions.xlsx"));
    exportWorkbook(database.database(), paths, file, Language::English);
    QFile csv(convertWithLibreOffice(file, QStringLiteral("csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // The commas on both sides make this a whole field: neither 9.87654321098765E+19 nor, below, a
    // bare 7 would match.
    EXPECT_TRUE(text.contains(QStringLiteral(",98765432109876543210,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(",007,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2025-03-14 09:00:00.123"))) << text.toStdString();
}

// LibreOffice reads the Summary's figures as numbers, to full precision, and the labels as text.
TEST_F(WorkbookExportTest, LibreOfficeReadsTheSummaryFiguresAsNumbers)
{
    if (office().isEmpty()) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed here";
    }
    storeSessions();
    const QString file = folder.filePath(QStringLiteral("sessions.xlsx"));
    exportWorkbook(database.database(), paths, file, Language::English);
    // fods is a single XML file that gives each cell's type and unrounded value, where a CSV has
    // only the text shown.
    QFile flat(convertWithLibreOffice(file, QStringLiteral("fods")));
    ASSERT_TRUE(flat.open(QIODevice::ReadOnly));
    // Each row of the Summary as "type:value" cells: "string:Runs|float:1".
    QStringList rows;
    QXmlStreamReader xml(&flat);
    bool inSummary = false;
    QStringList cells;
    while (!xml.atEnd()) {
        xml.readNext();
        // Copied before readElementText() below moves the reader on. Attributes are looked up with
        // their prefix, "table:name", while name() gives the element without it.
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.isStartElement() && xml.name() == QLatin1String("table")) {
            // Every table start sets this again, so the cells of the other sheets are passed over.
            inSummary = attributes.value(QLatin1String("table:name")) == QLatin1String("Summary");
        } else if (inSummary && xml.isStartElement() && xml.name() == QLatin1String("table-cell")
            && attributes.hasAttribute(QLatin1String("office:value-type"))) {
            const QString type = attributes.value(QLatin1String("office:value-type")).toString();
            // Equal neighbouring cells may be written once with a repeat count. In the reliability
            // row, the TAI share 0 and the interval's lower end 0 can be one element that stands
            // for two. A missing count reads as 0 and becomes 1.
            const int repeated = std::max(
                1, attributes.value(QLatin1String("table:number-columns-repeated")).toInt());
            // A number comes from its attribute, as the text inside the cell is rounded for
            // display.
            const QString value = type == QLatin1String("float")
                ? attributes.value(QLatin1String("office:value")).toString()
                : xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            for (int i = 0; i < repeated; ++i) {
                cells << type + QLatin1Char(':') + value;
            }
        } else if (inSummary && xml.isEndElement() && xml.name() == QLatin1String("table-row")) {
            // Cells without a value type were left out above, so an empty row gives nothing and
            // the others have no trailing blanks, unlike the rows built from openpyxl.
            if (!cells.isEmpty()) {
                rows << cells.join(QLatin1Char('|'));
            }
            cells.clear();
        }
    }
    // The skill compares with the 0.25 of a 50/50 guess: 1 - 0.390625 / 0.25 = -0.5625. contains()
    // matches whole rows, so no further filled cell may follow.
    for (const char* row : {"string:Brier score|float:0.390625", "string:Brier skill|float:-0.5625",
             "string:Runs|float:1", "string:Longest streak|float:1",
             "string:Chance of a streak this long|float:1",
             "string:Runs z|string:Insufficient Data"}) {
        EXPECT_TRUE(rows.contains(QString::fromUtf8(row)))
            << row << "\n"
            << rows.join(QLatin1Char('\n')).toStdString();
    }
    // The reliability row: the band as text, then sessions, mean percentage, TAI share and its
    // interval as numbers.
    const QStringList band = rows.filter(QStringLiteral("string:60–70 %|"));
    ASSERT_EQ(band.size(), 1) << rows.join(QLatin1Char('\n')).toStdString();
    // 79.345 is the upper end of the 95 % Wilson interval for 0 of 1: 3.8415 / 4.8415. The digits
    // after it are left open.
    EXPECT_TRUE(band[0].startsWith(
        QStringLiteral("string:60–70 %|float:1|float:62.5|float:0|float:0|float:79.345")))
        << band[0].toStdString();
}

TEST_F(WorkbookExportTest, RefusedOrCancelledWritesNothing)
{
    storeSessions();
    SQLite::Database& db = database.database();
    const QString target = folder.filePath(QStringLiteral("out.xlsx"));
    // Taken once the database is there, so that only what the two exports leave behind can make a
    // difference.
    const QStringList before = folderEntries();
    try {
        exportWorkbook(db, paths, paths.databaseFile(), Language::English);
        ADD_FAILURE() << "the history was written over";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::OwnFile);
    }
    try {
        // The progress callback throws the first time it is called, and the exception has to come
        // out through exportWorkbook() as an Error with its code intact.
        exportWorkbook(
            db, paths, target, Language::English, [](qint64, qint64) { throw CancelledError(); });
        ADD_FAILURE() << "the cancel was not heard";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::Cancelled);
    }
    // Compares the whole listing, not just the target, so a temporary file left by the cancelled
    // export fails it too.
    EXPECT_EQ(folderEntries(), before);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sessions").getInt(), 2);
}

}  // namespace
}  // namespace orvane
