// Writes settings and sessions in an endless loop, as the program does, and reports each write
// on stdout once it has returned. The crash test kills this process at random moments.
// Usage: orvane_crash_writer <preferences file> <first number>; LOCALAPPDATA names the folder.

#include "database/database_service.h"
#include "database/session_repository.h"
#include "models/remote_config.h"
#include "services/app_paths.h"
#include "services/logging_service.h"
#include "services/settings_service.h"
#include "support/session_records.h"

#include <QCoreApplication>

#include <cstdio>

using namespace orvane;

namespace {

void report(const char* what, qint64 value)
{
    std::printf("%s %lld\n", what, static_cast<long long>(value));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvane_crash_writer <preferences file> <first number>\n");
        return 2;
    }
    const QString preferences = QString::fromLocal8Bit(argv[1]);
    const qint64 first = QByteArray(argv[2]).toLongLong();

    AppPaths paths;
    paths.initialize();
    LoggingService logger;
    logger.initialize(paths);
    SettingsService settings(
        paths, [&] { return std::make_unique<QSettings>(preferences, QSettings::IniFormat); });
    DatabaseService database(paths);
    database.initialize();
    SqliteSessionRepository repository(database.database());

    std::optional<qint64> pending;
    for (qint64 n = first;; ++n) {
        RemoteConfig config;
        config.version = QStringLiteral("%1.0.0").arg(n);
        config.releaseNotes = QString(static_cast<qsizetype>(n % 5000), QLatin1Char('x'));
        settings.save(settings.settings().copyWith(
            config.toJson(), n % 2 == 0 ? Language::English : Language::Vietnamese));
        report("settings", n);

        const qint64 id
            = repository.insert(test::analysedSession("42", 1, 2, 3, test::minute(n % 600)));
        report("inserted", id);

        if (pending) {
            const SessionRecord stored = *repository.findById(*pending);
            repository.update(
                stored.copyWith({6, 6, 6, 18, QStringLiteral("TAI"), test::minute(1)}));
            report("completed", *pending);
        }
        pending = id;
    }
}
