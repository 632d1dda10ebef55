/*
 * Checks that sessions survive being moved between a history and files: CSV export and import,
 * backup, restore, recovery of a damaged history, and the automatic backups kept around changes.
 * Most tests fill the fixture's history through the repository or plain SQL, run a transfer on
 * real files in temporary folders, and read the result back, often in a second history, comparing
 * stored rows. Tests of refusals take a snapshot of rows or files first and expect it unchanged
 * afterwards, along with the right error. The later ones go through the layer that adds backups,
 * progress and cancelling to the plain transfers. Moments are mostly passed in rather than read
 * from the clock, so file names and time limits can be predicted.
 */
#include "database/data_transfer.h"

#include "database/automatic_backups.h"
#include "database/csv_transfer.h"
#include "database/database_service.h"
#include "database/history.h"
#include "database/job_control.h"
#include "database/session_repository.h"
#include "database/transfer_files.h"
#include "support/session_records.h"
#include "support/stored_rows.h"
#include "support/user_data_fixture.h"
#include "utils/csv.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QStringDecoder>

#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

namespace orvane {
namespace {

using DataTransferTest = test::UserDataFixture;
using test::storedRows;

// The moment the imports run: every test history is older.
const LocalDateTime kNow(2026, 12, 16, 12, 0, 0);

// A file that cannot be opened reads as empty, so a comparison proves that a file exists only when
// the expected bytes are not empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held and closes it on return, so a transfer can open it straight after. A
// failed ASSERT ends this helper but not the calling test.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sessions as the program stores them, with what a spreadsheet gets wrong: a 32-digit and a
// zero-led session ID, microsecond times and reals that print with 17 digits.
void storeAwkwardSessions(SqliteSessionRepository& repository, SQLite::Database& db)
{
    repository.insert(test::analysedSession(
        "12345678901234567890123456789012", 1, 2, 3, test::minute(0, 123456)));
    // Its id is kept because the SQL below gives this session the awkward probabilities; it stays
    // without actual dice.
    const qint64 open
        = repository.insert(test::analysedSession("0000123", 6, 6, 6, test::minute(1)));
    const qint64 done = repository.insert(test::analysedSession("8", 3, 3, 4, test::minute(2)));
    // Records 1, 2, 2 with total 5 at minute 3, one minute after the analysis, so the set also
    // holds a completed session whose completion time is later than its creation.
    repository.update(
        repository.findById(done)->copyWith({1, 2, 2, 5, QStringLiteral("XIU"), test::minute(3)}));
    // In doubles 0.1 + 0.2 is 0.30000000000000004, which fewer than 17 digits would not bring back
    // exactly. The other probability is 100 minus the same sum, so the pair still passes the
    // import's check that they add up to 100.
    SQLite::Statement text(db,
        "UPDATE sessions SET predicted_tai_probability = 0.1 + 0.2, "
        "predicted_xiu_probability = 100 - (0.1 + 0.2) WHERE id = ?");
    // qint64 is long long, while int64_t is plain long on 64-bit Linux; the cast picks one bind
    // overload on every platform.
    text.bind(1, static_cast<int64_t>(open));
    text.exec();
}

// A history of its own in a folder of its own.
struct OtherHistory {
    OtherHistory()
        : db(QDir(folder.path()).filePath(QStringLiteral("history.db")).toStdString(),
            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
    {
        DatabaseService::bringToCurrentSchema(db, folder.path());
    }
    QString file(const char* name) const
    {
        return QDir(folder.path()).filePath(QString::fromLatin1(name));
    }

    // The order of the members matters: the database's path is built from the folder, and on
    // destruction the database closes before the folder is deleted.
    QTemporaryDir folder;
    SQLite::Database db;
};

// Hands the file name back so that an export can be written inside the call that reads or imports
// it.
QString exportedTo(SQLite::Database& db, const AppPaths& paths, const QString& file)
{
    exportCsv(db, paths, file);
    return file;
}

TEST_F(DataTransferTest, CsvRoundTripKeepsEveryValueAsStored)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const QString csv = folder.filePath(QStringLiteral("sessions.csv"));
    EXPECT_EQ(exportCsv(db, paths, csv), 3);
    const QByteArray exported = readAll(csv);
    EXPECT_TRUE(exported.startsWith("id,session_id,prev_d1,"));

    // Into an empty history: the same rows, and the same file when exported again.
    OtherHistory other;
    const ImportSummary summary = importCsv(other.db, csv, kNow);
    EXPECT_EQ(summary.added, 3);
    EXPECT_EQ(summary.skipped, 0);
    EXPECT_EQ(storedRows(other.db), storedRows(db));
    // The empty history numbers its rows 1 to 3 as the first one did, so even the ids agree and
    // the two exports can be compared byte by byte.
    EXPECT_EQ(readAll(exportedTo(other.db, paths, other.file("again.csv"))), exported);

    // What is stored already is skipped, whatever its id and however its time is written; a
    // new session gets the history's next id, never the file's.
    QByteArray more = exported;
    more.replace("2025-03-14T09:00:00.123456", "2025-03-14 09:00:00.123456");
    more.append("9223372036854775807,42,1,1,1,3,XIU,,,,,,,,,,,,2025-03-14T12:00:00.000,\r\n");
    write(csv, more);
    // The three old rows now include one whose time has a space instead of the T, so comparing
    // times as text would add it a second time.
    const ImportSummary second = importCsv(other.db, csv, kNow);
    EXPECT_EQ(second.added, 1);
    EXPECT_EQ(second.skipped, 3);
    // Three rows were there, so the new one gets 4. The file gave it 9223372036854775807, the
    // largest id SQLite can hold; had that been stored, an AUTOINCREMENT table would have no id
    // left for the insert below.
    EXPECT_EQ(other.db.execAndGet("SELECT id FROM sessions WHERE session_id = '42'").getInt64(), 4);
    // So the history can still grow.
    EXPECT_EQ(SqliteSessionRepository(other.db).insert(
                  test::analysedSession("43", 1, 2, 3, test::minute(5))),
        5);

