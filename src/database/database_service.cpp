#include "database/database_service.h"

#include "database/job_control.h"
#include "models/session_record.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/platform.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvane {

namespace {

static_assert(std::ranges::all_of(kSessionColumns,
                  [](const SessionColumn& column) {
                      return column.sinceVersion <= DatabaseService::kSchemaVersion;
                  }),
    "a column added after the current schema version would never be created by an upgrade");

std::string sqlType(StoredType type)
{
    switch (type) {
    case StoredType::integer:
        return "INTEGER";
    case StoredType::number:
        return "REAL";
    case StoredType::text:
    case StoredType::dateTime:
        break;
    }
    return "TEXT";
}

// "name TYPE CONSTRAINT", as in CREATE TABLE and ALTER TABLE ... ADD COLUMN.
std::string definition(const SessionColumn& column)
{
    std::string text = std::string(column.name) + ' ' + sqlType(column.type);
    switch (column.constraint) {
    case ColumnConstraint::none:
        break;
    case ColumnConstraint::notNull:
        text += " NOT NULL";
        break;
    case ColumnConstraint::primaryKey:
        text += " PRIMARY KEY AUTOINCREMENT";
        break;
    }
    return text;
}

void createSchema(SQLite::Database& db)
{
    std::string sql = "CREATE TABLE sessions (";
    const char* separator = "\n  ";
    for (const SessionColumn& column : kSessionColumns) {
        sql += separator + definition(column);
        separator = ",\n  ";
    }
    db.exec(sql + "\n)");
    db.exec("CREATE INDEX idx_sessions_created_at ON sessions(created_at DESC)");
    db.exec("CREATE INDEX idx_sessions_session_id ON sessions(session_id)");
}

void upgradeSchema(SQLite::Database& db, int oldVersion)
{
    for (const SessionColumn& column : kSessionColumns) {
        if (column.sinceVersion > oldVersion) {
            db.exec("ALTER TABLE sessions ADD COLUMN " + definition(column));
        }
    }
}

// A file written by a newer Orvane is used as it is, without writing to it, as long as its
// sessions table still has every column this version reads and writes.
void requireKnownColumns(SQLite::Database& db, const QString& path, int version)
{
    std::set<std::string> present;
    SQLite::Statement info(db, "PRAGMA table_info(sessions)");
    while (info.executeStep()) {
        present.insert(info.getColumn(1).getString());
    }
    QStringList missing;
    for (const SessionColumn& column : kSessionColumns) {
        if (!present.contains(std::string(column.name))) {
            missing << QString::fromLatin1(column.name.data(), column.name.size());
        }
    }
    if (!missing.isEmpty()) {
        throw IoError(QStringLiteral("The database %1 has schema version %2, from a newer Orvane, "
                                     "without the columns this version needs: %3")
                          .arg(QDir::toNativeSeparators(path))
                          .arg(version)
                          .arg(missing.join(QStringLiteral(", "))));
    }
}

// The columns but the id, as a list for SQL.
std::string columnsButId()
{
    std::string columns;
    for (const SessionColumn& column : kSessionColumns) {
        if (column.constraint != ColumnConstraint::primaryKey) {
            if (!columns.empty()) {
                columns += ',';
            }
            columns += column.name;
        }
    }
    return columns;
}

// A journal that a program ending before it wrote anything left behind. One that held a change
// has been played back by the check that read the file; the one left is idle, removed while this
// connection holds the only lock (no other can be writing); skipped when another holds any.
void removeIdleJournal(SQLite::Database& db, const QString& path)
{
    const QString journal = path + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal)) {
        return;
    }
    sqlite3_busy_timeout(db.getHandle(), 0);
    try {
        db.exec("BEGIN EXCLUSIVE");
        platform::removeFile(journal);
        db.exec("COMMIT");
    } catch (const SQLite::Exception&) {
        db.tryExec("ROLLBACK");  // in use elsewhere: it is not ours to remove
    }
    waitForLocks(db.getHandle());
}

}  // namespace

void DatabaseService::repair(SQLite::Database& db, const QString& path)
{
    // What an older version, or another tool, may have left: logged, and kept from then on.
    const qint64 retimed = normaliseStoredTimes(db);
    if (retimed > 0) {
        qCWarning(lcDatabase, "%s",
            qUtf8Printable(QStringLiteral("The times of %1 sessions in %2 were written in the "
                                          "stored form")
                               .arg(retimed)
                               .arg(QDir::toNativeSeparators(path))));
    }
    if (makeRoomForNewSessions(db)) {
        qCWarning(lcDatabase, "%s",
            qUtf8Printable(QStringLiteral("The sessions of %1 were numbered again from 1: its "
                                          "largest id left no room for new sessions")
                               .arg(QDir::toNativeSeparators(path))));
    }
}

DatabaseService::DatabaseService(const AppPaths& paths) : paths_(paths)
{
}

DatabaseService::~DatabaseService() = default;

