#include "database/data_transfer.h"

#include "database/database_service.h"
#include "models/session_record.h"
#include "prediction/session_row_check.h"
#include "services/app_paths.h"
#include "services/platform.h"
#include "utils/csv.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <optional>
#include <set>

namespace orvane {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString columnName(std::size_t column)
{
    const std::string_view name = kSessionColumns[column].name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

bool isBusy(const SQLite::Exception& error)
{
    const int code = error.getErrorCode() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Runs a transfer; a lock held elsewhere past the connection's wait becomes a BusyError.
template <typename Action> auto waitingForLocks(Action action)
{
    try {
        return action();
    } catch (const SQLite::Exception& error) {
        if (isBusy(error)) {
            throw BusyError();
        }
        throw;
    }
}

SQLite::Database openWaiting(const QString& file, int flags)
{
    SQLite::Database database(file.toStdString(), flags);
    database.setBusyTimeout(static_cast<int>(DatabaseService::kBusyTimeout.count()));
    return database;
}

void appendStoredValue(std::string& out, const SQLite::Column& value)
{
    switch (value.getType()) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        out += std::to_string(value.getInt64());
        break;
    case SQLITE_FLOAT: {
        char digits[32];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value.getDouble()).ptr;
        out.append(digits, end);
        break;
    }
    default:  // text, and a blob's bytes as they are
        appendCsvField(out,
            std::string_view(static_cast<const char*>(value.getBlob()),
                static_cast<std::size_t>(value.getBytes())),
            true);
        break;
    }
}

// A CSV field read as a value of `column`: an unquoted empty field is no value; a number column
// takes the digits whether quoted or not (a spreadsheet may quote everything), and a decimal
// comma where the file separates its fields with semicolons.
SqlValue valueOf(
    const CsvField& field, std::size_t column, qint64 line, qint64 position, bool decimalComma)
{
    const SessionColumn& rule = kSessionColumns[column];
    auto fail = [&](const QString& problem) {
        throw CsvError(line, position, columnName(column), problem);
    };
    SqlValue value;
    if (!field.quoted && field.text.empty()) {
        value = std::monostate();
    } else if (rule.type == StoredType::integer) {
        qint64 number = 0;
        const auto [end, error]
            = std::from_chars(field.text.data(), field.text.data() + field.text.size(), number);
        if (error != std::errc() || end != field.text.data() + field.text.size()) {
            fail(QStringLiteral("not a whole number: \"%1\"")
                     .arg(QString::fromStdString(field.text)));
        }
        value = number;
    } else if (rule.type == StoredType::number) {
        std::string text = field.text;
        if (decimalComma && std::count(text.begin(), text.end(), ',') == 1) {
            std::replace(text.begin(), text.end(), ',', '.');
        }
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) {
            fail(QStringLiteral("not a number: \"%1\"").arg(QString::fromStdString(field.text)));
        }
        value = number;
    } else {
        value = QString::fromStdString(field.text);
    }
    try {
        const QString* text = std::get_if<QString>(&value);
        checkStoredValue(column, static_cast<SqlKind>(value.index()), text ? *text : QString());
    } catch (const TypeError&) {
        fail(std::holds_alternative<std::monostate>(value)
                ? QStringLiteral("a value is required")
                : QStringLiteral("not a valid %1 value: \"%2\"")
                      .arg(columnName(column), QString::fromStdString(field.text)));
    }
    return value;
}

void bindValue(SQLite::Statement& statement, int index, const SqlValue& value)
{
    if (const auto* integer = std::get_if<qint64>(&value)) {
        statement.bind(index, static_cast<int64_t>(*integer));
    } else if (const auto* real = std::get_if<double>(&value)) {
        statement.bind(index, *real);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        statement.bind(index, text->toStdString());
    } else {
        statement.bind(index);
    }
}

