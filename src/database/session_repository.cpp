#include "database/session_repository.h"

#include "utils/errors.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <array>
#include <string>

namespace orvane {

namespace {

// The columns after "id", in row-map order.
std::string joinedColumns(const char* separator, const char* suffix)
{
    std::string text;
    for (std::size_t i = 1; i < kSessionColumns.size(); ++i) {
        if (i > 1) {
            text += separator;
        }
        text += kSessionColumns[i].name;
        text += suffix;
    }
    return text;
}

void bindValue(SQLite::Statement& statement, int index, const SqlValue& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                statement.bind(index);
            } else if constexpr (std::is_same_v<T, qint64>) {
                statement.bind(index, static_cast<int64_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                statement.bind(index, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                statement.bind(index, v.toStdString());
            } else {
                statement.bind(index, v.constData(), static_cast<int>(v.size()));
            }
        },
        value);
}

// Binds every column but "id", in row-map order, from index 1.
void bindColumnsAfterId(SQLite::Statement& statement, const SessionRow& row)
{
    for (std::size_t i = 1; i < row.size(); ++i) {
        bindValue(statement, static_cast<int>(i), row[i]);
    }
}

// Where each row-map column stands in a statement's result.
std::array<int, kSessionColumns.size()> columnIndices(const SQLite::Statement& statement)
{
    std::array<int, kSessionColumns.size()> indices {};
    for (std::size_t i = 0; i < kSessionColumns.size(); ++i) {
        indices[i] = statement.getColumnIndex(std::string(kSessionColumns[i].name).c_str());
    }
    return indices;
}

SqlKind kindOf(const SQLite::Column& column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return SqlKind::integer;
    case SQLITE_FLOAT:
        return SqlKind::real;
    case SQLITE_TEXT:
        return SqlKind::text;
    case SQLITE_BLOB:
        return SqlKind::blob;
    default:
        return SqlKind::null;
    }
}

std::string_view textView(const SQLite::Column& column)
{
    const char* text = column.getText();
    return {text, static_cast<std::size_t>(column.getBytes())};
}

SqlValue readValue(const SQLite::Column& column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return qint64 {column.getInt64()};
    case SQLITE_FLOAT:
        return column.getDouble();
    case SQLITE_TEXT: {
        const char* text = column.getText();
        return QString::fromUtf8(text, column.getBytes());
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(column.getBlob());
        return QByteArray(data, column.getBytes());
    }
    default:
        return std::monostate {};
    }
}

SessionRow readRow(
    const SQLite::Statement& statement, const std::array<int, kSessionColumns.size()>& indices)
{
    SessionRow row;
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = readValue(statement.getColumn(indices[i]));
    }
    return row;
}

TypeError wrongType(const char* column, const char* expected)
{
    return TypeError(QStringLiteral("Stored column \"%1\" must hold %2")
                         .arg(QLatin1String(column), QLatin1String(expected)));
}

}  // namespace

SqliteSessionRepository::SqliteSessionRepository(SQLite::Database& database) : database_(database)
{
}

qint64 SqliteSessionRepository::insert(const SessionRecord& record)
{
    static const std::string sql = [] {
        std::string text = "INSERT INTO sessions (" + joinedColumns(", ", "") + ") VALUES (";
        for (std::size_t i = 1; i < kSessionColumns.size(); ++i) {
            text += i > 1 ? ", ?" : "?";
        }
        return text + ")";
    }();
    SQLite::Statement statement(database_, sql);
    bindColumnsAfterId(statement, record.toMap());
    statement.exec();
    return database_.getLastInsertRowid();
}

void SqliteSessionRepository::update(const SessionRecord& record)
{
    if (!record.id()) {
        throw InvalidArgument(QStringLiteral("Cannot update a record without an id."));
    }
    static const std::string sql
        = "UPDATE sessions SET " + joinedColumns(", ", " = ?") + " WHERE id = ?";
    SQLite::Statement statement(database_, sql);
    bindColumnsAfterId(statement, record.toMap());
    statement.bind(static_cast<int>(kSessionColumns.size()), static_cast<int64_t>(*record.id()));
    statement.exec();
}

std::vector<SessionRecord> SqliteSessionRepository::listCompleted() const
{
    return list("SELECT * FROM sessions WHERE actual_result IS NOT NULL "
                "ORDER BY completed_at ASC, id ASC");
}

std::vector<SessionRecord> SqliteSessionRepository::listNewestFirst() const
{
    return list("SELECT * FROM sessions ORDER BY created_at DESC, id DESC");
}