    // Text the program would never write is still written out whole: quotes, commas, line
    // breaks and Vietnamese letters in a field.
    db.exec("UPDATE sessions SET prediction_engine = 'Phiên \"đặc biệt\", số 1' || char(13, 10) "
            "|| 'and a line; with a semicolon' WHERE id = 1");
    // The field must be enclosed in quotes, its inner quotes doubled and its line break kept. This
    // is checked on the export alone, because the import refuses engine names the program does not
    // write.
    EXPECT_TRUE(
        readAll(exportedTo(db, paths, csv)).contains("\"Phiên \"\"đặc biệt\"\", số 1\r\nand"));
}

TEST_F(DataTransferTest, MergingTwoHistoriesKeepsEverySession)
{
    // Both numbered from 1: every id of the second is taken, and the ids SQLite gives the first
    // rows are ones later rows carry.
    SqliteSessionRepository& repository = openDatabase();
    // All rows share one session ID and differ by time, so a merge that went by the session ID
    // alone would lose most of them.
    for (int i = 0; i < 30; ++i) {
        repository.insert(test::analysedSession("100", 1 + i % 6, 2, 3, test::minute(i)));
    }
    OtherHistory other;
    SqliteSessionRepository elsewhere(other.db);
    // These times carry 7 microseconds, so no row equals one of the first history although the
    // minutes overlap.
    for (int i = 0; i < 40; ++i) {
        elsewhere.insert(test::analysedSession("200", 4, 1 + i % 6, 5, test::minute(i, 7)));
    }
    const QString csv = exportedTo(other.db, paths, other.file("other.csv"));
    const ImportSummary summary = importCsv(database.database(), csv, kNow);
    // With ids 1 to 30 taken, the file's row 1 is stored as 31, the very id its row 31 carries.
    // Matching rows by id while adding would therefore skip or replace some; 30 + 40 must give 70.
    EXPECT_EQ(summary.added, 40);
    EXPECT_EQ(repository.listNewestFirst().size(), 70u);
    EXPECT_EQ(importCsv(database.database(), csv, kNow).added, 0);
}

TEST_F(DataTransferTest, AFileThatDisagreesWithItselfIsRefusedNamingTheValue)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const QString csv = folder.filePath(QStringLiteral("sessions.csv"));
    exportCsv(db, paths, csv);
    const QByteArray file = readAll(csv);
    // The 2 steps over CR LF, so the header keeps its line end and the rows start right at this
    // offset.
    const qsizetype headerEnd = file.indexOf("\r\n") + 2;
    const QByteArray header = file.left(headerEnd);
    // The first session again under a new time, so that only its checks stand between it and
    // the history.
    const QByteArray first = file.mid(headerEnd, file.indexOf("\r\n", headerEnd) + 2 - headerEnd)
                                 .replace("2025-03-14T09:00:00.123456", "2026-01-01T00:00:00.000");
    // A valid, new row placed before the bad one. If an import stored rows as it went, this one
    // would remain after the refusal and show up in the comparison of stored rows.
    const QByteArray good = "100,42,1,2,3,6,XIU,,,,,,,,,,,,2025-01-01T00:00:00.000,\r\n";

    struct Case {
        const char* what;
        QByteArray body;
        qint64 line;
        qint64 column;
        const char* says;
    };
    // Works on a copy, so a change made for one case does not reach the next.
    const auto changed
        = [&](const char* from, const char* to) { return QByteArray(first).replace(from, to); };
    const Case cases[] = {
        {"unterminated quote", good + "101,\"b,1,2,3,6,XIU\r\n", 3, 2, "not closed"},
        {"wrong column count", good + "101,b,1,2,3\r\n", 3, 6, "fields"},
        {"bad integer", good + "101,7,1,two,3,6,XIU,,,,,,,,,,,,2025-01-01T00:00:00.000,\r\n", 3, 4,
            "\"two\""},
        {"bad date-time", good + "101,7,1,2,3,6,XIU,,,,,,,,,,,,yesterday,\r\n", 3, 19,
            "\"yesterday\""},
        {"missing value", good + "101,,1,2,3,6,XIU,,,,,,,,,,,,2025-01-01T00:00:00.000,\r\n", 3, 2,
            "required"},
        {"session ID in scientific notation",
            good + changed(",\"12345678901234567890123456789012\",", ",1.23456789012346E+031,"), 3,
            2, "found \"1.23456789012346E+031\", expected a session ID of 1 to 32 digits"},
        {"session ID without its leading zeros",
            good + QByteArray(file).replace(",\"0000123\",", ",123,").mid(headerEnd), 4, 12,
            "found \"{\"sessionId\":\"0000123\""},
        {"total that does not follow from the dice", good + changed("1,2,3,6,", "1,2,3,7,"), 3, 6,
            "found 7, expected 6"},
        {"result that does not follow from the dice", good + changed(",\"XIU\",", ",\"TAI\","), 3,
            7, "found \"TAI\", expected \"XIU\""},
        {"raw score a thousand times too big",
            good +
                [&] {
                    QByteArray row = first;
                    // Index 10 is column 11. A plain split pays no heed to quotes, which does no
                    // harm up to here because the ten fields before it hold no comma.
                    const QList<QByteArray> fields = row.split(',');
                    // What a reader taking the point for a thousands separator makes of it.
                    return row.replace("," + fields[10] + ",",
                        "," + QByteArray(fields[10]).replace(".", "") + ",");
                }(),
            3, 11, "expected"},
        {"probabilities that do not sum to 100",
            good + "101,7,1,2,3,6,XIU,60,60,XIU,,,,,,,,,2025-01-01T00:00:00.000,\r\n", 3, 9,
            "found 60, expected 40"},
        {"actual result against its dice",
            good + "101,7,1,2,3,6,XIU,,,XIU,,,6,6,6,18,XIU,,2025-01-01T00:00:00.000,\r\n", 3, 17,
            "found \"XIU\", expected \"TAI\""},
        {"Windows-1258 text",
            good + "101,7,1,2,3,6,XIU,,,,,,,,,,,\"Phi\xEAn\",2025-01-01T00:00:00.000,\r\n", 3, 18,
            "not UTF-8"},
        {"outcome code the program never writes",
            good + "101,7,1,2,3,6,XIU,,,tai,,,,,,,,,2025-01-01T00:00:00.000,\r\n", 3, 10,
            "found \"tai\", expected \"TAI\", \"XIU\" or no value"},
        {"engine the program never writes",
            good + "101,7,1,2,3,6,XIU,,,,,,,,,,,\"Phiên\r\nmới\",2025-01-01T00:00:00.000,\r\n", 3,
            18, "expected \"BaseFormulaEngine\", \"HistoricalPatternEngine\" or no value"},
        {"actual dice without the time they were recorded",
            good + "101,7,1,2,3,6,XIU,,,XIU,,,6,6,6,18,TAI,,2025-01-01T00:00:00.000,\r\n", 3, 20,
            "found no value, expected the time the actual dice were recorded"},
        {"a completion time without actual dice",
            good
                + "101,7,1,2,3,6,XIU,,,,,,,,,,,,2025-01-01T00:00:00.000,2025-01-01T00:01:00."
                  "000\r\n",
            3, 20, "expected no value, as there are no actual dice"},
        {"a session analysed in the year 2205",
            good + "101,7,1,2,3,6,XIU,,,,,,,,,,,,2205-01-01T00:00:00.000,\r\n", 3, 19,
            "found \"2205-01-01T00:00:00.000\", expected a time no later than "
            "2026-12-17T12:00:00.000"},
        {"results recorded before the analysis",
            good
                + "101,7,1,2,3,6,XIU,,,XIU,,,6,6,6,18,TAI,,2025-01-01T00:00:00.000,2024-12-31 "
                  "23:59:00\r\n",
            3, 20, "found 2024-12-31 23:59:00, expected a time from created_at"},
        {"unknown column", "id,colour\r\n1,red\r\n", 1, 2, "unknown column"},
    };
    // One snapshot serves all cases: as each must leave the history alone, a row let in by an
    // earlier case would still fail the later comparisons.
    const std::vector<std::string> stored = storedRows(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(csv, c.body.startsWith("id,colour") ? c.body : header + c.body);
        try {
            importCsv(db, csv, kNow);
            // Records a failure without throwing or returning, so the row comparison below and the
            // remaining cases still run.
            ADD_FAILURE() << "imported";
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), c.line) << error.what();
            EXPECT_EQ(error.column(), c.column) << error.what();
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.says)))
                << error.what();
        }
        EXPECT_EQ(storedRows(db), stored);
    }
}