// A file beside its target that takes the target's place only when whole, and is removed when
// it never does.
class PartFile {
public:
    explicit PartFile(const QString& target) : target_(target)
    {
        QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
        part.setAutoRemove(false);
        if (!part.open()) {
            throw IoError(QStringLiteral("Cannot write beside %1").arg(native(target)));
        }
        path_ = part.fileName();
    }
    ~PartFile()
    {
        if (!path_.isEmpty()) {
            QFile::remove(path_);
        }
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const QString& path() const { return path_; }

    // Synced to the disk, then put in the target's place in one step.
    void replaceTarget()
    {
        if (!platform::syncFile(path_) || !platform::replaceFile(path_, target_)) {
            throw IoError(QStringLiteral("Cannot write %1").arg(native(target_)));
        }
        path_.clear();
    }

private:
    QString target_;
    QString path_;
};

qint64 sessionCount(SQLite::Database& database)
{
    return database.execAndGet("SELECT count(*) FROM sessions").getInt64();
}

// Copies every page of `from` into `to` with SQLite's online backup, a few pages at a time.
// A lock held elsewhere is waited for (each step waits as long as the connections do, and a
// step refused at once is tried again) until the deadline; then the copy fails, and `to` keeps
// what it had.
void copyPages(SQLite::Database& from, SQLite::Database& to, const TransferProgress& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
    if (backup == nullptr) {
        throw SQLite::Exception(to.getHandle());
    }
    const auto deadline = std::chrono::steady_clock::now() + DatabaseService::kBusyTimeout;
    int status = SQLITE_OK;
    for (;;) {
        status = sqlite3_backup_step(backup, 256);
        if (status == SQLITE_DONE) {
            break;
        }
        if (status == SQLITE_OK) {
            if (progress) {
                const int total = sqlite3_backup_pagecount(backup);
                try {
                    progress(total - sqlite3_backup_remaining(backup), total);
                } catch (...) {
                    sqlite3_backup_finish(backup);  // a cancel: `to` rolls back
                    throw;
                }
            }
            continue;
        }
        if ((status == SQLITE_BUSY || status == SQLITE_LOCKED)
            && std::chrono::steady_clock::now() < deadline) {
            sqlite3_sleep(20);
            continue;
        }
        break;
    }
    // Finishing before the end rolls the destination back.
    const int finished = sqlite3_backup_finish(backup);
    if (status != SQLITE_DONE) {
        if (status == SQLITE_BUSY || status == SQLITE_LOCKED) {
            throw BusyError();
        }
        throw SQLite::Exception(sqlite3_errstr(status), status);
    }
    if (finished != SQLITE_OK) {
        throw SQLite::Exception(to.getHandle(), finished);
    }
}

// Throws unless the copy at `file` is sound and holds `sessions` sessions.
void checkCopy(const QString& file, qint64 sessions)
{
    SQLite::Database copy = openWaiting(file, SQLite::OPEN_READONLY);
    const std::string integrity = copy.execAndGet("PRAGMA integrity_check").getString();
    const qint64 copied = sessionCount(copy);
    if (integrity != "ok" || copied != sessions) {
        throw Error(ErrorCode::DatabaseDamaged,
            QStringLiteral("The copy at %1 did not check out (%2, %3 of %4 sessions)")
                .arg(native(file), QString::fromStdString(integrity))
                .arg(copied)
                .arg(sessions));
    }
}

// A copy of `database` at `file`, checked, replacing it only when whole.
void copyChecked(SQLite::Database& database, const QString& file, const TransferProgress& progress)
{
    PartFile part(file);
    {
        // The count and the pages come from one read transaction, so they agree.
        SQLite::Transaction reading(database, SQLite::TransactionBehavior::DEFERRED);
        const qint64 sessions = sessionCount(database);
        {
            SQLite::Database copy = openWaiting(part.path(), SQLite::OPEN_READWRITE);
            copyPages(database, copy, progress);
        }
        reading.commit();
        checkCopy(part.path(), sessions);
    }
    part.replaceTarget();
}

// `offered`, checked as a history, copied to `ready` and brought to the current schema there,
// so the offered file is never written to. Returns its number of sessions.
qint64 copyUpgraded(const QString& offered, const QString& ready)
{
    qint64 sessions = 0;
    {
        SQLite::Database from = openWaiting(offered, SQLite::OPEN_READONLY);
        sessions = checkHistoryFile(from, offered);
        SQLite::Database copy = openWaiting(ready, SQLite::OPEN_READWRITE);
        copyPages(from, copy, {});
        DatabaseService::bringToCurrentSchema(copy, offered);
    }
    checkCopy(ready, sessions);
    return sessions;
}

bool inFolder(const QString& file, const QString& folder)
{
    return platform::sameFile(QFileInfo(file).absolutePath(), folder);
}

}  // namespace

