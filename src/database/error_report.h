#pragma once

#include "utils/errors.h"

#include <exception>

namespace orvane {

// How any error is shown and logged: our errors keep their code and detail; SQLite's get a code
// of their own (busy, read-only, full, damaged) and keep SQLite's text; anything else is
// Unexpected.
ErrorReport reportOf(const std::exception& error);

}  // namespace orvane
