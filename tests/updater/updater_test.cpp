/*
 * Tests the updater in three ways: called in this process through run() with hooks, started as the
 * real program, and started as a program that halts after a chosen step and is killed there. A
 * test lays out a small installation in a temporary folder, writes a ZIP package, runs the update
 * and compares a snapshot of the installation with the old files or the expected new ones. A
 * restart is seen as a recorded call in the first way and as a marker file in the second. The exit
 * code tells the outcome: 0 for an update done, 3 when the application did not end in time, 4 when
 * the update failed.
 */
#include "updater.h"

#include "services/logging_service.h"
#include "services/update_service.h"
#include "support/await.h"
#include "support/http_test_server.h"
#include "support/printers.h"
#include "support/temporary_folder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

namespace orvane::updater {
namespace {

// The defaults describe an ordinary file, so most packages need just a path and content. A folder
// or link sets the type, and linkTarget is read for links alone.
struct Entry {
    QString path;
    QByteArray content;
    int type = AE_IFREG;
    QString linkTarget {};
    int permissions = 0644;
};

// A real ZIP written with libarchive.
void writeZip(const QString& path, const std::vector<Entry>& entries)
{
    // libarchive needs this order: format and options before the file is opened, then a header and
    // its data for each entry, then close, which writes the ZIP's directory at the end of the
    // file.
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    // Names are stored as UTF-8 and marked so, whatever the code page.
    archive_write_set_format_option(zip, "zip", "hdrcharset", "UTF-8");
    ASSERT_EQ(archive_write_open_filename(zip, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
#ifdef Q_OS_WIN
        // libarchive on Windows keeps names as wide characters.
        archive_entry_copy_pathname_w(entry, e.path.toStdWString().c_str());
#else
        archive_entry_set_pathname_utf8(entry, e.path.toUtf8().constData());
#endif
        archive_entry_set_filetype(entry, static_cast<unsigned>(e.type));
        // A folder gets 0755 whatever the entry says, because without the execute bit its files
        // could not be reached on Unix.
        archive_entry_set_perm(entry, e.type == AE_IFDIR ? 0755 : e.permissions);
        if (e.type == AE_IFLNK) {
            archive_entry_set_symlink(entry, e.linkTarget.toUtf8().constData());
        }
        // The size belongs to the header and must be set before it is written. Folders and links
        // have no body, hence 0.
        archive_entry_set_size(entry, e.type == AE_IFREG ? e.content.size() : 0);
        archive_write_header(zip, entry);
        if (e.type == AE_IFREG) {
            archive_write_data(zip, e.content.constData(), static_cast<size_t>(e.content.size()));
        }
        archive_entry_free(entry);
    }
    archive_write_close(zip);
    archive_write_free(zip);
}

// Every file below `folder` with its content: the whole observable state of an installation.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // Keys are paths relative to the folder, so two states compare equal whatever the order of
    // listing. Empty folders do not appear. Hidden files are included, so one left inside the
    // installation would make the comparison fail.
    QMap<QString, QByteArray> files;
    QDirIterator it(
        folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

// Creates missing parent folders first, as for lib/core.so. It returns void because ASSERT_TRUE
// leaves the function without a value; a failure ends this helper, not its caller.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives each test its own installation of three files, with the package and the log beside it. The
// members below are initialised before the constructor's body runs, so their paths are ready when
// the files are written.
class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest()
    {
        writeFile(appDir + QStringLiteral("/Orvane"), "old program");
        writeFile(appDir + QStringLiteral("/lib/core.so"), "old core");
        writeFile(appDir + QStringLiteral("/notes.txt"), "kept");
        before = snapshot(appDir);
    }

    // Runs the update in this process with a process id that no longer needs waiting for. The
    // restart hook is always replaced by one that records the call; the other hooks come from
    // `extra`. An exitWait of zero counts as not set and becomes five seconds.
    int update(const QString& archive, const Hooks& extra = {})
    {
        Hooks hooks = extra;
        hooks.startDetached = [this](const QString& program, const QStringList& arguments,
                                  const QString& workingDirectory) {
            // One list per restart: "program@working folder" first, then the arguments. A restart
            // without arguments is therefore a list of one string.
            restarted << QStringList(program + QLatin1Char('@') + workingDirectory) + arguments;
            return true;
        };
        if (!extra.exitWait.count()) {
            hooks.exitWait = std::chrono::seconds(5);
        }
        return run(
            {appDir, archive, finishedPid(), appDir + QStringLiteral("/Orvane")}, log, hooks);
    }

    // The id of a process that has already ended.
    static qint64 finishedPid()
    {
        QProcess done;
        done.start(QStringLiteral(ORVANE_TEST_CHILD_PATH), {QStringLiteral("exit")});
        done.waitForFinished();
        // QProcess reports an id of 0 once its program has ended; 999999 is returned then, so that
        // callers do not pass 0 as a process id.
        return done.processId() ? done.processId() : 999999;
    }

    // Working folders and the journal left beside the installation.
    QStringList leftovers() const
    {
        // Looks in the parent of the installation. Without QDir::Hidden the names that begin with
        // a dot would be skipped on Unix.
        return QDir(root.path())
            .entryList({QStringLiteral(".orvane-*"), QStringLiteral("*.update-journal")},
                QDir::Dirs | QDir::Files | QDir::Hidden);
    }

    // Must stay the first member: the paths below are built from it, and as members are destroyed
    // in reverse order, the folder is removed last.
    QTemporaryDir root;
    QString appDir = root.filePath(QStringLiteral("app"));
    QString package = root.filePath(QStringLiteral("update_package.zip"));
    // Kept outside the installation, so that writing the log does not change a snapshot.
    Log log {root.filePath(QStringLiteral("updater.log"))};
    QMap<QString, QByteArray> before;
    QList<QStringList> restarted;
};

TEST(UpdaterOptions, AllFourAreRequired)
{
    QTemporaryDir folder;
    // A folder that exists, as the parser refuses one that does not; this way the other lists fail
    // for their own reasons.
    const QString dir = folder.path();
    const Options good = Options::parse({QStringLiteral("--app-dir"), dir,
        QStringLiteral("--archive"), QStringLiteral("p.zip"), QStringLiteral("--pid"),
        QStringLiteral("42"), QStringLiteral("--restart"), QStringLiteral("Orvane")});
    EXPECT_EQ(good.appDir, dir);
    EXPECT_EQ(good.pid, 42);
    // In order: nothing given, --restart left out, an id that is no number, a negative id, a
    // folder that does not exist, an option given twice, an option without its value, and an
    // unknown option. The last three also lack required options.
    const QList<QStringList> bad = {
        {},
        {QStringLiteral("--app-dir"), dir, QStringLiteral("--archive"), QStringLiteral("p.zip"),
            QStringLiteral("--pid"), QStringLiteral("42")},
        {QStringLiteral("--app-dir"), dir, QStringLiteral("--archive"), QStringLiteral("p.zip"),
            QStringLiteral("--pid"), QStringLiteral("x"), QStringLiteral("--restart"),
            QStringLiteral("a")},
        {QStringLiteral("--app-dir"), dir, QStringLiteral("--archive"), QStringLiteral("p.zip"),
            QStringLiteral("--pid"), QStringLiteral("-3"), QStringLiteral("--restart"),
            QStringLiteral("a")},
        {QStringLiteral("--app-dir"), dir + QStringLiteral("/missing"), QStringLiteral("--archive"),
            QStringLiteral("p.zip"), QStringLiteral("--pid"), QStringLiteral("1"),
            QStringLiteral("--restart"), QStringLiteral("a")},
        {QStringLiteral("--app-dir"), dir, QStringLiteral("--app-dir"), dir},
        {QStringLiteral("--archive")},
        {QStringLiteral("--other"), QStringLiteral("1")},
    };
    for (const QStringList& arguments : bad) {
        EXPECT_THROW(Options::parse(arguments), UpdateFailure)
            << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(UpdaterTest, GoodPackageReplacesTheFilesAndRestarts)
{
    // The package replaces two files and adds one. It does not mention notes.txt, which must
    // survive: an update does not delete what the package leaves out.
    writeZip(package,
        {{QStringLiteral("Orvane"), "new program"}, {QStringLiteral("lib/"), {}, AE_IFDIR},
            {QStringLiteral("lib/core.so"), "new core"},
            {QStringLiteral("Updater"), "new updater"}});
    EXPECT_EQ(update(package), 0);
    QMap<QString, QByteArray> expected {{QStringLiteral("Orvane"), "new program"},
        {QStringLiteral("lib/core.so"), "new core"}, {QStringLiteral("Updater"), "new updater"},
        {QStringLiteral("notes.txt"), "kept"}};
    EXPECT_EQ(snapshot(appDir), expected);
    // Exactly one restart, in the installation's folder and without arguments, since the failure
    // option is reserved for an update that did not succeed.
    EXPECT_EQ(restarted, QList<QStringList>({{appDir + QStringLiteral("/Orvane@") + appDir}}));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(UpdaterTest, BadPackagesLeaveTheInstallationAsItWas)
{
    // `prepare` writes or removes the package just before the run; `hooks` is empty except where
    // the failure is injected.
    struct Case {
        const char* label;
        std::function<void()> prepare;
        Hooks hooks {};
    };
    const std::vector<Case> cases = {
        {"escaping path",
            [&] {
                writeZip(
                    package, {{QStringLiteral("Orvane"), "x"}, {QStringLiteral("../evil"), "x"}});
            }},
        {"absolute path",
            [&] {
                writeZip(package, {{QStringLiteral("/tmp/evil"), "x"}});
            }},
        {"link",
            [&] {
                writeZip(package, {{QStringLiteral("lib"), {}, AE_IFLNK, QStringLiteral("/etc")}});
            }},
        {"truncated",
            [&] {
                writeZip(package,
                    {{QStringLiteral("Orvane"), QByteArray(100000, 'n')},
                        {QStringLiteral("b"), "b"}});
                // A ZIP ends with its directory, so half of the file lacks that end as well as
                // part of the data.
                QFile file(package);
                file.resize(file.size() / 2);
            }},
        {"missing", [&] { QFile::remove(package); }},
        {"failure half-way",
            [&] {
                writeZip(package,
                    {{QStringLiteral("Orvane"), "new"}, {QStringLiteral("lib/core.so"), "new"}});
            },
            Hooks {.beforeMove =
                       [](int move) {
                           // Moves before this one have already been made when the exception is
                           // thrown, so the old files have to be put back, not just left alone.
                           if (move == 3) {
                               throw UpdateFailure(QStringLiteral("injected"));
                           }
                       }}},
    };
    // The cases share one installation. Each must leave it as it was, or the next would start from
    // a damaged one. The recorded restarts are cleared so that a case sees its own alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare();
        restarted.clear();
        EXPECT_EQ(update(package, c.hooks), 4);
        EXPECT_EQ(snapshot(appDir), before);
        EXPECT_EQ(leftovers(), QStringList());
        // The old program comes back and says the update failed.
        EXPECT_EQ(restarted,
            QList<QStringList>(
                {{appDir + QStringLiteral("/Orvane@") + appDir, kUpdateFailedOption}}));
    }
    // "../evil" taken from the installation folder would be this file; its absence shows that
    // nothing was unpacked outside.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("evil"))));
}

// Only "no such process" means the program has ended; a process the Updater may not open (access
// denied, or any other refusal) might still run, so nothing may be replaced.
TEST(ProcessStateTest, OnlyAnAbsentProcessHasEnded)
{
    // The codes are passed as plain numbers, so the rule can be checked without a process that
    // really refuses to be opened.
    EXPECT_EQ(stateAfterFailedOpen(87), ProcessState::ended);  // ERROR_INVALID_PARAMETER
    for (const unsigned long error : {5UL, 6UL, 1UL, 0UL}) {  // access denied, bad handle, ...
        EXPECT_EQ(stateAfterFailedOpen(error), ProcessState::unknown) << error;
    }
}

TEST_F(UpdaterTest, WaitsForTheApplicationToEnd)
{
    QProcess app;
    app.start(
        QStringLiteral(ORVANE_TEST_CHILD_PATH), {QStringLiteral("sleep"), QStringLiteral("500")});
    // The id is valid once the process has started, so it must not be read earlier.
    ASSERT_TRUE(app.waitForStarted());
    EXPECT_EQ(processState(app.processId()), ProcessState::running);
    EXPECT_TRUE(waitForExit(app.processId(), std::chrono::seconds(5)));
    // Lets QProcess take note of the end; destroying it while it still counts the program as
    // running would make it kill the program and warn.
    app.waitForFinished();

    QProcess stuck;
    stuck.start(
        QStringLiteral(ORVANE_TEST_CHILD_PATH), {QStringLiteral("sleep"), QStringLiteral("5000")});
    ASSERT_TRUE(stuck.waitForStarted());
    writeZip(package, {{QStringLiteral("Orvane"), "new"}});
    // Calls run() directly because update() passes the id of an ended process, and here the
    // process has to be alive. The wait of 300 ms is far shorter than the child's sleep.
    Hooks hooks;
    hooks.exitWait = std::chrono::milliseconds(300);
    hooks.startDetached = [](const QString&, const QStringList&, const QString&) { return true; };
    // Code 3 means the wait ran out. The package is good, so an update that went on regardless
    // would show in the snapshot.
    EXPECT_EQ(run({appDir, package, stuck.processId(), QStringLiteral("Orvane")}, log, hooks), 3);
    EXPECT_EQ(snapshot(appDir), before);
    stuck.kill();
    stuck.waitForFinished();
}

// The application's own hand-off starting the real updater program, which then updates a
// temporary installation and restarts it.
TEST_F(UpdaterTest, ApplicationHandsOffToTheRealUpdater)
{
    // Set before anything is started: processes started from here inherit this environment, so the
    // updater's log lands below the test's folder, where the end of the test looks for it.
    qputenv("LOCALAPPDATA", root.filePath(QStringLiteral("local")).toUtf8());
    test::setTemporaryFolder(root.path());
    // The service is told below that the program runs from this folder, so the updater is put
    // there under the platform's own name for it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANE_UPDATER_PATH),
        appDir + QStringLiteral("/") + platform::updaterFileName()));
    // The new version is a real program that leaves a mark beside itself when it starts.
    QFile child(QStringLiteral(ORVANE_TEST_CHILD_PATH));
    ASSERT_TRUE(child.open(QIODevice::ReadOnly));
    const QByteArray program = child.readAll();
    const QString programName = QFileInfo(child.fileName()).suffix() == QLatin1String("exe")
        ? QStringLiteral("Orvane.exe")
        : QStringLiteral("Orvane");
    const QString marker = appDir + QStringLiteral("/restarted");
    // 0755 and not the default 0644: on Unix the unpacked program could not be restarted without
    // the execute bit.
    writeZip(package, {{programName, program, AE_IFREG, {}, 0755}});
    QFile zip(package);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    // The same bytes are served and hashed, so the digest given to the service matches the
    // download.
    const QByteArray bytes = zip.readAll();
    test::HttpTestServer server;
    server.serve("/package.zip", {.body = bytes, .contentType = "application/zip"});

    LoggingService logger;
    // The process id is that of an ended process; with the id of this test program the updater
    // would wait for the very process that waits for it. The start is the platform's real one.
    UpdateService service(QStringLiteral("1.0.0"), UpdateService::kDownloadLimit,
        UpdaterHost {.executablePath = [&] { return appDir + QLatin1Char('/') + programName; },
            .processId = [] { return finishedPid(); },
            .startDetached = platform::startDetached});
    const QString digest
        = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // The path of the verified download is what the launch takes, so the first call must finish
    // before the second is made.
    const QString archive
        = test::await(service.downloadAndVerify(server.url("/package.zip").toString(), digest));
    test::await(service.launchWindowsUpdater(archive));

    // The updater runs detached and there is no process object to wait on, so the marker is polled
    // for up to 20 seconds, ending as soon as it appears.
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(marker) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(snapshot(appDir).value(programName), program);
    const QStringList logs = QDir(root.filePath(QStringLiteral("local/Orvane/logs")))
                                 .entryList({QStringLiteral("updater-*.log")});
    EXPECT_EQ(logs.size(), 1);
}

// The real Updater in its own process, as the program starts it (or through `shell` first, to
// limit it), with its log in a user-data folder below the test's folder. The old program it
// restarts is a copy of the test child outside the installation: it notes its arguments.
class RealUpdaterTest : public UpdaterTest {
protected:
    RealUpdaterTest()
    {
        // QFile::copy() creates no folders, so bin must exist first.
        QDir().mkpath(root.filePath(QStringLiteral("bin")));
        QFile::copy(QStringLiteral(ORVANE_TEST_CHILD_PATH), oldProgram);
    }

    // Starts the updater, waits for it and returns its exit code, or -1 after a crash, which no
    // expected code equals. `environment` holds NAME=value strings that are added to the system's
    // variables or replace them.
    int runUpdater(const QStringList& environment, const QString& shell = {})
    {
        QProcess updater;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("LOCALAPPDATA"), root.filePath(QStringLiteral("local")));
        for (const QString& variable : environment) {
            // Cuts at the first "=" alone: "A=b=c" sets A to "b=c".
            variables.insert(
                variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        }
        updater.setProcessEnvironment(variables);
        const QStringList options {QStringLiteral("--app-dir"), appDir, QStringLiteral("--archive"),
            package, QStringLiteral("--pid"), QString::number(finishedPid()),
            QStringLiteral("--restart"), oldProgram};
        if (shell.isEmpty()) {
            updater.start(QStringLiteral(ORVANE_UPDATER_PATH), options);
        } else {
            // After -c and the script, sh takes the next argument as $0 and the rest as $@. The
            // script can thus set its limit and then exec the updater with its options unchanged,
            // and the exit code is the updater's own.
            updater.start(QStringLiteral("/bin/sh"),
                QStringList {QStringLiteral("-c"), shell, QStringLiteral(ORVANE_UPDATER_PATH)}
                    + options);
        }
        updater.waitForFinished(60000);
        return updater.exitStatus() == QProcess::NormalExit ? updater.exitCode() : -1;
    }

    // The arguments the old program was restarted with; none when it was not.
    QStringList restartArguments() const
    {
        // The updater has ended by now, but the program it restarted may still be starting, so the
        // marker is awaited for up to ten seconds.
        const QString marker = root.filePath(QStringLiteral("bin/restarted"));
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(marker) && !deadline.hasExpired()) {
            // A real process started by the updater writes it; no event of ours announces it.
            QThread::msleep(20);
        }
        QFile file(marker);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Drops the first line and the empty piece after the last line break. "a\nb\n" splits into
        // three pieces and gives "b"; "a\n" splits into two and gives an empty list.
        return lines.mid(1, lines.size() - 2);
    }

    const QString oldProgram = root.filePath(QStringLiteral("bin/restart-me"))
        + (QFileInfo(QStringLiteral(ORVANE_TEST_CHILD_PATH)).suffix() == QLatin1String("exe")
                ? QStringLiteral(".exe")
                : QString());
};

// A file cut short by a size limit (or a full disk) fails the update: the write, the close and
// the size are checked, where a buffered write once installed 4,096 of 10,000 bytes.
TEST_F(RealUpdaterTest, FileThatCannotBeWrittenWholeFailsAndTheOldProgramReturns)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "no per-process file-size limit on Windows";
#endif
    // The small file comes first and fits the limit; the second does not. Four blocks are 2,048 or
    // 4,096 bytes, depending on the shell's block size, and both are below 10,000.
    writeZip(package,
        {{QStringLiteral("lib/core.so"), "new core"},
            {QStringLiteral("Orvane"), QByteArray(10000, 'n')}});
    // Ignored, the signal of a write above the limit becomes an error the program sees.
    EXPECT_EQ(runUpdater({}, QStringLiteral("trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\"")), 4);
    EXPECT_EQ(snapshot(appDir), before);
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(restartArguments(), QStringList({kUpdateFailedOption}));
}

// A name the C locale cannot show is still unpacked under its UTF-8 name.
TEST_F(RealUpdaterTest, NonAsciiNamesInstallUnderTheCLocale)
{
    // The escape is a letter outside ASCII, which the C locale cannot express.
    const QString name = QStringLiteral("translations/vi_Ti\u1EBFng.qm");
    writeZip(package, {{QStringLiteral("translations/"), {}, AE_IFDIR}, {name, "qm"}});
    EXPECT_EQ(runUpdater({QStringLiteral("LANG=C"), QStringLiteral("LC_ALL=C")}), 0);
    EXPECT_EQ(snapshot(appDir).value(name), QByteArray("qm"));
    // An empty list also comes back when nothing was restarted, so the marker is checked
    // separately. The call has already waited for it, so that check needs no wait of its own.
    EXPECT_EQ(restartArguments(), QStringList());
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("bin/restarted"))));
}

