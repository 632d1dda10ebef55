// Two programs on one history at the same moment (two command-line imports, a window's daily
// backup beside an import, a backup while a restore runs): each completes or reports a clean
// failure; the history stays whole; no backup is lost or shared, and each kept one is whole.

#include "database/automatic_backups.h"
#include "database/csv_transfer.h"
#include "database/database_service.h"
#include "database/history.h"
#include "database/session_repository.h"
#include "services/app_paths.h"
#include "support/session_records.h"
#include "support/stored_rows.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace orvane {
namespace {

// The test program starts itself twice, and each child runs one operation on the same history. The
// parent first builds a history, an older backup and the input files in a temporary root, and
// passes each child its operation through an environment variable. The children hold until a file
// appears, then work at the same time and answer with one line and an exit code. The parent then
// compares the history, the backups and the remaining files with those answers.
const LocalDateTime kNow(2026, 12, 16, 12, 0, 0);

// Enough sessions that the two operations overlap.
constexpr int kSessions = 3000;

// Set in the processes this test starts: "<user-data root>|<operation>".
constexpr char kChild[] = "ORVANE_TWO_PROCESSES_CHILD";

// The value travels to the child as its integer and is cast back there. Parent and child are the
// same program, so the numbering always agrees.
enum class Operation { import, dailyBackup, backup, restore };

QString inputsOf(const QString& root)
{
    return QDir(root).filePath(QStringLiteral("inputs"));
}

// Only its existence counts, the contents are not read.
QString goFile(const QString& root)
{
    return QDir(inputsOf(root)).filePath(QStringLiteral("go"));
}

// In a process of its own: waits for the go, runs the operation and ends, saying on standard
// output what it kept ("kept <file>", "added <n>") or "failed <why>".
[[noreturn]] void runChild(const QString& spec)
{
    // For example, "/tmp/x|2" gives the root "/tmp/x" and the operation backup. The root itself
    // must not contain '|'.
    const QStringList parts = spec.split(QLatin1Char('|'));
    const QString root = parts.value(0);
    const auto operation = static_cast<Operation>(parts.value(1).toInt());
    qputenv("LOCALAPPDATA", root.toUtf8());
    AppPaths paths;
    paths.initialize();
    const QDir inputs(inputsOf(root));
    while (!QFileInfo::exists(goFile(root))) {
        QThread::msleep(1);
    }
    QTextStream out(stdout);
    try {
        // Opened only after the go, so that opening the history is part of the overlap too.
        History history(paths);
        JobControl job;
        history.open();
        QString answer;
        switch (operation) {
        case Operation::import:
            answer = QStringLiteral("added %1")
                         .arg(history
                                  .importCsv(
                                      inputs.filePath(QStringLiteral("sessions.csv")), kNow, job)
                                  .added);
            break;
        case Operation::dailyBackup:
            // When no backup is kept the answer is "kept " with no name, which the parent does not
            // count.
            answer
                = QStringLiteral("kept ") + history.keepDailyBackup(kNow, job).value_or(QString());
            break;
        case Operation::backup:
            history.backup(inputs.filePath(QStringLiteral("copy.db")), job);
            answer = QStringLiteral("copied");
            break;
        case Operation::restore:
            answer = QStringLiteral("kept ")
                + history.restore(inputs.filePath(QStringLiteral("candidate.db")), kNow, job);
            break;
        }
        out << answer;
        out.flush();
        // Ends the process at once, without destructors or the test framework's summary, so the
        // answer stays the last line. Nothing is flushed on this way out, hence the flush before
        // it.
        std::_Exit(0);
    } catch (const std::exception& error) {
        out << "failed " << error.what();
        out.flush();
        std::_Exit(1);
    }
}

// `count` sessions from `first` on, at `file`, in one transaction.
void makeHistory(const QString& file, int first, int count)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    DatabaseService::bringToCurrentSchema(db, file);
    SqliteSessionRepository repository(db);
    SQLite::Transaction transaction(db);
    // The number makes each session distinct while the other values repeat: 845 gives 1 + 845 % 6
    // = 6 and minute 5.
    for (int i = first; i < first + count; ++i) {
        repository.insert(test::analysedSession(
            QByteArray::number(i).constData(), 1 + i % 6, 2, 3, test::minute(i % 840)));
    }
    // Without the commit, the transaction's destructor would roll every insert back.
    transaction.commit();
}

