// The command line of the real program: the help, the version, usage errors (status 2) and the
// data options (one line on standard error, status 0 or 1), all without a window.

#include "support/session_records.h"
#include "support/user_data_fixture.h"

#include "orvane_version.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <SQLiteCpp/Database.h>

namespace orvane {
namespace {

// WriteOnly empties a file that exists and creates one that doesn't. The bytes reach the disk when
// the QFile goes out of scope, so they are there for the next step. A failed ASSERT leaves this
// helper, not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class CommandLineTest : public test::UserDataFixture {
protected:
    // A status of -1 stands for a program that did not end normally; it can match none of the
    // expected 0, 1 and 2. Line ends are evened out in the errors, while the output stays as the
    // program wrote it.
    struct Outcome {
        int status = -1;
        QString errors;
        QByteArray output;
    };

    // The program with `arguments` and no display at all: the options must not need one.
    Outcome run(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // This is how the child comes to use the history the fixture opened: the three sessions
        // inserted in this process are the ones it exports.
        environment.insert(QStringLiteral("LOCALAPPDATA"), folder.path());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // An inherited platform plugin such as offscreen would let the program start a GUI without
        // a display and hide that it needed one.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        // Makes a bare name such as out.csv land in the test's folder, where the tests look for
        // it.
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(ORVANE_APP_PATH), arguments);
        // Waits on the real process.
        EXPECT_TRUE(program.waitForFinished(60000));
        // Windows ends a line on standard error with CR LF.
        QString errors = QString::fromUtf8(program.readAllStandardError());
        errors.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The exit code means something only after a normal exit, so a crash is turned into -1
        // first.
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, errors,
            program.readAllStandardOutput()};
    }
};

TEST_F(CommandLineTest, ExportImportAndBackupRunWithoutAWindow)
{
    SqliteSessionRepository& repository = openDatabase();
    // The sessions lie a minute apart, so they stay three different ones. The repository remains
    // open while the child runs, so each command works beside a second connection.
    for (int i = 0; i < 3; ++i) {
        repository.insert(test::analysedSession("42", 1, 2, 3, test::minute(i)));
    }
    const QString csv = QDir(folder.path()).filePath(QStringLiteral("out.csv"));

    // The file is given as a bare name, yet the message has to show the full path in the
    // platform's own separators.
    Outcome done = run({QStringLiteral("--export-csv"), QStringLiteral("out.csv")});
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.errors,
        QStringLiteral("Exported 3 sessions to %1.\n").arg(QDir::toNativeSeparators(csv)));
    EXPECT_TRUE(QFile::exists(csv));

    const QString workbook = QDir(folder.path()).filePath(QStringLiteral("out.xlsx"));
    done = run({QStringLiteral("--export-xlsx"), QStringLiteral("out.xlsx")});
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.errors,
        QStringLiteral("Exported 3 sessions to %1.\n").arg(QDir::toNativeSeparators(workbook)));
    EXPECT_TRUE(QFile::exists(workbook));

    // The file was exported from this same history, so its three rows are found stored: 0 added, 3
    // skipped.
    done = run({QStringLiteral("--import-csv"), csv});
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.errors,
        QStringLiteral("Imported 0 sessions. 3 sessions already stored were skipped.\n"));

    // Over a copy the user shares, which keeps who may read it; and what a killed command line
    // left of ours goes, once it is older than any that may be running.
    const QString copy = QDir(folder.path()).filePath(QStringLiteral("copy.db"));
    // The old content is no database, so a backup that tried to open the target instead of
    // replacing it would fail.
    writeBytes(copy, "an old copy");
    // As a Unix mode this is 664, wider than a private file's 600, so a replacement that took
    // default rights for a new file would show.
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(copy, shared));
    const QString left = QDir(paths.backupsDir()).filePath(QStringLiteral("daily.db.Ab12Cd.part"));
    ASSERT_TRUE(QDir().mkpath(paths.backupsDir()));
    writeBytes(left, "left by a killed run");
    {
        // Qt sets a file's time through an open handle. The block closes it before the child runs,
        // which has to delete the file.
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    done = run({QStringLiteral("--backup"), copy});
    EXPECT_EQ(done.status, 0);
    EXPECT_FALSE(QFileInfo::exists(left));
#ifndef Q_OS_WIN
    // On Unix Qt adds the User flags for whoever runs the test, on top of owner, group and others,
    // so they are masked out before comparing.
    EXPECT_EQ(
        QFileInfo(copy).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), shared);
