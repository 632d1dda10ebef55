#include "database/data_transfer.h"

#include "database/database_service.h"
#include "models/session_record.h"
#include "utils/csv.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <charconv>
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
// takes the digits whether quoted or not (a spreadsheet may quote everything).
SqlValue valueOf(const CsvField& field, std::size_t column, qint64 line, qint64 position)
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
        double number = 0;
        const auto [end, error]
            = std::from_chars(field.text.data(), field.text.data() + field.text.size(), number);
        if (error != std::errc() || end != field.text.data() + field.text.size()) {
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
                : QStringLiteral("not a valid %1 value").arg(columnName(column)));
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

// A path beside `file` for writing a copy before it takes the file's place.
QString partFileBeside(const QString& file)
{
    QTemporaryFile part(file + QStringLiteral(".XXXXXX.part"));
    part.setAutoRemove(false);
    if (!part.open()) {
        throw IoError(QStringLiteral("Cannot write beside %1").arg(native(file)));
    }
    return part.fileName();
}

void replaceWith(const QString& part, const QString& file)
{
    // Windows renames onto no existing file.
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        QFile::remove(part);
        throw IoError(QStringLiteral("Cannot replace %1").arg(native(file)));
    }
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        throw IoError(QStringLiteral("Cannot write %1").arg(native(file)));
    }
}

void copyDatabase(SQLite::Database& from, const QString& to)
{
    SQLite::Database copy(to.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup(copy, from).executeStep();
}

// Throws when a file offered as a history is not a sound version 1 or 2 Orvane history.
void checkCandidate(SQLite::Database& candidate, const QString& file)
{
    try {
        const std::string integrity = candidate.execAndGet("PRAGMA integrity_check").getString();
        if (integrity != "ok") {
            throw Error(ErrorCode::DatabaseDamaged,
                QStringLiteral("%1 fails the integrity check: %2")
                    .arg(native(file), QString::fromStdString(integrity)));
        }
    } catch (const SQLite::Exception& error) {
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
}

}  // namespace

qint64 exportCsv(SQLite::Database& database, const QString& file)
{
    SQLite::Statement query(database, "SELECT * FROM sessions ORDER BY id");
    std::string out;
    for (int c = 0; c < query.getColumnCount(); ++c) {
        if (c > 0) {
            out += ',';
        }
        appendCsvField(out, query.getColumnName(c), false);
    }
    out += "\r\n";
    qint64 rows = 0;
    while (query.executeStep()) {
        for (int c = 0; c < query.getColumnCount(); ++c) {
            if (c > 0) {
                out += ',';
            }
            appendStoredValue(out, query.getColumn(c));
        }
        out += "\r\n";
        ++rows;
    }
    QSaveFile saved(file);
    if (!saved.open(QIODevice::WriteOnly)
        || saved.write(out.data(), static_cast<qint64>(out.size()))
            != static_cast<qint64>(out.size())
        || !saved.commit()) {
        throw IoError(QStringLiteral("Cannot write %1: %2").arg(native(file), saved.errorString()));
    }
    return rows;
}

ImportSummary importCsv(SQLite::Database& database, const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(native(file), input.errorString()));
    }
    const QByteArray bytes = input.readAll();
    const std::vector<CsvRecord> records
        = parseCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (records.empty()) {
        throw CsvError(1, 1, {}, QStringLiteral("the header is missing"));
    }

    // Which session column each field of a record fills.
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < records[0].fields.size(); ++i) {
        const std::string& name = records[0].fields[i].text;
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

    // Every record is read and checked before anything is written.
    std::vector<std::vector<SqlValue>> rows;
    rows.reserve(records.size() - 1);
    for (auto record = records.begin() + 1; record != records.end(); ++record) {
        if (record->fields.size() != columns.size()) {
            throw CsvError(record->line,
                static_cast<qint64>(std::min(record->fields.size(), columns.size())) + 1, {},
                QStringLiteral("%1 fields where the header has %2")
                    .arg(record->fields.size())
                    .arg(columns.size()));
        }
        std::vector<SqlValue> row;
        row.reserve(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            row.push_back(
                valueOf(record->fields[i], columns[i], record->line, static_cast<qint64>(i) + 1));
        }
        rows.push_back(std::move(row));
    }

    const auto at = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (kSessionColumns[columns[i]].name == name) {
                return i;
            }
        }
        return std::nullopt;
    };
    const std::size_t sessionId = *at("session_id");
    const std::size_t createdAt = *at("created_at");
    const std::optional<std::size_t> id = at("id");

    SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
    std::set<std::pair<QString, QString>> stored;
    std::set<qint64> ids;
    {
        SQLite::Statement query(database, "SELECT id, session_id, created_at FROM sessions");
        while (query.executeStep()) {
            ids.insert(query.getColumn(0).getInt64());
            stored.emplace(QString::fromStdString(query.getColumn(1).getString()),
                QString::fromStdString(query.getColumn(2).getString()));
        }
    }
    std::string sql = "INSERT INTO sessions (";
    std::string placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            sql += ',';
            placeholders += ',';
        }
        sql += kSessionColumns[columns[i]].name;
        placeholders += '?';
    }
    SQLite::Statement insert(database, sql + ") VALUES (" + placeholders + ")");
    ImportSummary summary;
    for (std::vector<SqlValue>& row : rows) {
        const auto key
            = std::pair(std::get<QString>(row[sessionId]), std::get<QString>(row[createdAt]));
        if (!stored.insert(key).second) {
            ++summary.skipped;
            continue;
        }
        if (id && std::holds_alternative<qint64>(row[*id])
            && !ids.insert(std::get<qint64>(row[*id])).second) {
            row[*id] = std::monostate();  // taken: the session gets a new one
        }
        insert.reset();
        for (std::size_t i = 0; i < row.size(); ++i) {
            bindValue(insert, static_cast<int>(i) + 1, row[i]);
        }
        insert.exec();
        ++summary.added;
    }
    transaction.commit();
    return summary;
}