TEST_F(DataTransferTest, ReadsAFileWithEveryFieldQuoted)
{
    // As Python's csv.QUOTE_ALL and other tools write it: "" for every empty value.
    SqliteSessionRepository& repository = openDatabase();
    const QString csv = folder.filePath(QStringLiteral("quoted.csv"));
    QByteArray file;
    // Quotes each field as it stands without doubling inner quotes, so the fields passed in must
    // not contain any.
    const auto line = [&](const QList<QByteArray>& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            file += (i > 0 ? "," : "") + ('"' + fields[i] + '"');
        }
        file += "\r\n";
    };
    QList<QByteArray> header;
    for (const SessionColumn& column : kSessionColumns) {
        // The name is copied by its length, so nothing rests on a null after it. Following the
        // order of kSessionColumns is what lets the rows below be written by position.
        header.append(QByteArray(column.name.data(), static_cast<qsizetype>(column.name.size())));
    }
    line(header);
    // The id is empty too: the history numbers its own rows, so a file need not supply one.
    line({"", "42", "1", "2", "3", "6", "XIU", "", "", "", "", "", "", "", "", "", "", "",
        "2025-01-01T00:00:00.000", ""});
    line({"", "43", "6", "6", "6", "18", "TAI", "", "", "XIU", "", "", "1", "1", "2", "4", "XIU",
        "BaseFormulaEngine", "2025-01-01T00:01:00.000", "2025-01-01T00:02:00.000"});
    write(csv, file);
    EXPECT_EQ(importCsv(database.database(), csv, kNow).added, 2);
    const std::vector<SessionRecord> stored = repository.listNewestFirst();
    ASSERT_EQ(stored.size(), 2u);
    // Newest first puts session 43, analysed at 00:01, at index 0 and session 42 at index 1. A
    // quoted empty field has to come back as no value, not as empty text or zero.
    EXPECT_EQ(stored[1].predictedResult(), std::nullopt);
    EXPECT_EQ(stored[1].completedAt(), std::nullopt);
    EXPECT_EQ(stored[0].actualTotal(), 4);
}

TEST_F(DataTransferTest, ReadsWhatSpreadsheetsWriteUnderOtherLocales)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const QString csv = folder.filePath(QStringLiteral("sessions.csv"));
    exportCsv(db, paths, csv);
    const QString text = QString::fromUtf8(readAll(csv));

    // Semicolons between fields and decimal commas, as under a Vietnamese Windows locale.
    QString semicolons;
    // The export is parsed and put together again rather than changed by search and replace,
    // because commas and points inside quoted text must stay as they are.
    for (const CsvRecord& record : parseCsv(text.toStdString())) {
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            std::string field = record.fields[i].text;
            // A quoted field is text and keeps its point; an unquoted 0.5 turns into 0,5, which is
            // why the fields then need another separator.
            const bool number = !record.fields[i].quoted && field.find('.') != std::string::npos;
            if (number) {
                std::replace(field.begin(), field.end(), '.', ',');
            }
            std::string out;
            appendCsvField(out, field, record.fields[i].quoted);
            semicolons += (i > 0 ? QStringLiteral(";") : QString()) + QString::fromStdString(out);
        }
        semicolons += QStringLiteral("\r\n");
    }
    // The byte order mark goes out with the first text encoded, and this encoder is used once. It
    // is what tells a reader that the bytes are UTF-16 and in which order.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const std::pair<const char*, QByteArray> files[] = {
        {"UTF-16 with its byte order mark", utf16.encode(text)},
        {"semicolons and decimal commas", semicolons.toUtf8()},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // A new history for each file: in a shared one the second file's sessions would be skipped
        // as stored already, and nothing would be learned about how it was read.
        OtherHistory other;
        write(other.file("in.csv"), bytes);
        EXPECT_EQ(importCsv(other.db, other.file("in.csv"), kNow).added, 3);
        EXPECT_EQ(storedRows(other.db), storedRows(db));
    }
}

