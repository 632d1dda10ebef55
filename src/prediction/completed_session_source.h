#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <string_view>

namespace orvane {

// The columns of one stored row with an actual result that the historical engine compares
// against. Texts are UTF-8 views that live only for the duration of the visit.
struct CompletedSession {
    qint64 id = 0;
    std::optional<std::string_view> completedAt;
    std::string_view sessionId;
    qint64 prevD1 = 0;
    qint64 prevD2 = 0;
    qint64 prevD3 = 0;
    std::string_view prevResult;
    std::optional<double> baseRawScore;
    std::optional<std::string_view> featureJson;
    std::string_view actualResult;
};

// Where completed sessions come from (the session repository). Rows are streamed rather than
// returned so a prediction over a long history holds one row at a time.
class CompletedSessionSource {
public:
    virtual ~CompletedSessionSource() = default;

    // Calls `visit` for every stored row whose actual result is present, in no particular
    // order. Errors (of the store or thrown by `visit`) reach the caller.
    virtual void forEachCompletedSession(
        const std::function<void(const CompletedSession&)>& visit) const = 0;
};

}  // namespace orvane
