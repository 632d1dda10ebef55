#pragma once

#include "utils/errors.h"

#include <exception>

namespace orvane {

// ErrorReport::of that also knows SQLite's errors: a busy, read-only, full or damaged database
// gets its own code; its message stays SQLite's text.
ErrorReport reportOf(const std::exception& error);

}  // namespace orvane
