// Writes the benchmarks' history of COUNT sessions (every column filled as the analyzer fills it)
// as a CSV export, for measurements of whole processes: orvane_make_history COUNT FILE.csv

#include "history_fixture.h"

#include "database/csv_transfer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool counted = false;
    const int sessions = arguments.value(1).toInt(&counted);
    if (arguments.size() != 3 || !counted || sessions < 0) {
        std::fputs("usage: orvane_make_history COUNT FILE.csv\n", stderr);
        return 2;
    }
    orvane::bench::HistoryFixture fixture(sessions);
    orvane::AppPaths paths;
    paths.initialize();
    orvane::exportCsv(fixture.database(), paths, arguments.at(2));
    return 0;
}