TEST_F(DataTransferTest, NoTransferWritesOverTheProgramsOwnFiles)
{
    openDatabase();
    SQLite::Database& db = database.database();
    database.database().exec("SELECT 1");
    const QString history = paths.databaseFile();
    const QByteArray before = readAll(history);
    const QString log = QDir(paths.logsDir()).filePath(QStringLiteral("app-2026-12-16.log"));
    write(log, "a line\n");
    // Covers the history, the journal name beside it, the settings and a log. The last path
    // reaches the history by way of logs/.., so comparing the names as text would not recognise
    // it.
    QStringList own {history, history + QStringLiteral("-journal"), paths.settingsFile(), log,
        QDir(paths.root()).filePath(QStringLiteral("logs/../history.db"))};
#ifdef Q_OS_WIN
    // Windows file names ignore case, so the upper-case spelling is the same file.
    own << history.toUpper();
#else
    // Links that reach them: to the journal SQLite has not made yet, and through a link the
    // history itself is reached by.
    const QString toJournal = folder.filePath(QStringLiteral("to-journal.csv"));
    // The link's target does not exist yet, so a check that resolves existing files alone would
    // miss it, and writing through the link would create a -wal file beside the history.
    ASSERT_TRUE(QFile::link(history + QStringLiteral("-wal"), toJournal));
    own << toJournal;
#endif
    for (const QString& target : own) {
        SCOPED_TRACE(target.toStdString());
        for (int operation = 0; operation < 2; ++operation) {
            try {
                // Runs the export first and the backup second. Both arms of a conditional need one
                // type, so the export's count is cast to void to match the backup.
                operation == 0 ? static_cast<void>(exportCsv(db, paths, target))
                               : backupDatabase(db, paths, target);
                ADD_FAILURE() << "written";
            } catch (const Error& error) {
                EXPECT_EQ(error.code(), ErrorCode::OwnFile) << error.what();
            }
        }
    }
    EXPECT_EQ(readAll(history), before);
    EXPECT_EQ(readAll(log), QByteArray("a line\n"));
    // Two of the targets named files that did not exist. A refusal must not create them even
    // empty, since SQLite looks for these names when it opens the history.
    EXPECT_FALSE(QFileInfo::exists(history + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(history + QStringLiteral("-wal")));
    try {
        // The other direction: the history offered as its own replacement is refused with the same
        // code.
        restoreDatabase(db, paths, history, LocalDateTime(2026, 12, 16, 9, 0, 0));
        ADD_FAILURE() << "restored from itself";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::OwnFile) << error.what();
    }
}

// Another connection on the history, on a thread of its own, holding a read or an exclusive
// lock for a while, as another program would, or until it is let go.
class LockHolder {
public:
    LockHolder(const QString& file, const char* begin,
        std::optional<std::chrono::milliseconds> hold = std::nullopt)
    {
        // Lets the constructor return only once the thread has its lock, so a test can rely on it
        // from its next statement.
        std::promise<void> locked;
        std::future<void> ready = locked.get_future();
        // The connection is opened, used and closed inside the thread. The file name and the hold
        // time are copied in, and the future is moved in, because get_future may be called once
        // per promise.
        thread_ = std::thread(
            [file = file.toStdString(), begin, hold, &locked, released = letGo_.get_future()] {
                SQLite::Database other(file, SQLite::OPEN_READWRITE);
                other.exec(begin);
                // A plain BEGIN locks nothing until the first read. This query takes the shared
                // lock, and the open transaction keeps it until the COMMIT below.
                other.execAndGet("SELECT count(*) FROM sessions");
                locked.set_value();
                if (hold) {
                    std::this_thread::sleep_for(*hold);
                } else {
                    released.wait();
                }
                other.exec("COMMIT");
            });
        ready.wait();
    }
    void letGo()
    {
        // Setting a promise twice throws, and the destructor calls this again after a test has
        // already let go. With a fixed hold time nobody waits for the signal, so it changes
        // nothing.
        if (!letGoDone_) {
            letGoDone_ = true;
            letGo_.set_value();
        }
    }
    ~LockHolder()
    {
        // Letting go has to come before the join: a thread still waiting for the signal would
        // never end, and the join would wait forever.
        letGo();
        thread_.join();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    std::promise<void> letGo_;
    bool letGoDone_ = false;
    std::thread thread_;
};

TEST_F(DataTransferTest, WaitsForAnotherProgramsLockAndSaysSoWhenItOutlastsTheWait)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    OtherHistory other;
    SqliteSessionRepository elsewhere(other.db);
    elsewhere.insert(test::analysedSession("9", 1, 1, 2, test::minute(9)));
    // Comes from a second history with a session the first one lacks, so the import has something
    // to write and must get past the lock.
    const QString csv = exportedTo(other.db, paths, other.file("more.csv"));

    {
        // A reader for 2 s: the import waits for it.
        LockHolder reader(paths.databaseFile(), "BEGIN", std::chrono::seconds(2));
        EXPECT_EQ(importCsv(db, csv, kNow).added, 1);
    }
    // Taken after the import, so the comparison at the end concerns the failed backup alone.
    const std::vector<std::string> stored = storedRows(db);
    const QString copy = folder.filePath(QStringLiteral("copy.db"));
    {
        // A writer past the wait (it lets go only once the backup gave up, however slow the
        // machine): the backup fails with the message and leaves no file.
        LockHolder writer(paths.databaseFile(), "BEGIN EXCLUSIVE");
        try {
            backupDatabase(db, paths, copy);
            ADD_FAILURE() << "backed up";
        } catch (const BusyError& error) {
            EXPECT_STREQ(
                error.what(), "Another program is using the history; try again in a moment.");
        }
        writer.letGo();
    }
    // The backup is built in a .part file before it takes the target's name, so after a failure
    // neither of the two may remain.
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
    EXPECT_EQ(storedRows(db), stored);
}

TEST_F(DataTransferTest, BackupIsAWholeCheckedCopyThatReplacesTheTargetInOneStep)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const QString copy = folder.filePath(QStringLiteral("copy.db"));
    write(copy, "an older copy");
    backupDatabase(db, paths, copy);
    SQLite::Database backup(copy.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(backup.execAndGet("PRAGMA integrity_check").getString(), "ok");
    // Version 2 is the current schema; the restore test below starts from version 1 and ends at
    // this number. The copy has to carry it along with the rows.
    EXPECT_EQ(backup.execAndGet("PRAGMA user_version").getInt(), 2);
    EXPECT_EQ(storedRows(backup), storedRows(db));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);

    // A target that cannot be replaced (a folder) stays as it was, and no part is left.
    const QString occupied = folder.filePath(QStringLiteral("occupied.db"));
    // A folder with something in it can be neither replaced by a rename nor removed as an empty
    // one, so the failure comes at the last step, when the part file already exists.
    ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));
    EXPECT_THROW(backupDatabase(db, paths, occupied), IoError);
    EXPECT_THROW(exportCsv(db, paths, occupied), IoError);
    EXPECT_TRUE(QFileInfo(occupied + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);
}

