/*
 * Estimates a TAI probability by comparing the session asked about with the completed ones and
 * letting the nearest vote. One predict scans the repository and the other walks a prepared index,
 * but both feed the same distance function and hand their candidates, completed count and first
 * error to vote. Keeping the two paths alike in what they count, skip and report is what makes
 * their results agree. vote then decides whether the history suffices, sorts, cuts and weighs the
 * neighbours, and falls back to the bare signal when there are too few.
 */
#include "prediction/historical_pattern_engine.h"

#include "models/dice_rules.h"
#include "prediction/base_formula_engine.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Both values become doubles before the subtraction, so it cannot overflow, and narrow and wide
// rows go through the same arithmetic.
double absDiff(qint64 a, qint64 b)
{
    return std::fabs(static_cast<double>(a) - static_cast<double>(b));
}

// `a` is the session asked about; `b` a stored one, packed narrow or wide.
template <typename B> double distance(const WideSession& a, const B& b)
{
    // Term order is part of the result's last bits.
    double sum = 0.0;
    sum += std::fabs(a.rawScore - b.rawScore) * 1.8;
    sum += absDiff(a.d1, b.d1) * 0.9;
    sum += absDiff(a.d2, b.d2) * 1.1;
    sum += absDiff(a.d3, b.d3) * 1.3;
    sum += absDiff(a.diceTotal, b.diceTotal) * 0.45;
    sum += absDiff(a.weightedDice, b.weightedDice) * 0.12;
    sum += absDiff(a.digitSum, b.digitSum) * 0.04;
    sum += absDiff(a.lastDigit, b.lastDigit) * 0.08;
    sum += absDiff(a.last2Digits, b.last2Digits) * 0.02;
    sum += a.mod2 != b.mod2 ? 0.55 : 0.0;
    sum += a.mod3 != b.mod3 ? 0.25 : 0.0;
    sum += a.mod6 != b.mod6 ? 0.35 : 0.0;
    sum += a.mod10 != b.mod10 ? 0.25 : 0.0;
    sum += a.orderedDiceCode != b.orderedDiceCode ? 1.4 : 0.0;
    sum += a.parity != b.parity ? 0.5 : 0.0;
    sum += a.prevResult != b.prevResult ? 1.1 : 0.0;
    sum += absDiff(a.interactD1Mod6, b.interactD1Mod6) * 0.12;
    sum += absDiff(a.interactD2Mod6, b.interactD2Mod6) * 0.12;
    sum += absDiff(a.interactD3Mod6, b.interactD3Mod6) * 0.12;
    return sum;
}

}  // namespace

// The repository is held by reference and must outlive the engine.
HistoricalPatternEngine::HistoricalPatternEngine(
    const CompletedSessionSource& repository, HistoricalEngineParameters parameters)
    : repository_(repository), parameters_(parameters)
{
}

double HistoricalPatternEngine::similarityDistance(const FeatureVector& current,
    const QString& currentPrevResult, const FeatureVector& other, const QString& otherPrevResult,
    double currentRawScore, double otherRawScore)
{
    // The previous results count as differing exactly when the texts differ.
    const std::optional<Outcome> same = Outcome::Tai;
    // distance only tests the previous results for equality, so this pair adds either 0 or 1.1,
    // even for texts that are no known code.
    const std::optional<Outcome> different
        = currentPrevResult != otherPrevResult ? std::nullopt : same;
    // Both patterns go through one table, so equal patterns get equal codes; codes from separate
    // tables could not be compared.
    ParityCodes parities;
    const qint32 a = parities.add(current.diceParityPattern());
    const qint32 b = parities.add(other.diceParityPattern());
    return distance(packSession(current, currentRawScore, same, a),
        packSession(other, otherRawScore, different, b));
}

std::pair<double, double> HistoricalPatternEngine::percentagesFromTaiProbability(double q)
{
    // Working in whole tenths of a percent makes the pair complementary: q = 0.6234 gives a = 623,
    // so 62.3 and 37.7.
    const double a = std::round(q * 1000.0);  // halves away from zero
    return {a / 10.0, (1000.0 - a) / 10.0};
}

std::vector<HistoricalPatternEngine::Neighbor> HistoricalPatternEngine::selectNearestNeighbors(
    std::vector<Neighbor> sorted) const
{
    // The search stops at the first neighbour out of reach and drops the rest, which is right only
    // for ascending input. The negated test also stops at a NaN distance.
    const auto beyond = std::find_if(sorted.begin(), sorted.end(),
        [&](const Neighbor& n) { return !(n.distance <= parameters_.maxDistance); });
    sorted.erase(beyond, sorted.end());
    if (static_cast<qint64>(sorted.size()) <= parameters_.maxNeighbors) {
        return sorted;
    }
    // Needs maxNeighbors to be at least 1. With 40 and a 40th distance of 3.2, a 41st and 42nd at
    // 3.2 stay and the first larger one ends the list.
    const double cutOff = sorted[static_cast<std::size_t>(parameters_.maxNeighbors - 1)].distance;
    const auto past = std::find_if(sorted.begin() + parameters_.maxNeighbors, sorted.end(),
        [&](const Neighbor& n) { return n.distance > cutOff; });
    sorted.erase(past, sorted.end());
    return sorted;
}

