/*
 * Stores and reads the rows of the sessions table, with kSessionColumns as the one list that both
 * the SQL text and the row arrays follow. Changes to a session's result, and its removal, first
 * take the write lock and then compare the stored row with the one the caller read. Full reads
 * turn a row into a SessionRecord through readRow(). The scans for the statistics and the engine
 * use readChecked() instead, which checks the values but hands out views into the current row, so
 * a visitor must copy any text it wants to keep past its call.
 */
#include "database/session_repository.h"

#include "models/outcome.h"
#include "utils/errors.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <string>
#include <type_traits>

namespace orvane {

namespace {

// The columns after "id", in row-map order.
std::string joinedColumns(const char* separator, const char* suffix)
{
    // Counting starts at 1 to leave out "id". For columns id, a, b the arguments ", " and " = ?"
    // give "a = ?, b = ?".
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

// The branch is chosen at compile time for each type the variant can hold: an empty value binds
// NULL, and the last branch binds bytes as a blob. SQLiteCpp's bind() copies texts and blobs, so
// the temporary strings may end with the statement that made them.
void bindValue(SQLite::Statement& statement, int index, const SqlValue& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                statement.bind(index);
            } else if constexpr (std::is_same_v<T, qint64>) {
                // qint64 and int64_t can be different types of the same width (long long and long
                // on 64-bit Linux), so the cast names the overload wanted.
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
    // The column's position serves as the parameter number too: skipping "id" at 0 makes column 1
    // the first "?", and SQLite counts parameters from 1. With N columns this fills 1 to N-1.
    for (std::size_t i = 1; i < row.size(); ++i) {
        bindValue(statement, static_cast<int>(i), row[i]);
    }
}

// Where each row-map column stands in a statement's result.
std::array<int, kSessionColumns.size()> columnIndices(const SQLite::Statement& statement)
{
    // SELECT * gives the columns in the table's order, which need not be that of kSessionColumns,
    // so they are found by name. This is done once per statement, not per row; a column missing
    // from the result throws.
    std::array<int, kSessionColumns.size()> indices {};
    for (std::size_t i = 0; i < kSessionColumns.size(); ++i) {
        indices[i] = statement.getColumnIndex(std::string(kSessionColumns[i].name).c_str());
    }
    return indices;
}

SqlKind kindOf(const SQLite::Column& column)
{
    // SQLite keeps a type with each value, not just with the column, so this has to be asked for
    // every row. The default case stands for NULL.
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
    // The text is fetched before its length, because fetching it may convert the value and the
    // length must be that of the UTF-8 form. The view points into the statement's memory and ends
    // at its next step.
    const char* text = column.getText();
    return {text, static_cast<std::size_t>(column.getBytes())};
}

SqlValue readValue(const SQLite::Column& column)
{
    // Unlike the views of the scans, the results here own their data and outlive the statement.
    // Going by the stored type keeps NULL apart from 0 and from an empty text, which SQLite's
    // converting getters would not.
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
        // An empty blob can come as a null pointer with length 0, which gives an empty array.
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
    // Position i of the row is session column i, wherever the statement put it; that is the order
    // fromMap() is given.
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = readValue(statement.getColumn(indices[i]));
    }
    return row;
}

// The kinds and texts of one result row, every value checked against its column's rules, so
// a scan can use a few columns of a row yet fail on damage anywhere in it as a full read would.
struct CheckedValues {
    // One object serves a whole scan, each row overwriting the one before. A text is present only
    // where the value's kind is text, and lasts until the next step.
    std::array<SqlKind, kSessionColumns.size()> kinds {};
    std::array<std::optional<std::string_view>, kSessionColumns.size()> texts {};
};

// Result column indices[i] holds session column columns[i]; values land at position i.
void readChecked(const SQLite::Statement& statement, std::span<const int> indices,
    std::span<const std::size_t> columns, CheckedValues& values)
{
    // Two numberings meet here: columns[i] picks the rule to check, while i alone says where the
    // value lands. With visitCompleted()'s list, session_id lands at 2 whatever its place in
    // kSessionColumns.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const SQLite::Column column = statement.getColumn(indices[i]);
        const SqlKind kind = kindOf(column);
        values.kinds[i] = kind;
        values.texts[i] = kind == SqlKind::text ? std::optional(textView(column)) : std::nullopt;
        // The check comes before the row reaches a visitor, so a value that fails it ends the scan
        // at that row. Values that are not text pass an empty view.
        checkStoredValue(columns[i], kind, values.texts[i].value_or(std::string_view()));
    }
}

// Holds 0, 1, 2 and so on, so a full scan's values land at their row-map positions and can be
// looked up with sessionColumn().
constexpr std::array<std::size_t, kSessionColumns.size()> kAllColumns = [] {
    std::array<std::size_t, kSessionColumns.size()> all {};
    std::iota(all.begin(), all.end(), std::size_t {0});
    return all;
}();

}  // namespace

