// The historical engine decodes and scores the stored features of every completed session on
// every analysis, so these per-row costs multiply by the size of a user's history.

#include "prediction/base_formula_engine.h"

#include <benchmark/benchmark.h>

namespace orvane {
namespace {

void BM_FeatureExtractAndScore(benchmark::State& state)
{
    const BaseFormulaEngine engine;
    const SessionInput input(QStringLiteral("98765432109876543210987654321098"), 2, 5, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.predict(input));
    }
}
BENCHMARK(BM_FeatureExtractAndScore);

void BM_FeatureVectorFromJsonString(benchmark::State& state)
{
    const std::string stored
        = FeatureEngine()
              .extract(SessionInput(QStringLiteral("98765432109876543210"), 2, 5, 3))
              .toJsonString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FeatureVector::fromJsonString(stored));
    }
}
BENCHMARK(BM_FeatureVectorFromJsonString);

}  // namespace
}  // namespace orvane
