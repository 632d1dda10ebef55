/*
 * Checks what opening the database does to files in different states: absent, at version 1, at
 * version 2, holding rows that need mending, at version 3, or not a database at all. Each test
 * sets up the paths, puts the file in its starting state, opens it through the service, and then
 * reads back the version, schema, rows or raw bytes. Files are prepared over short-lived
 * connections or handles that close before the service opens them. Failed openings are judged by
 * what stays on disk as well as by the exception.
 */
#include "database/database_service.h"

#include "database/session_repository.h"
#include "support/printers.h"
#include "support/session_records.h"
#include "support/user_data_fixture.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace orvane {
namespace {

using DatabaseServiceTest = test::UserDataFixture;

// SQLite keeps this integer in the file header, where it starts at 0, so any other value was set
// deliberately.
int userVersion(SQLite::Database& db)
{
    return db.execAndGet("PRAGMA user_version").getInt();
}

QStringList schemaObjects(SQLite::Database& db)
{
    QStringList names;
    // Names starting with sqlite_ are SQLite's own, such as the sqlite_sequence table that
    // AUTOINCREMENT brings, and would clutter the expected lists. Sorting by name makes the result
    // comparable as a fixed list.
    SQLite::Statement query(db,
        "SELECT type || ' ' || name FROM sqlite_master "
        "WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
    while (query.executeStep()) {
        names << QString::fromStdString(query.getColumn(0).getString());
    }
    return names;
}

// A file as an earlier version of the product left it.
void writeFile(const QString& path, int version, const char* schema)
{
    // The file need not exist yet, hence the create flag. The connection closes on return, so the
    // service finds a finished file.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Runs every statement in the string, so a schema may carry its INSERTs along.
    db.exec(schema);
    db.exec("PRAGMA user_version = " + std::to_string(version));
}

TEST_F(DatabaseServiceTest, FirstRunCreatesTheSchema)
{
    DatabaseService::initializeFactory();
    // Until initialize() has succeeded, asking for the connection throws.
    EXPECT_THROW(database.database(), StateError);
    initializePaths();
    database.initialize();
    SQLite::Database& db = database.database();
    EXPECT_EQ(userVersion(db), 2);
    EXPECT_EQ(schemaObjects(db),
        QStringList({QStringLiteral("index idx_sessions_created_at"),
            QStringLiteral("index idx_sessions_session_id"), QStringLiteral("table sessions")}));

    QStringList columns;
    // One row comes back per column in declaration order, so the joined string pins names, types,
    // constraints and order at once. The key column, for example, becomes "id INTEGER PK".
    SQLite::Statement info(db, "PRAGMA table_info(sessions)");
    while (info.executeStep()) {
        columns << QStringLiteral("%1 %2%3%4")
                       .arg(QString::fromStdString(info.getColumn("name").getString()),
                           QString::fromStdString(info.getColumn("type").getString()),
                           info.getColumn("notnull").getInt() ? QStringLiteral(" NOT NULL")
                                                              : QString(),
                           info.getColumn("pk").getInt() ? QStringLiteral(" PK") : QString());
    }
    EXPECT_EQ(columns.join(QLatin1Char(',')),
        QStringLiteral(
            "id INTEGER PK,session_id TEXT NOT NULL,prev_d1 INTEGER NOT NULL,"
            "prev_d2 INTEGER NOT NULL,prev_d3 INTEGER NOT NULL,prev_total INTEGER NOT NULL,"
            "prev_result TEXT NOT NULL,predicted_tai_probability REAL,"
            "predicted_xiu_probability REAL,predicted_result TEXT,base_raw_score REAL,"
            "feature_json TEXT,actual_d1 INTEGER,actual_d2 INTEGER,actual_d3 INTEGER,"
            "actual_total INTEGER,actual_result TEXT,prediction_engine TEXT,"
            "created_at TEXT NOT NULL,completed_at TEXT"));
    // table_info does not report AUTOINCREMENT, so the stored CREATE statement is searched for it.
    EXPECT_TRUE(db.execAndGet("SELECT sql LIKE '%AUTOINCREMENT%' FROM sqlite_master "
                              "WHERE name = 'sessions'")
                    .getInt());

    // With no log file, value(0) is an empty string, the path names the directory itself, and the
    // open below fails the test.
    QFile log(paths.logsDir() + QStringLiteral("/")
        + QDir(paths.logsDir()).entryList(QDir::Files).value(0));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(QStringLiteral("[INFO] Database initialized at %1")
                                           .arg(QDir::toNativeSeparators(paths.databaseFile()))
                                           .toUtf8()));
}

TEST_F(DatabaseServiceTest, VersionOneFileIsUpgradedWithItsRows)
{
    initializePaths();
    // This table lacks base_raw_score and feature_json. One row is completed and one still open,
    // so the upgrade has to carry both kinds.
    writeFile(paths.databaseFile(), 1, R"(
        CREATE TABLE sessions (
          id INTEGER PRIMARY KEY AUTOINCREMENT, session_id TEXT NOT NULL,
          prev_d1 INTEGER NOT NULL, prev_d2 INTEGER NOT NULL, prev_d3 INTEGER NOT NULL,
          prev_total INTEGER NOT NULL, prev_result TEXT NOT NULL,
          predicted_tai_probability REAL, predicted_xiu_probability REAL, predicted_result TEXT,
          actual_d1 INTEGER, actual_d2 INTEGER, actual_d3 INTEGER, actual_total INTEGER,
          actual_result TEXT, prediction_engine TEXT, created_at TEXT NOT NULL,
          completed_at TEXT);
        INSERT INTO sessions (session_id, prev_d1, prev_d2, prev_d3, prev_total, prev_result,
          predicted_result, actual_d1, actual_d2, actual_d3, actual_total, actual_result,
          prediction_engine, created_at, completed_at)
        VALUES ('123', 1, 2, 3, 6, 'XIU', 'TAI', 6, 6, 6, 18, 'TAI', 'BaseFormulaEngine',
          '2024-05-01T10:00:00.123456', '2024-05-01T10:05:00.000'),
               ('124', 4, 5, 6, 15, 'TAI', 'XIU', NULL, NULL, NULL, NULL, NULL,
          'BaseFormulaEngine', '2024-05-01T10:06:00.000', NULL);)");

    SqliteSessionRepository& repository = openDatabase();
    EXPECT_EQ(userVersion(database.database()), 2);
    // Newest first puts session 124 (10:06) at index 0 and session 123 (10:00) at index 1.
    const std::vector<SessionRecord> records = repository.listNewestFirst();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].sessionId(), QStringLiteral("123"));
    // Columns added by the upgrade are NULL in old rows and read back as no value.
    EXPECT_EQ(records[1].baseRawScore(), std::nullopt);
    EXPECT_EQ(records[1].featureJson(), std::nullopt);
    EXPECT_EQ(records[1].createdAt().toIsoString(), QStringLiteral("2024-05-01T10:00:00.123456"));
    // Predicted and actual result are both TAI.
    EXPECT_EQ(records[1].isCorrect(), true);
    EXPECT_FALSE(records[0].isCompleted());

    // The new columns stand after completed_at; writing goes by name.
    const SessionRecord updated = records[0].copyWith(
        {1, 1, 2, 4, QStringLiteral("XIU"), LocalDateTime(2024, 5, 2, 8, 0, 0, 1)});
    repository.update(updated);
    EXPECT_EQ(repository.findById(*updated.id()), updated);
}