SqliteSessionRepository::SqliteSessionRepository(SQLite::Database& database) : database_(database)
{
}

qint64 SqliteSessionRepository::insert(const SessionRecord& record)
{
    // Built on the first call and kept, as the column list is fixed at compile time. Columns id,
    // a, b give "(a, b) VALUES (?, ?)".
    static const std::string sql = [] {
        std::string text = "INSERT INTO sessions (" + joinedColumns(", ", "") + ") VALUES (";
        for (std::size_t i = 1; i < kSessionColumns.size(); ++i) {
            text += i > 1 ? ", ?" : "?";
        }
        return text + ")";
    }();
    SQLite::Statement statement(database_, sql);
    // An id the record may carry is not bound; SQLite assigns the new one.
    bindColumnsAfterId(statement, record.toMap());
    statement.exec();
    // SQLite keeps this per connection, so it has to be read before anything else inserts on it.
    return database_.getLastInsertRowid();
}

void SqliteSessionRepository::update(const SessionRecord& record)
{
    // Checked first, since the id is dereferenced below.
    if (!record.id()) {
        throw InvalidArgument(QStringLiteral("Cannot update a record without an id."));
    }
    // Writes the whole row without comparing it to what is stored, unlike complete() and reopen().
    // An id that no row has changes nothing and raises no error.
    static const std::string sql
        = "UPDATE sessions SET " + joinedColumns(", ", " = ?") + " WHERE id = ?";
    SQLite::Statement statement(database_, sql);
    bindColumnsAfterId(statement, record.toMap());
    // The columns after "id" took parameters 1 to N-1, so the id in the WHERE clause is number N,
    // the size of the list.
    statement.bind(static_cast<int>(kSessionColumns.size()), static_cast<int64_t>(*record.id()));
    statement.exec();
}

SessionRecord SqliteSessionRepository::complete(
    const SessionRecord& read, const SessionRecord::Completion& completion)
{
    // `read` is what the caller believes is stored, and the copy is what shall replace it;
    // replaceCompletion() needs both to notice a change made in between.
    return replaceCompletion(read, read.copyWith(completion));
}

SessionRecord SqliteSessionRepository::reopen(const SessionRecord& written)
{
    // Takes the same checked path as complete(), with the pending copy as the replacement.
    return replaceCompletion(written, written.pending());
}

// Autocommit is on exactly when no transaction is open. SQLite cannot nest BEGIN, so inside a
// caller's transaction the optional stays empty and the commit is left to that caller. A
// transaction begun here rolls back when it is destroyed without a commit.
void SqliteSessionRepository::lockUnlessInTransaction(
    std::optional<SQLite::Transaction>& transaction)
{
    // The write lock first, so the row cannot change between the check and the write.
    if (sqlite3_get_autocommit(database_.getHandle()) != 0) {
        transaction.emplace(database_, SQLite::TransactionBehavior::IMMEDIATE);
    }
}

