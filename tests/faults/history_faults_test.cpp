// Every step of the operations that change the history or its backups, failed in turn: with an
// I/O error, a full disk, a crash (the process ends at that step) and a power cut (it ends, and
// the writes not yet synced are lost). After each: history.db exists and the next start opens
// it (or, for a recovery, offers the backup again); it passes the integrity check and holds
// exactly the sessions from before or after the operation; every sound backup that was there is
// still there, whole.

#include "database/automatic_backups.h"
#include "database/csv_transfer.h"
#include "database/data_transfer.h"
#include "database/database_service.h"
#include "database/history.h"
#include "database/session_repository.h"
#include "database/transfer_files.h"
#include "services/app_paths.h"
#include "support/faulty_vfs.h"
#include "support/session_records.h"
#include "support/stored_rows.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orvane {
namespace {

using test::Fault;
using test::FaultySteps;

const LocalDateTime kNow(2026, 12, 16, 12, 0, 0);

std::vector<std::string> rowsOf(const QString& file)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    return test::storedRows(db);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A history of `count` sessions from `first` on, at `file`.
void makeHistory(const QString& file, int first, int count)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    DatabaseService::bringToCurrentSchema(db, file);
    SqliteSessionRepository repository(db);
    for (int i = first; i < first + count; ++i) {
        repository.insert(test::analysedSession(
            QByteArray::number(i).constData(), 1 + i % 6, 2, 3, test::minute(i)));
    }
}

// The folders of one case: the user data (history, backups) and the inputs beside it. Kept in
// memory where the system allows it, so the many syncs cost nothing.
class Scene {
public:
    Scene() : owned_(std::in_place, base() + QStringLiteral("/orvane-faults-XXXXXX"))
    {
        root_ = owned_->path();
        attach();
    }
    // The scene another process of this test made, to run the operation in it.
    explicit Scene(QString root) : root_(std::move(root)) { attach(); }

    QString root() const { return root_; }
    QString inputs() const { return QDir(root_).filePath(QStringLiteral("inputs")); }
    QString input(const char* name) const { return QDir(inputs()).filePath(QLatin1String(name)); }

    AppPaths paths;

private:
    void attach()
    {
        qputenv("LOCALAPPDATA", root_.toUtf8());
        paths.initialize();
        QDir().mkpath(paths.backupsDir());
        QDir().mkpath(inputs());
    }

    std::optional<QTemporaryDir> owned_;
    QString root_;

    static QString base()
    {
        return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                         : QDir::tempPath();
    }
};

// Every file of the folder, by its path inside it.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        files[name] = readAll(dir.filePath(name));
    }
    return files;
}

struct Operation {
    const char* name;
    bool opensTheHistory;  // all but the recovery, which runs while it cannot be opened
    std::function<void(Scene&)> prepare;
    std::function<void(Scene&, History*)> run;
};

// What the recovery finds beside the damaged history.
constexpr char kCrashJournal[] = "left by the crash";

// Three sessions, a sound daily backup of two, and what each operation takes in.
void prepareCommon(Scene& scene)
{
    makeHistory(scene.paths.databaseFile(), 1, 3);
    const QString daily
        = QDir(scene.paths.backupsDir()).filePath(QStringLiteral("daily-20261215-080000-1.db"));
    makeHistory(daily, 1, 2);
    makeHistory(scene.input("candidate.db"), 10, 4);
    {
        SQLite::Database candidate(
            scene.input("candidate.db").toStdString(), SQLite::OPEN_READONLY);
        exportCsv(candidate, scene.paths, scene.input("sessions.csv"));
    }
}

const Operation kOperations[] = {
    {"import", true, prepareCommon,
        [](Scene& scene, History* history) {
            JobControl job;
            history->importCsv(scene.input("sessions.csv"), kNow, job);
        }},
    {"restore", true, prepareCommon,
        [](Scene& scene, History* history) {
            JobControl job;
            history->restore(scene.input("candidate.db"), kNow, job);
        }},
    {"backup", true, prepareCommon,
        [](Scene& scene, History* history) {
            JobControl job;
            history->backup(scene.input("copy.db"), job);
        }},
    {"daily backup", true, prepareCommon,
        [](Scene&, History* history) {
            JobControl job;
            history->keepDailyBackup(kNow, job);
        }},
    {"recovery", false,
        [](Scene& scene) {
            prepareCommon(scene);
            QFile file(scene.paths.databaseFile());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.seek(4096 + 8);
            file.write(QByteArray(3000, '\x5A'));
            file.close();
            write(scene.paths.databaseFile() + QStringLiteral("-journal"), kCrashJournal);
        },
        [](Scene& scene, History* history) {
            history->recover(QDir(scene.paths.backupsDir())
                                 .filePath(QStringLiteral("daily-20261215-080000-1.db")),
                kNow);
        }},
};

// Set in a process of this test that only runs the operation in a given scene: "root|step|fault".
constexpr char kChildScene[] = "ORVANE_FAULT_SCENE";

