#pragma once

#include "models/feature_vector.h"
#include "models/outcome.h"
#include "prediction/completed_session_source.h"
#include "prediction/feature_engine.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// What the similarity distance reads of one session, by value. Stored sessions keep the
// integer features in 32 bits when they fit (every session the program writes); the rare
// stored value beyond that keeps its row in 64 bits, so the distance is exact either way.
inline constexpr qint8 kNoOutcome = -1;

template <typename Int> struct PackedSession {
    double rawScore = 0.0;
    Int d1 = 0;
    Int d2 = 0;
    Int d3 = 0;
    Int diceTotal = 0;
    Int weightedDice = 0;
    Int digitSum = 0;
    Int lastDigit = 0;
    Int last2Digits = 0;
    Int mod2 = 0;
    Int mod3 = 0;
    Int mod6 = 0;
    Int mod10 = 0;
    Int orderedDiceCode = 0;
    Int interactD1Mod6 = 0;
    Int interactD2Mod6 = 0;
    Int interactD3Mod6 = 0;
    // The dice parity pattern's number in a ParityCodes table: equal numbers, equal texts.
    qint32 parity = 0;
    qint8 prevResult = kNoOutcome;  // an Outcome's value, or kNoOutcome
    bool tai = false;  // the actual outcome
};

using NarrowSession = PackedSession<qint32>;
using WideSession = PackedSession<qint64>;

// Numbers for the dice parity patterns met, so patterns compare as integers.
class ParityCodes {
public:
    qint32 add(const QString& pattern);
    // The pattern's number, or -1 (equal to none) for a pattern never added.
    qint32 find(const QString& pattern) const;

private:
    QHash<QString, qint32> codes_;
};

// The packed form of features with their raw score and previous result.
WideSession packSession(const FeatureVector& features, double rawScore,
    std::optional<Outcome> prevResult, qint32 parity, bool tai = false);
// The narrow copy of a session whose values all fit; none otherwise.
std::optional<NarrowSession> narrowed(const WideSession& session);

// A stored row's error in the historical comparison, placed in completion order (time, then
// id; NULL times first, texts byte by byte) so the earliest failing row can be reported.
struct RowError {
    std::exception_ptr error;
    std::optional<std::string> completedAt;
    qint64 id = 0;

    static RowError of(const CompletedSession& row, std::exception_ptr error);
    bool comesBefore(const RowError& other) const;
};

// The stored row as the historical engine compares it: its stored features (or those rebuilt
// from its ID and dice when none were stored), its stored raw score (or the one computed from
// them). Throws what reading the features throws.
WideSession labelledSessionOf(
    const CompletedSession& row, const FeatureEngine& featureEngine, ParityCodes& parities);

// Every stored session with a TAI or XIU actual result, packed for the historical engine and
// kept in memory, so a prediction compares without reading the store. Rows whose features do
// not read are kept as errors: they count as completed, and the earliest of them is the
// prediction's error, as in a scan of the store.
class LabelledIndex {
public:
    // Adds the row, or replaces the row with its id. A row whose actual result is not a code
    // is not counted (as in a scan), so it removes the id instead.
    void put(const CompletedSession& row);
    // The same for a row whose id is not in the index yet (a load).
    void add(const CompletedSession& row);
    // Room for this many sessions, so a load does not grow the store step by step.
    void reserve(std::size_t sessions);
    // Forgets the row with this id (back to waiting for its result, or withdrawn).
    void remove(qint64 id);

    qint64 completed() const;
    const std::vector<NarrowSession>& narrow() const { return narrow_; }
    const std::vector<WideSession>& wide() const { return wide_; }
    // The earliest failing row's error in completion order; null without one.
    std::exception_ptr firstError() const;
    const ParityCodes& parities() const { return parities_; }

private:
    FeatureEngine featureEngine_;
    ParityCodes parities_;
    std::vector<NarrowSession> narrow_;
    std::vector<qint64> narrowIds_;
    std::vector<WideSession> wide_;
    std::vector<qint64> wideIds_;
    std::vector<RowError> errors_;
};

}  // namespace orvane