#endif
    {
        // Closed again: Windows replaces no file that is open.
        SQLite::Database backup(copy.toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(backup.execAndGet("SELECT count(*) FROM sessions").getInt(), 3);
    }

    // Failures: one line each, status 1, nothing changed.
    QFile broken(csv);
    ASSERT_TRUE(broken.open(QIODevice::Append));
    broken.write("9,x,1,2\r\n");
    broken.close();
    // The two exports name an existing folder as their target, which no file can replace.
    const std::pair<QStringList, QString> failures[] = {
        {{QStringLiteral("--import-csv"), csv}, QStringLiteral("Import failed: Line 5, column ")},
        {{QStringLiteral("--export-csv"), folder.path()}, QStringLiteral("Export failed: ")},
        {{QStringLiteral("--export-xlsx"), folder.path()}, QStringLiteral("Export failed: ")},
    };
    for (const auto& [arguments, start] : failures) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        done = run(arguments);
        EXPECT_EQ(done.status, 1);
        EXPECT_TRUE(done.errors.startsWith(start)) << done.errors.toStdString();
        EXPECT_EQ(done.errors.count(QLatin1Char('\n')), 1) << done.errors.toStdString();
        EXPECT_TRUE(done.output.isEmpty());
    }
    // Counts through the test's own connection: neither the refused import nor the failed exports
    // touched the three rows.
    EXPECT_EQ(repository.listNewestFirst().size(), 3u);

    // A write-protected history is copied out as it is (where protection holds: not for root).
    QFile::setPermissions(paths.databaseFile(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    // Gives the write permission back however the test ends, the early return below included.
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(
            paths.databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    });
    // Root may write despite the permission bits, so there the rest would prove nothing and is
    // left out.
    if (QFileInfo(paths.databaseFile()).isWritable()) {
        return;
    }
    // Takes away the file with the broken row, so that its presence afterwards shows a new export.
    QFile::remove(csv);
    EXPECT_EQ(run({QStringLiteral("--export-csv"), csv}).status, 0);
    EXPECT_TRUE(QFile::exists(csv));
    const auto protectedBackup = run({QStringLiteral("--backup"), copy});
    EXPECT_EQ(protectedBackup.status, 0) << protectedBackup.errors.toStdString();
}

// A log that cannot be written costs the command nothing and one line saying why.
TEST_F(CommandLineTest, ALogThatCannotBeWrittenAddsOneLine)
{
    openDatabase();
    ASSERT_TRUE(QDir(paths.logsDir()).removeRecursively());
    // A plain file in the folder's place stops the log even for root, which permission bits would
    // not.
    writeBytes(paths.logsDir(), "a file where the logs folder belongs");
    const QString csv = QDir(folder.path()).filePath(QStringLiteral("out.csv"));
    const Outcome done = run({QStringLiteral("--export-csv"), csv});
    EXPECT_EQ(done.status, 0);
    const QStringList lines = done.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Skipping empty parts drops the piece after the last line break, so two printed lines give
    // exactly two. It is an ASSERT because both are indexed below.
    ASSERT_EQ(lines.size(), 2) << done.errors.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Cannot write the log file ")));
    EXPECT_EQ(
        lines[1], QStringLiteral("Exported 0 sessions to %1.").arg(QDir::toNativeSeparators(csv)));
}

TEST_F(CommandLineTest, HelpVersionAndUsageErrorsNeedNoWindow)
{
    Outcome done = run({QStringLiteral("--help")});
    EXPECT_EQ(done.status, 0);
    for (const char* listed :
        {"--export-csv <file>", "--import-csv <file>", "--backup <file>", "--version", "--help"}) {
        EXPECT_TRUE(done.output.contains(listed)) << listed;
    }
    EXPECT_FALSE(done.output.contains("--update-failed"));  // the Updater's own
    done = run({QStringLiteral("--version")});
    EXPECT_EQ(done.status, 0);
    // The version macro must be a string literal, as it is joined to the name at compile time;
    // trimming removes the line end of either platform.
    EXPECT_EQ(done.output.trimmed(), QByteArray("Orvane " ORVANE_VERSION));

    // Pairs the arguments with the first line expected after "Orvane: ". In "--backup a b" the
    // option takes a as its value, which leaves b over.
    const std::pair<QStringList, QString> mistakes[] = {
        {{QStringLiteral("--export-xslx"), QStringLiteral("x")},
            QStringLiteral("Unknown option 'export-xslx'.")},
        {{QStringLiteral("--backup")}, QStringLiteral("Missing value after '--backup'.")},
        {{QStringLiteral("--backup"), QStringLiteral("a"), QStringLiteral("b")},
            QStringLiteral("Unexpected argument 'b'.")},
        {{QStringLiteral("--backup"), QStringLiteral("a"), QStringLiteral("--export-csv"),
             QStringLiteral("b")},
            QStringLiteral("Give one data option and one file.")},
        {{QStringLiteral("-x")}, QStringLiteral("Unknown option 'x'.")},
    };
    for (const auto& [arguments, named] : mistakes) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        done = run(arguments);
        EXPECT_EQ(done.status, 2);
        // Section 0 to 0 is the first line alone; the usage text comes after it.
        EXPECT_EQ(done.errors.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Orvane: ") + named);
        EXPECT_TRUE(done.errors.contains(QStringLiteral("Usage: "))) << done.errors.toStdString();
        EXPECT_TRUE(done.output.isEmpty());
    }
    // Two of the mistakes gave a as the backup file, relative to this folder. Its absence shows
    // that the command line is refused before anything is written.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("a"))));
}

}  // namespace
}  // namespace orvane
