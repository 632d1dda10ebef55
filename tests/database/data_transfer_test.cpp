#include "database/data_transfer.h"

#include "database/database_service.h"
#include "database/session_repository.h"
#include "support/session_records.h"
#include "support/user_data_fixture.h"
#include "utils/csv.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cstring>

namespace orvane {
namespace {

using DataTransferTest = test::UserDataFixture;

// Every stored value of every row in id order, with its storage class; a real by its bits.
std::vector<std::string> storedRows(SQLite::Database& db)
{
    std::vector<std::string> rows;
    SQLite::Statement query(db, "SELECT * FROM sessions ORDER BY id");
    while (query.executeStep()) {
        std::string row;
        for (int c = 0; c < query.getColumnCount(); ++c) {
            const SQLite::Column value = query.getColumn(c);
            row += std::string(query.getColumnName(c)) + '=';
            switch (value.getType()) {
            case SQLITE_NULL:
                row += "null";
                break;
            case SQLITE_FLOAT: {
                const double real = value.getDouble();
                std::uint64_t bits = 0;
                std::memcpy(&bits, &real, sizeof bits);
                row += "real:" + std::to_string(bits);
                break;
            }
            case SQLITE_INTEGER:
                row += "int:" + std::to_string(value.getInt64());
                break;
            default:
                row += "text:" + value.getString();
                break;
            }
            row += ';';
        }
        rows.push_back(row);
    }
    return rows;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sessions with no values, a 32-digit id, Vietnamese text, commas, quotes and line breaks in
// text columns, and reals that print with 17 digits.
void storeAwkwardSessions(SqliteSessionRepository& repository, SQLite::Database& db)
{
    repository.insert(test::analysedSession(
        "12345678901234567890123456789012", 1, 2, 3, test::minute(0, 123456)));
    const qint64 open = repository.insert(test::analysedSession("7", 6, 6, 6, test::minute(1)));
    const qint64 done = repository.insert(test::analysedSession("8", 3, 3, 4, test::minute(2)));
    repository.update(
        repository.findById(done)->copyWith({1, 2, 2, 5, QStringLiteral("XIU"), test::minute(3)}));
    SQLite::Statement text(db,
        "UPDATE sessions SET session_id = ?, prediction_engine = ?, "
        "predicted_tai_probability = 0.1 + 0.2 WHERE id = ?");
    text.bind(1, std::string("Phiên \"đặc biệt\", số 1"));
    text.bind(2, std::string("Engine, with a comma\r\nand a line"));
    text.bind(3, static_cast<int64_t>(open));
    text.exec();
}

TEST_F(DataTransferTest, CsvRoundTripKeepsEveryValueAsStored)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const QString csv = folder.filePath(QStringLiteral("sessions.csv"));
    EXPECT_EQ(exportCsv(db, csv), 3);
    const QByteArray exported = readAll(csv);
    EXPECT_TRUE(exported.startsWith("id,session_id,prev_d1,"));
    EXPECT_TRUE(exported.contains("\"Phiên \"\"đặc biệt\"\", số 1\""));

    // Into an empty folder: the same rows, and the same file when exported again.
    QTemporaryDir other;
    SQLite::Database empty(QDir(other.path()).filePath(QStringLiteral("history.db")).toStdString(),
        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    DatabaseService::bringToCurrentSchema(empty, other.path());
    const ImportSummary summary = importCsv(empty, csv);
    EXPECT_EQ(summary.added, 3);
    EXPECT_EQ(summary.skipped, 0);
    EXPECT_EQ(storedRows(empty), storedRows(db));
    const QString again = QDir(other.path()).filePath(QStringLiteral("again.csv"));
    exportCsv(empty, again);
    EXPECT_EQ(readAll(again), exported);

    // What is stored already is skipped, whatever its id; a new session with a taken id gets
    // another.
    QByteArray more = exported;
    more.append("2,new,1,1,1,3,XIU,,,,,,,,,,,,2025-03-14T12:00:00.000,\r\n");
    write(csv, more);
    const ImportSummary second = importCsv(empty, csv);
    EXPECT_EQ(second.added, 1);
    EXPECT_EQ(second.skipped, 3);
    EXPECT_EQ(empty.execAndGet("SELECT id FROM sessions WHERE session_id = 'new'").getInt64(), 4);
}

TEST_F(DataTransferTest, MalformedCsvChangesNothingAndNamesTheLineAndColumn)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const QString csv = folder.filePath(QStringLiteral("sessions.csv"));
    exportCsv(db, csv);
    const QByteArray header = readAll(csv).left(readAll(csv).indexOf("\r\n") + 2);
    const QByteArray good = "100,a,1,2,3,6,XIU,,,,,,,,,,,,2025-01-01T00:00:00.000,\r\n";
    const std::vector<SessionRecord> before = repository.listNewestFirst();
    db.exec("DELETE FROM sessions WHERE id = 1");  // so a good line would be added

    struct Case {
        const char* what;
        QByteArray body;
        qint64 line;
        qint64 column;
    };
    const Case cases[] = {
        {"unterminated quote", good + "101,\"b,1,2,3,6,XIU\r\n", 3, 2},
        {"wrong column count", good + "101,b,1,2,3\r\n", 3, 6},
        {"bad integer", good + "101,b,1,two,3,6,XIU,,,,,,,,,,,,2025-01-01T00:00:00.000,\r\n", 3, 4},
        {"bad date-time", good + "101,b,1,2,3,6,XIU,,,,,,,,,,,,yesterday,\r\n", 3, 19},
        {"missing value", good + "101,,1,2,3,6,XIU,,,,,,,,,,,,2025-01-01T00:00:00.000,\r\n", 3, 2},
        {"unknown column", "id,colour\r\n1,red\r\n", 1, 2},
    };
    const std::vector<std::string> stored = storedRows(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(csv, c.body.startsWith("id,colour") ? c.body : header + c.body);
        try {
            importCsv(db, csv);
            ADD_FAILURE() << "imported";
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), c.line) << error.what();
            EXPECT_EQ(error.column(), c.column) << error.what();
        }
        EXPECT_EQ(storedRows(db), stored);
    }
}

