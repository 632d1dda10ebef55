// A process killed in the middle of writing loses nothing it had finished writing, and leaves
// no damaged file behind.

#include "models/app_settings.h"
#include "models/remote_config.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <set>

namespace orvane {
namespace {

std::set<qint64> ids(SQLite::Database& db, const char* sql)
{
    std::set<qint64> result;
    SQLite::Statement query(db, sql);
    while (query.executeStep()) {
        result.insert(query.getColumn(0).getInt64());
    }
    return result;
}

TEST(CrashFaults, KillsMidWriteLoseNoFinishedWrite)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOCALAPPDATA"), folder.path());
    const QString root = QDir(folder.path()).filePath(QStringLiteral("Orvane"));
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);

    std::set<qint64> inserted;
    std::set<qint64> completed;
    qint64 lastSettings = -1;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        // A preferences store of its own per run: a lock file left empty by a kill makes the
        // next QSettings wait half a minute before it calls the lock stale.
        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(ORVANE_CRASH_WRITER_PATH),
            {folder.filePath(QStringLiteral("preferences-%1.ini").arg(round)),
                QString::number(round * 100000)});
        // The kill lands after a number of reported writes chosen per round, wherever the writer
        // is in the next one; how busy the machine is changes nothing. From two reports on, every
        // round has inserted a row.
        const int reportsBeforeKill = 2 + static_cast<int>(random.bounded(11));
        QByteArray output;
        const QDeadlineTimer deadline(30000);
        while (output.count('\n') < reportsBeforeKill) {
            ASSERT_FALSE(deadline.hasExpired()) << "no report for 30 s";
            ASSERT_NE(writer.state(), QProcess::NotRunning)
                << writer.readAllStandardError().toStdString();
            // Waits on the real process. Under Wine a pipe's wake-up is now and then missed:
            // short waits with a read after each catch what arrived regardless.
            writer.waitForReadyRead(500);
            output += writer.readAllStandardOutput();
        }
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(20000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
            << writer.readAllStandardError().toStdString();
        output += writer.readAllStandardOutput();

        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() != 2) {
                continue;  // the last line may have been cut by the kill
            }
            const qint64 value = words[1].toLongLong();
            if (words[0] == "settings") {
                lastSettings = value;
            } else if (words[0] == "inserted") {
                inserted.insert(value);
            } else if (words[0] == "completed") {
                completed.insert(value);
            }
        }

        // The settings file is whole: the last reported save or one that followed it.
        QFile file(QDir(root).filePath(QStringLiteral("settings.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        boost::system::error_code error;
        const boost::json::value json
            = boost::json::parse(boost::json::string_view(text.constData(), text.size()), error);
        ASSERT_FALSE(error) << text.toStdString();
        const AppSettings settings = AppSettings::fromJson(json.as_object());
        ASSERT_TRUE(settings.cachedRemoteConfigJson.has_value());
        const qint64 saved = RemoteConfig::fromJson(*settings.cachedRemoteConfigJson)
                                 .version.section(QLatin1Char('.'), 0, 0)
                                 .toLongLong();
        EXPECT_GE(saved, lastSettings);

        // The database is sound and holds every row and completion that was reported.
        SQLite::Database db(QDir(root).filePath(QStringLiteral("history.db")).toStdString(),
            SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        const std::set<qint64> stored = ids(db, "SELECT id FROM sessions");
        const std::set<qint64> storedCompleted
            = ids(db, "SELECT id FROM sessions WHERE actual_result IS NOT NULL");
        EXPECT_TRUE(std::includes(stored.begin(), stored.end(), inserted.begin(), inserted.end()));
        EXPECT_TRUE(std::includes(
            storedCompleted.begin(), storedCompleted.end(), completed.begin(), completed.end()));
    }
    EXPECT_GE(inserted.size(), 50u);  // every round was killed among its writes
}

}  // namespace
}  // namespace orvane
