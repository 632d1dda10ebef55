#include "services/single_instance.h"

#include "services/platform.h"
#include "support/user_data_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

namespace orvane {
namespace {

class SingleInstanceTest : public test::UserDataFixture {
protected:
    // The real program, started as the user starts it, while this process answers as the
    // running window would. Returns its exit status (-1 when it crashed or never ended).
    int startProgram(const QStringList& arguments = {})
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LOCALAPPDATA"), folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(ORVANE_APP_PATH), arguments);
        QElapsedTimer waited;
        waited.start();
        // The running side answers from this event loop.
        while (program.state() != QProcess::NotRunning && waited.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }
};

TEST_F(SingleInstanceTest, ALaterStartShowsTheRunningWindowAndEnds)
{
    SingleInstance running(platform::userDataDir());
    ASSERT_TRUE(running.claim());
    QSignalSpy shown(&running, &SingleInstance::shownAgain);

    EXPECT_EQ(startProgram(), 0);
    EXPECT_EQ(shown.count(), 1);
    // It ended before it touched the history.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Orvane/history.db"))));

    // The data options run beside the window.
    const QString copy = QDir(folder.path()).filePath(QStringLiteral("copy.db"));
    EXPECT_EQ(startProgram({QStringLiteral("--backup"), copy}), 0);
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(SingleInstanceTest, OneWindowPerFolderWhileItRuns)
{
    QTemporaryDir elsewhere;
    {
        SingleInstance first(platform::userDataDir());
        ASSERT_TRUE(first.claim());
        SingleInstance otherFolder(QDir(elsewhere.path()).filePath(QStringLiteral("Orvane")));
        EXPECT_TRUE(otherFolder.claim());
    }
    SingleInstance afterwards(platform::userDataDir());  // the first has ended
    EXPECT_TRUE(afterwards.claim());
}

}  // namespace
}  // namespace orvane
