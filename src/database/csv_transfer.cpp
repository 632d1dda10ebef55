#include "database/csv_transfer.h"
#include "database/data_transfer.h"

#include "database/transfer_files.h"
#include "models/session_record.h"
#include "prediction/session_row_check.h"
#include "services/app_paths.h"
#include "utils/csv.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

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

// A CSV field read as a value of `column`: an empty field is no value; a number column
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
    // "" is how many programs write an empty field; a required column has no empty value.
    if (field.text.empty() && (!field.quoted || rule.nullable())) {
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
            throw transfer::writeFailure(file, out.errorString());
        }
        std::string chunk;
        const auto flush = [&] {
            if (out.write(chunk.data(), static_cast<qint64>(chunk.size()))
                != static_cast<qint64>(chunk.size())) {
                throw transfer::writeFailure(file, out.errorString());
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
            throw transfer::writeFailure(file, out.errorString());
        }
        out.close();
        part.replaceTarget();
        if (progress) {
            progress(rows, total);
        }
        return rows;
    });
}

namespace {

// One import: the file read once, record by record, each checked before it is added, all in one
// transaction, so a fault anywhere adds nothing.
class CsvImport {
public:
    CsvImport(SQLite::Database& database, const QString& file, const LocalDateTime& now)
        : database_(database), file_(file), latest_(now)
    {
        // A time later than a day after the import's own moment is no analysis of this program.
        const QDate tomorrow = QDate(now.year(), now.month(), now.day()).addDays(1);
        latest_ = LocalDateTime(tomorrow.year(), tomorrow.month(), tomorrow.day(), now.hour(),
            now.minute(), now.second(), now.microsecond());
    }

    // Adds every session not stored yet; `beforeChange` runs before the first. Must run inside
    // a transaction. `progress` is told in bytes of the file.
    ImportSummary run(
        const std::function<void()>& beforeChange, const std::function<void(qint64)>& progress)
    {
        QFile input(file_);
        if (!input.open(QIODevice::ReadOnly)) {
            throw IoError(
                QStringLiteral("Cannot read %1: %2").arg(native(file_), input.errorString()));
        }
        CsvReader reader([&](char* data, qint64 size) { return input.read(data, size); });
        readHeader(reader);
        SQLite::Statement insert(database_, insertSql());
        // The times stored under one session ID (one or two, found through its index).
        SQLite::Statement storedTimes(
            database_, "SELECT created_at FROM sessions WHERE session_id = ?");
        ImportSummary summary;
        qint64 rows = 0;
        while (std::optional<CsvRecord> record = reader.next()) {
            const SessionRow row = rowOf(*record);
            const QString& sessionId = std::get<QString>(row[sessionColumn("session_id")]);
            const LocalDateTime createdAt
                = *LocalDateTime::parse(std::get<QString>(row[sessionColumn("created_at")]));
            // The same session analysed at the same moment, however the time is written; a
            // session the file holds twice is added once (the statement sees this transaction).
            if (isStored(storedTimes, sessionId, createdAt)) {
                ++summary.skipped;
            } else {
                if (summary.added == 0 && beforeChange) {
                    beforeChange();
                }
                add(insert, row);
                ++summary.added;
            }
            if (progress && ++rows % 1000 == 0) {
                progress(reader.consumed());
            }
        }
        return summary;
    }

private:
    static bool isStored(
        SQLite::Statement& storedTimes, const QString& sessionId, const LocalDateTime& createdAt)
    {
        storedTimes.reset();
        storedTimes.bind(1, sessionId.toStdString());
        while (storedTimes.executeStep()) {
            if (LocalDateTime::parse(storedTimes.getColumn(0).getString()) == createdAt) {
                return true;
            }
        }
        return false;
    }

    void add(SQLite::Statement& insert, const SessionRow& row) const
    {
        insert.reset();
        // The history numbers its sessions: the file's id, if any, is never kept.
        int placeholder = 0;
        for (const std::size_t column : columns_) {
            if (column != sessionColumn("id")) {
                bindValue(insert, ++placeholder, row[column]);
            }
        }
        insert.exec();
    }

    // "INSERT INTO sessions (...) VALUES (...)" for the file's columns but the id.
    std::string insertSql() const
    {
        std::string sql = "INSERT INTO sessions (";
        std::string placeholders;
        bool first = true;
        for (const std::size_t column : columns_) {
            if (column == sessionColumn("id")) {
                continue;
            }
            sql += first ? "" : ",";
            placeholders += first ? "?" : ",?";
            sql += kSessionColumns[column].name;
            first = false;
        }
        return sql + ") VALUES (" + placeholders + ")";
    }