void refuseOwnFile(const AppPaths& paths, const QString& file)
{
    const QString history = paths.databaseFile();
    QStringList own {history, history + QStringLiteral("-journal"), history + QStringLiteral("-wal"),
        history + QStringLiteral("-shm"), paths.settingsFile()};
    const bool isOwn
        = std::any_of(own.begin(), own.end(), [&](const QString& f) { return platform::sameFile(file, f); })
        || (inFolder(file, paths.logsDir()) && file.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive));
    if (isOwn) {
        throw Error(ErrorCode::OwnFile,
            QStringLiteral("%1 is a file Orvane is using; choose another file.").arg(native(file)),
            native(file));
    }
}

qint64 checkHistoryFile(SQLite::Database& candidate, const QString& file)
{
    try {
        const std::string integrity = candidate.execAndGet("PRAGMA integrity_check").getString();
        if (integrity != "ok") {
            throw Error(ErrorCode::DatabaseDamaged,
                QStringLiteral("%1 fails the integrity check: %2")
                    .arg(native(file), QString::fromStdString(integrity)));
        }
    } catch (const SQLite::Exception& error) {
        if (isBusy(error)) {
            throw BusyError();
        }
        if (error.getErrorCode() == SQLITE_NOTADB) {
            throw Error(ErrorCode::NotAHistory,
                QStringLiteral("%1 is not a SQLite database").arg(native(file)));
        }
        throw Error(ErrorCode::DatabaseDamaged,
            QStringLiteral("%1 is damaged: %2").arg(native(file), QString::fromUtf8(error.what())));
    }
    const int version = candidate.execAndGet("PRAGMA user_version").getInt();
    std::set<std::string> present;
    SQLite::Statement info(candidate, "PRAGMA table_info(sessions)");
    while (info.executeStep()) {
        present.insert(info.getColumn(1).getString());
    }
    const bool known = version >= 1 && version <= DatabaseService::kSchemaVersion
        && std::all_of(kSessionColumns.begin(), kSessionColumns.end(), [&](const SessionColumn& c) {
               return c.sinceVersion > version || present.contains(std::string(c.name));
           });
    if (!known) {
        throw Error(ErrorCode::NotAHistory,
            QStringLiteral("%1 holds no Orvane history of schema version 1 or 2 (version %2)")
                .arg(native(file))
                .arg(version));
    }
    return sessionCount(candidate);
}

qint64 exportCsv(SQLite::Database& database, const AppPaths& paths, const QString& file,
    const TransferProgress& progress)
{
    refuseOwnFile(paths, file);
    return waitingForLocks([&] {
        PartFile part(file);
        QFile out(part.path());
        if (!out.open(QIODevice::WriteOnly)) {
            throw IoError(QStringLiteral("Cannot write %1: %2").arg(native(file), out.errorString()));
        }
        std::string chunk;
        const auto flush = [&] {
            if (out.write(chunk.data(), static_cast<qint64>(chunk.size()))
                != static_cast<qint64>(chunk.size())) {
                throw IoError(
                    QStringLiteral("Cannot write %1: %2").arg(native(file), out.errorString()));
            }
            chunk.clear();
        };
        // The count and the rows come from one read transaction.
        SQLite::Transaction reading(database, SQLite::TransactionBehavior::DEFERRED);
        const qint64 total = sessionCount(database);
        SQLite::Statement query(database, "SELECT * FROM sessions ORDER BY id");
        for (int c = 0; c < query.getColumnCount(); ++c) {
            chunk += c > 0 ? "," : "";
            appendCsvField(chunk, query.getColumnName(c), false);
        }
        chunk += "\r\n";
        qint64 rows = 0;
        while (query.executeStep()) {
            for (int c = 0; c < query.getColumnCount(); ++c) {
                chunk += c > 0 ? "," : "";
                appendStoredValue(chunk, query.getColumn(c));
            }
            chunk += "\r\n";
            if (++rows % 1000 == 0) {
                flush();
                if (progress) {
                    progress(rows, total);
                }
            }
        }
        flush();
        reading.commit();
        if (!out.flush()) {
            throw IoError(QStringLiteral("Cannot write %1: %2").arg(native(file), out.errorString()));
        }
        out.close();
        part.replaceTarget();
        if (progress) {
            progress(rows, total);
        }
        return rows;
    });
}