TEST_F(DataTransferTest, RestoreTakesOnlyASoundHistoryAndKeepsTheCurrentOne)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const std::vector<std::string> current = storedRows(db);
    const LocalDateTime now(2026, 12, 16, 9, 5, 7);

    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    // 22 bytes repeated 200 times make 4400, far more than SQLite's 100-byte header, so the file
    // is refused for what it holds and not for being short.
    write(text, QByteArray("not a database at all\n").repeated(200));
    const QString damaged = folder.filePath(QStringLiteral("damaged.db"));
    backupDatabase(db, paths, damaged);
    {
        // Scribbles over the table's pages, past the header and the schema.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // With SQLite's usual page size of 4096, this overwrites bytes 4104 to 7103, inside page
        // 2. Page 1 stays readable, so the file still opens as a history and the damage is found
        // by checking its contents, which is why the expected code differs from that of the text
        // file.
        file.seek(4096 + 8);
        file.write(QByteArray(3000, '\x5A'));
    }
    const QString foreign = folder.filePath(QStringLiteral("foreign.db"));
    {
        SQLite::Database other(foreign.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // A sound SQLite file whose version number would fit a history, but without a sessions
        // table: the version alone must not be enough.
        other.exec("CREATE TABLE notes (body TEXT); PRAGMA user_version = 1");
    }
    const std::pair<QString, ErrorCode> refused[] = {
        {text, ErrorCode::NotAHistory},
        {damaged, ErrorCode::DatabaseDamaged},
        {foreign, ErrorCode::NotAHistory},
    };
    for (const auto& [file, code] : refused) {
        SCOPED_TRACE(file.toStdString());
        try {
            restoreDatabase(db, paths, file, now);
            ADD_FAILURE() << "restored";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), code) << error.what();
        }
        EXPECT_EQ(storedRows(db), current);
        // The name comes from the moment passed in, 2026-12-16 09:05:07. A refused restore must
        // not leave such a copy, as the history was not replaced.
        EXPECT_FALSE(QFileInfo::exists(
            QDir(paths.root()).filePath(QStringLiteral("history-20261216-090507.db"))));
    }

    // A version-1 history comes in upgraded; the current one is kept beside it.
    const QString old = folder.filePath(QStringLiteral("old.db"));
    {
        SQLite::Database v1(old.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // This table has 18 columns against the current 20: the raw score and the column after it
        // are absent. The upgrade has to add them without values, as the check of the restored
        // session shows.
        v1.exec(R"(
            CREATE TABLE sessions (
              id INTEGER PRIMARY KEY AUTOINCREMENT, session_id TEXT NOT NULL,
              prev_d1 INTEGER NOT NULL, prev_d2 INTEGER NOT NULL, prev_d3 INTEGER NOT NULL,
              prev_total INTEGER NOT NULL, prev_result TEXT NOT NULL,
              predicted_tai_probability REAL, predicted_xiu_probability REAL,
              predicted_result TEXT, actual_d1 INTEGER, actual_d2 INTEGER, actual_d3 INTEGER,
              actual_total INTEGER, actual_result TEXT, prediction_engine TEXT,
              created_at TEXT NOT NULL, completed_at TEXT);
            INSERT INTO sessions (session_id, prev_d1, prev_d2, prev_d3, prev_total, prev_result,
              created_at) VALUES ('old', 1, 2, 3, 6, 'XIU', '2024-05-01T10:00:00.000');
            PRAGMA user_version = 1;)");
    }
    {
        // A reader elsewhere while the sessions are written in: the restore waits for it.
        LockHolder reader(paths.databaseFile(), "BEGIN", std::chrono::seconds(1));
        const QString kept = restoreDatabase(db, paths, old, now);
        EXPECT_EQ(kept, QDir(paths.root()).filePath(QStringLiteral("history-20261216-090507.db")));
        // The kept file must hold the rows as they were before the restore, so it is compared with
        // the snapshot and not with the present history.
        SQLite::Database previous(kept.toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(storedRows(previous), current);
    }
    // Asked through the connection opened at the start of the test: the restored sessions arrive
    // in the open history, so the connection and the repository on it go on working.
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 2);
    const std::vector<SessionRecord> restored = repository.listNewestFirst();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].sessionId(), QStringLiteral("old"));
    EXPECT_EQ(restored[0].baseRawScore(), std::nullopt);
    // The offered file itself is left as it was.
    SQLite::Database offered(old.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(offered.execAndGet("PRAGMA user_version").getInt(), 1);
}

