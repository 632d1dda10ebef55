#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

namespace orvane {

// The data options, which run without a window: --export-csv FILE, --import-csv FILE and
// --backup FILE.
bool isDataCommand(const QStringList& arguments);

// Runs the data option in `arguments` on the user's database and writes one line about it to
// `errors`. Returns the exit status: 0 done, 1 failed.
int runDataCommand(const QStringList& arguments, QTextStream& errors);

}  // namespace orvane