std::optional<SessionRecord> SqliteSessionRepository::findById(qint64 id) const
{
    SQLite::Statement statement(database_, "SELECT * FROM sessions WHERE id = ? LIMIT 1");
    statement.bind(1, static_cast<int64_t>(id));
    if (!statement.executeStep()) {
        return std::nullopt;
    }
    return SessionRecord::fromMap(readRow(statement, columnIndices(statement)));
}

std::vector<SessionRecord> SqliteSessionRepository::list(const char* sql) const
{
    SQLite::Statement statement(database_, sql);
    const auto indices = columnIndices(statement);
    std::vector<SessionRecord> records;
    while (statement.executeStep()) {
        records.push_back(SessionRecord::fromMap(readRow(statement, indices)));
    }
    return records;
}

StatisticsSummary SqliteSessionRepository::statistics() const
{
    // Every column of every row is checked as a full read would, but no record is built: the
    // summary needs four facts per row.
    SQLite::Statement statement(
        database_, "SELECT * FROM sessions ORDER BY created_at DESC, id DESC");
    const auto indices = columnIndices(statement);
    std::vector<StatisticsEntry> entries;
    std::array<std::optional<std::string_view>, kSessionColumns.size()> texts;
    std::array<bool, kSessionColumns.size()> isNull {};
    while (statement.executeStep()) {
        for (std::size_t c = 0; c < kSessionColumns.size(); ++c) {
            const SQLite::Column column = statement.getColumn(indices[c]);
            const SqlKind kind = kindOf(column);
            texts[c] = kind == SqlKind::text ? std::optional(textView(column)) : std::nullopt;
            isNull[c] = kind == SqlKind::null;
            checkStoredValue(c, kind, texts[c].value_or(std::string_view()));
        }
        constexpr std::size_t predicted = sessionColumn("predicted_result");
        constexpr std::size_t d1 = sessionColumn("actual_d1");
        constexpr std::size_t d2 = sessionColumn("actual_d2");
        constexpr std::size_t d3 = sessionColumn("actual_d3");
        constexpr std::size_t actual = sessionColumn("actual_result");
        const bool completed = !isNull[d1] && !isNull[d2] && !isNull[d3] && !isNull[actual];
        entries.push_back({
            .predictedTai = texts[predicted] == "TAI",
            .predictedXiu = texts[predicted] == "XIU",
            .completed = completed,
            .correct = completed && texts[predicted]
                ? std::optional(*texts[actual] == *texts[predicted])
                : std::nullopt,
        });
    }
    return StatisticsSummary::fromNewestFirst(entries);
}

void SqliteSessionRepository::forEachCompletedSession(
    const std::function<void(const CompletedSession&)>& visit) const
{
    SQLite::Statement statement(database_,
        "SELECT id, completed_at, session_id, prev_d1, prev_d2, prev_d3, "
        "prev_result, base_raw_score, feature_json, actual_result "
        "FROM sessions WHERE actual_result IS NOT NULL");
    // The same type rules as a full row read, for the columns read here.
    auto integer = [&](int i, const char* name) {
        const SQLite::Column column = statement.getColumn(i);
        if (column.getType() != SQLITE_INTEGER) {
            throw wrongType(name, "an integer");
        }
        return qint64 {column.getInt64()};
    };
    auto optionalText = [&](int i, const char* name) -> std::optional<std::string_view> {
        const SQLite::Column column = statement.getColumn(i);
        if (column.isNull()) {
            return std::nullopt;
        }
        if (column.getType() != SQLITE_TEXT) {
            throw wrongType(name, "a text");
        }
        return textView(column);
    };
    auto text = [&](int i, const char* name) {
        if (auto value = optionalText(i, name)) {
            return *value;
        }
        throw wrongType(name, "a text");
    };
    while (statement.executeStep()) {
        CompletedSession row;
        row.id = integer(0, "id");
        row.completedAt = optionalText(1, "completed_at");
        row.sessionId = text(2, "session_id");
        row.prevD1 = integer(3, "prev_d1");
        row.prevD2 = integer(4, "prev_d2");
        row.prevD3 = integer(5, "prev_d3");
        row.prevResult = text(6, "prev_result");
        const SQLite::Column rawScore = statement.getColumn(7);
        if (rawScore.getType() == SQLITE_INTEGER || rawScore.getType() == SQLITE_FLOAT) {
            row.baseRawScore = rawScore.getDouble();
        } else if (!rawScore.isNull()) {
            throw wrongType("base_raw_score", "a number");
        }
        row.featureJson = optionalText(8, "feature_json");
        row.actualResult = text(9, "actual_result");
        visit(row);
    }
}

}  // namespace orvane
