// Start-up over a damaged or write-protected user-data folder: the failure is logged, the rest
// of the program keeps working and no file is touched.

#include "support/app_fixture.h"
#include "support/ordinary_user.h"
#include "support/printers.h"

#include <QDirIterator>
#include <QFile>

#include <SQLiteCpp/Database.h>

namespace orvane {
namespace {

class StartupFaults : public test::AppFixture {
protected:
    // A history of session "42" and its one daily backup (taken at the second start of the day,
    // once the backups folder is emptied); the application is left ended. Returns the backup's
    // name.
    QString historyWithADailyBackup()
    {
        start();
        finishStartupFetch();
        analyze(SessionInput(QStringLiteral("42"), 1, 2, 3));
        root_.reset();
        QDir(userFile("backups")).removeRecursively();
        start();
        finishStartupFetch();
        root_.reset();
        const QStringList backups
            = QDir(userFile("backups")).entryList({QStringLiteral("daily-*.db")}, QDir::Files);
        EXPECT_EQ(backups.size(), 1);
        return backups.value(0);
    }

    // The path and everything under it, with its bytes.
    QMap<QString, QByteArray> snapshot(const QString& path) const
    {
        QMap<QString, QByteArray> files;
        QFile file(path);
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
            files[path] = file.readAll();
        }
        QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            QFile inner(entry);
            files[entry] = inner.open(QIODevice::ReadOnly) ? inner.readAll() : QByteArray("<dir>");
        }
        return files;
    }

    void expectStillAnalyzing()
    {
        const std::optional<PredictionResult> result
            = analyze(SessionInput(QStringLiteral("42"), 1, 2, 3));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->engineName(), QStringLiteral("BaseFormulaEngine"));
    }
};

TEST_F(StartupFaults, UnusableDatabaseIsReportedAndLeftAlone)
{
    const QString path = userFile("history.db");
    const std::function<void()> prepare[] = {
        [&] {  // a folder in its place
            QDir().mkpath(path);
            writeFile(path + QStringLiteral("/keep.txt"), "mine");
        },
        [&] {
            writeFile(path, QByteArray("Not a database, just the user's notes.\n").repeated(300));
        },
        [&] {  // a good database, write-protected
            QDir().mkpath(QFileInfo(path).absolutePath());
            {
                SQLite::Database db(
                    path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                db.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('kept')");
            }
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        },
    };
    for (std::size_t i = 0; i < std::size(prepare); ++i) {
        SCOPED_TRACE(i);
        QDir(local).removeRecursively();
        root_.reset();
        prepare[i]();
        const QMap<QString, QByteArray> before = snapshot(path);
        {
            test::OrdinaryUser user(folder.path());
            start();
            finishStartupFetch();
            expectStillAnalyzing();
        }
        EXPECT_FALSE(root().store().ready());
        const QStringList log = messages();
        EXPECT_TRUE(log.contains(QStringLiteral("[ERROR] Database initialization failed")));
        EXPECT_TRUE(
            log.contains(QStringLiteral("[INFO] Remote configuration loaded (version 1.0.0)")));
        EXPECT_EQ(opened.size(), static_cast<qsizetype>(i + 1));  // the website still opened
        EXPECT_EQ(snapshot(path), before);
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                      .entryList({QStringLiteral("history.db-*")}, QDir::AllEntries | QDir::Hidden),
            QStringList());  // no journal left behind
    }
}

TEST_F(StartupFaults, DamagedHistoryOffersTheNewestSoundBackupAndKeepsTheDamagedFile)
{
    // The first start of a day keeps the day's backup once the window is out.
    const QString backup = historyWithADailyBackup();
    ASSERT_FALSE(backup.isEmpty());
    start();
    finishStartupFetch();
    analyze(SessionInput(QStringLiteral("43"), 1, 2, 3));
    root_.reset();

    // Pages of the table scribbled over.
    const QString path = userFile("history.db");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(4096 + 8);
        file.write(QByteArray(3000, '\x5A'));
    }
    QFile damagedFile(path);
    ASSERT_TRUE(damagedFile.open(QIODevice::ReadOnly));
    const QByteArray damagedBytes = damagedFile.readAll();
    damagedFile.close();
    QSignalSpy offered(&root().store(), &SessionStore::recoveryOfferChanged);
    start();
    finishStartupFetch();
    EXPECT_FALSE(root().store().ready());
    ASSERT_TRUE(root().store().recoveryOffer());
    EXPECT_EQ(QFileInfo(root().store().recoveryOffer()->path).fileName(), backup);
    EXPECT_EQ(offered.size(), 1);

    EXPECT_FALSE(root().store().historyMissing());
    const QString kept = test::await(root().store().acceptRecoveryOffer()).value();
    EXPECT_TRUE(root().store().ready());
    EXPECT_FALSE(root().store().recoveryOffer());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), damagedBytes);
    EXPECT_TRUE(QFileInfo(kept).fileName().startsWith(QStringLiteral("history-damaged-")));
    // What the backup held: the first session, not the one analysed after it.
    const std::vector<SessionRecord> restored = storedHistory();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].sessionId(), QStringLiteral("42"));
}