TEST_F(DataTransferTest, RecoveryCopiesTheDamagedFileAsideAndNeverOverwritesAKeptOne)
{
    // Prepares the paths without opening the history, since recovery replaces the file itself. The
    // connection used to fill it is closed at the end of the block below.
    initializePaths();
    const QString history = paths.databaseFile();
    const QString backup = folder.filePath(QStringLiteral("backup.db"));
    {
        SQLite::Database db(history.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        DatabaseService::bringToCurrentSchema(db, history);
        SqliteSessionRepository(db).insert(test::analysedSession("42", 1, 2, 3, test::minute(0)));
        // Taken between the two inserts: the backup holds session 42 and the history 42 and 43.
        // Finding 42 alone at the end proves that the sessions came from the backup.
        backupDatabase(db, paths, backup);
        SqliteSessionRepository(db).insert(test::analysedSession("43", 1, 2, 3, test::minute(1)));
    }
    // Overwrites 3000 bytes in place, so the length stays the same and page 1 stays whole. The
    // result is kept to compare with the copy set aside.
    const QByteArray damaged = readAll(history).replace(4096 + 8, 3000, QByteArray(3000, '\x5A'));
    write(history, damaged);
    // SQLite may play back a journal it finds beside a database. Left here, it could be applied to
    // the recovered history, so it must move away together with the damaged file.
    write(history + QStringLiteral("-journal"), "a journal of the damaged file");
    const QString earlier
        = QDir(paths.root()).filePath(QStringLiteral("history-damaged-20261216-090507.db"));
    // Occupies the name this moment would give, so the recovery has to move on to the one ending
    // in -2.
    write(earlier, "kept by an earlier recovery");

    // When nothing was set aside, the empty string makes the comparison below fail, where reading
    // the empty optional would throw.
    const QString kept
        = recoverHistory(paths, backup, LocalDateTime(2026, 12, 16, 9, 5, 7)).value_or(QString());
    EXPECT_EQ(
        kept, QDir(paths.root()).filePath(QStringLiteral("history-damaged-20261216-090507-2.db")));
    EXPECT_EQ(readAll(earlier), QByteArray("kept by an earlier recovery"));
    EXPECT_EQ(readAll(kept), damaged);
    EXPECT_EQ(
        readAll(kept + QStringLiteral("-journal")), QByteArray("a journal of the damaged file"));
    EXPECT_FALSE(QFileInfo::exists(history + QStringLiteral("-journal")));
    SQLite::Database recovered(history.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(
        recovered.execAndGet("SELECT group_concat(session_id) FROM sessions").getString(), "42");
    EXPECT_EQ(QDir(paths.root()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
}

QStringList backupsIn(const AppPaths& paths)
{
    // Sorted by name, which puts before-import first, then before-restore, then daily; the
    // expected lists below follow that order.
    return QDir(paths.backupsDir()).entryList(QDir::Files, QDir::Name);
}

TEST_F(DataTransferTest, AutomaticBackupsKeepADayAndTheLastChanges)
{
    SqliteSessionRepository& repository = openDatabase();
    repository.insert(test::analysedSession("5", 1, 2, 3, test::minute(0)));
    History history(paths);
    history.open();
    JobControl job;
    const AutomaticBackups backups(paths.backupsDir());
    using Reason = AutomaticBackups::Reason;
    // One written before backups were numbered: older than every numbered one, whatever its date.
    ASSERT_TRUE(QDir().mkpath(paths.backupsDir()));
    backupDatabase(database.database(), paths,
        QDir(paths.backupsDir()).filePath(QStringLiteral("daily-20991231-080000.db")));
    // At 8:00 a backup is due, at 20:00 the day already has one. The nine taken get the numbers 1
    // to 9.
    for (int day = 1; day <= 9; ++day) {
        EXPECT_TRUE(history.keepDailyBackup(LocalDateTime(2026, 12, day, 8, 0, 0), job));
        EXPECT_FALSE(history.keepDailyBackup(LocalDateTime(2026, 12, day, 20, 0, 0), job));
    }
    // Follows the order of a real change: the copy is taken first, and changeDone comes once the
    // change has been made.
    const auto takeBeforeChange = [&](Reason reason, const LocalDateTime& at) {
        BackupBeforeChange before(backups, reason);
        before.take(database.database(), at);
        before.changeDone();
    };
    // Carries on with numbers 10 to 16: even minutes are restores (10, 12, 14, 16), odd ones
    // imports (11, 13, 15).
    for (int minute = 0; minute < 7; ++minute) {
        takeBeforeChange(minute % 2 ? Reason::beforeImport : Reason::beforeRestore,
            LocalDateTime(2026, 12, 9, 9, minute, 0));
    }
    // The last five backups before a change stay, whichever reason they have: 12 to 16. Of the
    // daily ones seven stay, 3 to 9; the unnumbered one is gone although its name says 2099.
    EXPECT_EQ(backupsIn(paths),
        QStringList({QStringLiteral("before-import-20261209-090300-13.db"),
            QStringLiteral("before-import-20261209-090500-15.db"),
            QStringLiteral("before-restore-20261209-090200-12.db"),
            QStringLiteral("before-restore-20261209-090400-14.db"),
            QStringLiteral("before-restore-20261209-090600-16.db"),
            QStringLiteral("daily-20261203-080000-3.db"),
            QStringLiteral("daily-20261204-080000-4.db"),
            QStringLiteral("daily-20261205-080000-5.db"),
            QStringLiteral("daily-20261206-080000-6.db"),
            QStringLiteral("daily-20261207-080000-7.db"),
            QStringLiteral("daily-20261208-080000-8.db"),
            QStringLiteral("daily-20261209-080000-9.db")}));

    // Two in one second under a clock set back a year: both kept, as the newest two.
    takeBeforeChange(Reason::beforeImport, LocalDateTime(2025, 12, 9, 9, 0, 0));
    takeBeforeChange(Reason::beforeImport, LocalDateTime(2025, 12, 9, 9, 0, 0));
    // The new ones are 17 and 18, so the newest five are now 14 to 18 and 12 and 13 drop out.
    // Going by the dates in the names would have dropped the two just taken.
    const QStringList now = backupsIn(paths);
    EXPECT_TRUE(now.contains(QStringLiteral("before-import-20251209-090000-17.db")));
    EXPECT_TRUE(now.contains(QStringLiteral("before-import-20251209-090000-18.db")));
    EXPECT_FALSE(now.contains(QStringLiteral("before-restore-20261209-090200-12.db")));
    EXPECT_FALSE(now.contains(QStringLiteral("before-import-20261209-090300-13.db")));

    // The newest that passes its check: a damaged newest one is passed over.
    write(QDir(paths.backupsDir()).filePath(QStringLiteral("daily-20261210-080000-19.db")),
        QByteArray("SQLite format 3").append(QByteArray(5000, '\x01')));
    // The file numbered 19 starts like a SQLite database but holds no usable pages. The search has
    // to check it, pass over it and go on to 18.
    auto sound = backups.newestSound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(
        QFileInfo(sound->path).fileName(), QStringLiteral("before-import-20251209-090000-18.db"));
    EXPECT_EQ(sound->takenAt, LocalDateTime(2025, 12, 9, 9, 0, 0));
    // A before-restore one holds the history the user replaced: offered only when nothing else is
    // sound.
    for (const QString& file : backupsIn(paths)) {
        // Removes the damaged file as well, which leaves the restores 14 and 16, so the newer of
        // them is what can be offered.
        if (!file.startsWith(QStringLiteral("before-restore"))) {
            QFile::remove(QDir(paths.backupsDir()).filePath(file));
        }
    }
    sound = backups.newestSound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(
        QFileInfo(sound->path).fileName(), QStringLiteral("before-restore-20261209-090600-16.db"));

    // However many imports follow, the newest before a restore stays.
    for (int more = 0; more < 6; ++more) {
        takeBeforeChange(Reason::beforeImport, LocalDateTime(2025, 12, 9, 9, 1, more));
    }
    EXPECT_TRUE(backupsIn(paths).contains(QStringLiteral("before-restore-20261209-090600-16.db")));
    // Five imports fill the usual places, and the newest restore is kept on top of them: 5 + 1 =
    // 6.
    EXPECT_EQ(backupsIn(paths).filter(QStringLiteral("before-")).size(), 6);
}

TEST_F(DataTransferTest, AnImportKeepsABackupOnlyWhenItChangesTheHistory)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    History history(paths);
    history.open();
    JobControl job;
    OtherHistory other;
    SqliteSessionRepository elsewhere(other.db);
    elsewhere.insert(test::analysedSession("9", 1, 1, 2, test::minute(9)));
    elsewhere.insert(test::analysedSession("10", 1, 1, 2, test::minute(10)));
    const QString csv = exportedTo(other.db, paths, other.file("more.csv"));
    const QByteArray good = readAll(csv);

    EXPECT_EQ(history.importCsv(csv, kNow, job).added, 2);
    const QStringList afterTheChange = backupsIn(paths);
    ASSERT_EQ(afterTheChange.size(), 1);
    SQLite::Database before(
        QDir(paths.backupsDir()).filePath(afterTheChange[0]).toStdString(), SQLite::OPEN_READONLY);
    // The backup shows the history before the import: the 3 sessions of the start, without the 2
    // just added.
    EXPECT_EQ(before.execAndGet("SELECT count(*) FROM sessions").getInt64(), 3);

    // Refused files, a file with nothing new, and a cancel at every step of the adding leave
    // the backups as they were.
    elsewhere.insert(test::analysedSession("11", 1, 1, 2, test::minute(11)));
    const QString third = exportedTo(other.db, paths, other.file("third.csv"));
    const std::vector<std::string> stored = storedRows(db);
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Results that no longer follow from their dice get the file refused. Six attempts are
        // more than the five backups kept before changes, so a backup left by each would also push
        // out the one worth keeping.
        write(csv, QByteArray(good).replace("\"XIU\"", "\"TAI\""));
        EXPECT_THROW(history.importCsv(csv, kNow, job), CsvError);
    }
    write(csv, good);
    EXPECT_EQ(history.importCsv(csv, kNow, job).added, 0);
    // Each round cancels one progress call later than the round before, so every step gets its
    // turn without the test knowing how many there are. The loop ends with the first import that
    // runs through.
    for (qint64 step = 1;; ++step) {
        qint64 calls = 0;
        try {
            JobControl cancelled([&](qint64 done, qint64 total) {
                // A call that reports everything done is let pass, as by then there is nothing
                // left to cancel.
                if (++calls == step && done < total) {
                    throw CancelledError();
                }
            });
            history.importCsv(third, kNow, cancelled);
            break;  // past the last step that can still cancel
        } catch (const CancelledError&) {
            EXPECT_EQ(storedRows(db), stored);
            EXPECT_EQ(backupsIn(paths), afterTheChange);
        }
    }
    // Of all the rounds one import went through, and it added one session and one backup.
    EXPECT_EQ(storedRows(db).size(), stored.size() + 1);
    EXPECT_EQ(backupsIn(paths).size(), 2);
}

// The ids as stored, in order.
std::vector<qint64> idsOf(SQLite::Database& db)
{
    std::vector<qint64> ids;
    SQLite::Statement query(db, "SELECT id FROM sessions ORDER BY id");
    while (query.executeStep()) {
        ids.push_back(query.getColumn(0).getInt64());
    }
    return ids;
}

TEST_F(DataTransferTest, NoRestoreLeavesTheHistoryWithoutRoomForNewSessions)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    repository.insert(test::analysedSession("1", 1, 2, 3, test::minute(0)));
    History history(paths);
    history.open();
    JobControl job;

    // A backup whose last session holds the largest id there is.
    OtherHistory full;
    SqliteSessionRepository(full.db).insert(test::analysedSession("7", 1, 2, 3, test::minute(1)));
    SqliteSessionRepository(full.db).insert(test::analysedSession("8", 1, 2, 3, test::minute(2)));
    // Moves the second session to the largest id SQLite allows, after which an AUTOINCREMENT table
    // cannot number another row.
    full.db.exec("UPDATE sessions SET id = 9223372036854775807 WHERE session_id = '8'");
    history.restore(full.file("history.db"), kNow, job);
    // The restore numbers the sessions anew in their order, so the largest id becomes 2 and the
    // next insert gets 3.
    EXPECT_EQ(idsOf(db), (std::vector<qint64> {1, 2}));
    EXPECT_EQ(repository.findById(2)->sessionId(), QStringLiteral("8"));
    EXPECT_EQ(repository.insert(test::analysedSession("9", 1, 2, 3, test::minute(3))), 3);

    // A history whose table has given out every id takes a sound backup back and grows again.
    db.exec("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'sessions'");
    // The table's counter in sqlite_sequence now stands at the largest id, and deleting rows does
    // not lower it. The restore has to set it back itself.
    OtherHistory sound;
    SqliteSessionRepository(sound.db).insert(test::analysedSession("4", 1, 2, 3, test::minute(4)));
    history.restore(sound.file("history.db"), kNow, job);
    // The restored session took id 1, so 2 shows that the counter starts again from the restored
    // rows.
    EXPECT_EQ(repository.insert(test::analysedSession("5", 1, 2, 3, test::minute(5))), 2);
}

TEST_F(DataTransferTest, WritesGoThroughSymbolicLinksAndNeverOverSomethingElse)
{
    SqliteSessionRepository& repository = openDatabase();
    repository.insert(test::analysedSession("1", 1, 2, 3, test::minute(0)));
    History history(paths);
    history.open();
    JobControl job;
    QTemporaryDir drive;  // where the links point, as to a USB drive
    const QString folderTarget = drive.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folderTarget));
    // Puts the three ways of writing a file behind one signature, so the same checks run for
    // backup, CSV and workbook.
    const std::function<void(const QString&)> writes[] = {
        [&](const QString& file) { history.backup(file, job); },
        [&](const QString& file) { history.exportCsv(file, job); },
        [&](const QString& file) { history.exportWorkbook(file, Language::English, job); },
    };
    for (const auto& writeTo : writes) {
        // A folder (or a device, for root) in the file's place is refused and left as it is.
        EXPECT_THROW(writeTo(folderTarget), IoError);
        EXPECT_TRUE(QFileInfo(folderTarget).isDir());
#ifndef Q_OS_WIN  // Windows makes shortcuts, not symbolic links
        const QString target = drive.filePath(QStringLiteral("target"));
        const QString link = folder.filePath(QStringLiteral("link"));
        // Clears what the previous round left, because QFile::link fails when the name is already
        // taken.
        QFile::remove(target);
        QFile::remove(link);
        write(target, "old");
        ASSERT_TRUE(QFile::link(target, link));
        // The link must stay a link and the file behind it must get the new content. Renaming a
        // finished file onto the link's own name would replace the link and leave the target as
        // old.
        writeTo(link);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_NE(readAll(target), QByteArray("old"));
        // Looks in the target's folder, not the link's, since a part file for this write could
        // have been left there.
        EXPECT_TRUE(
            QDir(drive.path()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
#endif
    }
}

TEST_F(DataTransferTest, EveryTimeIsStoredInOneFormAndNoResultPrecedesItsAnalysis)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    // Written as a spreadsheet or another tool writes times.
    const QString csv = folder.filePath(QStringLiteral("times.csv"));
    // The optional columns are left out altogether, which an import accepts. Session 41 has times
    // with a space and a one-digit fraction, session 42 a time without a fraction.
    write(csv,
        "session_id,prev_d1,prev_d2,prev_d3,prev_total,prev_result,actual_d1,actual_d2,"
        "actual_d3,actual_total,actual_result,created_at,completed_at\r\n"
        "41,1,2,3,6,XIU,6,6,6,18,TAI,2026-12-10 20:00:00,2026-12-10 20:00:30.5\r\n"
        "42,1,2,3,6,XIU,,,,,,2026-12-10T19:00:00,\r\n");
    importCsv(db, csv, kNow);
    // Joins both times with a space, so a session that is not completed gives its creation time
    // followed by a single space.
    const auto timesOf = [&](const char* sessionId) {
        SQLite::Statement query(
            db, "SELECT created_at, coalesce(completed_at, '') FROM sessions WHERE session_id = ?");
        query.bind(1, sessionId);
        EXPECT_TRUE(query.executeStep());
        return query.getColumn(0).getString() + " " + query.getColumn(1).getString();
    };
    // Milliseconds are filled up to three digits: 20:00:30.5 is stored as 20:00:30.500 and a bare
    // 20:00:00 as 20:00:00.000.
    EXPECT_EQ(timesOf("41"), "2026-12-10T20:00:00.000 2026-12-10T20:00:30.500");
    EXPECT_EQ(timesOf("42"), "2026-12-10T19:00:00.000 ");
    // The same sessions written another way are the same sessions.
    write(csv,
        "session_id,prev_d1,prev_d2,prev_d3,prev_total,prev_result,created_at\r\n"
        "42,1,2,3,6,XIU,2026-12-10T19:00:00.000000\r\n");
    EXPECT_EQ(importCsv(db, csv, kNow).skipped, 1);

    // A result recorded after the clock was set back is recorded at the analysis's time.
    const SessionRecord waiting = *repository.findById(2);
    // Session 42 was analysed at 19:00 and its result arrives stamped 18:00. It is stored as
    // 19:00, which keeps the rule the import enforces, that no completion precedes its creation.
    const SessionRecord done = repository.complete(
        waiting, {6, 6, 6, 18, QStringLiteral("TAI"), LocalDateTime(2026, 12, 10, 18, 0, 0)});
    EXPECT_EQ(done.completedAt(), waiting.createdAt());
}