ImportSummary importCsv(
    SQLite::Database& database, const QString& file, const TransferProgress& progress)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(native(file), input.errorString()));
    }
    const qint64 total = input.size();
    CsvReader reader([&](char* data, qint64 size) { return input.read(data, size); });
    const std::optional<CsvRecord> header = reader.next();
    if (!header) {
        throw CsvError(1, 1, {}, QStringLiteral("the header is missing"));
    }
    const bool decimalComma = reader.separator() == ';';

    // Which session column each field of a record fills.
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < header->fields.size(); ++i) {
        const std::string& name = header->fields[i].text;
        const auto* it = std::find_if(kSessionColumns.begin(), kSessionColumns.end(),
            [&](const SessionColumn& c) { return c.name == name; });
        const auto position = static_cast<qint64>(i) + 1;
        if (it == kSessionColumns.end()) {
            throw CsvError(1, position, {},
                QStringLiteral("unknown column \"%1\"").arg(QString::fromStdString(name)));
        }
        const auto column = static_cast<std::size_t>(it - kSessionColumns.begin());
        if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
            throw CsvError(1, position, columnName(column), QStringLiteral("named twice"));
        }
        columns.push_back(column);
    }
    for (std::size_t c = 0; c < kSessionColumns.size(); ++c) {
        if (kSessionColumns[c].constraint == ColumnConstraint::notNull
            && std::find(columns.begin(), columns.end(), c) == columns.end()) {
            throw CsvError(1, static_cast<qint64>(columns.size()) + 1, columnName(c),
                QStringLiteral("the column is missing"));
        }
    }
    const auto fieldOf = [&](std::size_t column) -> std::optional<std::size_t> {
        const auto it = std::find(columns.begin(), columns.end(), column);
        return it == columns.end() ? std::nullopt
                                   : std::optional(static_cast<std::size_t>(it - columns.begin()));
    };
    const std::optional<std::size_t> idField = fieldOf(sessionColumn("id"));

    return waitingForLocks([&] {
        // Rows are checked as they are read and added in one transaction: any fault rolls back
        // what came before it.
        SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement sameSession(
            database, "SELECT created_at FROM sessions WHERE session_id = ?");
        SQLite::Statement idTaken(database, "SELECT 1 FROM sessions WHERE id = ?");
        std::string sql = "INSERT INTO sessions (";
        std::string placeholders;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += i > 0 ? "," : "";
            placeholders += i > 0 ? ",?" : "?";
            sql += kSessionColumns[columns[i]].name;
        }
        SQLite::Statement insert(database, sql + ") VALUES (" + placeholders + ")");

        ImportSummary summary;
        qint64 rows = 0;
        while (std::optional<CsvRecord> record = reader.next()) {
            if (record->fields.size() != columns.size()) {
                throw CsvError(record->line,
                    static_cast<qint64>(std::min(record->fields.size(), columns.size())) + 1, {},
                    QStringLiteral("%1 fields where the header has %2")
                        .arg(record->fields.size())
                        .arg(columns.size()));
            }
            SessionRow row;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                row[columns[i]] = valueOf(record->fields[i], columns[i], record->line,
                    static_cast<qint64>(i) + 1, decimalComma);
            }
            if (const std::optional<RowDisagreement> wrong = disagreementIn(row)) {
                const std::optional<std::size_t> field = fieldOf(wrong->column);
                throw CsvError(record->line, field ? static_cast<qint64>(*field) + 1 : 0,
                    columnName(wrong->column),
                    QStringLiteral("found %1, expected %2").arg(wrong->found, wrong->expected));
            }

            // The same session analysed at the same moment, however the time is written.
            const QString& sessionId = std::get<QString>(row[sessionColumn("session_id")]);
            const LocalDateTime createdAt
                = *LocalDateTime::parse(std::get<QString>(row[sessionColumn("created_at")]));
            sameSession.reset();
            sameSession.bind(1, sessionId.toStdString());
            bool stored = false;
            while (!stored && sameSession.executeStep()) {
                stored = LocalDateTime::parse(sameSession.getColumn(0).getString()) == createdAt;
            }
            if (stored) {
                ++summary.skipped;
                continue;
            }
            if (idField && std::holds_alternative<qint64>(row[0])) {
                idTaken.reset();
                idTaken.bind(1, static_cast<int64_t>(std::get<qint64>(row[0])));
                if (idTaken.executeStep()) {
                    row[0] = std::monostate();  // taken: the session gets a new one
                }
            }
            insert.reset();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                bindValue(insert, static_cast<int>(i) + 1, row[columns[i]]);
            }
            insert.exec();
            ++summary.added;
            if (progress && ++rows % 1000 == 0) {
                progress(reader.consumed(), total);
            }
        }
        transaction.commit();
        if (progress) {
            progress(total, total);
        }
        return summary;
    });
}

