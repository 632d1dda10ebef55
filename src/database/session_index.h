#pragma once

#include "services/thread_check.h"

#include "models/statistics_summary.h"
#include "prediction/labelled_index.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
}

namespace orvane {

class SqliteSessionRepository;

// What the historical engine and the statistics read of every stored row, kept in memory and
// in step with the program's own writes, so neither reads the whole store again. Another
// connection's write (a copied-in file, a second instance) is seen through SQLite's
// data_version before each use, a write on this connection that it was not told of through
// the connection's change count; either makes it read the store again. A store with a row that
// fails the reading rules is not indexed: the callers then read the store, which reports it.
class SessionIndex {
public:
    SessionIndex(SQLite::Database& database, const SqliteSessionRepository& repository);

    // How far a load has come, in rows.
    using LoadProgress = std::function<void(qint64 done, qint64 total)>;
    // Reads every row; throws what reading the store throws, and stays unloaded then.
    void load(const LoadProgress& progress = {});
    // Loaded and in step with the file (read again first when another connection wrote to it,
    // or when a load has failed since the file changed). False means: read the store.
    bool current();

    // The program stored a new analysis, completed or reopened a stored one, or withdrew one,
    // with this id.
    void inserted(qint64 id);
    void updated(qint64 id);
    void removed(qint64 id);

    // The store was replaced under it (sessions imported, a database restored): read it again
    // before the next use.
    void storeReplaced() { stale_ = true; }

    const LabelledIndex& labelled() const { return labelled_; }
    StatisticsSummary statistics() const;

private:
    // data_version and the connection's total change count.
    std::pair<qint64, qint64> fileState() const;
    // Follows a write of `changes` rows just made; anything more happened: load again.
    void follow(qint64 changes, const std::function<void()>& apply);
    // What the statistics read of the row with this id (read once per write followed); absent
    // when there is none or it fails to read (then the index is stale).
    struct StoredRow {
        std::string createdAt;
        StatisticsEntry entry;
    };
    std::optional<StoredRow> readStatisticsRow(qint64 id);
    void placeStatisticsRow(qint64 id, const StoredRow& row);

    SQLite::Database& database_;
    const SqliteSessionRepository& repository_;
    bool loaded_ = false;
    bool stale_ = false;  // a write of ours it could not follow: load again before use
    std::optional<std::pair<qint64, qint64>> knownState_;  // as of the last load or write
    ThreadAffinity affinity_;  // the thread that made it, which alone uses it
    LabelledIndex labelled_;
    // Oldest analysis first, so a new one is appended; ids in the same order.
    std::vector<StatisticsEntry> entries_;
    std::vector<qint64> entryIds_;
    std::string newestCreatedAt_;
};

}  // namespace orvane