// Call it after lockUnlessInTransaction(); without the lock another connection could write between
// this comparison and the change it guards.
void SqliteSessionRepository::requireUnchanged(const SessionRecord& read) const
{
    if (!read.id()) {
        throw InvalidArgument(QStringLiteral("Cannot update a record without an id."));
    }
    const std::optional<SessionRecord> stored = findById(*read.id());
    if (!stored) {
        throw Error(ErrorCode::RecordChanged,
            QStringLiteral("This session is no longer stored; it was removed or replaced "
                           "elsewhere."));
    }
    // Whole records are compared, so a difference in a field the caller does not mean to write is
    // refused as well. Both this and a vanished row carry RecordChanged, so callers can treat them
    // alike.
    if (*stored != read) {
        throw Error(ErrorCode::RecordChanged,
            QStringLiteral("This session was changed elsewhere since it was opened; the stored "
                           "record is shown now."));
    }
}

void SqliteSessionRepository::withdraw(const SessionRecord& written)
{
    // Declared outside the helper so that the lock lasts through the check and the delete. If
    // either throws, leaving the scope rolls back.
    std::optional<SQLite::Transaction> transaction;
    lockUnlessInTransaction(transaction);
    requireUnchanged(written);
    SQLite::Statement statement(database_, "DELETE FROM sessions WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(*written.id()));
    statement.exec();
    // Empty when the caller had a transaction open; the delete then stands or falls with that one.
    if (transaction) {
        transaction->commit();
    }
}

SessionRecord SqliteSessionRepository::replaceCompletion(
    const SessionRecord& read, const SessionRecord& replacement)
{
    std::optional<SQLite::Transaction> transaction;
    lockUnlessInTransaction(transaction);
    requireUnchanged(read);
    // Only the six result columns are written, as the check has just shown the rest to equal
    // `read`. Any other difference in `replacement` would be returned to the caller but not
    // stored.
    SQLite::Statement statement(database_,
        "UPDATE sessions SET actual_d1 = ?, actual_d2 = ?, actual_d3 = ?, actual_total = ?, "
        "actual_result = ?, completed_at = ? WHERE id = ?");
    // Takes optionals of several types. An absent one binds NULL, which is how a reopened session
    // loses its result; the last branch serves values with toIsoString(), here the completion
    // time.
    const auto bindOrNull = [&statement](int index, const auto& value) {
        if (!value) {
            statement.bind(index);
        } else if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, qint64>) {
            statement.bind(index, static_cast<int64_t>(*value));
        } else if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QString>) {
            statement.bind(index, value->toStdString());
        } else {
            statement.bind(index, value->toIsoString().toStdString());
        }
    };
    // The numbers follow the order of the "?" in the SQL above, with the id last as 7; a column
    // added there shifts those after it.
    bindOrNull(1, replacement.actualD1());
    bindOrNull(2, replacement.actualD2());
    bindOrNull(3, replacement.actualD3());
    bindOrNull(4, replacement.actualTotal());
    bindOrNull(5, replacement.actualResult());
    bindOrNull(6, replacement.completedAt());
    statement.bind(7, static_cast<int64_t>(*read.id()));
    statement.exec();
    if (transaction) {
        transaction->commit();
    }
    return replacement;
}

std::vector<SessionRecord> SqliteSessionRepository::listCompleted() const
{
    // SQLite sorts NULL first in ascending order, so a result stored without its time comes before
    // the others.
    return list("SELECT * FROM sessions WHERE actual_result IS NOT NULL "
                "ORDER BY completed_at ASC, id ASC");
}

std::vector<SessionRecord> SqliteSessionRepository::listNewestFirst() const
{
    // The id settles equal times, which makes the order the same on each read and the same as that
    // of the pages.
    return list("SELECT * FROM sessions ORDER BY created_at DESC, id DESC");
}