TEST_F(DataTransferTest, BackupNamesAreClaimedOnceAndOnlyLeftoversOfOursAreRemoved)
{
    SqliteSessionRepository& repository = openDatabase();
    repository.insert(test::analysedSession("1", 1, 2, 3, test::minute(0)));
    const AutomaticBackups backups(paths.backupsDir());
    // Hides the fixture's temporary folder of the same name: from here on, folder is the one that
    // holds the backups.
    const QDir folder(paths.backupsDir());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    // A name another program has claimed and is filling: never taken, never counted.
    const QString claimed = folder.filePath(QStringLiteral("daily-20261201-080000-1.db"));
    // An empty file under a backup's name is how a claim looks before its content arrives. It
    // holds number 1.
    write(claimed, {});
    const QString mine = folder.filePath(QStringLiteral("mine.db"));
    write(mine, "the user's own file");
    // Eight backups, numbered 2 to 9. Seven are kept, so number 2 goes, and the claimed file stays
    // beside them without using up a place.
    for (int day = 2; day <= 9; ++day) {
        backups.take(database.database(), AutomaticBackups::Reason::daily,
            LocalDateTime(2026, 12, day, 8, 0, 0));
    }
    EXPECT_TRUE(QFileInfo::exists(claimed));
    EXPECT_EQ(folder.entryList({QStringLiteral("daily-*")}, QDir::Files).size(), 1 + 7);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("daily-20261209-080000-9.db"))));

    // Left by a program that ended mid-way: removed once it is older than any running one.
    backups.removeLeftovers(QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(QFileInfo::exists(claimed));
    // Passing a moment 11 minutes ahead ages the claim without touching the file's own time. With
    // the present moment, a few lines up, it counted as one that may still be in work.
    backups.removeLeftovers(QDateTime::currentDateTimeUtc().addSecs(11 * 60));
    EXPECT_FALSE(QFileInfo::exists(claimed));
    EXPECT_EQ(folder.entryList({QStringLiteral("daily-*")}, QDir::Files).size(), 7);
    EXPECT_EQ(readAll(mine), QByteArray("the user's own file"));
}