void backupDatabase(SQLite::Database& database, const QString& file)
{
    const QString part = partFileBeside(file);
    try {
        copyDatabase(database, part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    replaceWith(part, file);
}

QString restoreDatabase(SQLite::Database& database, const QString& databaseFile,
    const QString& candidate, const LocalDateTime& now)
{
    if (!QFileInfo(candidate).isFile()) {
        throw IoError(QStringLiteral("Cannot read %1").arg(native(candidate)));
    }
    // The candidate is brought to the current schema in a copy, so it is never written to, and
    // the database is replaced only by a file that is ready.
    const QString ready = partFileBeside(databaseFile);
    try {
        {
            SQLite::Database offered(candidate.toStdString(), SQLite::OPEN_READONLY);
            checkCandidate(offered, candidate);
            copyDatabase(offered, ready);
        }
        {
            SQLite::Database copy(ready.toStdString(), SQLite::OPEN_READWRITE);
            DatabaseService::bringToCurrentSchema(copy, candidate);
        }

        const QString kept
            = QFileInfo(databaseFile)
                  .dir()
                  .filePath(QString::asprintf("history-%04d%02d%02d-%02d%02d%02d.db", now.year(),
                      now.month(), now.day(), now.hour(), now.minute(), now.second()));
        if (QFileInfo::exists(kept)) {
            throw IoError(QStringLiteral("%1 exists already").arg(native(kept)));
        }
        backupDatabase(database, kept);
        {
            // Written through the open connection, so everything holding it reads the new
            // sessions.
            SQLite::Database copy(ready.toStdString(), SQLite::OPEN_READONLY);
            SQLite::Backup(database, copy).executeStep();
        }
        QFile::remove(ready);
        return kept;
    } catch (...) {
        QFile::remove(ready);
        throw;
    }
}

}  // namespace orvane
