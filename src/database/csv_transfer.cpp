#include "database/data_transfer.h"

#include "database/transfer_files.h"
#include "models/session_record.h"
#include "prediction/session_row_check.h"
#include "services/app_paths.h"
#include "utils/csv.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <charconv>
#include <optional>

// The sessions table as CSV, out and in.

namespace orvane {

using transfer::native;
using transfer::PartFile;
using transfer::sessionCount;
using transfer::waitingForLocks;

namespace {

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

}  // namespace

qint64 exportCsv(SQLite::Database& database, const AppPaths& paths, const QString& file,
    const TransferProgress& progress)
{
    refuseOwnFile(paths, file);
    return waitingForLocks([&] {
        PartFile part(file);
        QFile out(part.path());
        if (!out.open(QIODevice::WriteOnly)) {
            throw IoError(
                QStringLiteral("Cannot write %1: %2").arg(native(file), out.errorString()));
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
        if (progress) {
            progress(0, total);
        }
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
            throw IoError(
                QStringLiteral("Cannot write %1: %2").arg(native(file), out.errorString()));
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
        if (progress) {
            progress(0, total);  // a cancel asked while it waited for the file stops it here
        }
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
        if (progress) {
            progress(total - 1, total);  // the last moment a cancel can still change nothing
        }
        transaction.commit();
        if (progress) {
            progress(total, total);
        }
        return summary;
    });
}

}  // namespace orvane