void backupDatabase(SQLite::Database& database, const AppPaths& paths, const QString& file,
    const TransferProgress& progress)
{
    refuseOwnFile(paths, file);
    copyDatabaseTo(database, file, progress);
}

void copyDatabaseTo(SQLite::Database& database, const QString& file, const TransferProgress& progress)
{
    waitingForLocks([&] { copyChecked(database, file, progress); });
}

QString restoreDatabase(SQLite::Database& database, const AppPaths& paths,
    const QString& candidate, const LocalDateTime& now, const TransferProgress& progress)
{
    const QString databaseFile = paths.databaseFile();
    if (platform::sameFile(candidate, databaseFile)) {
        throw Error(ErrorCode::OwnFile,
            QStringLiteral("%1 is the history in use; choose a backup to restore from.")
                .arg(native(candidate)),
            native(candidate));
    }
    if (!QFileInfo(candidate).isFile()) {
        throw IoError(QStringLiteral("Cannot read %1").arg(native(candidate)));
    }
    return waitingForLocks([&] {
        // The candidate is brought to the current schema in a copy, so it is never written to,
        // and the database is replaced only by a file that is ready.
        PartFile ready(databaseFile);
        const qint64 sessions = copyUpgraded(candidate, ready.path());

        const QString kept
            = QFileInfo(databaseFile)
                  .dir()
                  .filePath(QString::asprintf("history-%04d%02d%02d-%02d%02d%02d.db", now.year(),
                      now.month(), now.day(), now.hour(), now.minute(), now.second()));
        if (QFileInfo::exists(kept)) {
            throw IoError(QStringLiteral("%1 exists already").arg(native(kept)));
        }
        copyChecked(database, kept, {});
        // Written through the open connection, so everything holding it reads the new
        // sessions; a copy that does not finish is rolled back.
        try {
            SQLite::Database copy = openWaiting(ready.path(), SQLite::OPEN_READONLY);
            copyPages(copy, database, progress);
        } catch (...) {
            QFile::remove(kept);  // rolled back: the history is still the one it keeps
            throw;
        }
        checkCopy(databaseFile, sessions);
        return kept;
    });
}

QString recoverHistory(const AppPaths& paths, const QString& backup, const LocalDateTime& now)
{
    const QString databaseFile = paths.databaseFile();
    return waitingForLocks([&] {
        PartFile ready(databaseFile);
        copyUpgraded(backup, ready.path());

        // The damaged file and its journal go aside together: a journal left behind would be
        // played back into the file that takes their place.
        const QString kept = QFileInfo(databaseFile)
                                 .dir()
                                 .filePath(QString::asprintf("history-damaged-%04d%02d%02d-%02d%02d%02d.db",
                                     now.year(), now.month(), now.day(), now.hour(), now.minute(),
                                     now.second()));
        for (const QString& suffix : {QString(), QStringLiteral("-journal"),
                 QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (QFileInfo::exists(databaseFile + suffix)
                && !platform::replaceFile(databaseFile + suffix, kept + suffix)) {
                throw IoError(QStringLiteral("Cannot move %1 aside").arg(native(databaseFile + suffix)));
            }
        }
        ready.replaceTarget();
        return kept;
    });
}

}  // namespace orvane
