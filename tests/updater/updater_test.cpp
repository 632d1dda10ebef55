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
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

namespace orvane::updater {
namespace {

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
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    ASSERT_EQ(archive_write_open_filename(zip, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.toUtf8().constData());
        archive_entry_set_filetype(entry, static_cast<unsigned>(e.type));
        archive_entry_set_perm(entry, e.type == AE_IFDIR ? 0755 : e.permissions);
        if (e.type == AE_IFLNK) {
            archive_entry_set_symlink(entry, e.linkTarget.toUtf8().constData());
        }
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

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest()
    {
        writeFile(appDir + QStringLiteral("/Orvane"), "old program");
        writeFile(appDir + QStringLiteral("/lib/core.so"), "old core");
        writeFile(appDir + QStringLiteral("/notes.txt"), "kept");
        before = snapshot(appDir);
    }

    int update(const QString& archive, const Hooks& extra = {})
    {
        Hooks hooks = extra;
        hooks.startDetached = [this](const QString& program, const QString& workingDirectory) {
            restarted << program + QLatin1Char('@') + workingDirectory;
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
        return done.processId() ? done.processId() : 999999;
    }

    QStringList leftovers() const
    {
        return QDir(root.path())
            .entryList({QStringLiteral(".orvane-*")}, QDir::Dirs | QDir::Hidden);
    }

    QTemporaryDir root;
    QString appDir = root.filePath(QStringLiteral("app"));
    QString package = root.filePath(QStringLiteral("update_package.zip"));
    Log log {root.filePath(QStringLiteral("updater.log"))};
    QMap<QString, QByteArray> before;
    QStringList restarted;
};

TEST(UpdaterOptions, AllFourAreRequired)
{
    QTemporaryDir folder;
    const QString dir = folder.path();
    const Options good = Options::parse({QStringLiteral("--app-dir"), dir,
        QStringLiteral("--archive"), QStringLiteral("p.zip"), QStringLiteral("--pid"),
        QStringLiteral("42"), QStringLiteral("--restart"), QStringLiteral("Orvane")});
    EXPECT_EQ(good.appDir, dir);
    EXPECT_EQ(good.pid, 42);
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
    writeZip(package,
        {{QStringLiteral("Orvane"), "new program"}, {QStringLiteral("lib/"), {}, AE_IFDIR},
            {QStringLiteral("lib/core.so"), "new core"},
            {QStringLiteral("Updater"), "new updater"}});
    EXPECT_EQ(update(package), 0);
    QMap<QString, QByteArray> expected {{QStringLiteral("Orvane"), "new program"},
        {QStringLiteral("lib/core.so"), "new core"}, {QStringLiteral("Updater"), "new updater"},
        {QStringLiteral("notes.txt"), "kept"}};
    EXPECT_EQ(snapshot(appDir), expected);
    EXPECT_EQ(restarted, QStringList({appDir + QStringLiteral("/Orvane@") + appDir}));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(UpdaterTest, BadPackagesLeaveTheInstallationAsItWas)
{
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
                           if (move == 3) {
                               throw UpdateFailure(QStringLiteral("injected"));
                           }
                       }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare();
        EXPECT_EQ(update(package, c.hooks), 4);
        EXPECT_EQ(snapshot(appDir), before);
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_TRUE(restarted.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("evil"))));
}

TEST_F(UpdaterTest, WaitsForTheApplicationToEnd)
{
    QProcess app;
    app.start(
        QStringLiteral(ORVANE_TEST_CHILD_PATH), {QStringLiteral("sleep"), QStringLiteral("500")});
    ASSERT_TRUE(app.waitForStarted());
    EXPECT_FALSE(processHasEnded(app.processId()));
    EXPECT_TRUE(waitForExit(app.processId(), std::chrono::seconds(5)));
    app.waitForFinished();

    QProcess stuck;
    stuck.start(
        QStringLiteral(ORVANE_TEST_CHILD_PATH), {QStringLiteral("sleep"), QStringLiteral("5000")});
    ASSERT_TRUE(stuck.waitForStarted());
    writeZip(package, {{QStringLiteral("Orvane"), "new"}});
    Hooks hooks;
    hooks.exitWait = std::chrono::milliseconds(300);
    hooks.startDetached = [](const QString&, const QString&) { return true; };
    EXPECT_EQ(run({appDir, package, stuck.processId(), QStringLiteral("Orvane")}, log, hooks), 3);
    EXPECT_EQ(snapshot(appDir), before);
    stuck.kill();
    stuck.waitForFinished();
}

// The application's own hand-off starting the real updater program, which then updates a
// temporary installation and restarts it.
TEST_F(UpdaterTest, ApplicationHandsOffToTheRealUpdater)
{
    qputenv("LOCALAPPDATA", root.filePath(QStringLiteral("local")).toUtf8());
    test::setTemporaryFolder(root.path());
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
    writeZip(package, {{programName, program, AE_IFREG, {}, 0755}});
    QFile zip(package);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    const QByteArray bytes = zip.readAll();
    test::HttpTestServer server;
    server.serve("/package.zip", {.body = bytes, .contentType = "application/zip"});

    LoggingService logger;
    UpdateService service(logger, QStringLiteral("1.0.0"), UpdateService::kDownloadLimit,
        UpdaterHost {.executablePath = [&] { return appDir + QLatin1Char('/') + programName; },
            .processId = [] { return finishedPid(); },
            .startDetached = platform::startDetached});
    const QString digest
        = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    const QString archive
        = test::await(service.downloadAndVerify(server.url("/package.zip").toString(), digest));
    test::await(service.launchWindowsUpdater(archive));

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

}  // namespace
}  // namespace orvane::updater
