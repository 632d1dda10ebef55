#include "database/session_index.h"

#include "database/session_repository.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>

namespace orvane {

SessionIndex::SessionIndex(SQLite::Database& database, const SqliteSessionRepository& repository)
    : database_(database), repository_(repository)
{
    affinity_.bind();
}

std::pair<qint64, qint64> SessionIndex::fileState() const
{
    return {database_.execAndGet("PRAGMA data_version").getInt64(),
        sqlite3_total_changes64(database_.getHandle())};
}

void SessionIndex::load(const LoadProgress& progress)
{
    affinity_.check();
    loaded_ = false;
    stale_ = false;
    knownState_ = fileState();
    labelled_ = LabelledIndex();
    entries_.clear();
    entryIds_.clear();
    newestCreatedAt_.clear();

    const qint64 total = database_.execAndGet("SELECT count(*) FROM sessions").getInt64();
    labelled_.reserve(static_cast<std::size_t>(total));
    entries_.reserve(static_cast<std::size_t>(total));
    entryIds_.reserve(static_cast<std::size_t>(total));
    // One pass in id order. Analyses are normally stored in time order, so that is also the
    // statistics' order (created_at, then id); a history where it is not is read again in it.
    bool inTimeOrder = true;
    qint64 read = 0;
    repository_.forEachRowInIdOrder(
        [&](const SqliteSessionRepository::StatisticsRow& row, const CompletedSession* completed) {
            if (inTimeOrder && !entries_.empty() && row.createdAt < newestCreatedAt_) {
                inTimeOrder = false;
            }
            if (inTimeOrder) {
                newestCreatedAt_.assign(row.createdAt);
                entries_.push_back(row.entry);
                entryIds_.push_back(row.id);
            }
            if (completed != nullptr) {
                labelled_.add(*completed);
            }
            if (progress && ++read % 10000 == 0) {
                progress(read, total);
            }
        });
    if (!inTimeOrder) {
        entries_.clear();
        entryIds_.clear();
        newestCreatedAt_.clear();
        repository_.forEachStatisticsRow([&](const SqliteSessionRepository::StatisticsRow& row) {
            if (entries_.empty()) {
                newestCreatedAt_ = row.createdAt;
            }
            entries_.push_back(row.entry);
            entryIds_.push_back(row.id);
        });
        std::ranges::reverse(entries_);
        std::ranges::reverse(entryIds_);
    }
    if (progress) {
        progress(total, total);
    }
    loaded_ = true;
}

bool SessionIndex::current()
{
    affinity_.check();
    if (knownState_ && (stale_ || fileState() != *knownState_)) {
        try {
            load();
        } catch (const std::exception&) {
            return false;  // the store reports it when read
        }
    }
    return loaded_;
}

void SessionIndex::follow(qint64 changes, const std::function<void()>& apply)
{
    if (!loaded_ || stale_) {
        loaded_ = false;
        return;
    }
    try {
        const std::pair<qint64, qint64> now = fileState();
        if (now != std::pair(knownState_->first, knownState_->second + changes)) {
            stale_ = true;  // someone else wrote too
        } else {
            knownState_ = now;
            apply();
        }
    } catch (const std::exception&) {
        stale_ = true;  // the store reports what fails when read
    }
    if (stale_) {
        loaded_ = false;
    }
}

std::optional<SessionIndex::StoredRow> SessionIndex::readStatisticsRow(qint64 id)
{
    std::optional<StoredRow> stored;
    try {
        repository_.forEachStatisticsRow(
            [&](const SqliteSessionRepository::StatisticsRow& row) {
                stored = StoredRow {std::string(row.createdAt), row.entry};
            },
            id);
    } catch (const std::exception&) {
        stale_ = true;  // the store reports what fails when read
    }
    return stored;
}

void SessionIndex::inserted(qint64 id)
{
    affinity_.check();
    if (!loaded_) {
        return;  // a load reads it
    }
    const std::optional<StoredRow> row = readStatisticsRow(id);
    follow(1, [&] {
        if (row) {
            placeStatisticsRow(id, *row);
        }
    });
}

void SessionIndex::updated(qint64 id)
{
    affinity_.check();
    if (!loaded_) {
        return;
    }
    // An id no row has changed nothing.
    const std::optional<StoredRow> row = readStatisticsRow(id);
    follow(row ? 1 : 0, [&] {
        if (row) {
            placeStatisticsRow(id, *row);
        }
        bool completed = false;
        repository_.visitCompletedSession(id, [&](const CompletedSession& session) {
            completed = true;
            labelled_.put(session);
        });
        if (!completed) {
            labelled_.remove(id);  // waiting for its result again
        }
    });
}

void SessionIndex::removed(qint64 id)
{
    affinity_.check();
    if (!loaded_) {
        return;
    }
    follow(1, [&] {
        labelled_.remove(id);
        const auto at = std::ranges::find(entryIds_, id);
        if (at == entryIds_.end()) {
            return;
        }
        // The newest time stays that of the withdrawn row: a later analysis still goes last,
        // and one placed between needs the store's order, as after a clock set back.
        entries_.erase(entries_.begin() + (at - entryIds_.begin()));
        entryIds_.erase(at);
    });
}

void SessionIndex::placeStatisticsRow(qint64 id, const StoredRow& row)
{
    const auto at = std::ranges::find(entryIds_, id);
    if (at != entryIds_.end()) {
        // Completing keeps the time of the analysis, so the row keeps its place.
        entries_[static_cast<std::size_t>(at - entryIds_.begin())] = row.entry;
        return;
    }
    // A new analysis is normally the newest (created_at, then id); one that is not (the clock
    // was set back) needs the store's order.
    const bool newest = entries_.empty() || row.createdAt > newestCreatedAt_
        || (row.createdAt == newestCreatedAt_ && id > entryIds_.back());
    if (!newest) {
        stale_ = true;
        return;
    }
    newestCreatedAt_ = row.createdAt;
    entries_.push_back(row.entry);
    entryIds_.push_back(id);
}

StatisticsSummary SessionIndex::statistics() const
{
    affinity_.check();
    return StatisticsSummary::fromOldestFirst(entries_);
}

}  // namespace orvane
