/*
 * Follows an update from the decision to offer it, through its download, to the start of the
 * updater. The decision is checked on a table of configurations against an installed 1.0.0, with
 * no network. The download tests share a fixture that serves a small package from a local HTTP
 * server and gives the process its own temporary folder, so a forgotten download folder shows up
 * by name. The hand-off test downloads with the fixture's service and launches with a second one,
 * whose host functions record the start instead of making it.
 */
#include "services/update_service.h"

#include "database/error_report.h"
#include "services/logging_service.h"
#include "support/await.h"
#include "support/http_test_server.h"
#include "support/printers.h"
#include "support/temporary_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::HttpTestServer;

// Rows that meet several rules at once show which one wins: "switched off" is forced and also
// below its minimum of 2.0.0, yet the answer is disabled.
TEST(UpdateDecision, RulesInOrder)
{
    struct Case {
        const char* label;
        const char* version;
        const char* minimum;
        bool enabled, force;
        const char* url;
        const char* sha;
        UpdateDecisionCode code;
        // True just where the code is optional or mandatory.
        bool canDownload;
    };
    using C = UpdateDecisionCode;
    // The installed version is 1.0.0. Equality is settled before force and minimum: 1.0 with a
    // minimum of 9.0.0, forced, is still current. Text that does not begin with a digit, v2.0.0 or
    // nothing at all, ranks below the installed version. Address and digest are trimmed, so two
    // spaces count as no address and " u " is offered as "u".
    const Case cases[] = {
        {"build suffix", "1.0.0+7", "0.0.0", true, true, "u", "s", C::current, false},
        {"two parts", "1.0", "9.0.0", true, true, "u", "s", C::current, false},
        {"pre-release is newer", "1.0.1-beta", "0.0.0", true, false, "u", "s", C::optional, true},
        {"leading letter", "v2.0.0", "0.0.0", true, true, "u", "s", C::newerInstalled, false},
        {"empty", "", "0.0.0", true, true, "u", "s", C::newerInstalled, false},
        {"switched off", "1.5.0", "2.0.0", false, true, "u", "s", C::disabled, false},
        {"no address", "1.5.0", "0.0.0", true, false, "  ", "s", C::packageUnavailable, false},
        {"no digest", "1.5.0", "0.0.0", true, false, "u", " ", C::checksumUnavailable, false},
        {"below minimum", "1.5.0", "2.0.0", true, false, "u", "s", C::mandatory, true},
        {"above minimum", "1.5.0", "1.0.0", true, false, "u", "s", C::optional, true},
        {"forced", "1.5.0", "1.0.0", true, true, " u ", " s ", C::mandatory, true},
    };
    // Made before the first evaluate(), so that the lines logged by it are held here for the check
    // after the loop.
    LoggingService logger;
    const UpdateService service(QStringLiteral("1.0.0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RemoteConfig config;
        config.version = QString::fromLatin1(c.version);
        config.minimumVersion = QString::fromLatin1(c.minimum);
        config.updateEnabled = c.enabled;
        config.forceUpdate = c.force;
        config.windows = {QString::fromLatin1(c.url), QString::fromLatin1(c.sha)};
        config.releaseNotes = QStringLiteral("notes");
        const UpdateDecision decision = service.evaluate(config);
        EXPECT_EQ(decision.code, c.code);
        EXPECT_EQ(decision.canDownload(), c.canDownload);
        EXPECT_EQ(decision.version, config.version);
        EXPECT_EQ(decision.releaseNotes, QStringLiteral("notes"));
        const bool offered = c.code == C::optional || c.code == C::mandatory;
        EXPECT_EQ(decision.kind,
            offered ? (c.code == C::optional ? UpdateKind::optional : UpdateKind::mandatory)
                    : UpdateKind::none);
        // The address is looked at before the digest, so a decision that fails for want of a
        // digest already carries its address.
        EXPECT_EQ(decision.packageUrl.has_value(), offered || c.code == C::checksumUnavailable);
        EXPECT_EQ(decision.sha256.has_value(), offered);
        if (offered) {
            EXPECT_EQ(decision.packageUrl, QStringLiteral("u"));
            EXPECT_EQ(decision.sha256, QStringLiteral("s"));
        }
    }
    // This is the line of the last row, "forced"; a row added after it can change what is expected
    // here.
    EXPECT_TRUE(logger.pendingLines().last().endsWith(
        QStringLiteral("[INFO] Update available: 1.5.0 (mandatory=true)")));
}

// Members are initialised in the order they are declared, which the digest relies on, and the
// constructor body runs after them all.
class UpdateDownloadTest : public ::testing::Test {
protected:
    UpdateDownloadTest()
    {
        // The system temporary folder of this test, so leftovers can be counted.
        test::setTemporaryFolder(temp.path());
        server.serve("/package.zip", {.body = package, .contentType = "application/zip"});
        server.serve("/missing.zip", {.status = 404});
    }

    // Gives folder names without their path; an empty list means no download has left a folder.
    QStringList downloadFolders() const
    {
        return QDir(temp.path()).entryList({QStringLiteral("orvane_update_*")}, QDir::Dirs);
    }

    // Runs the download to its end; a failure inside it comes out of this call as an exception.
    QString download(const QString& url, const QString& sha256)
    {
        return test::await(service.downloadAndVerify(url, sha256));
    }

    // How a download fails: the UpdateException's named case, or any other error's report.
    std::optional<UpdateFailure> failureOf(const QString& url, const QString& sha256)
    {
        try {
            download(url, sha256);
        } catch (const UpdateException& error) {
            if (error.updateError()) {
                return *error.updateError();
            }
            // An UpdateException may name no case, as the one for a missing updater does, so its
            // general report is used instead.
            return reportOf(error);
        } catch (const std::exception& error) {
            return reportOf(error);
        }
        // Nothing was thrown: the download succeeded, and its package is still on disk.
        return std::nullopt;
    }

    QTemporaryDir temp;
    // 19 bytes repeated 1000 times, so 19000 bytes: the size the limit test counts from.
    const QByteArray package = QByteArray("PK\x03\x04 package bytes ").repeated(1000);
    // 64 lower-case hex digits, computed from the package and therefore declared after it.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
    HttpTestServer server;
    LoggingService logger;
    UpdateService service {QStringLiteral("1.0.0")};
};

// The digest is given in upper case and broken up by spaces, and must still match.
TEST_F(UpdateDownloadTest, KeepsAVerifiedPackage)
{
    QString spacedUpper;
    // Four groups of 16 digits, each followed by a space, so there are blanks inside the digest as
    // well as around it.
    for (qsizetype i = 0; i < digest.size(); i += 16) {
        spacedUpper += digest.mid(i, 16).toUpper() + QLatin1Char(' ');
    }
    const QString path
        = download(server.url("/package.zip").toString(), QStringLiteral(" ") + spacedUpper);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("update_package.zip"));
    // The file lies directly in the private folder; value(0) gives an empty name, and so a plain
    // mismatch, if there is no folder.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).fileName(), downloadFolders().value(0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package);
    // The log shows the computed digest in lower case but the expected one just as it was passed
    // in, outer spaces included.
    EXPECT_TRUE(
        logger.pendingLines().last().endsWith(QStringLiteral("SHA-256 actual=%1 expected=%2")
                                                  .arg(digest, QStringLiteral(" ") + spacedUpper)));
}