TEST_F(DatabaseServiceTest, CurrentVersionIsLeftAlone)
{
    initializePaths();
    // Deliberately not the real schema: nothing may be created or altered.
    writeFile(paths.databaseFile(), 2, "CREATE TABLE other (x INTEGER)");
    database.initialize();
    EXPECT_EQ(userVersion(database.database()), 2);
    EXPECT_EQ(schemaObjects(database.database()), QStringList({QStringLiteral("table other")}));
}

// What an older version or another tool left is mended at start, and nothing else changes: times
// in other forms or a result before its analysis, and ids that leave no room for new sessions.
TEST_F(DatabaseServiceTest, AHistoryThatCannotGrowOrSortIsMendedAtStart)
{
    initializePaths();
    {
        // The inner scope closes this connection before the service opens the same file.
        SQLite::Database db(
            paths.databaseFile().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        DatabaseService::bringToCurrentSchema(db, paths.databaseFile());
        SqliteSessionRepository repository(db);
        for (int i = 1; i <= 3; ++i) {
            repository.insert(
                test::analysedSession(QByteArray::number(i).constData(), 1, 2, 3, test::minute(i)));
        }
        // Seven below the largest 64-bit integer, which row 3 takes next. Once a table holds that
        // largest id, SQLite refuses further AUTOINCREMENT inserts.
        db.exec("UPDATE sessions SET id = 9223372036854775800 WHERE id = 2");
        // Row 3 also gets a space in place of the 'T' and a completion one minute before its
        // analysis.
        db.exec("UPDATE sessions SET id = 9223372036854775807, created_at = '2025-03-14 "
                "09:03:00', actual_d1 = 1, actual_d2 = 1, actual_d3 = 1, actual_total = 3, "
                "actual_result = 'XIU', completed_at = '2025-03-14T09:02:00' WHERE id = 3");
    }
    database.initialize();
    SQLite::Database& db = database.database();
    SQLite::Statement rows(db, "SELECT id, session_id, created_at, completed_at FROM sessions");
    std::vector<std::string> stored;
    while (rows.executeStep()) {
        stored.push_back(rows.getColumn(0).getString() + " " + rows.getColumn(1).getString() + " "
            + rows.getColumn(2).getString() + " " + rows.getColumn(3).getString());
    }
    // Ids are back to 1, 2, 3, the time has its 'T' form, and the completion at 09:02 has moved up
    // to the analysis time, 09:03. A NULL completion reads as empty text, hence the trailing
    // spaces.
    EXPECT_EQ(stored,
        (std::vector<std::string> {"1 1 2025-03-14T09:01:00.000 ", "2 2 2025-03-14T09:02:00.000 ",
            "3 3 2025-03-14T09:03:00.000 2025-03-14T09:03:00.000"}));
    // AUTOINCREMENT continues from the larger of the highest id present and its stored counter, so
    // getting 4 shows that both stand at 3.
    EXPECT_EQ(
        SqliteSessionRepository(db).insert(test::analysedSession("4", 1, 2, 3, test::minute(4))),
        4);
}

// A file from a newer Orvane keeps its version: it is used when it has every column this
// version needs, and otherwise counts as not opened, byte for byte untouched.
TEST_F(DatabaseServiceTest, NewerVersionsAreUsedAsTheyAreOrNotAtAll)
{
    initializePaths();
    writeFile(paths.databaseFile(), 3, "CREATE TABLE other (x INTEGER)");
    const auto bytes = [this] {
        QFile file(paths.databaseFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    try {
        database.initialize();
        // Without this, an opening that wrongly succeeds would pass unnoticed.
        ADD_FAILURE() << "a newer file without the sessions columns was opened";
    } catch (const IoError& error) {
        EXPECT_TRUE(error.text().contains(QLatin1String("schema version 3")));
        EXPECT_TRUE(error.text().contains(QLatin1String("session_id, prev_d1")));
    }
    EXPECT_EQ(bytes(), before);
    // No journal, copy or other side file may remain beside the database.
    EXPECT_EQ(
        QDir(paths.root()).entryList(QDir::Files), QStringList({QStringLiteral("history.db")}));

    // The real table plus what a newer version might add.
    QFile::remove(paths.databaseFile());
    // With the file gone, the same service can start again after its failure and creates the real
    // schema.
    database.initialize();
    database.database().exec("ALTER TABLE sessions ADD COLUMN later_column TEXT");
    database.database().exec("PRAGMA user_version = 3");
    DatabaseService newer(paths);
    newer.initialize();
    EXPECT_EQ(userVersion(newer.database()), 3);
    SqliteSessionRepository repository(newer.database());
    // Inserting works although the table has a column this version does not know.
    const qint64 id = repository.insert(test::analysedSession("7", 1, 2, 3, test::minute(1)));
    EXPECT_EQ(repository.findById(id)->sessionId(), QStringLiteral("7"));
}

TEST_F(DatabaseServiceTest, FailedOpeningChangesNothing)
{
    initializePaths();
    // The content must not be empty, because SQLite takes a zero-length file for a new database.
    // This is 22 bytes repeated 200 times, 4400 in all.
    const QByteArray junk = QByteArray("not a database at all ").repeated(200);
    {
        QFile file(paths.databaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    EXPECT_ANY_THROW(database.initialize());
    // A failed opening leaves no half-open connection behind.
    EXPECT_THROW(database.database(), StateError);
    {
        QFile file(paths.databaseFile());  // closed again before the file is removed below
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), junk);
    }
    EXPECT_EQ(
        QDir(paths.root()).entryList(QDir::Files), QStringList({QStringLiteral("history.db")}));

    // A version-1 file whose upgrade fails (no sessions table) is rolled back whole.
    QFile::remove(paths.databaseFile());
    writeFile(paths.databaseFile(), 1, "CREATE TABLE other (x INTEGER)");
    EXPECT_ANY_THROW(database.initialize());
    SQLite::Database db(paths.databaseFile().toStdString());
    // The version lives in the file header and takes part in transactions, so a rollback restores
    // it together with the schema.
    EXPECT_EQ(userVersion(db), 1);
    EXPECT_EQ(schemaObjects(db), QStringList({QStringLiteral("table other")}));
}

}  // namespace
}  // namespace orvane
