/*
 * Drives the logging service through Qt's logging categories and logError, then reads back what
 * reached the day's file, the pending list or standard error. A service receives messages from its
 * construction on; it holds them until initialize gives it the paths, and then writes them to a
 * file named after the day. Time comes from a manual clock, so the expected lines can state it to
 * the millisecond. The scopes in the tests matter, because the newest living service is the one
 * that receives the messages.
 */
#include "services/logging_service.h"

#include "services/app_paths.h"
#include "services/log.h"
#include "support/manual_clock.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

class LoggingServiceTest : public ::testing::Test {
protected:
    LoggingServiceTest()
    {
        // The variable is set before initialize, so that the paths are worked out from the test's
        // own temporary folder.
        qputenv("LOCALAPPDATA", folder.path().toUtf8());
        paths.initialize();
    }

    QStringList fileLines(const QString& date) const
    {
        QFile file(paths.logsDir() + QStringLiteral("/app-%1.log").arg(date));
        // ASSERT_TRUE cannot be used in a function that returns a value. A file that does not open
        // is reported here and then reads as empty.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Checked apart because SkipEmptyParts would hide a missing final line break, and the next
        // run's first line would then be joined to this one.
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    AppPaths paths;
    test::ManualClock clock;  // at 2025-03-14 09:26:53.058
};

TEST_F(LoggingServiceTest, HeldLinesComeFirstWithTheirOwnTimes)
{
    LoggingService logger(clock);
    qCInfo(lcStartup, "%s", qUtf8Printable(QStringLiteral("Application startup")));
    clock.advance(std::chrono::milliseconds(1500));
    qCWarning(lcDatabase, "%s", qUtf8Printable(QStringLiteral("early warning")));
    EXPECT_EQ(logger.pendingLines().size(), 2);

    // Tells the time of logging from the time of writing: the held lines must keep 53.058 and
    // 54.558 (1500 ms later), though both are written at 55.558.
    clock.advance(std::chrono::seconds(1));
    logger.initialize(paths);
    EXPECT_TRUE(logger.pendingLines().isEmpty());
    qCInfo(lcNetwork, "%s", qUtf8Printable(QStringLiteral("after")));

    EXPECT_EQ(fileLines(QStringLiteral("2025-03-14")),
        QStringList({QStringLiteral("2025-03-14 09:26:53.058 [INFO] Application startup"),
            QStringLiteral("2025-03-14 09:26:54.558 [WARN] early warning"),
            QStringLiteral("2025-03-14 09:26:55.558 [INFO] after")}));
}

TEST_F(LoggingServiceTest, ErrorEntriesAndRunsOfOneDayShareAFile)
{
    {
        // This service ends with its scope, so the second one must append to the day's file and
        // not start it anew. The three texts given to logError become three lines with the same
        // stamp.
        LoggingService first(clock);
        first.initialize(paths);
        logError(lcDatabase(), QStringLiteral("Database initialization failed"),
            QStringLiteral("disk I/O error"), QStringLiteral("at start-up"));
    }
    LoggingService second(clock);
    second.initialize(paths);
    // A run that passes midnight keeps the file of the day it started.
    clock.advance(std::chrono::hours(24));
    // The line is stamped 2025-03-15 but is looked for in the file of 2025-03-14. Texts that are
    // not given add no stamped line.
    logError(lcUpdate(), QStringLiteral("only a message"));

    EXPECT_EQ(fileLines(QStringLiteral("2025-03-14")),
        QStringList({
            QStringLiteral("2025-03-14 09:26:53.058 [ERROR] Database initialization failed"),
            QStringLiteral("2025-03-14 09:26:53.058 [ERROR] disk I/O error"),
            QStringLiteral("2025-03-14 09:26:53.058 [ERROR] at start-up"),
            QStringLiteral("2025-03-15 09:26:53.058 [ERROR] only a message"),
        }));
}

TEST_F(LoggingServiceTest, LinesThatCannotBeWrittenGoToStandardError)
{
    LoggingService logger(clock);
    // With nothing pending, initialize creates no file for the day; otherwise the mkdir below
    // would find the name taken and the test would stop there.
    logger.initialize(paths);
    // The day's file is a folder: nothing can be appended to it.
    ASSERT_TRUE(QDir(paths.logsDir()).mkdir(QStringLiteral("app-2025-03-14.log")));
    testing::internal::CaptureStderr();
    logError(lcInterface(), QStringLiteral("lost"), QStringLiteral("why"));
    const std::string stderrText = testing::internal::GetCapturedStderr();
    // Besides the notice, the default fallback repeats both lost lines, stamped as they would have
    // been in the file.
    EXPECT_NE(stderrText.find("Cannot write the log file"), std::string::npos);
    EXPECT_NE(stderrText.find("2025-03-14 09:26:53.058 [ERROR] lost\n"), std::string::npos);
    EXPECT_NE(stderrText.find("2025-03-14 09:26:53.058 [ERROR] why\n"), std::string::npos);
}

// The command line's standard error is its answer: why the log failed is said once, no line more.
TEST_F(LoggingServiceTest, OnTheCommandLineAnUnwritableLogIsSaidOnce)
{
    LoggingService logger(clock, LoggingService::Fallback::sayOnce);
    logger.initialize(paths);
    ASSERT_TRUE(QDir(paths.logsDir()).mkdir(QStringLiteral("app-2025-03-14.log")));
    testing::internal::CaptureStderr();
    logError(lcInterface(), QStringLiteral("lost"), QStringLiteral("why"));
    logError(lcInterface(), QStringLiteral("lost again"));
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(said.startsWith(QStringLiteral("Cannot write the log file ")))
        << said.toStdString();
    // Three lines are lost in two calls, yet the single line break is the notice's own.
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
}

// Messages of other categories reach the handler that was in place before.
QStringList foreignMessages;
// Qt takes a plain function pointer as its handler, which can carry no state, so the messages are
// gathered in a variable outside the test.
void captureForeign(QtMsgType, const QMessageLogContext&, const QString& message)
{
    foreignMessages << message;
}

TEST_F(LoggingServiceTest, LoggingRulesChooseTheAreasAndOtherCategoriesPassThrough)
{
    // Installed before the service is made, so that it is the handler the service finds in place.
    // It comes off after the service has ended, in the reverse order.
    const QtMessageHandler before = qInstallMessageHandler(&captureForeign);
    {
        LoggingService logger(clock);
        logger.initialize(paths);
        // The first rule silences only the info level of the network category, so its error still
        // gets through; the second lets the database's debug line in.
        QLoggingCategory::setFilterRules(QStringLiteral("orvane.network.info=false\n"
                                                        "orvane.database.debug=true"));
        qCInfo(lcNetwork, "%s", qUtf8Printable(QStringLiteral("quiet")));
        logError(lcNetwork(), QStringLiteral("still an error"));
        qCDebug(lcDatabase, "more detail");
        qWarning("not ours");
        // Filter rules hold for the whole process; an empty text drops them again for the tests
        // that follow.
        QLoggingCategory::setFilterRules(QString());
    }
    qInstallMessageHandler(before);

    EXPECT_EQ(fileLines(QStringLiteral("2025-03-14")),
        QStringList({QStringLiteral("2025-03-14 09:26:53.058 [ERROR] still an error"),
            QStringLiteral("2025-03-14 09:26:53.058 [DEBUG] more detail")}));
    EXPECT_EQ(foreignMessages, QStringList({QStringLiteral("not ours")}));
}

TEST_F(LoggingServiceTest, TheNewestServiceWritesAndTheOlderTakesOverWhenItEnds)
{
    LoggingService older(clock);
    {
        LoggingService newer(clock);
        qCInfo(lcStartup, "%s", qUtf8Printable(QStringLiteral("to the newer")));
        EXPECT_EQ(newer.pendingLines().size(), 1);
    }
    qCInfo(lcStartup, "%s", qUtf8Printable(QStringLiteral("to the older")));
    // The older service holds just the message logged after the newer one ended: what the newer
    // one received is not handed on.
    EXPECT_EQ(older.pendingLines(),
        QStringList({QStringLiteral("2025-03-14 09:26:53.058 [INFO] to the older")}));
}

}  // namespace
}  // namespace orvane