// Expected results are of two kinds: a named UpdateError, or only the error code of a report when
// the transfer itself could not be made.
TEST_F(UpdateDownloadTest, FailuresLeaveNothingBehind)
{
    QString wrong = digest;
    // Changes one digit only: 0 becomes 1 and any other becomes 0, so the result differs whatever
    // the digest ends in.
    wrong.back() = wrong.back() == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString good = server.url("/package.zip").toString();
    // With both address and digest blank the address is reported, which fixes the order of those
    // two checks.
    const std::tuple<QString, QString, std::variant<UpdateError, ErrorCode>> cases[] = {
        {good, wrong, UpdateError::ChecksumMismatch},
        {server.url("/missing.zip").toString(), digest, UpdateError::DownloadFailed},
        {QStringLiteral("  "), QStringLiteral(" "), UpdateError::PackageUnavailable},
        {good, QString(), UpdateError::ChecksumUnavailable},
        {QStringLiteral("file:///etc/hostname"), digest, ErrorCode::NetworkFailure},
        {QStringLiteral("http://127.0.0.1:1/package.zip"), digest, ErrorCode::NetworkFailure},
    };
    for (const auto& [url, sha256, expected] : cases) {
        SCOPED_TRACE(url.toStdString());
        const std::optional<UpdateFailure> failure = failureOf(url, sha256);
        ASSERT_TRUE(failure.has_value());
        if (const auto* named = std::get_if<UpdateError>(&expected)) {
            EXPECT_EQ(*failure, UpdateFailure(*named));
        } else {
            ASSERT_TRUE(std::holds_alternative<ErrorReport>(*failure));
            EXPECT_EQ(std::get<ErrorReport>(*failure).code, std::get<ErrorCode>(expected));
        }
        // Checked after each case, so a folder left behind is reported under the address that
        // caused it.
        EXPECT_EQ(downloadFolders(), QStringList());
    }
    try {
        download(server.url("/missing.zip").toString(), digest);
    } catch (const UpdateException& error) {
        // The HTTP status is found in the text only; the named case is the same DownloadFailed.
        EXPECT_STREQ(error.what(), "Update download failed (404).");
    }
}