void DatabaseService::initializeFactory()
{
    SQLite::Database probe(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

void DatabaseService::initialize(bool onlyReading)
{
    const QString path = paths_.databaseFile();
    createFolder(QFileInfo(path).absolutePath());
    auto db = std::make_unique<SQLite::Database>(
        path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    waitForLocks(db->getHandle());
    // A commit lasts through a power cut only once the journal's removal is on the disk too:
    // without it, the journal could come back and undo a change already reported done.
    db->exec("PRAGMA synchronous = EXTRA");
    // SQLite silently falls back to read-only for a write-protected file; every later save
    // would then fail, so refuse it here where the failure is reported once.
    const bool readOnly = sqlite3_db_readonly(db->getHandle(), "main") == 1;
    if (readOnly && !onlyReading) {
        throw IoError(QStringLiteral("The database file is read-only: %1")
                          .arg(QDir::toNativeSeparators(path)));
    }

    // A damaged file is reported here, once, rather than by every later read.
    const std::string check = db->execAndGet("PRAGMA quick_check").getString();
    if (check != "ok") {
        throw Error(ErrorCode::DatabaseDamaged,
            QStringLiteral("The database %1 fails its check: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(check)));
    }
    if (readOnly) {
        if (db->execAndGet("PRAGMA user_version").getInt() != kSchemaVersion) {
            throw IoError(QStringLiteral("The database file is read-only and from an older "
                                         "version, which Orvane must upgrade first: %1")
                              .arg(QDir::toNativeSeparators(path)));
        }
        database_ = std::move(db);
        affinity_.bind();
        return;
    }
    removeIdleJournal(*db, path);
    bringToCurrentSchema(*db, path);
    if (db->execAndGet("PRAGMA user_version").getInt() == kSchemaVersion
        && db->tableExists("sessions")) {
        repair(*db, path);
    }
    database_ = std::move(db);
    affinity_.bind();
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(
            QStringLiteral("Database initialized at %1").arg(QDir::toNativeSeparators(path))));
}

void DatabaseService::bringToCurrentSchema(SQLite::Database& db, const QString& path)
{
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    if (version > kSchemaVersion) {
        // Relabelling it would make the newer program upgrade it a second time.
        requireKnownColumns(db, path, version);
    } else if (version != kSchemaVersion) {
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::EXCLUSIVE);
        if (version == 0) {
            createSchema(db);
        } else if (version < kSchemaVersion) {
            upgradeSchema(db, version);
        }
        db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        transaction.commit();
    }
}

bool DatabaseService::makeRoomForNewSessions(SQLite::Database& db)
{
    // Room for far more sessions than anyone will ever analyse.
    constexpr qint64 kRoom = qint64 {1} << 40;
    const qint64 largest = db.execAndGet("SELECT max(coalesce((SELECT max(id) FROM sessions), 0), "
                                         "coalesce((SELECT seq FROM sqlite_sequence WHERE name = "
                                         "'sessions'), 0))")
                               .getInt64();
    if (largest <= std::numeric_limits<qint64>::max() - kRoom) {
        return false;
    }
    // A savepoint works inside the caller's transaction and opens one where there is none.
    db.exec("SAVEPOINT renumbering");
    try {
        const std::string columns = columnsButId();
        db.exec("CREATE TEMP TABLE renumbered AS SELECT " + columns
            + " FROM main.sessions ORDER BY id");
        db.exec("DELETE FROM main.sessions");
        db.exec("DELETE FROM main.sqlite_sequence WHERE name = 'sessions'");
        db.exec("INSERT INTO main.sessions (" + columns + ") SELECT " + columns
            + " FROM temp.renumbered ORDER BY rowid");
        db.exec("DROP TABLE temp.renumbered");
        db.exec("RELEASE renumbering");
    } catch (...) {
        db.tryExec("ROLLBACK TO renumbering");
        db.tryExec("RELEASE renumbering");
        throw;
    }
    return true;
}

qint64 DatabaseService::normaliseStoredTimes(SQLite::Database& db)
{
    // The stored form is "YYYY-MM-DDTHH:MM:SS.mmm", with three more digits when there are
    // microseconds; one scan finds any other.
    SQLite::Statement found(db,
        "SELECT id, created_at, completed_at FROM sessions "
        "WHERE length(created_at) NOT IN (23, 26) "
        "OR substr(created_at, 11, 1) <> 'T' OR substr(created_at, 20, 1) <> '.' "
        "OR length(completed_at) NOT IN (23, 26) OR substr(completed_at, 11, 1) <> 'T' "
        "OR substr(completed_at, 20, 1) <> '.' OR completed_at < created_at");
    struct Fix {
        qint64 id;
        std::string createdAt;
        std::optional<std::string> completedAt;
    };
    std::vector<Fix> fixes;
    while (found.executeStep()) {
        // Stored times always parse (the reading rules); one that does not stays for the
        // reading rules to report.
        const auto createdAt = LocalDateTime::parse(found.getColumn(1).getString());
        const auto completedAt = found.getColumn(2).isNull()
            ? std::nullopt
            : LocalDateTime::parse(found.getColumn(2).getString());
        if (!createdAt || (!found.getColumn(2).isNull() && !completedAt)) {
            continue;
        }
        fixes.push_back({found.getColumn(0).getInt64(), createdAt->toIsoString().toStdString(),
            completedAt
                ? std::optional(std::max(*completedAt, *createdAt).toIsoString().toStdString())
                : std::nullopt});
    }
    if (fixes.empty()) {
        return 0;
    }
    db.exec("SAVEPOINT normalising");
    try {
        SQLite::Statement update(
            db, "UPDATE sessions SET created_at = ?, completed_at = ? WHERE id = ?");
        for (const Fix& fix : fixes) {
            update.reset();
            update.bind(1, fix.createdAt);
            if (fix.completedAt) {
                update.bind(2, *fix.completedAt);
            } else {
                update.bind(2);
            }
            update.bind(3, static_cast<int64_t>(fix.id));
            update.exec();
        }
        db.exec("RELEASE normalising");
    } catch (...) {
        db.tryExec("ROLLBACK TO normalising");
        db.tryExec("RELEASE normalising");
        throw;
    }
    return static_cast<qint64>(fixes.size());
}

SQLite::Database& DatabaseService::database() const
{
    affinity_.check();
    if (!database_) {
        throw StateError(QStringLiteral("Database has not been initialized."));
    }
    return *database_;
}

}  // namespace orvane
