#include "services/single_instance.h"

#include "services/platform.h"
#include "support/user_data_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>

#include <chrono>
#include <thread>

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
    ASSERT_EQ(running.claim(), SingleInstance::Claim::run);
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
        ASSERT_EQ(first.claim(), SingleInstance::Claim::run);
        SingleInstance otherFolder(QDir(elsewhere.path()).filePath(QStringLiteral("Orvane")));
        EXPECT_EQ(otherFolder.claim(), SingleInstance::Claim::run);
    }
#ifndef Q_OS_WIN  // Windows makes shortcuts, not symbolic links
    {
        // The same folder through a link is the same folder.
        SingleInstance first(platform::userDataDir());
        ASSERT_EQ(first.claim(), SingleInstance::Claim::run);
        const QString link = QDir(elsewhere.path()).filePath(QStringLiteral("link"));
        ASSERT_TRUE(QFile::link(platform::userDataDir(), link));
        SingleInstance throughALink(link);
        EXPECT_EQ(QFileInfo(throughALink.lockPath()).canonicalFilePath(),
            QFileInfo(first.lockPath()).canonicalFilePath());
        EXPECT_FALSE(QFileInfo(first.lockPath()).canonicalFilePath().isEmpty());
    }
#endif
    SingleInstance afterwards(platform::userDataDir());  // the first has ended
    EXPECT_EQ(afterwards.claim(), SingleInstance::Claim::run);
}

// Nobody else can plant a lock or a socket: both live in a folder only this user writes to, the
// runtime folder when it is private, else the user-data folder.
TEST_F(SingleInstanceTest, TheLockLivesWhereOnlyThisUserCanWrite)
{
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", saved); });
    QFile::setPermissions(
        runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString userData = platform::userDataDir();
#ifndef Q_OS_WIN
    EXPECT_EQ(QFileInfo(SingleInstance(userData).lockPath()).absolutePath(), runtime.path());
    // Open to others (as the shared temporary folder is): not used.
    QFile::setPermissions(runtime.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::WriteOther | QFileDevice::ExeOther);
#endif
    EXPECT_EQ(QFileInfo(SingleInstance(userData).lockPath()).absolutePath(), userData);

    // No user-data folder (LOCALAPPDATA blank) and no private runtime folder: no guard, and
    // nothing written where the program was started from.
    qunsetenv("XDG_RUNTIME_DIR");
    QTemporaryDir startedFrom;
    const QString previous = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    QDir::setCurrent(startedFrom.path());
    SingleInstance unguarded {QString()};
    EXPECT_EQ(unguarded.claim(), SingleInstance::Claim::run);
    EXPECT_TRUE(
        QDir(startedFrom.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A lock file naming no process (cut short while written) does not hold a start back, and one
// held by a start that is closing is waited for until it ends.
TEST_F(SingleInstanceTest, AStrayLockIsTakenAndAClosingOneWaitedFor)
{
    const QString userData = platform::userDataDir();
    {
        SingleInstance start(userData);
        QFile stray(start.lockPath());
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.close();
        EXPECT_EQ(start.claim(), SingleInstance::Claim::run);
    }
    SingleInstance later(userData);
    QLockFile closing(later.lockPath());
    ASSERT_TRUE(closing.tryLock(0));
    std::thread ending([&closing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        closing.unlock();
    });
    EXPECT_EQ(later.claim(), SingleInstance::Claim::run);
    ending.join();
}

}  // namespace
}  // namespace orvane