// Runs the operation with `fault` at `step` (0: none); true when it completed.
bool attempt(const Operation& operation, Scene& scene, std::int64_t step, Fault fault)
{
    History history(scene.paths);
    if (operation.opensTheHistory) {
        history.open();
    }
    FaultySteps::install().arm(step, fault);
    try {
        operation.run(scene, &history);
        FaultySteps::install().disarm();
        return true;
    } catch (const std::exception&) {
        FaultySteps::install().disarm();
        return false;
    }
}

// In a process of its own: runs the operation with `fault` at `step` and ends there; a power cut
// at a step it never reached comes once it has returned.
[[noreturn]] void attemptAndEnd(
    const Operation& operation, Scene& scene, std::int64_t step, Fault fault)
{
    attempt(operation, scene, step, fault);
    if (fault == Fault::powerCut) {
        FaultySteps::install().cutPower();
    }
    std::_Exit(0);
}

// What the history holds after the operation: the sessions, or the damaged file's bytes.
struct Outcome {
    std::vector<std::string> rows;
    QByteArray damagedBytes;
    // The files of the user-data folder and of its backups, once the next start has cleared
    // what a program that ended mid-way left of ours.
    QStringList files;
};

QStringList userDataFiles(const Scene& scene)
{
    History(scene.paths).removeLeftovers(QDateTime::currentDateTimeUtc().addSecs(11 * 60));
    QStringList files = QDir(scene.paths.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& backup :
        QDir(scene.paths.backupsDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        files << QStringLiteral("backups/") + backup;
    }
    return files;
}

class HistoryFaults : public ::testing::TestWithParam<int> {
protected:
    const Operation& operation() const { return kOperations[GetParam()]; }

    // Before and after a run without faults, and how many steps it takes.
    void SetUp() override
    {
        FaultySteps::install();
        // The process that runs the operation until its chosen step ends it (Windows).
        if (const QString child = qEnvironmentVariable(kChildScene); !child.isEmpty()) {
            const QStringList parts = child.split(QLatin1Char('|'));
            Scene scene(parts.value(0));
            attemptAndEnd(operation(), scene, parts.value(1).toLongLong(),
                static_cast<Fault>(parts.value(2).toInt()));
        }
        {
            // Looked at in a scene of its own: opening a history can change its files (SQLite
            // removes a journal that is not hot).
            Scene untouched;
            operation().prepare(untouched);
            before_ = outcomeOf(untouched, !operation().opensTheHistory);
        }
        Scene scene;
        operation().prepare(scene);
        ASSERT_TRUE(attempt(operation(), scene, 0, Fault::ioError));
        steps_ = FaultySteps::install().steps();
        after_ = outcomeOf(scene, false);
        ASSERT_GT(steps_, 0);
    }

    // What the next start finds (it plays a journal left beside the history back).
    Outcome outcomeOf(const Scene& scene, bool damagedAllowed) const
    {
        Outcome outcome;
        {
            DatabaseService next(scene.paths);
            try {
                next.initialize();
                EXPECT_EQ(next.database().execAndGet("PRAGMA integrity_check").getString(), "ok");
                outcome.rows = test::storedRows(next.database());
            } catch (const Error& error) {
                if (!damagedAllowed || error.code() != ErrorCode::DatabaseDamaged) {
                    throw;
                }
                outcome.damagedBytes = readAll(scene.paths.databaseFile());
            }
        }
        outcome.files = userDataFiles(scene);
        return outcome;
    }

    // Every invariant, after the operation met `fault` at `step`.
    // `completed`: what the operation reported, where the process lived to report it.
    void check(Scene& scene, const std::map<QString, QByteArray>& backupsBefore,
        std::optional<bool> completed)
    {
        ASSERT_TRUE(QFileInfo::exists(scene.paths.databaseFile()));
        const bool recovering = !operation().opensTheHistory;
        if (completed && !recovering) {
            // The program lived to report: history.db alone, copied before anything opens it
            // again (which would play a journal left beside it back), is the whole history.
            QTemporaryDir copyFolder;
            const QString copy = copyFolder.filePath(QStringLiteral("history.db"));
            ASSERT_TRUE(QFile::copy(scene.paths.databaseFile(), copy));
            SQLite::Database alone(copy.toStdString(), SQLite::OPEN_READONLY);
            EXPECT_EQ(alone.execAndGet("PRAGMA integrity_check").getString(), "ok");
            EXPECT_EQ(test::storedRows(alone), *completed ? after_.rows : before_.rows);
        }
        Outcome now;
        ASSERT_NO_THROW(now = outcomeOf(scene, recovering));
        if (!now.damagedBytes.isEmpty()) {
            // Still the damaged file, and the backup to replace it is still offered.
            EXPECT_TRUE(AutomaticBackups(scene.paths.backupsDir()).newestSound());
        } else {
            EXPECT_TRUE(now.rows == before_.rows || now.rows == after_.rows)
                << now.rows.size() << " sessions";
        }
        // A failure reported leaves the history as it was; a success is one.
        if (completed && recovering) {
            EXPECT_EQ(now.damagedBytes.isEmpty(), *completed);
        } else if (completed && before_.rows != after_.rows) {
            EXPECT_EQ(now.rows, *completed ? after_.rows : before_.rows);
        }
        // Nothing more in the folders than before or after: no journal, part or orphan backup.
        // (A copy that could not be named once its change was done is missing, and logged.)
        const auto within = [](const QStringList& some, const QStringList& all) {
            return std::ranges::all_of(
                some, [&](const QString& file) { return all.contains(file); });
        };
        QStringList kept = before_.files;
        kept.removeIf([&](const QString& file) { return !after_.files.contains(file); });
        QStringList files = now.files;
        if (recovering && now.files != after_.files) {
            // The damaged file and its journal are copied aside before anything replaces them,
            // and such copies are never removed: a recovery that ended mid-way may leave them,
            // each whole.
            files.removeIf([&](const QString& file) {
                if (!file.startsWith(QStringLiteral("history-damaged-"))) {
                    return false;
                }
                const QByteArray bytes = readAll(QDir(scene.paths.root()).filePath(file));
                EXPECT_EQ(bytes,
                    file.endsWith(QStringLiteral("-journal")) ? QByteArray(kCrashJournal)
                                                              : before_.damagedBytes)
                    << file.toStdString();
                return true;
            });
        }
        EXPECT_TRUE(files == before_.files || now.files == after_.files
            || (now.rows == after_.rows && within(now.files, after_.files)
                && within(kept, now.files)))
            << now.files.join(QLatin1Char(' ')).toStdString();
        // Every backup that was there is there, byte for byte.
        const std::map<QString, QByteArray> backupsNow = filesOf(scene.paths.backupsDir());
        for (const auto& [name, bytes] : backupsBefore) {
            const auto kept = backupsNow.find(name);
            ASSERT_NE(kept, backupsNow.end()) << name.toStdString();
            EXPECT_EQ(kept->second, bytes) << name.toStdString();
        }
        // A copy made for the user is whole or absent.
        if (QFileInfo::exists(scene.input("copy.db"))) {
            EXPECT_EQ(rowsOf(scene.input("copy.db")), before_.rows);
        }
    }

    void runAll(Fault fault)
    {
        RecordProperty("steps", static_cast<int>(steps_));
        // A power cut also comes once the operation has returned: what it reported done lasts.
        const std::int64_t last = fault == Fault::powerCut ? steps_ + 1 : steps_;
        for (std::int64_t step = 1; step <= last; ++step) {
            Scene scene;
            operation().prepare(scene);
            const std::map<QString, QByteArray> backupsBefore = filesOf(scene.paths.backupsDir());
            std::optional<bool> completed;
            if (fault == Fault::crash || fault == Fault::powerCut) {
#ifdef Q_OS_WIN
                endInAnotherProcess(scene, step, fault);
#else
                fflush(nullptr);
                const pid_t child = fork();
                if (child == 0) {
                    attemptAndEnd(operation(), scene, step, fault);
                }
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status));
#endif
            } else {
                completed = attempt(operation(), scene, step, fault);
            }
            SCOPED_TRACE(
                ::testing::Message() << operation().name << ", step " << step << " of " << steps_);
            check(scene, backupsBefore, completed);
            if (step > steps_) {
                EXPECT_EQ(outcomeOf(scene, false).rows, after_.rows);
            }
            ++tried_;
            if (HasFatalFailure()) {
                return;
            }
        }
    }