    void readHeader(CsvReader& reader)
    {
        const std::optional<CsvRecord> header = reader.next();
        if (!header) {
            throw CsvError(1, 1, {}, QStringLiteral("the header is missing"));
        }
        decimalComma_ = reader.separator() == ';';
        // Which session column each field of a record fills.
        columns_.clear();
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
            if (std::find(columns_.begin(), columns_.end(), column) != columns_.end()) {
                throw CsvError(1, position, columnName(column), QStringLiteral("named twice"));
            }
            columns_.push_back(column);
        }
        for (std::size_t c = 0; c < kSessionColumns.size(); ++c) {
            if (kSessionColumns[c].constraint == ColumnConstraint::notNull
                && std::find(columns_.begin(), columns_.end(), c) == columns_.end()) {
                throw CsvError(1, static_cast<qint64>(columns_.size()) + 1, columnName(c),
                    QStringLiteral("the column is missing"));
            }
        }
    }

    // The record as a row that passed every check, its times in the stored form; throws a
    // CsvError naming the first fault.
    SessionRow rowOf(const CsvRecord& record) const
    {
        if (record.fields.size() != columns_.size()) {
            throw CsvError(record.line,
                static_cast<qint64>(std::min(record.fields.size(), columns_.size())) + 1, {},
                QStringLiteral("%1 fields where the header has %2")
                    .arg(record.fields.size())
                    .arg(columns_.size()));
        }
        SessionRow row;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            row[columns_[i]] = valueOf(record.fields[i], columns_[i], record.line,
                static_cast<qint64>(i) + 1, decimalComma_);
        }
        const auto fieldOf = [&](std::size_t column) {
            const auto field = std::find(columns_.begin(), columns_.end(), column);
            return field == columns_.end() ? 0 : static_cast<qint64>(field - columns_.begin()) + 1;
        };
        if (const std::optional<RowDisagreement> wrong = disagreementIn(row, latest_)) {
            throw CsvError(record.line, fieldOf(wrong->column), columnName(wrong->column),
                QStringLiteral("found %1, expected %2").arg(wrong->found, wrong->expected));
        }
        // One form for every stored time, so that their order as texts is their order in time.
        const auto createdAt
            = *LocalDateTime::parse(std::get<QString>(row[sessionColumn("created_at")]));
        row[sessionColumn("created_at")] = createdAt.toIsoString();
        if (auto* text = std::get_if<QString>(&row[sessionColumn("completed_at")])) {
            const auto completedAt = *LocalDateTime::parse(*text);
            if (completedAt < createdAt) {
                throw CsvError(record.line, fieldOf(sessionColumn("completed_at")),
                    columnName(sessionColumn("completed_at")),
                    QStringLiteral("found %1, expected a time from created_at (%2) on")
                        .arg(*text, createdAt.toIsoString()));
            }
            *text = completedAt.toIsoString();
        }
        return row;
    }

    SQLite::Database& database_;
    QString file_;
    LocalDateTime latest_;
    bool decimalComma_ = false;
    std::vector<std::size_t> columns_;
};

}  // namespace

ImportSummary importCsv(SQLite::Database& database, const QString& file, const LocalDateTime& now,
    const std::function<void()>& beforeChange, const TransferProgress& progress)
{
    CsvImport import(database, file, now);
    return waitingForLocks([&] {
        const qint64 size = std::max<qint64>(QFileInfo(file).size(), 1);
        const auto report = [&](qint64 consumed) {
            if (progress) {
                progress(std::min(consumed, size - 1), size);
            }
        };
        report(0);  // a cancel asked while it waited its turn stops it here
        ImportSummary summary;
        try {
            // Deferred: it reads until the first session to add, so the backup before it (which
            // SQLite cannot copy from a connection that is writing) shows what the checks read.
            SQLite::Transaction transaction(database, SQLite::TransactionBehavior::DEFERRED);
            summary = import.run(beforeChange, report);
            report(size);  // the last moment a cancel can still change nothing
            if (summary.added > 0) {
                transaction.commit();
            }
        } catch (...) {
            transfer::finishRollback(database);
            throw;
        }
        if (progress) {
            progress(size, size);
        }
        return summary;
    });
}

}  // namespace orvane