HistoryPage SqliteSessionRepository::listNewestFirstPage(
    const std::optional<HistoryPageEnd>& after, int limit) const
{
    // The first condition is the index's range; the second breaks ties of time by id.
    SQLite::Statement statement(database_,
        after ? "SELECT * FROM sessions WHERE created_at <= ?1 AND (created_at < ?1 OR id < ?2) "
                "ORDER BY created_at DESC, id DESC LIMIT ?3"
              : "SELECT * FROM sessions ORDER BY created_at DESC, id DESC LIMIT ?3");
    // `after` is the last row of the page before. With 10:00 and id 7, the next page takes 10:00
    // with id 6 and 09:59 with id 50, but neither 10:00 with id 7 nor 10:00 with id 9.
    if (after) {
        statement.bind(1, after->createdAt);
        statement.bind(2, static_cast<int64_t>(after->id));
    }
    // Numbered parameters let the limit stay 3 in both forms of the SQL, even in the one without 1
    // and 2.
    statement.bind(3, limit);
    const auto indices = columnIndices(statement);
    HistoryPage page;
    while (statement.executeStep()) {
        page.records.push_back(SessionRecord::fromMap(readRow(statement, indices)));
        // Only a full page gets an end; a shorter one is the last. With 100 rows and a limit of 50
        // the second page still has an end, and the third comes back empty without one.
        if (static_cast<int>(page.records.size()) == limit) {
            // Checked as a date-time text by the read above.
            const SQLite::Column createdAt
                = statement.getColumn(indices[sessionColumn("created_at")]);
            // The stored text itself is kept rather than a reformatted date, so the next page
            // compares with exactly what the row holds.
            page.end = HistoryPageEnd {std::string(textView(createdAt)), *page.records.back().id()};
        }
    }
    return page;
}

std::optional<SessionRecord> SqliteSessionRepository::findById(qint64 id) const
{
    SQLite::Statement statement(database_, "SELECT * FROM sessions WHERE id = ? LIMIT 1");
    statement.bind(1, static_cast<int64_t>(id));
    // No such row is an ordinary answer, not an error; requireUnchanged() relies on that to tell a
    // removed session from a changed one.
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
    // The whole result is held in memory. If a step or a conversion throws, the caller gets no
    // partial list.
    while (statement.executeStep()) {
        records.push_back(SessionRecord::fromMap(readRow(statement, indices)));
    }
    return records;
}

StatisticsSummary SqliteSessionRepository::statistics() const
{
    std::vector<StatisticsEntry> entries;
    // Only the entry is copied out, because the row's time is a view that ends with the step.
    forEachStatisticsRow([&](const StatisticsRow& row) { entries.push_back(row.entry); });
    // Read newest first: turned in place rather than copied.
    std::reverse(entries.begin(), entries.end());
    return StatisticsSummary::fromOldestFirst(entries);
}

namespace {

// What the statistics read of a row just read and checked.
SqliteSessionRepository::StatisticsRow statisticsRowOf(const SQLite::Statement& statement,
    const std::array<int, kSessionColumns.size()>& indices, const CheckedValues& values)
{
    // Positions here are those of the row map, so `values` must have been filled with kAllColumns,
    // and from the row the statement stands on now.
    const auto& texts = values.texts;
    auto isNull = [&](std::size_t c) { return values.kinds[c] == SqlKind::null; };
    constexpr std::size_t predicted = sessionColumn("predicted_result");
    constexpr std::size_t d1 = sessionColumn("actual_d1");
    constexpr std::size_t d2 = sessionColumn("actual_d2");
    constexpr std::size_t d3 = sessionColumn("actual_d3");
    constexpr std::size_t actual = sessionColumn("actual_result");
    constexpr std::size_t total = sessionColumn("actual_total");
    constexpr std::size_t taiPercent = sessionColumn("predicted_tai_probability");
    // All three dice and the result are needed. A row with two dice and a result counts as not
    // completed: no correctness, no actual result, a total of 0 and a completion key of 0. A
    // missing total alone does not matter and is read as 0.
    const bool completed = !isNull(d1) && !isNull(d2) && !isNull(d3) && !isNull(actual);
    const std::string_view predictedCode = texts[predicted].value_or(std::string_view());
    // Correctness compares the two stored codes as text and stays absent when nothing was
    // predicted, so such a session is neither right nor wrong. The percentage keeps NULL apart
    // from a real 0 in the same way.
    return {
        .id = statement.getColumn(indices[sessionColumn("id")]).getInt64(),
        .createdAt = *texts[sessionColumn("created_at")],
        .entry = {
            .predictedTai = outcomeFromCode(predictedCode) == Outcome::Tai,
            .predictedXiu = outcomeFromCode(predictedCode) == Outcome::Xiu,
            .completed = completed,
            .correct = completed && texts[predicted]
                ? std::optional(*texts[actual] == *texts[predicted])
                : std::nullopt,
            .actual = completed ? outcomeFromCode(*texts[actual]) : std::nullopt,
            .actualTotal = completed && !isNull(total)
                ? statement.getColumn(indices[total]).getInt64()
                : 0,
            .actualDice = completed
                ? StatisticsEntry::Dice {static_cast<qint8>(statement.getColumn(indices[d1]).getInt()),
                      static_cast<qint8>(statement.getColumn(indices[d2]).getInt()),
                      static_cast<qint8>(statement.getColumn(indices[d3]).getInt())}
                : StatisticsEntry::Dice {},
            .historicalTaiPercent = isNull(taiPercent)
                ? std::nullopt
                : std::optional(statement.getColumn(indices[taiPercent]).getDouble()),
            // A result stored without its time (by another program) counts as it was analysed.
            .completedKey = completed
                ? StatisticsEntry::completionKey(texts[sessionColumn("completed_at")].value_or(
                      texts[sessionColumn("created_at")].value_or(std::string_view())))
                : 0,
            .id = statement.getColumn(indices[sessionColumn("id")]).getInt64(),
        },
    };
}

}  // namespace

