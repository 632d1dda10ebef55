#pragma once

#include "models/session_record.h"
#include "models/statistics_summary.h"
#include "prediction/completed_session_source.h"

#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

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
    std::optional<SessionRecord> findById(qint64 id) const;
    // Rewrites every column of the row with the record's id; an id no row has changes nothing.
    // Throws InvalidArgument "Cannot update a record without an id." for a record never stored.
    void update(const SessionRecord& record);
    StatisticsSummary statistics() const;

    // Only the columns the historical engine compares, without sorting.
    void forEachCompletedSession(
        const std::function<void(const CompletedSession&)>& visit) const override;

private:
    std::vector<SessionRecord> list(const char* sql) const;

    SQLite::Database& database_;
};

}  // namespace orvane