namespace {

// The previous result of the session asked about comes from its own dice, whereas a stored row
// brings its result as a code.
WideSession asked(const SessionInput& input, const FeatureVector& features, qint32 parity)
{
    return packSession(features, BaseFormulaEngine::computeRawScore(features),
        DiceRules::outcomeFromDice(input.d1(), input.d2(), input.d3()), parity);
}

}  // namespace

PredictionResult HistoricalPatternEngine::predict(const SessionInput& input) const
{
    // Only sessions within maxDistance can be selected, so only those are kept for sorting.
    // A stored row whose features cannot be read fails the prediction only once the comparison
    // runs (enough completed sessions); then the error of the earliest such row is reported.
    const FeatureVector features = featureEngine_.extract(input);
    ParityCodes parities;
    const WideSession current = asked(input, features, parities.add(features.diceParityPattern()));
    qint64 completed = 0;
    std::vector<Neighbor> candidates;
    std::optional<RowError> firstError;
    repository_.forEachCompletedSession([&](const CompletedSession& row) {
        // A row whose result is not a known code is left out altogether: it is neither counted nor
        // able to raise an error. LabelledIndex::add applies the same test.
        if (!outcomeFromCode(row.actualResult)) {
            return;
        }
        // Counted before unpacking, so an unreadable row still counts towards the minimum, as it
        // does in LabelledIndex::completed.
        ++completed;
        std::optional<WideSession> other;
        try {
            other = labelledSessionOf(row, featureEngine_, parities);
        } catch (...) {
            // The scan goes on after a failure because rows come in no particular order and an
            // earlier failing row may still follow.
            RowError error = RowError::of(row, std::current_exception());
            if (!firstError || error.comesBefore(*firstError)) {
                firstError = std::move(error);
            }
            return;
        }
        const double d = distance(current, *other);
        // A NaN distance fails this test as well, so it cannot upset the ordering that the sort in
        // vote relies on.
        if (d <= parameters_.maxDistance) {
            candidates.push_back({d, other->tai});
        }
    });
    return vote(features, current.rawScore, completed, firstError ? firstError->error : nullptr,
        std::move(candidates));
}

PredictionResult HistoricalPatternEngine::predict(
    const SessionInput& input, const LabelledIndex& index) const
{
    const FeatureVector features = featureEngine_.extract(input);
    // The index is const, so the pattern is looked up rather than added. An unknown one gives -1,
    // which matches no stored code and costs the 0.5 parity penalty against each row, just as a
    // new code would.
    const WideSession current
        = asked(input, features, index.parities().find(features.diceParityPattern()));
    std::vector<Neighbor> candidates;
    const auto compare = [&](const auto& sessions) {
        for (const auto& other : sessions) {
            const double d = distance(current, other);
            if (d <= parameters_.maxDistance) {
                candidates.push_back({d, other.tai});
            }
        }
    };
    // Candidates arrive in another order than in a scan, but vote sorts them and tied neighbours
    // carry the same weight.
    compare(index.narrow());
    compare(index.wide());
    return vote(
        features, current.rawScore, index.completed(), index.firstError(), std::move(candidates));
}

PredictionResult HistoricalPatternEngine::vote(const FeatureVector& features, double rawScore,
    qint64 completed, const std::exception_ptr& firstError, std::vector<Neighbor> candidates) const
{
    const Outcome signal = BaseFormulaEngine::signalFor(rawScore);
    // This test comes before the error check, so a short history still yields a signal even if
    // some of its rows are unreadable.
    if (completed < parameters_.minimumCompletedSessions) {
        return PredictionResult::signalOnly(kEngineName, features, completed, signal, rawScore);
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }

    std::sort(candidates.begin(), candidates.end(),
        [](const Neighbor& a, const Neighbor& b) { return a.distance < b.distance; });
    const std::vector<Neighbor> selected = selectNearestNeighbors(std::move(candidates));
    const auto n = static_cast<qint64>(selected.size());
    // n is counted after the cut, ties included. A minimum of at least 1 also keeps totalWeight
    // above zero for the division below.
    if (n < parameters_.minimumSimilarSamples) {
        return PredictionResult::signalOnly(
            kEngineName, features, completed, signal, rawScore, true, n);
    }

    // Equal distances give equal weights, so their order cannot change these sums.
    double taiWeight = 0.0;
    double totalWeight = 0.0;
    for (const Neighbor& neighbor : selected) {
        // The added 0.08 keeps the weight finite for an identical session: distance 0 weighs 12.5,
        // distance 0.92 weighs 1.
        const double w = 1.0 / (neighbor.distance + 0.08);
        totalWeight += w;
        if (neighbor.tai) {
            taiWeight += w;
        }
    }
    const double p = taiWeight / totalWeight;
    // Smoothing acts like one extra vote for each side, so q stays strictly between 0 and 1. With
    // n = 18 and p = 0.75 it is 14.5 / 20 = 0.725, shown as 72.5 and 27.5.
    const double q = (static_cast<double>(n) * p + 1.0) / static_cast<double>(n + 2);
    const auto [taiScore, xiuScore] = percentagesFromTaiProbability(q);

    // The signal still comes from the raw score alone, so it can point the other way than the
    // percentages.
    return PredictionResult(PredictionResult::Fields {
        .signal = signal,
        .rawScore = rawScore,
        .features = features,
        .taiScore = taiScore,
        .xiuScore = xiuScore,
        .confidence = confidenceForSimilarCount(n),
        .historicalSampleCount = completed,
        .similarSampleCount = n,
        .engineName = kEngineName,
        .hasHistoricalProbability = true,
    });
}

}  // namespace orvane