void SqliteSessionRepository::forEachStatisticsRow(
    const std::function<void(const StatisticsRow&)>& visit, std::optional<qint64> id) const
{
    // Every column of every row is checked as a full read would, but no record is built: the
    // summary needs four facts per row.
    SQLite::Statement statement(database_,
        id ? "SELECT * FROM sessions WHERE id = ?"
           : "SELECT * FROM sessions ORDER BY created_at DESC, id DESC");
    // With an id the visitor is called once, or not at all when no row has it;
    // SessionIndex::readStatisticsRow() takes that silence as "no row".
    if (id) {
        statement.bind(1, static_cast<int64_t>(*id));
    }
    const auto indices = columnIndices(statement);
    CheckedValues values;
    while (statement.executeStep()) {
        readChecked(statement, indices, kAllColumns, values);
        visit(statisticsRowOf(statement, indices, values));
    }
}

void SqliteSessionRepository::forEachRowInIdOrder(
    const std::function<void(const StatisticsRow&, const CompletedSession*)>& visit) const
{
    // Id order need not be time order. A visitor that depends on time has to compare createdAt
    // itself, as SessionIndex::load() does.
    SQLite::Statement statement(database_, "SELECT * FROM sessions ORDER BY id");
    const auto indices = columnIndices(statement);
    CheckedValues values;
    const auto integer = [&](std::size_t column) {
        return qint64 {statement.getColumn(indices[column]).getInt64()};
    };
    while (statement.executeStep()) {
        readChecked(statement, indices, kAllColumns, values);
        const StatisticsRow row = statisticsRowOf(statement, indices, values);
        const auto& texts = values.texts;
        // The same condition as the WHERE clause in visitCompleted(), so the index takes in the
        // same sessions whether it loads them all or follows one. A row without a result still
        // goes to the statistics, with a null pointer.
        if (!texts[sessionColumn("actual_result")]) {
            visit(row, nullptr);
            continue;
        }
        // Tested for NULL because getDouble() would turn it into 0.0, a score like any other.
        const SQLite::Column rawScore
            = statement.getColumn(indices[sessionColumn("base_raw_score")]);
        const CompletedSession completed {
            .id = row.id,
            .completedAt = texts[sessionColumn("completed_at")],
            .sessionId = *texts[sessionColumn("session_id")],
            .prevD1 = integer(sessionColumn("prev_d1")),
            .prevD2 = integer(sessionColumn("prev_d2")),
            .prevD3 = integer(sessionColumn("prev_d3")),
            .prevResult = *texts[sessionColumn("prev_result")],
            .baseRawScore = rawScore.isNull() ? std::nullopt : std::optional(rawScore.getDouble()),
            .featureJson = texts[sessionColumn("feature_json")],
            .actualResult = *texts[sessionColumn("actual_result")],
        };
        // The pointer is to a local of this turn of the loop and must not be kept after the call.
        visit(row, &completed);
    }
}

