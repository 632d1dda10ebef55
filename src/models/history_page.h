#pragma once

#include "models/session_record.h"

#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Where a page of the newest-first history ends: the last row's stored time text (as stored,
// so the next page starts exactly after it) and id.
struct HistoryPageEnd {
    std::string createdAt;
    qint64 id = 0;
    bool operator==(const HistoryPageEnd&) const = default;
};

// One page of the stored records, newest analysis first.
struct HistoryPage {
    static constexpr int kSize = 200;

    std::vector<SessionRecord> records;
    std::optional<HistoryPageEnd> end;  // absent once the list is exhausted
};

}  // namespace orvane