#ifdef Q_OS_WIN
    // Windows has no fork(): this test program runs again, only this test, and does the
    // operation in the same scene until the chosen step ends it (see SetUp).
    void endInAnotherProcess(const Scene& scene, std::int64_t step, Fault fault)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildScene),
            QStringLiteral("%1|%2|%3").arg(scene.root()).arg(step).arg(static_cast<int>(fault)));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2")
                    .arg(QString::fromLatin1(test->test_suite_name()),
                        QString::fromLatin1(test->name()))});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
        ASSERT_TRUE(child.exitCode() == 0 || child.exitCode() == FaultySteps::kEndedAtTheStep)
            << child.exitCode();
    }
#endif

    Outcome before_;
    Outcome after_;
    std::int64_t steps_ = 0;
    std::int64_t tried_ = 0;
};

TEST_P(HistoryFaults, AnIoErrorAtAnyStepLosesNothing)
{
    runAll(Fault::ioError);
}

TEST_P(HistoryFaults, AFullDiskAtAnyStepLosesNothing)
{
    runAll(Fault::diskFull);
}

TEST_P(HistoryFaults, ACrashAtAnyStepLosesNothing)
{
    runAll(Fault::crash);
}

TEST_P(HistoryFaults, APowerCutAtAnyStepLosesNothing)
{
    runAll(Fault::powerCut);
}

std::string operationName(const ::testing::TestParamInfo<int>& info)
{
    static const std::array<const char*, 5> kNames {
        "Import", "Restore", "Backup", "DailyBackup", "Recovery"};
    return kNames.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Operations, HistoryFaults, ::testing::Range(0, 5), operationName);

}  // namespace
}  // namespace orvane