TEST_F(DataTransferTest, BackupIsAWholeCopyOfTheOpenDatabase)
{
    SqliteSessionRepository& repository = openDatabase();
    SQLite::Database& db = database.database();
    storeAwkwardSessions(repository, db);
    const QString copy = folder.filePath(QStringLiteral("copy.db"));
    write(copy, "an older copy");
    backupDatabase(db, copy);
    SQLite::Database backup(copy.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(backup.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(backup.execAndGet("PRAGMA user_version").getInt(), 2);
    EXPECT_EQ(storedRows(backup), storedRows(db));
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
    write(text, QByteArray("not a database at all\n").repeated(200));
    const QString damaged = folder.filePath(QStringLiteral("damaged.db"));
    backupDatabase(db, damaged);
    {
        // Scribbles over the table's pages, past the header and the schema.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(4096 + 8);
        file.write(QByteArray(3000, '\x5A'));
    }
    const QString foreign = folder.filePath(QStringLiteral("foreign.db"));
    {
        SQLite::Database other(foreign.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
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
            restoreDatabase(db, paths.databaseFile(), file, now);
            ADD_FAILURE() << "restored";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), code) << error.what();
        }
        EXPECT_EQ(storedRows(db), current);
        EXPECT_FALSE(QFileInfo::exists(
            QDir(paths.root()).filePath(QStringLiteral("history-20261216-090507.db"))));
    }

    // A version-1 history comes in upgraded; the current one is kept beside it.
    const QString old = folder.filePath(QStringLiteral("old.db"));
    {
        SQLite::Database v1(old.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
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
    const QString kept = restoreDatabase(db, paths.databaseFile(), old, now);
    EXPECT_EQ(kept, QDir(paths.root()).filePath(QStringLiteral("history-20261216-090507.db")));
    SQLite::Database previous(kept.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(storedRows(previous), current);
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 2);
    const std::vector<SessionRecord> restored = repository.listNewestFirst();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].sessionId(), QStringLiteral("old"));
    EXPECT_EQ(restored[0].baseRawScore(), std::nullopt);
    // The offered file itself is left as it was.
    SQLite::Database offered(old.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(offered.execAndGet("PRAGMA user_version").getInt(), 1);
}

}  // namespace
}  // namespace orvane
