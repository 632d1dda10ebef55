/*
 * Keeps the completed sessions unpacked in memory so that a prediction need not read and decode
 * each row again. A row is unpacked once by labelledSessionOf, the function the repository scan
 * also uses, and lands in the narrow list, the wide list or, if it cannot be read, the error list.
 * The two session lists each run parallel to a list of row ids, and both must change together.
 * Parity patterns are replaced by small codes from one shared table, so sessions compare integers
 * instead of text.
 */
#include "prediction/labelled_index.h"

#include "prediction/base_formula_engine.h"

#include <algorithm>

namespace orvane {

qint32 ParityCodes::add(const QString& pattern)
{
    const auto known = codes_.constFind(pattern);
    if (known != codes_.cend()) {
        return *known;
    }
    // The table's size serves as the next code, giving 0, 1, 2 and so on. This stays unique only
    // as long as no entry is erased, and codes already packed into sessions rely on that too.
    const auto code = static_cast<qint32>(codes_.size());
    codes_.insert(pattern, code);
    return code;
}

qint32 ParityCodes::find(const QString& pattern) const
{
    // Codes start at 0, so -1 equals none of them.
    return codes_.value(pattern, -1);
}

WideSession packSession(const FeatureVector& features, double rawScore,
    std::optional<Outcome> prevResult, qint32 parity, bool tai)
{
    return {
        .rawScore = rawScore,
        .d1 = features.d1(),
        .d2 = features.d2(),
        .d3 = features.d3(),
        .diceTotal = features.diceTotal(),
        .weightedDice = features.weightedDice(),
        .digitSum = features.digitSum(),
        .lastDigit = features.lastDigit(),
        .last2Digits = features.last2Digits(),
        .mod2 = features.mod2(),
        .mod3 = features.mod3(),
        .mod6 = features.mod6(),
        .mod10 = features.mod10(),
        .orderedDiceCode = features.orderedDiceCode(),
        .interactD1Mod6 = features.interactD1Mod6(),
        .interactD2Mod6 = features.interactD2Mod6(),
        .interactD3Mod6 = features.interactD3Mod6(),
        .parity = parity,
        .prevResult = prevResult ? static_cast<qint8>(*prevResult) : kNoOutcome,
        .tai = tai,
    };
}

std::optional<NarrowSession> narrowed(const WideSession& s)
{
    const qint64 values[] = {s.d1, s.d2, s.d3, s.diceTotal, s.weightedDice, s.digitSum, s.lastDigit,
        s.last2Digits, s.mod2, s.mod3, s.mod6, s.mod10, s.orderedDiceCode, s.interactD1Mod6,
        s.interactD2Mod6, s.interactD3Mod6};
    // One value outside the 32-bit range sends the whole session to the wide form: 2147483647
    // still fits, 2147483648 does not. Nothing is rounded or cut, so distances come out the same
    // in either form.
    const bool fits = std::ranges::all_of(values, [](qint64 v) {
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    });
    if (!fits) {
        return std::nullopt;
    }
    const auto n = [](qint64 v) { return static_cast<qint32>(v); };
    return NarrowSession {
        .rawScore = s.rawScore,
        .d1 = n(s.d1),
        .d2 = n(s.d2),
        .d3 = n(s.d3),
        .diceTotal = n(s.diceTotal),
        .weightedDice = n(s.weightedDice),
        .digitSum = n(s.digitSum),
        .lastDigit = n(s.lastDigit),
        .last2Digits = n(s.last2Digits),
        .mod2 = n(s.mod2),
        .mod3 = n(s.mod3),
        .mod6 = n(s.mod6),
        .mod10 = n(s.mod10),
        .orderedDiceCode = n(s.orderedDiceCode),
        .interactD1Mod6 = n(s.interactD1Mod6),
        .interactD2Mod6 = n(s.interactD2Mod6),
        .interactD3Mod6 = n(s.interactD3Mod6),
        .parity = s.parity,
        .prevResult = s.prevResult,
        .tai = s.tai,
    };
}

RowError RowError::of(const CompletedSession& row, std::exception_ptr error)
{
    // The completion time is copied into an owned string because the row's view ends with the
    // visit, while the error is kept longer.
    return {std::move(error),
        row.completedAt ? std::optional<std::string>(*row.completedAt) : std::nullopt, row.id};
}

bool RowError::comesBefore(const RowError& other) const
{
    if (completedAt != other.completedAt) {
        // A row without a completion time comes before one that has it; two present times compare
        // as text. Equal times, or two absent ones, fall through to the lower id.
        return !completedAt || (other.completedAt && *completedAt < *other.completedAt);
    }
    return id < other.id;
}

WideSession labelledSessionOf(
    const CompletedSession& row, const FeatureEngine& featureEngine, ParityCodes& parities)
{
    // Stored features win over recomputed ones; an absent or empty text makes them come from the
    // ID and dice. Either way may throw, which the callers catch and record for the row.
    FeatureVector features = [&] {
        if (row.featureJson && !row.featureJson->empty()) {
            return FeatureVector::fromJsonString(*row.featureJson);
        }
        const QString sessionId
            = QString::fromUtf8(row.sessionId.data(), static_cast<qsizetype>(row.sessionId.size()));
        return featureEngine.extract(SessionInput(sessionId, row.prevD1, row.prevD2, row.prevD3));
    }();
    // A stored score is used as it is, even if the present formula would give another for these
    // features.
    const double rawScore
        = row.baseRawScore ? *row.baseRawScore : BaseFormulaEngine::computeRawScore(features);
    // Any result other than TAI is packed as not TAI, so callers first drop rows whose actual
    // result is no known code.
    return packSession(features, rawScore, outcomeFromCode(row.prevResult),
        parities.add(features.diceParityPattern()),
        outcomeFromCode(row.actualResult) == Outcome::Tai);
}

void LabelledIndex::reserve(std::size_t sessions)
{
    // Only the narrow lists get room in advance; the wide and error lists grow as needed.
    narrow_.reserve(sessions);
    narrowIds_.reserve(sessions);
}

void LabelledIndex::put(const CompletedSession& row)
{
    // Removing first keeps each id in one place when a row changes form, becomes readable or
    // fails. If the row no longer has a known result, add skips it and it simply leaves the index.
    remove(row.id);
    add(row);
}

// Does not look for an existing entry with the same id, so a row that may already be held has to
// go through put.
void LabelledIndex::add(const CompletedSession& row)
{
    if (!outcomeFromCode(row.actualResult)) {
        return;
    }
    try {
        const WideSession session = labelledSessionOf(row, featureEngine_, parities_);
        if (const std::optional<NarrowSession> narrow = narrowed(session)) {
            // Session and id are appended as a pair, since remove uses the position of the id to
            // find the session.
            narrow_.push_back(*narrow);
            narrowIds_.push_back(row.id);
        } else {
            wide_.push_back(session);
            wideIds_.push_back(row.id);
        }
    } catch (...) {
        // The failure is kept rather than thrown, so one bad row does not stop the index from
        // being built; vote raises it later if enough sessions are completed.
        errors_.push_back(RowError::of(row, std::current_exception()));
    }
}

void LabelledIndex::remove(qint64 id)
{
    // Order does not matter to the vote, so the last entry takes the removed one's place.
    const auto take = [id](auto& sessions, std::vector<qint64>& ids) {
        const auto at = std::ranges::find(ids, id);
        if (at == ids.end()) {
            return false;
        }
        const auto i = at - ids.begin();
        // Removing id 4 from 4, 9, 7 leaves 7, 9, with the sessions moved in the same way. If the
        // entry is already the last one, it is copied onto itself and then dropped.
        sessions[static_cast<std::size_t>(i)] = sessions.back();
        sessions.pop_back();
        *at = ids.back();
        ids.pop_back();
        return true;
    };
    // The search ends at the first list that held the id. An id found in none of them changes
    // nothing.
    if (!take(narrow_, narrowIds_) && !take(wide_, wideIds_)) {
        std::erase_if(errors_, [id](const RowError& error) { return error.id == id; });
    }
}

qint64 LabelledIndex::completed() const
{
    // Unreadable rows are included, so the minimum in vote is judged on the same count as in a
    // scan.
    return static_cast<qint64>(narrow_.size() + wide_.size() + errors_.size());
}

std::exception_ptr LabelledIndex::firstError() const
{
    // Errors are stored in order of arrival, so the earliest is searched for on each call. This
    // keeps the answer right after a removal.
    const auto first = std::ranges::min_element(
        errors_, [](const RowError& a, const RowError& b) { return a.comesBefore(b); });
    return first == errors_.end() ? nullptr : first->error;
}

}  // namespace orvane