// Killed after any step, the next start (the program's or the Updater's) finds the installation
// whole: the old one until the commit, the new one after it.
TEST_F(UpdaterTest, KilledAfterAnyStepTheNextStartFindsAWholeInstallation)
{
    qputenv("LOCALAPPDATA", root.filePath(QStringLiteral("local")).toUtf8());
    writeZip(package,
        {{QStringLiteral("Orvane"), "new program"}, {QStringLiteral("lib/"), {}, AE_IFDIR},
            {QStringLiteral("lib/core.so"), "new core"},
            {QStringLiteral("Updater"), "new updater"}});
    const QMap<QString, QByteArray> updated {{QStringLiteral("Orvane"), "new program"},
        {QStringLiteral("lib/core.so"), "new core"}, {QStringLiteral("Updater"), "new updater"},
        {QStringLiteral("notes.txt"), "kept"}};
    const QString pristine = root.filePath(QStringLiteral("pristine"));
    QDir().rename(appDir, pristine);

    std::vector<bool> oldAfter;  // per step: the old installation came back (else the new one)
    // Has no end condition: the loop stops at the first step number the updater does not reach,
    // when it runs to its end instead of halting.
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        // Rebuilt for each step, because a kill after the commit leaves the new version behind,
        // with an Updater file that the old one did not have.
        QDir(appDir).removeRecursively();
        for (const auto& [path, content] : before.asKeyValueRange()) {
            writeFile(QDir(appDir).filePath(path), content);
        }
        QProcess updater;
        // The step to halt after comes first, followed by the updater's usual options.
        updater.start(QStringLiteral(ORVANE_HALTING_UPDATER_PATH),
            {QString::number(step), QStringLiteral("--app-dir"), appDir,
                QStringLiteral("--archive"), package, QStringLiteral("--pid"),
                QString::number(finishedPid()), QStringLiteral("--restart"),
                QStringLiteral("Orvane")});
        QDeadlineTimer deadline(30000);
        // Waits until the program says it has halted, has ended by itself, or 30 seconds are over.
        // Killing it earlier would hit an unknown step.
        while (!updater.readAllStandardOutput().contains("halted")
            && updater.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            updater.waitForReadyRead(100);
        }
        if (updater.state() == QProcess::NotRunning) {
            EXPECT_EQ(updater.exitCode(), 0);  // every step done: the update ran to its end
            EXPECT_EQ(snapshot(appDir), updated);
            break;
        }
        // A kill gives the updater no chance to clean up, as in a crash. It must be gone before
        // the recovery touches the same files.
        updater.kill();
        updater.waitForFinished();
        recoverInterruptedUpdate(appDir, log);
        const QMap<QString, QByteArray> found = snapshot(appDir);
        // Old or new, but not a mixture of both; which of the two it was is kept for the check
        // after the loop.
        EXPECT_TRUE(found == before || found == updated);
        oldAfter.push_back(found == before);
        EXPECT_EQ(leftovers(), QStringList());
    }
    // Three files, five moves, the commit; only after the commit does the new one stand.
    std::vector<bool> expected(9, true);
    // 3 + 5 + 1 = 9 halts. The first eight go back to the old installation, and the ninth, after
    // the commit, keeps the new one. The length matters too: a step added to the updater changes
    // the count and fails the comparison.
    expected.back() = false;
    EXPECT_EQ(oldAfter, expected);
}

}  // namespace
}  // namespace orvane::updater
