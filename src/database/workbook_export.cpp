/*
 * Writes the history as a workbook of two sheets: Sessions, a copy of the table, then Summary, the
 * figures computed from it. exportWorkbook drives the work inside one read transaction, so both
 * sheets describe the same rows. The library writes to a part file beside the target, which takes
 * the target's place only after the workbook has closed without an error. Library errors that go
 * through Workbook::check become an IoError, and leaving early by an exception frees the workbook
 * and removes the part file.
 */
#include "database/workbook_export.h"

#include "database/error_report.h"
#include "database/session_repository.h"
#include "database/transfer_files.h"
#include "l10n/app_localizations.h"
#include "l10n/app_texts.h"
#include "l10n/l10n_helpers.h"
#include "models/fairness_check.h"
#include "models/session_record.h"
#include "services/platform.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QStringDecoder>

#include <cmath>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace orvane {

using transfer::native;
using transfer::PartFile;
using transfer::sessionCount;
using transfer::waitingForLocks;

namespace {

// A worksheet's rows, the header among them.
constexpr qint64 kSheetRows = 1048576;

// libxlsxwriter's workbook, freed when it is never closed (a failure or a cancel on the way).
class Workbook {
public:
    Workbook(const QString& path, QString shown) : shown_(std::move(shown))
    {
        // Its temporary files go where the system keeps them (Windows would otherwise put them
        // at the root of the drive).
        tmpdir_ = QDir::toNativeSeparators(QDir::tempPath()).toUtf8();
        lxw_workbook_options options {};
        options.constant_memory = LXW_TRUE;  // rows stream to disk: a long history fits
        options.tmpdir = tmpdir_.data();
        // Zip64 lets the file and the sheets packed in it grow past the 4 GB limit of a plain zip.
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(path.toUtf8().constData(), &options);
        if (book_ == nullptr) {
            throw IoError(QStringLiteral("Cannot write %1").arg(shown_));
        }
    }
    ~Workbook()
    {
        if (book_ != nullptr) {
            lxw_workbook_free(book_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Sheets and formats belong to the workbook and are freed with it, so the pointers handed out
    // must not be used after close().
    lxw_worksheet* sheet(const char* name)
    {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name);
        if (sheet == nullptr) {
            throw IoError(QStringLiteral("Cannot write %1").arg(shown_));
        }
        return sheet;
    }
    // Without a number format the cells keep the library's General format. Formats apply to the
    // whole workbook, not to one sheet.
    lxw_format* format(const char* numbers = nullptr, bool bold = false)
    {
        lxw_format* format = workbook_add_format(book_);
        if (numbers != nullptr) {
            format_set_num_format(format, numbers);
        }
        if (bold) {
            format_set_bold(format);
        }
        return format;
    }
    // Takes the result of a library call. The library reports failures by return value and carries
    // on, so a result not passed here would leave a gap in the sheet without a word. writeFailure
    // gives a full disk its own message.
    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR) {
            throw transfer::writeFailure(shown_, QString::fromUtf8(lxw_strerror(error)));
        }
    }
    void close()
    {
        // workbook_close frees the workbook even when it fails. The pointer is given up first, so
        // that the destructor does not free it a second time when check throws below.
        lxw_workbook* book = std::exchange(book_, nullptr);
        lxw_error closed = LXW_NO_ERROR;
        {
            // The library prints its own lines about a failure; the program says it in one.
            const platform::QuietStandardError quiet;
            closed = workbook_close(book);
        }
        check(closed);
    }

private:
    // The name used in error messages. exportWorkbook passes the file the user asked for here,
    // while the library itself is given the part file's path.
    QString shown_;
    QByteArray tmpdir_;
    lxw_workbook* book_ = nullptr;
};

// Both name and stored type must match the known columns; a column the program does not know is no
// time column and gets a single cell per row.
bool isTimeColumn(std::string_view name)
{
    return std::any_of(kSessionColumns.begin(), kSessionColumns.end(),
        [&](const SessionColumn& c) { return c.name == name && c.type == StoredType::dateTime; });
}

// Text as a text cell; bytes that are not UTF-8 (a blob, a damaged text) as SQLite writes a
// blob, x'…', so that the workbook stays readable and the value is still all there.
std::string cellText(const SQLite::Column& value)
{
    // The bytes are taken as stored, without a conversion, so a damaged text can be shown whole: a
    // blob of the two bytes 00 and FF becomes x'00FF'. A blob takes the hex form even when its
    // bytes would read as UTF-8, because the value's type is tested too.
    const std::string bytes(
        static_cast<const char*>(value.getBlob()), static_cast<std::size_t>(value.getBytes()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded
        = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (value.getType() == SQLITE_TEXT && !utf8.hasError()) {
        return bytes;
    }
    return "x'" + QByteArray::fromStdString(bytes).toHex().toUpper().toStdString() + "'";
}

// The Sessions sheet; returns the rows written.
qint64 writeSessions(Workbook& book, SQLite::Database& database, const TransferProgress& progress)
{
    const qint64 total = sessionCount(database);
    // The header takes one row of the sheet, so 1048575 sessions still fit and 1048576 are
    // refused. Checking the count first avoids writing a million rows before the failure.
    if (total >= kSheetRows) {
        throw IoError(QStringLiteral("A worksheet holds at most %1 sessions; the history has %2.")
                          .arg(kSheetRows - 1)
                          .arg(total));
    }
    if (progress) {
        progress(0, total);
    }
    lxw_worksheet* sheet = book.sheet("Sessions");
    lxw_format* header = book.format(nullptr, true);
    lxw_format* time = book.format("yyyy-mm-dd hh:mm:ss.000");
    // Takes whatever columns the file has, in the file's own order. That order can differ between
    // files, so the time columns are recognised by name and not by position.
    SQLite::Statement query(database, "SELECT * FROM sessions ORDER BY id");
    const int columns = query.getColumnCount();
    std::vector<bool> timeColumns;
    lxw_col_t at = 0;
    for (int c = 0; c < columns; ++c) {
        const std::string name = query.getColumnName(c);
        // A time column of the table takes two sheet columns: one for a real date and, beside it,
        // one for the stored text under the name with "_text". From here on the query's index c
        // and the sheet's index at drift apart: after one time column, query column 2 is sheet
        // column 3.
        timeColumns.push_back(isTimeColumn(name));
        const lxw_col_t width = timeColumns.back() ? 24 : name == "session_id" ? 22 : 12;
        book.check(worksheet_set_column(sheet, at, at, width, nullptr));
        book.check(worksheet_write_string(sheet, 0, at++, name.c_str(), header));
        if (timeColumns.back()) {
            book.check(worksheet_set_column(sheet, at, at, 28, nullptr));
            book.check(worksheet_write_string(sheet, 0, at++, (name + "_text").c_str(), header));
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);

    lxw_row_t row = 0;
    while (query.executeStep()) {
        // Counted up before writing, so the first session lands in row 1, under the header in row
        // 0, and the final value is the number of sessions written. Rows must be written from top
        // to bottom: in constant-memory mode the library has already sent the earlier ones to
        // disk.
        ++row;
        at = 0;
        for (int c = 0; c < columns; ++c) {
            const SQLite::Column value = query.getColumn(c);
            const lxw_col_t cell = at++;
            const bool timeColumn = timeColumns[static_cast<std::size_t>(c)];
            const lxw_col_t textCell = timeColumn ? at++ : cell;
            // SQLite gives a type to each value, not to the column, so the choice is made cell by
            // cell. A null leaves its cell empty, and a number found in a time column goes into
            // the date cell as a plain number.
            switch (value.getType()) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                book.check(worksheet_write_number(
                    sheet, row, cell, static_cast<double>(value.getInt64()), nullptr));
                break;
            case SQLITE_FLOAT:
                // An infinity (another program's) has no number cell: Excel would refuse the
                // file. It is written as SQLite writes it, "Inf" or "-Inf".
                if (std::isfinite(value.getDouble())) {
                    book.check(
                        worksheet_write_number(sheet, row, cell, value.getDouble(), nullptr));
                } else {
                    book.check(worksheet_write_string(
                        sheet, row, cell, value.getDouble() > 0 ? "Inf" : "-Inf", nullptr));
                }
                break;
            default: {
                const std::string text = cellText(value);
                if (timeColumn) {
                    // A spreadsheet's dates begin in 1900; an earlier or unreadable time keeps
                    // only its text.
                    const auto parsed = LocalDateTime::parse(std::string_view(text));
                    if (parsed && parsed->year() >= 1900) {
                        // The seconds carry the fraction: 5 s and 250000 µs become 5.25. The cell
                        // shows milliseconds; the text cell beside it keeps the value as stored.
                        lxw_datetime when {parsed->year(), parsed->month(), parsed->day(),
                            parsed->hour(), parsed->minute(),
                            parsed->second() + parsed->microsecond() / 1e6};
                        book.check(worksheet_write_datetime(sheet, row, cell, &when, time));
                    }
                }
                // Written whether or not the date could be made. For a column that is no time
                // column, textCell is the cell itself.
                book.check(worksheet_write_string(sheet, row, textCell, text.c_str(), nullptr));
                break;
            }
            }
        }
        // With 2500 sessions this reports 1000 and 2000. The full count is reported by
        // exportWorkbook, once the file is in its place.
        if (row % 1000 == 0 && progress) {
            progress(row, total);
        }
    }
    // With no sessions, row is still 0 and at still holds the header's column count, so the filter
    // covers the header alone.
    book.check(worksheet_autofilter(sheet, 0, 0, row, at - 1));
    return row;
}

// The Summary sheet: the statistics' figures, then the fairness check with its counts.
void writeSummary(Workbook& book, SQLite::Database& database, Language language)
{
    const AppLocalizations& t = AppLocalizations::of(language);
    lxw_worksheet* sheet = book.sheet("Summary");
    lxw_format* bold = book.format(nullptr, true);
    lxw_format* percent = book.format("0.0%");
    lxw_format* decimals = book.format("0.00");
    book.check(worksheet_set_column(sheet, 0, 0, 34, nullptr));
    book.check(worksheet_set_column(sheet, 1, 2, 16, nullptr));
    lxw_row_t row = 0;
    // Both helpers write into the current row, captured by reference, so the code moves row on
    // before each new line. It may only grow, since constant-memory mode cannot go back to an
    // earlier row.
    const auto writeText = [&](lxw_col_t column, const QString& value,
                               lxw_format* format = nullptr) {
        book.check(worksheet_write_string(sheet, row, column, value.toUtf8().constData(), format));
    };
    const auto writeNumber = [&](lxw_col_t column, double value, lxw_format* format = nullptr) {
        book.check(worksheet_write_number(sheet, row, column, value, format));
    };

    writeText(0, t(text::statistics), bold);
    StatisticsSummary summary;
    try {
        summary = SqliteSessionRepository(database).statistics();
    } catch (const std::exception& error) {
        // The sessions are all in their sheet; the figures cannot be made from them.
        ++row;
        writeText(0, t(text::statisticsLoadFailed).arg(localizedError(language, reportOf(error))));
        // Leaves the fairness check out too, as its counts come from the same summary. The export
        // itself goes on and succeeds.
        return;
    }
    for (const StatisticsCard& card : statisticsCards(summary)) {
        ++row;
        writeText(0, t(*card.label));
        if (!card.value) {
            writeText(1, t(text::insufficientData));
        } else if (card.percent) {
            // A percent format multiplies by 100 when shown, so a card's 62.5 is stored as 0.625
            // and reads as 62.5%.
            writeNumber(1, *card.value / 100.0, percent);
        } else {
            writeNumber(1, *card.value);
        }
    }

    // The calibration and the streaks, each figure a number at full precision.
    const Calibration& calibration = summary.calibration;
    const StreakCheck& streaks = summary.streaks;
    // An empty optional means the figure could not be computed. It gets the "insufficient data"
    // text below, so that it is not mistaken for a real zero.
    const std::pair<const Text*, std::optional<double>> figures[] = {
        {&text::workbookBrierScore, calibration.brier},
        {&text::workbookBrierOfEvenOdds, Calibration::kEvenOddsBrier},
        {&text::workbookBrierSkill, calibration.skill},
        {&text::workbookCalibrationDifference, calibration.meanDifference},
        {&text::workbookCalibrationLow,
            calibration.differenceInterval ? std::optional(calibration.differenceInterval->low)
                                           : std::nullopt},
        {&text::workbookCalibrationHigh,
            calibration.differenceInterval ? std::optional(calibration.differenceInterval->high)
                                           : std::nullopt},
        {&text::workbookRuns, static_cast<double>(streaks.runs)},
        {&text::workbookExpectedRuns, streaks.expectedRuns},
        {&text::workbookRunsZ, streaks.z},
        {&text::workbookRunsP, streaks.p},
        {&text::workbookLongestStreak, static_cast<double>(streaks.longestStreak)},
        {&text::workbookStreakChance, streaks.chanceOfLongest},
    };
    for (const auto& [label, value] : figures) {
        ++row;
        writeText(0, t(*label));
        if (value) {
            writeNumber(1, *value);
        } else {
            writeText(1, t(text::insufficientData));
        }
    }
    // Without bins the whole table, headings included, is left out. Adding 2 to the row leaves one
    // blank line before it.
    if (!calibration.bins.empty()) {
        row += 2;
        const Text* columns[]
            = {&text::workbookPercentage, &text::workbookSessions, &text::workbookMeanPercentage,
                &text::workbookTaiShare, &text::workbookIntervalLow, &text::workbookIntervalHigh};
        for (lxw_col_t c = 0; c < std::size(columns); ++c) {
            writeText(c, t(*columns[c]), bold);
        }
        for (const CalibrationBin& bin : calibration.bins) {
            ++row;
            // Each bin is ten points wide and stored by its lower end: 50 is labelled "50–60 %".
            writeText(0, QStringLiteral("%1–%2 %").arg(bin.fromPercent).arg(bin.fromPercent + 10));
            writeNumber(1, static_cast<double>(bin.sessions));
            writeNumber(2, bin.meanPercent);
            // The share and its interval are fractions, while the mean beside them is already in
            // percent. Scaling 0.55 to 55 lets the columns be compared directly.
            writeNumber(3, bin.taiShare * 100.0);
            writeNumber(4, bin.taiInterval.low * 100.0);
            writeNumber(5, bin.taiInterval.high * 100.0);
        }
    }

    row += 2;
    const FairnessCheck fair = FairnessCheck::of(summary.faceCounts, summary.totalCounts);
    writeText(0, t(text::fairnessHeading), bold);
    ++row;
    writeText(0, t(text::fairnessBasis, fair.sessions));
    // Writes one test as a table: a line per outcome, then the test's figures, then the verdict.
    // The value an outcome stands for is its index plus first, so index 2 is face 3 when counting
    // from 1 and total 5 when counting from 3. The expected list is read by the same index and
    // must be as long as the observed one.
    const auto writeTest
        = [&](const FairnessTest& test, const Text& cell, const Text& sentence, int first) {
              row += 2;
              writeText(0, t(cell), bold);
              writeText(1, t(text::workbookObserved), bold);
              writeText(2, t(text::workbookExpected), bold);
              for (std::size_t i = 0; i < test.observed.size(); ++i) {
                  ++row;
                  writeNumber(0, first + static_cast<int>(i));
                  writeNumber(1, static_cast<double>(test.observed[i]));
                  writeNumber(2, test.expected[i], decimals);
              }
              // A test that was not judged skips the chi-square, degrees of freedom and p-value
              // lines, but still gets its verdict sentence.
              if (test.judged()) {
                  ++row;
                  writeText(0, t(text::workbookChiSquare));
                  writeNumber(1, test.chiSquare, decimals);
                  ++row;
                  writeText(0, t(text::workbookDegreesOfFreedom));
                  writeNumber(1, test.degreesOfFreedom);
                  ++row;
                  writeText(0, t(text::workbookPValue));
                  writeNumber(1, test.pValue);
              }
              ++row;
              writeText(0, t(sentence).arg(localizedFairnessVerdict(language, test)));
          };
    writeTest(fair.faces, text::workbookFace, text::fairnessFaces, 1);
    writeTest(fair.totals, text::workbookTotal, text::fairnessTotals, 3);
}

}  // namespace

qint64 exportWorkbook(SQLite::Database& database, const AppPaths& paths, const QString& file,
    Language language, const TransferProgress& progress)
{
    // Comes before the part file is made, so a refused target leaves nothing behind.
    refuseOwnFile(paths, file);
    return waitingForLocks([&] {
        // Declared before the workbook and the transaction, so it is destroyed after them: on a
        // failure the part file is removed once both have let go.
        PartFile part(file);
        // Numbers are written as C writes them, never with the decimal comma of a locale.
        const platform::ClassicNumbers classic;
        Workbook book(part.path(), native(file));
        // The rows and the figures come from one read transaction.
        SQLite::Transaction reading(database, SQLite::TransactionBehavior::DEFERRED);
        const qint64 rows = writeSessions(book, database, progress);
        writeSummary(book, database, language);
        // Nothing was changed; the commit only ends the read. Doing it before close() means the
        // packing of the file, which no longer needs the database, does not hold the lock.
        reading.commit();
        // The library puts the finished file together only here, so replacing the target any
        // earlier would move an incomplete workbook over the user's file.
        book.close();
        part.replaceTarget();
        if (progress) {
            progress(rows, rows);
        }
        return rows;
    });
}

}  // namespace orvane