// Above the limit the transfer stops, whether the size is announced or only seen as it grows,
// and the partial file goes; at the limit the package is kept.
TEST_F(UpdateDownloadTest, PackagesAboveTheSizeLimitAreRefused)
{
    // Sends the same bytes but never finishes the response, so only counting what has arrived can
    // stop it.
    server.serve("/endless.zip", {.body = package, .neverEnds = true});
    const qint64 size = package.size();
    // With 19000 bytes, a limit of 18999 refuses the package and a limit of 19000 keeps it: the
    // limit itself is allowed.
    const std::tuple<const char*, qint64, bool> cases[] = {
        {"/package.zip", size - 1, true},
        {"/endless.zip", size - 1, true},
        {"/package.zip", size, false},
    };
    for (const auto& [path, limit, refused] : cases) {
        SCOPED_TRACE(std::string(path) + " limit " + std::to_string(limit));
        UpdateService limited(QStringLiteral("1.0.0"), UpdateService::kDownloadLimit, {}, limit);
        QList<std::pair<qint64, qint64>> progress;
        try {
            const QString kept = test::await(limited.downloadAndVerify(
                server.url(path).toString(), digest, [&](qint64 received, qint64 total) {
                    progress.append({received, total});
                }));
            EXPECT_FALSE(refused);
            EXPECT_EQ(QFileInfo(kept).size(), size);
            ASSERT_FALSE(progress.isEmpty());
            // The last report has received and total both at 19000, so a progress display ends
            // full.
            EXPECT_EQ(progress.last(), std::make_pair(size, size));
            // A kept package belongs to the caller; its folder is removed here so that the check
            // below holds for this case too.
            QDir(QFileInfo(kept).absolutePath()).removeRecursively();
        } catch (const UpdateException& error) {
            EXPECT_EQ(error.updateError(), UpdateError::PackageTooLarge);
            EXPECT_EQ(error.text(),
                QStringLiteral(
                    "The update package is larger than allowed and was not downloaded."));
        }
        EXPECT_EQ(downloadFolders(), QStringList());
    }
}

// Launches twice, first with no updater beside the application and then with one, since the two
// outcomes treat the downloaded package differently.
TEST_F(UpdateDownloadTest, HandsThePackageToACopyOfTheUpdater)
{
    QTemporaryDir app;
    // No such file is created: the path serves to find the application's folder and is passed on
    // for the restart.
    const QString executable = app.filePath(QStringLiteral("Orvane"));
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };
    std::vector<Start> starts;
    UpdateService launcher(QStringLiteral("1.0.0"), UpdateService::kDownloadLimit,
        UpdaterHost {
            .executablePath = [&] { return executable; },
            .processId = [] { return qint64 {4242}; },
            .startDetached =
                [&](const QString& program, const QStringList& arguments,
                    const QString& workingDirectory) {
                    starts.push_back({program, arguments, workingDirectory});
                    return true;
                },
        });
    const QString missed = download(server.url("/package.zip").toString(), digest);
    try {
        test::await(launcher.launchWindowsUpdater(missed));
        ADD_FAILURE() << "started without an updater";
    } catch (const UpdateException& error) {
        EXPECT_EQ(error.text(),
            platform::updaterFileName() + QStringLiteral(" was not found beside the application."));
        // There is no named case for this failure, so callers have to tell it by its error code.
        EXPECT_EQ(error.updateError(), std::nullopt);
        EXPECT_EQ(error.code(), ErrorCode::UpdaterMissing);
    }
    // Nothing will use that package: it is gone with its private folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(missed).absolutePath()));

    // The failed launch deleted the first package, so the second attempt needs a new download.
    const QString archive = download(server.url("/package.zip").toString(), digest);

    QFile updater(app.filePath(platform::updaterFileName()));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("updater program");
    updater.close();
    QFile library(app.filePath(QStringLiteral("Qt6Core.dll")));
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    library.write("library");
    library.close();
    test::await(launcher.launchWindowsUpdater(archive));

    // Exactly one start also proves that the attempt without an updater started nothing.
    ASSERT_EQ(starts.size(), 1u);
    // The copy sits beside the archive in the private download folder, under a file name of its
    // own.
    const QString copy
        = QFileInfo(archive).absolutePath() + QLatin1Char('/') + platform::updaterCopyFileName();
    EXPECT_EQ(starts[0].program, copy);
    // Paths among the arguments use the platform's separators, while the program path and working
    // directory are compared with forward slashes.
    EXPECT_EQ(starts[0].arguments,
        QStringList({QStringLiteral("--app-dir"), QDir::toNativeSeparators(app.path()),
            QStringLiteral("--archive"), QDir::toNativeSeparators(archive), QStringLiteral("--pid"),
            QStringLiteral("4242"), QStringLiteral("--restart"),
            QDir::toNativeSeparators(executable)}));
    EXPECT_EQ(starts[0].workingDirectory, app.path());
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "updater program");
    // On Windows the copy can only start with the libraries beside it.
    const QString copiedLibrary
        = QFileInfo(copy).absoluteDir().filePath(library.fileName().section(QLatin1Char('/'), -1));
#ifdef Q_OS_WIN
    EXPECT_TRUE(QFile::exists(copiedLibrary));
#else
    // Elsewhere the updater is copied without the library next to it.
    EXPECT_FALSE(QFile::exists(copiedLibrary));
#endif
}

}  // namespace
}  // namespace orvane
