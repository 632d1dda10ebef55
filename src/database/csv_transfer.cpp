#include "database/data_transfer.h"

#include "database/transfer_files.h"
#include "models/session_record.h"
#include "prediction/session_row_check.h"
#include "services/app_paths.h"
#include "utils/csv.h"
#include "utils/errors.h"
#include "utils/local_date_time.h"

#include <QCryptographicHash>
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

namespace {

// The IDs and times of the stored sessions, in a scratch database of the import's own (a file
// SQLite removes when it closes, so memory stays flat however long the history), indexed so
// that "already stored?" is one look however often an ID repeats.
class StoredKeys {
    // One number per instant (ordered as the times are), cheaper than a text per row.
    static std::int64_t instant(const LocalDateTime& t)
    {
        const std::int64_t seconds
            = ((((std::int64_t {t.year()} * 13 + t.month()) * 32 + t.day()) * 24 + t.hour()) * 60
                  + t.minute())
                * 60
            + t.second();
        return seconds * 1000000 + t.microsecond();
    }

public:
    explicit StoredKeys(SQLite::Database& history)
        : keys_("", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
    {
        // Scratch: nothing to keep, so nothing to journal or sync; one transaction throughout.
        keys_.exec("PRAGMA journal_mode = OFF");
        keys_.exec("PRAGMA synchronous = OFF");
        // Up to 32 MiB in memory (a million keys), the rest on disk.
        keys_.exec("PRAGMA cache_size = -32768");
        keys_.exec("CREATE TABLE stored (session_id TEXT NOT NULL, created_at INTEGER NOT NULL)");
        keys_.exec("BEGIN");
        SQLite::Statement add(keys_, "INSERT INTO stored VALUES (?, ?)");
        SQLite::Statement rows(history, "SELECT session_id, created_at FROM sessions");
        while (rows.executeStep()) {
            // One key per instant, however each time is written.
            if (const auto at = LocalDateTime::parse(rows.getColumn(1).getString())) {
                add.reset();
                add.bind(1, rows.getColumn(0).getString());
                add.bind(2, static_cast<int64_t>(instant(*at)));
                add.exec();
            }
        }
        keys_.exec("CREATE INDEX stored_keys ON stored (session_id, created_at)");
        find_.emplace(keys_, "SELECT 1 FROM stored WHERE session_id = ? AND created_at = ?");
        insert_.emplace(keys_, "INSERT INTO stored VALUES (?, ?)");
    }

    bool contains(const QString& sessionId, const LocalDateTime& createdAt)
    {
        find_->reset();
        find_->bind(1, sessionId.toStdString());
        find_->bind(2, static_cast<int64_t>(instant(createdAt)));
        return find_->executeStep();
    }

    void add(const QString& sessionId, const LocalDateTime& createdAt)
    {
        insert_->reset();
        insert_->bind(1, sessionId.toStdString());
        insert_->bind(2, static_cast<int64_t>(instant(createdAt)));
        insert_->exec();
    }

private:
    SQLite::Database keys_;
    std::optional<SQLite::Statement> find_;
    std::optional<SQLite::Statement> insert_;
};

// One import: the file read twice, once to check every row and count what it would add, then,
// when it adds anything, again to add it in one transaction.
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