// Opening read-only means a missing file is an error and is not created empty. A failed integrity
// check marks the test as failed, but the rows are still read.
std::vector<std::string> rowsOf(const QString& file)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << file.toStdString();
    return test::storedRows(db);
}

// Whole contents are kept, so a backup rewritten under its old name shows up as a difference.
std::map<QString, QByteArray> backupsIn(const AppPaths& paths)
{
    std::map<QString, QByteArray> files;
    const QDir folder(paths.backupsDir());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[name] = file.readAll();
    }
    return files;
}

// Positions matter: operations[i] belongs to children[i] and said[i], and a restore is looked for
// only in the second place.
struct Case {
    const char* name;
    std::array<Operation, 2> operations;
};

TEST(TwoProcesses, EachKeepsItsOwnBackupAndTheHistoryStaysWhole)
{
    // Must come before any set-up: a child enters through this same test, and without this branch
    // it would start children of its own.
    if (const QString spec = qEnvironmentVariable(kChild); !spec.isEmpty()) {
        runChild(spec);
    }
    const Case cases[] = {
        {"two imports", {Operation::import, Operation::import}},
        {"the daily backup beside an import", {Operation::dailyBackup, Operation::import}},
        {"a backup during a restore", {Operation::backup, Operation::restore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, since a go file left from the last one would release the
        // children at once.
        QTemporaryDir root;
        const QString rootPath = root.path();
        qputenv("LOCALAPPDATA", rootPath.toUtf8());
        AppPaths paths;
        paths.initialize();
        ASSERT_TRUE(QDir().mkpath(paths.backupsDir()));
        ASSERT_TRUE(QDir().mkpath(inputsOf(rootPath)));
        const QDir inputs(inputsOf(rootPath));
        makeHistory(paths.databaseFile(), 1, kSessions);
        makeHistory(
            QDir(paths.backupsDir()).filePath(QStringLiteral("daily-20261215-080000-1.db")), 1, 10);
        // Sessions 3001 to 6000, none of them in the history's 1 to 3000, so one full import makes
        // 6000.
        makeHistory(inputs.filePath(QStringLiteral("candidate.db")), kSessions + 1, kSessions);
        {
            SQLite::Database candidate(
                inputs.filePath(QStringLiteral("candidate.db")).toStdString(),
                SQLite::OPEN_READONLY);
            // The CSV holds the candidate's sessions, so both imports compete to add the same
            // ones.
            exportCsv(candidate, paths, inputs.filePath(QStringLiteral("sessions.csv")));
        }
        const std::vector<std::string> before = rowsOf(paths.databaseFile());
        const std::vector<std::string> candidate
            = rowsOf(inputs.filePath(QStringLiteral("candidate.db")));
        const std::map<QString, QByteArray> backupsBefore = backupsIn(paths);

        std::array<QProcess, 2> children;
        for (std::size_t i = 0; i < children.size(); ++i) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Set only in the child's copy of the environment, so the parent does not take itself
            // for a child.
            environment.insert(QString::fromLatin1(kChild),
                QStringLiteral("%1|%2").arg(rootPath).arg(static_cast<int>(c.operations[i])));
            children[i].setProcessEnvironment(environment);
            children[i].setProcessChannelMode(QProcess::SeparateChannels);
            children[i].start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TwoProcesses.*")});
            ASSERT_TRUE(children[i].waitForStarted());
        }
        // A child slower than this still finds the file, which stays in place; only the overlap
        // gets shorter.
        QThread::msleep(300);  // both are waiting for the go
        QFile(goFile(rootPath)).open(QIODevice::WriteOnly);
        std::array<QString, 2> said;
        for (std::size_t i = 0; i < children.size(); ++i) {
            ASSERT_TRUE(children[i].waitForFinished(60000));
            // Its last line (the test framework speaks first).
            said[i] = QString::fromUtf8(children[i].readAllStandardOutput())
                          .trimmed()
                          .split(QLatin1Char('\n'))
                          .constLast();
            // A reported failure is allowed here. What is not allowed is an exit code that
            // disagrees with the answer, such as a nonzero end without "failed".
            EXPECT_EQ(children[i].exitCode() == 0, !said[i].startsWith(QStringLiteral("failed")))
                << said[i].toStdString();
        }

        // Every backup that was there is there, byte for byte; each one kept is whole and its own.
        const std::map<QString, QByteArray> backupsAfter = backupsIn(paths);
        for (const auto& [name, bytes] : backupsBefore) {
            ASSERT_TRUE(backupsAfter.contains(name)) << name.toStdString();
            EXPECT_EQ(backupsAfter.at(name), bytes) << name.toStdString();
        }
        std::vector<QString> keptBackups;
        for (const auto& [name, bytes] : backupsAfter) {
            if (!backupsBefore.contains(name)) {
                keptBackups.push_back(name);
                const std::vector<std::string> rows
                    = rowsOf(QDir(paths.backupsDir()).filePath(name));
                // 3000 rows if the backup was taken before an import landed, 6000 if after it.
                EXPECT_TRUE(rows.size() == before.size() || rows.size() == 2 * before.size())
                    << name.toStdString() << ": " << rows.size() << " sessions";
            }
        }
        qsizetype imported = 0;
        qsizetype told = 0;  // backups the operations said they kept
        for (const QString& answer : said) {
            // "added 3000" counts as one import and one backup, "added 0" as neither.
            if (answer.startsWith(QStringLiteral("added ")) && answer.mid(6).toLongLong() > 0) {
                ++imported;
                ++told;
            }
            if (answer.startsWith(QStringLiteral("kept ")) && answer.size() > 5) {
                ++told;
                EXPECT_TRUE(QFileInfo::exists(answer.mid(5))) << answer.toStdString();
            }
        }
        // A restore keeps the replaced history beside it and in a backup.
        const bool restored = c.operations[1] == Operation::restore && said[1].startsWith("kept");
        // Exact equality also catches a backup left by an operation that reported failure, because
        // "failed" adds nothing to the count.
        EXPECT_EQ(keptBackups.size(), static_cast<std::size_t>(told))
            << said[0].toStdString() << " / " << said[1].toStdString();

        // The history: whole, and what the operations reported.
        const std::vector<std::string> after = rowsOf(paths.databaseFile());
        if (restored) {
            EXPECT_EQ(after, candidate);
        } else {
            // Either 3000 + 3000 sessions or the original 3000; a partly stored import would fall
            // in between.
            EXPECT_EQ(after.size(), before.size() + (imported > 0 ? candidate.size() : 0));
        }
        EXPECT_LE(imported, 1);  // the second found the sessions stored
        if (QFileInfo::exists(inputs.filePath(QStringLiteral("copy.db")))) {
            const std::vector<std::string> copy
                = rowsOf(inputs.filePath(QStringLiteral("copy.db")));
            // The copy must show the history from one side of the restore, not a mixture of both.
            EXPECT_TRUE(copy == before || copy == candidate);
        }
        // Nothing of ours left behind: no part file, no claimed name.
        History(paths).removeLeftovers(QDateTime::currentDateTimeUtc().addSecs(11 * 60));
        // backupsAfter was listed before the clean-up, so a leftover removed from this folder
        // would show as a smaller count.
        EXPECT_EQ(QDir(paths.backupsDir()).entryList(QDir::Files | QDir::Hidden).size(),
            static_cast<qsizetype>(backupsAfter.size()));
        // Only files are listed, so the folders do not matter. A journal such as
        // "history.db-journal" would fail, as it matches neither name.
        for (const QString& file : QDir(paths.root()).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_TRUE(file == QStringLiteral("history.db")
                || (restored && file.startsWith(QStringLiteral("history-"))))
                << file.toStdString();
        }
    }
}

}  // namespace
}  // namespace orvane