TEST_F(StartupFaults, AnEmptyHistoryWithBackupsIsOfferedABackupNotStartedAgain)
{
    ASSERT_FALSE(historyWithADailyBackup().isEmpty());
    ASSERT_TRUE(QFile::resize(userFile("history.db"), 0));  // a sync tool's empty file

    start();
    finishStartupFetch();
    EXPECT_FALSE(root().store().ready());
    ASSERT_TRUE(root().store().recoveryOffer());
    ASSERT_TRUE(test::await(root().store().acceptRecoveryOffer()));
    EXPECT_TRUE(root().store().ready());
    ASSERT_EQ(storedHistory().size(), 1u);
}

TEST_F(StartupFaults, AMissingHistoryWithBackupsIsRecoveredNotStartedAgainEmpty)
{
    ASSERT_FALSE(historyWithADailyBackup().isEmpty());
    ASSERT_TRUE(QFile::remove(userFile("history.db")));

    start();
    finishStartupFetch();
    EXPECT_FALSE(root().store().ready());
    EXPECT_FALSE(QFileInfo::exists(userFile("history.db")));
    ASSERT_TRUE(root().store().recoveryOffer());
    EXPECT_TRUE(root().store().historyMissing());  // said so, not "damaged"
    EXPECT_EQ(test::await(root().store().acceptRecoveryOffer()), std::nullopt);
    EXPECT_EQ(QDir(userFile("")).entryList({QStringLiteral("history-damaged*")}), QStringList());
    EXPECT_TRUE(root().store().ready());
    const std::vector<SessionRecord> recovered = storedHistory();
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(recovered[0].sessionId(), QStringLiteral("42"));
}

// A crash mid-copy leaves a part file as large as the history: the next start removes it, but
// not one a command-line transfer may be writing now.
TEST_F(StartupFaults, PartFilesLeftByACrashAreRemovedAtStart)
{
    start();
    finishStartupFetch();
    root_.reset();
    const QString old = userFile("history.db.Ab12Cd.part");
    const QString oldBackup = userFile("backups/daily-20261216-080000-1.db.Xy34Zw.part");
    // SQLite's journal of a part file it was writing (a backup that failed).
    const QString oldJournal = userFile("backups/daily-20261216-080000-1.db.Xy34Zw.part-journal");
    const QString fresh = userFile("history.db.Ef56Gh.part");
    const QString freshJournal = userFile("history.db.Ef56Gh.part-journal");
    for (const QString& path : {old, oldBackup, oldJournal, fresh, freshJournal}) {
        writeFile(path, "half a copy");
    }
    for (const QString& path : {old, oldBackup, oldJournal}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    start();
    finishStartupFetch();
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(oldBackup));
    EXPECT_FALSE(QFileInfo::exists(oldJournal));
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_TRUE(QFileInfo::exists(freshJournal));
}

TEST_F(StartupFaults, WriteProtectedSettingsStayAsTheyWere)
{
    writeSettings(R"({"cachedRemoteConfig":{"version":"0.9.0"},"localeCode":"en"})");
    QFile::setPermissions(userFile("settings.json"), QFileDevice::ReadOwner);
    const QByteArray before = settingsFile();
    {
        test::OrdinaryUser user(folder.path());
        start();
        finishStartupFetch();
        root().preferences().setLanguage(Language::Vietnamese);
    }
    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);  // in force for this run
    EXPECT_EQ(settingsFile(), before);
    EXPECT_TRUE(root().store().ready());
    const QStringList log = messages();
    for (const char* line : {"[ERROR] Failed to save settings.json",
             "[ERROR] Failed to persist merged settings", "[ERROR] Failed to persist locale"}) {
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
    }
    EXPECT_EQ(QDir(QFileInfo(userFile("settings.json")).absolutePath())
                  .entryList({QStringLiteral("settings.json*")}, QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("settings.json")}));
}

// Without a log the rest of start-up still runs: settings, database, fetch and website; every
// line goes to standard error instead.
TEST_F(StartupFaults, LogThatCannotBeOpenedSkipsNothing)
{
    writeFile(userFile("logs"), "a file where the logs folder belongs");
    writeSettings(R"({"cachedRemoteConfig":null,"localeCode":"vi"})");
    testing::internal::CaptureStderr();
    QCoro::Task<void> sequence = launch();
    finishStartupFetch();
    finish(std::move(sequence));
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);
    EXPECT_TRUE(root().store().ready());
    ASSERT_TRUE(root().updates().remoteConfig().has_value());
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://fresh.example")}));
    EXPECT_NE(lines.find("[ERROR] The logs folder cannot be created"), std::string::npos);
    EXPECT_NE(lines.find("[INFO] Database initialization complete"), std::string::npos);
    EXPECT_TRUE(QFileInfo(userFile("logs")).isFile());
}

}  // namespace
}  // namespace orvane
