#pragma once

#include "models/prediction_result.h"
#include "models/session_input.h"

namespace orvane {

// What both engines offer: one prediction for one validated input. Synchronous: engines do no
// I/O of their own; failures are thrown to the caller.
class PredictionEngine {
public:
    virtual ~PredictionEngine() = default;
    virtual PredictionResult predict(const SessionInput& input) const = 0;
};

}  // namespace orvane