    // Reads the whole file; with `insert`, adds every session not stored yet, else only counts
    // them. `progress` is told in bytes of this pass.
    ImportSummary pass(SQLite::Statement* insert, const std::function<void(qint64)>& progress)
    {
        QFile input(file_);
        if (!input.open(QIODevice::ReadOnly)) {
            throw IoError(
                QStringLiteral("Cannot read %1: %2").arg(native(file_), input.errorString()));
        }
        // The bytes read are hashed: the adding pass skips the checks of the checking pass and
        // trusts the file only when it was read the same both times.
        QCryptographicHash read(QCryptographicHash::Sha256);
        CsvReader reader([&](char* data, qint64 size) {
            const qint64 got = input.read(data, size);
            if (got > 0) {
                read.addData(QByteArrayView(data, got));
            }
            return got;
        });
        readHeader(reader);
        // The same session analysed at the same moment, however the time is written; a session
        // the file holds twice is added once.
        StoredKeys stored(database_);
        ImportSummary summary;
        qint64 rows = 0;
        while (std::optional<CsvRecord> record = reader.next()) {
            const SessionRow row = rowOf(*record, insert == nullptr);
            const QString& sessionId = std::get<QString>(row[sessionColumn("session_id")]);
            const LocalDateTime createdAt
                = *LocalDateTime::parse(std::get<QString>(row[sessionColumn("created_at")]));
            if (stored.contains(sessionId, createdAt)) {
                ++summary.skipped;
                continue;
            }
            ++summary.added;
            stored.add(sessionId, createdAt);
            if (insert) {
                insert->reset();
                // The history numbers its sessions: the file's id, if any, is never kept.
                int placeholder = 0;
                for (const std::size_t column : columns_) {
                    if (column != sessionColumn("id")) {
                        bindValue(*insert, ++placeholder, row[column]);
                    }
                }
                insert->exec();
            }
            if (progress && ++rows % 1000 == 0) {
                progress(reader.consumed());
            }
        }
        if (!insert) {
            checkedDigest_ = read.result();
        } else if (read.result() != checkedDigest_) {
            throw IoError(QStringLiteral("%1 changed while it was imported; nothing was added")
                              .arg(native(file_)));
        }
        return summary;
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

private:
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

    // The record as a row that passed every check; throws a CsvError naming the first fault.
    SessionRow rowOf(const CsvRecord& record, bool checked) const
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
        if (!checked) {
            return row;
        }
        if (const std::optional<RowDisagreement> wrong = disagreementIn(row, latest_)) {
            const auto field = std::find(columns_.begin(), columns_.end(), wrong->column);
            throw CsvError(record.line,
                field == columns_.end() ? 0 : static_cast<qint64>(field - columns_.begin()) + 1,
                columnName(wrong->column),
                QStringLiteral("found %1, expected %2").arg(wrong->found, wrong->expected));
        }
        return row;
    }

    SQLite::Database& database_;
    QString file_;
    LocalDateTime latest_;
    QByteArray checkedDigest_;  // of the bytes the checking pass read
    bool decimalComma_ = false;
    std::vector<std::size_t> columns_;
};

}  // namespace

ImportSummary importCsv(SQLite::Database& database, const QString& file, const LocalDateTime& now,
    const std::function<void()>& beforeChange, const TransferProgress& progress)
{
    CsvImport import(database, file, now);
    return waitingForLocks([&] {
        // Progress runs over both passes, in bytes: the check is the first half.
        const qint64 size = std::max<qint64>(QFileInfo(file).size(), 1);
        const auto report = [&](qint64 offset) {
            return [&, offset](qint64 consumed) {
                if (progress) {
                    progress(std::min(offset + consumed, 2 * size - 1), 2 * size);
                }
            };
        };
        ImportSummary checked;
        {
            SQLite::Transaction reading(database, SQLite::TransactionBehavior::DEFERRED);
            report(0)(0);  // a cancel asked while it waited its turn stops it here
            checked = import.pass(nullptr, report(0));
            reading.commit();
        }
        report(0)(size);  // a cancel asked while it waited for a lock stops it here
        if (checked.added == 0) {
            if (progress) {
                progress(2 * size, 2 * size);
            }
            return checked;
        }
        if (beforeChange) {
            beforeChange();
        }
        // Rows are checked again as they are added in one transaction: any fault (the file
        // changed since) rolls back what came before it.
        SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement insert(database, import.insertSql());
        const ImportSummary summary = import.pass(&insert, report(size));
        if (progress) {
            progress(2 * size - 1, 2 * size);  // the last moment a cancel can still change nothing
        }
        transaction.commit();
        if (progress) {
            progress(2 * size, 2 * size);
        }
        return summary;
    });
}

}  // namespace orvane