void SqliteSessionRepository::forEachCompletedSession(
    const std::function<void(const CompletedSession&)>& visit) const
{
    // No id means every completed session, in whatever order SQLite yields them, as the query sets
    // none.
    visitCompleted(visit, std::nullopt);
}

void SqliteSessionRepository::visitCompletedSession(
    qint64 id, const std::function<void(const CompletedSession&)>& visit) const
{
    // Calls the visitor at most once. No call means the row is absent or has no result, on which
    // SessionIndex::updated() removes it from the labelled sessions.
    visitCompleted(visit, id);
}

void SqliteSessionRepository::visitCompleted(
    const std::function<void(const CompletedSession&)>& visit, std::optional<qint64> id) const
{
    // Only the columns the engine uses, checked by the same rules as a full read.
    static constexpr std::array kColumns {
        sessionColumn("id"),
        sessionColumn("completed_at"),
        sessionColumn("session_id"),
        sessionColumn("prev_d1"),
        sessionColumn("prev_d2"),
        sessionColumn("prev_d3"),
        sessionColumn("prev_result"),
        sessionColumn("base_raw_score"),
        sessionColumn("feature_json"),
        sessionColumn("actual_result"),
    };
    static const std::string sql = [] {
        std::string text = "SELECT ";
        for (const std::size_t column : kColumns) {
            text += std::string(kSessionColumns[column].name) + ", ";
        }
        // Each name was added with ", " after it, so the last two characters are cut before FROM.
        text.resize(text.size() - 2);
        return text + " FROM sessions WHERE actual_result IS NOT NULL";
    }();
    // Made from `sql`, so it has to be declared after it.
    static const std::string oneRow = sql + " AND id = ?";
    // Where a session column stands in this statement's result.
    constexpr auto at = [](std::string_view name) consteval
    {
        // Worked out at compile time: at("id") is 0 and at("session_id") is 2. A name missing from
        // kColumns would give 10, one past the last, so any column read below has to be in the
        // list.
        return static_cast<int>(
            std::ranges::find(kColumns, sessionColumn(name)) - kColumns.begin());
    };
    SQLite::Statement statement(database_, id ? oneRow : sql);
    if (id) {
        statement.bind(1, static_cast<int64_t>(*id));
    }
    // The SELECT names the columns in the order of kColumns, so result column i is entry i and no
    // lookup by name is needed.
    std::array<int, kColumns.size()> indices {};
    std::iota(indices.begin(), indices.end(), 0);
    CheckedValues values;
    while (statement.executeStep()) {
        // Fills just the first ten positions, in kColumns order. Look values up with at() here;
        // sessionColumn() gives positions in the full row.
        readChecked(statement, indices, kColumns, values);
        // The parameter hides the at() above: it is a position already looked up, not a name.
        auto integer = [&](int at) { return qint64 {statement.getColumn(at).getInt64()}; };
        const SQLite::Column rawScore = statement.getColumn(at("base_raw_score"));
        visit({
            .id = integer(at("id")),
            .completedAt = values.texts[at("completed_at")],
            .sessionId = *values.texts[at("session_id")],
            .prevD1 = integer(at("prev_d1")),
            .prevD2 = integer(at("prev_d2")),
            .prevD3 = integer(at("prev_d3")),
            .prevResult = *values.texts[at("prev_result")],
            .baseRawScore = rawScore.isNull() ? std::nullopt : std::optional(rawScore.getDouble()),
            .featureJson = values.texts[at("feature_json")],
            .actualResult = *values.texts[at("actual_result")],
        });
    }
}

}  // namespace orvane
