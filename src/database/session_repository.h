#pragma once

#include "models/history_page.h"
#include "models/session_record.h"
#include "models/statistics_summary.h"
#include "prediction/completed_session_source.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
class Transaction;
}  // namespace SQLite

namespace orvane {

// Reads and writes table `sessions`. Every value is bound, never pasted into SQL; columns are
// found by name (files upgraded from version 1 have a different column order). A row that
// does not read fails the whole operation: no partial lists.
class SqliteSessionRepository final : public CompletedSessionSource {
public:
    explicit SqliteSessionRepository(SQLite::Database& database);

    // The new row's id.
    qint64 insert(const SessionRecord& record);
    // Rows with an actual result, oldest completion first (then by id).
    std::vector<SessionRecord> listCompleted() const;
    // Every row, newest analysis first (then by id, descending).
    std::vector<SessionRecord> listNewestFirst() const;

    // Up to `limit` rows of the newest-first list after `after` (from the top without it),
    // read through the created_at index; only these rows are read.
    HistoryPage listNewestFirstPage(const std::optional<HistoryPageEnd>& after, int limit) const;
    std::optional<SessionRecord> findById(qint64 id) const;
    // Rewrites every column of the row with the record's id; an id no row has changes nothing.
    // Throws InvalidArgument "Cannot update a record without an id." for a record never stored.
    void update(const SessionRecord& record);
    // Writes the actual result into the row of `read`, touching no other column, and only while
    // the row is still exactly `read` (what a page showed). Throws Error(RecordChanged) when it
    // changed or vanished since; returns the record as stored. Joins the caller's transaction
    // when one is open.
    SessionRecord complete(const SessionRecord& read, const SessionRecord::Completion& completion);
    // Puts the row of `written` back to waiting for its result, by the same rule.
    SessionRecord reopen(const SessionRecord& written);
    // Deletes the row of `written`, by the same rule: an analysis the user took back.
    void withdraw(const SessionRecord& written);
    StatisticsSummary statistics() const;
    // What the statistics read of each row, newest analysis first (created_at, then id,
    // descending), every column checked by the reading rules; with an id, only that row.
    struct StatisticsRow {
        qint64 id = 0;
        std::string_view createdAt;  // lives for the visit
        StatisticsEntry entry;
    };
    void forEachStatisticsRow(const std::function<void(const StatisticsRow&)>& visit,
        std::optional<qint64> id = std::nullopt) const;

    // Every row in id order, every column checked by the reading rules, in one pass (a load):
    // what the statistics read of it, and what the historical engine compares of a row with an
    // actual result (else null; it lives for the visit).
    void forEachRowInIdOrder(
        const std::function<void(const StatisticsRow&, const CompletedSession*)>& visit) const;

    // Only the columns the historical engine compares, without sorting.
    void forEachCompletedSession(
        const std::function<void(const CompletedSession&)>& visit) const override;
    // The same for the row with this id, when it has an actual result.
    void visitCompletedSession(
        qint64 id, const std::function<void(const CompletedSession&)>& visit) const;

private:
    // The write lock when no transaction is open yet, so a row checked stays as checked.
    void lockUnlessInTransaction(std::optional<SQLite::Transaction>& transaction);
    // Throws Error(RecordChanged) unless the row of `read` is still exactly `read`.
    void requireUnchanged(const SessionRecord& read) const;
    // Writes the completion columns of `replacement` over the row of `read` while it is `read`.
    SessionRecord replaceCompletion(const SessionRecord& read, const SessionRecord& replacement);
    void visitCompleted(
        const std::function<void(const CompletedSession&)>& visit, std::optional<qint64> id) const;
    std::vector<SessionRecord> list(const char* sql) const;

    SQLite::Database& database_;
};

}  // namespace orvane