TEST_F(DataTransferTest, AQuitOrACancelInterruptsAStatementThatWouldNeverEnd)
{
    SQLite::Database db = transfer::openWaiting(
        folder.filePath(QStringLiteral("any.db")), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    const auto endless = [&] {
        transfer::waitingForLocks([&] {
            // The recursion has no end condition, so the count never produces its row; nothing but
            // an interruption gets the thread out of this call.
            return db
                .execAndGet("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                            "SELECT count(*) FROM c")
                .getInt64();
        });
    };
    // Each comes from another thread while the statement runs.
    const auto later = [](const std::function<void()>& stop) {
        // The delay lets the statement get going first. The function is copied into the thread,
        // but what it refers to is not, so the thread must be joined before the flag or the job
        // goes away.
        return std::thread([stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            stop();
        });
    };
    {
        std::atomic<bool> quitting {false};
        setStopFlagOfThisThread(&quitting);
        // The thread would otherwise keep a pointer to a flag that ends with this block. Declared
        // after the flag, the guard runs before the flag is destroyed.
        const auto restore = qScopeGuard([] { setStopFlagOfThisThread(nullptr); });
        std::thread quit = later([&] { quitting = true; });
        // An EXPECT, because an ASSERT would return before the join, and destroying a thread that
        // was not joined ends the whole process.
        EXPECT_THROW(endless(), CancelledError);
        quit.join();
    }
    JobControl job;
    // The stop flag has been taken away again, so this time the statement can be ended by the
    // job's cancel alone.
    const RunningJob running(job);
    std::thread cancel = later([&] { job.cancel(); });
    EXPECT_THROW(endless(), CancelledError);
    cancel.join();
}

}  // namespace
}  // namespace orvane
