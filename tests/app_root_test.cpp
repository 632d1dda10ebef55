/*
 * Runs the application root from startup to shutdown and checks what it leaves behind:
 * settings.json, the SQLite history, the log, the pages opened and the updater started. The
 * fixture supplies a server, a clock moved by hand and temporary folders, and anything startup
 * reads (served configuration, saved settings, public key) is set before start() or launch().
 * finishStartupFetch() then lets the configuration request end, which separates the state before
 * the answer from the state after it. Tests of waiting and quitting hold the history locked
 * through a second connection, so that the order of events is fixed without sleeping.
 */
#include "app/app_options.h"
#include "app/app_root.h"
#include "app/data_transfers.h"
#include "app/preferences.h"
#include "app/session_store.h"
#include "app/settled.h"
#include "app/update_centre.h"
#include "services/link_service.h"

#include "support/app_fixture.h"
#include "support/await.h"
#include "support/printers.h"
#include "support/session_records.h"
#include "support/signing.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

namespace orvane {
namespace {

using AppRootTest = test::AppFixture;

TEST_F(AppRootTest, FirstRunCreatesEverything)
{
    // The website delay passes before the page can answer, so the state before the fetch shows.
    serveConfig(R"({"appId":"orvane","version":"1.0.0"})");
    // The spies are made before start(), because a QSignalSpy counts only what is emitted after
    // its creation.
    QSignalSpy ready(&root().store(), &SessionStore::readyChanged);
    QSignalSpy folder(&root().preferences(), &Preferences::userDataFolderChanged);
    QSignalSpy config(&root().updates(), &UpdateCentre::remoteConfigChanged);
    start();
    EXPECT_EQ(root().preferences().language(), Language::English);
    EXPECT_TRUE(root().store().ready());
    EXPECT_TRUE(QFile::exists(userFile("history.db")));
    // Compared byte for byte, so a change in the order of the keys, the indentation or a default
    // value shows up here.
    EXPECT_EQ(settingsFile(),
        "{\n  \"cachedRemoteConfig\": null,\n  \"localeCode\": \"en\",\n  \"quickRounds\": true,\n "
        " \"theme\": \"dark\",\n  \"lastFolders\": {}\n}");
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(folder.count(), 1);
    EXPECT_EQ(config.count(), 0);  // nothing cached, the page still on its way
    EXPECT_TRUE(root().updates().fetchingConfig());

    finishStartupFetch();
    EXPECT_EQ(config.count(), 1);
    EXPECT_FALSE(root().updates().fetchingConfig());
    EXPECT_EQ(root().updates().updateDecision()->code, UpdateDecisionCode::current);
    // The fetched configuration has replaced the null that settings.json held before the fetch.
    EXPECT_TRUE(settingsFile().contains("\"appId\": \"orvane\""));

    const QStringList log = messages();
    const QString root = QDir::toNativeSeparators(QDir(local).filePath(QStringLiteral("Orvane")));
    // The first two entries are checked by position and the later ones by presence, so the test
    // does not depend on the order in which the database and the fetch report.
    EXPECT_EQ(log.mid(0, 2),
        QStringList({QStringLiteral("[INFO] Application startup"),
            QStringLiteral("[INFO] User data directory: ") + root}));
    for (const QString& line : {QStringLiteral("[INFO] Database initialization complete"),
             QStringLiteral("[INFO] Remote configuration loaded (version 1.0.0)"),
             QStringLiteral("[INFO] Installed version 1.0.0 is up to date.")}) {
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
    }
    EXPECT_EQ(log.filter(QStringLiteral("[INFO] Remote config URL: ")).size(), 2);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(AppRootTest, SavedLanguageComesBeforeTheFirstFrame)
{
    {
        // The inner scope matters: QSettings writes its pending changes when destroyed, so the
        // value is in the file before preloadLocale() reads it.
        QSettings preferences(preferencesPath, QSettings::IniFormat);
        preferences.setValue(QStringLiteral("app_locale"), QStringLiteral("vi"));
    }
    QSignalSpy language(&root().preferences(), &Preferences::languageChanged);
    root().preferences().preloadLocale();
    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);
    // The saved language is taken over silently; changing it later through setLanguage does emit
    // the signal.
    EXPECT_EQ(language.count(), 0);
    EXPECT_TRUE(settingsFile().isEmpty());  // not read or written yet
}

TEST_F(AppRootTest, WithoutAUserDataFolderNothingIsStored)
{
    // Two blanks count as no folder at all: the log below reports the variable as not set, and no
    // directory is created.
    qputenv("LOCALAPPDATA", "  ");
    hearLogHere();
    start();
    EXPECT_FALSE(root().store().ready());
    EXPECT_THROW(storedHistory(), StateError);
    // Reads through the store fail with StateError, whereas the analysis below still gives an
    // answer from the base formula and just logs that it could not be saved.
    EXPECT_THROW(test::await(root().store().statistics()), StateError);

    const PredictionResult result = *analyze(SessionInput(QStringLiteral("42"), 1, 2, 3));
    EXPECT_EQ(result.engineName(), QStringLiteral("BaseFormulaEngine"));  // although not stored
    const QStringList log = messages();
    for (const char* line : {"[ERROR] Startup failed safely", "[ERROR] LOCALAPPDATA is not set.",
             "[WARN] Database not ready; using base prediction signal only.",
             "[ERROR] Failed to save prediction", "[ERROR] Database repository is not ready."}) {
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(local));
}

// The cache offers a forced update to 9.0.0 while the server answers 404. The cached values still
// serve the application, here the version and the website address, but an update decision needs a
// configuration fetched in this run.
TEST_F(AppRootTest, CachedConfigurationIsUsedButNeverDecides)
{
    server.serve("/config", {.status = 404});
    writeSettings(
        R"({"cachedRemoteConfig":{"version":"9.0.0","updateEnabled":true,"forceUpdate":true,
        "windows":{"url":"https://x/p.zip","sha256":"ab"},"openBlogDelayMs":0,
        "blogUrl":"https://cached.example"},"localeCode":"vi"})");
    start();
    finishStartupFetch();
    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);
    ASSERT_TRUE(root().updates().remoteConfig().has_value());
    EXPECT_EQ(root().updates().remoteConfig()->version, QStringLiteral("9.0.0"));
    EXPECT_EQ(root().updates().updateDecision(), std::nullopt);
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://cached.example")}));
    const QStringList log = messages();
    const qsizetype failed = log.indexOf(QStringLiteral(
        "[ERROR] Remote configuration unavailable: Remote configuration request failed with HTTP "
        "404. (HTTP 404)"));
    // Stops the test when the entry is missing, since the index of -1 would not mark a place from
    // which to search for the status line.
    ASSERT_GE(failed, 0);
    // The error entry's own lines (its text, where it was caught), then the status.
    EXPECT_EQ(log.mid(failed).filter(QStringLiteral("HTTP status code")).value(0),
        QStringLiteral("[ERROR] HTTP status code: 404"));
}

TEST_F(AppRootTest, InvalidCachedConfigurationIsOverwrittenByTheNextFetch)
{
    // The version is a number here, not a string, which makes the cached entry invalid. Startup
    // logs that and goes on to the fetch, whose version 1.0.0 then takes its place in memory and
    // on disk.
    writeSettings(R"({"cachedRemoteConfig":{"version":2},"localeCode":"en"})");
    start();
    finishStartupFetch();
    EXPECT_TRUE(messages().contains(QStringLiteral("[ERROR] Cached remote config is invalid")));
    EXPECT_EQ(root().updates().remoteConfig()->version, QStringLiteral("1.0.0"));
    EXPECT_TRUE(settingsFile().contains("\"version\": \"1.0.0\""));
}

TEST_F(AppRootTest, WithAKeyTheCachedConfigurationIsVerifiedAgainWhenRead)
{
    const test::Signer maker;
    // The key is set before start(), so this run demands a signature both of the page and, in the
    // later runs, of the cache.
    updatePublicKey = maker.keys.publicKey;
    const QByteArray signedConfig = maker.sign(R"({"appId":"orvane","version":"9.0.0",
        "updateEnabled":true,"windows":{"url":"https://x/p.zip","sha256":"ab"},
        "openBlogDelayMs":0,"blogUrl":"https://maker.example"})");
    // A comment below the post holds a marked section of its own.
    server.serve("/config",
        {.body = "<div class='post-body'>APP_CONFIG_START" + signedConfig
                + "APP_CONFIG_END</div><div class='comment'>APP_CONFIG_START{&quot;appId&quot;:"
                  "&quot;orvane&quot;,&quot;version&quot;:&quot;9.9.9&quot;,&quot;blogUrl&quot;:"
                  "&quot;https://evil.example&quot;}APP_CONFIG_END</div>"});
    start();
    finishStartupFetch();
    ASSERT_TRUE(root().updates().remoteConfig().has_value());
    // Version 9.0.0 comes from the signed section; the unsigned one in the comment carries 9.9.9
    // and must not be chosen.
    EXPECT_EQ(root().updates().remoteConfig()->version, QStringLiteral("9.0.0"));
    EXPECT_EQ(root().updates().updateDecision()->kind, UpdateKind::optional);
    // The signature is stored along with the configuration, as a later start needs it to verify
    // the cached copy.
    EXPECT_TRUE(settingsFile().contains("\"signature\""));

    // Read back as cached (the page is gone), then with one entry edited after signing.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "as saved");
        // Ending the application makes the next start() read settings.json afresh, and clearing
        // `opened` leaves only the pages of this run to be checked.
        root_.reset();
        opened.clear();
        server.serve("/config", {.status = 404});
        if (edited) {
            // The address changes but the stored signature does not, so the two no longer match
            // and the whole cached configuration is dropped.
            writeSettings(settingsFile().replace("https://maker.example", "https://evil.example"));
        }
        start();
        finishStartupFetch();
        EXPECT_EQ(root().updates().remoteConfig().has_value(), !edited);
        EXPECT_EQ(root().updates().updateDecision(), std::nullopt);
        EXPECT_EQ(opened.contains(QStringLiteral("https://maker.example")), !edited);
        EXPECT_FALSE(opened.contains(QStringLiteral("https://evil.example")));
        EXPECT_EQ(
            messages().contains(QStringLiteral("[ERROR] Cached remote config is invalid")), edited);
    }
}

// The cache is properly signed and the page is not. The fetch then counts as failed although the
// server answered 200, so the cached version 1.0.0 stays in force, the page's forced update yields
// no decision and 7.0.0 is not written to the settings.
TEST_F(AppRootTest, WithAKeyAPageWithoutTheMakersSignatureIsAFetchFailure)
{
    const test::Signer maker;
    updatePublicKey = maker.keys.publicKey;
    writeSettings(R"({"cachedRemoteConfig":)"
        + maker.sign(R"({"appId":"orvane","version":"1.0.0","openBlogDelayMs":0,
            "blogUrl":"https://maker.example"})")
        + "}");
    serveConfig(R"({"appId":"orvane","version":"7.0.0","updateEnabled":true,"forceUpdate":true,
        "windows":{"url":"https://evil.example/p.zip","sha256":"ab"}})");
    start();
    finishStartupFetch();
    EXPECT_EQ(root().updates().remoteConfig()->version, QStringLiteral("1.0.0"));
    EXPECT_EQ(root().updates().updateDecision(), std::nullopt);
    EXPECT_TRUE(settingsFile().contains("\"signature\""));
    EXPECT_FALSE(settingsFile().contains("7.0.0"));
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://maker.example")}));
    EXPECT_TRUE(messages().contains(
        QStringLiteral("[ERROR] Remote configuration unavailable: No configuration on the page "
                       "carries a valid signature. (HTTP 200)")));
}

// A mandatory update is enforced as soon as it is decided, even when settings.json cannot take
// the configuration as its cache; that failure is one error entry.
TEST_F(AppRootTest, UnwritableSettingsDoNotStopAMandatoryUpdate)
{
    serveConfig(R"({"version":"2.0.0","updateEnabled":true,"forceUpdate":true,
        "windows":{"url":"https://x.example/p.zip","sha256":"ab"}})");
    QCoro::Task<void> sequence = launch();  // settings read; the fetch waits for the history
    // Replacing the file with a folder of the same name must wait until launch() has read the
    // settings and must precede the end of the fetch, which is when the configuration is saved.
    ASSERT_TRUE(QFile::remove(userFile("settings.json")));
    ASSERT_TRUE(QDir().mkdir(userFile("settings.json")));  // nothing can be written there
    QSignalSpy changed(&root().updates(), &UpdateCentre::remoteConfigChanged);
    finishStartupFetch();
    EXPECT_TRUE(root().updates().updateRequired());
    // The new configuration is announced once, although saving it failed.
    EXPECT_EQ(changed.count(), 1);
    const QStringList errors = messages().filter(QStringLiteral("[ERROR]"));
    // The failed save is reported as what it is; the entry for an unavailable configuration would
    // mean that the error had been taken for a failed fetch.
    EXPECT_EQ(errors.filter(QStringLiteral("Failed to save settings.json")).size(), 1);
    EXPECT_TRUE(errors.filter(QStringLiteral("Remote configuration unavailable")).isEmpty());
    finish(std::move(sequence));
}

// Quitting while the page is still on its way ends the fetch there and then: nothing is left
// waiting for an answer that will never come.
TEST_F(AppRootTest, QuittingEndsAFetchInFlight)
{
    server.serve("/config", {.neverEnds = true});
    finish(launch());
    // Without a fetch under way, the reset below would prove nothing, so the test stops here if it
    // has already ended.
    ASSERT_TRUE(root().updates().fetchingConfig());
    root_.reset();  // returns: the answer is not waited for
}

// The address is picked when the delay ends, not when it begins. The cached delay is 2000 ms:
// after 1999 ms nothing is open, and the last millisecond opens the address that the fetch brought
// in meanwhile.
TEST_F(AppRootTest, FetchThatEndsDuringTheDelayChoosesTheWebsite)
{
    writeSettings(
        R"({"cachedRemoteConfig":{"openBlogDelayMs":2000,"blogUrl":"https://cached.example"}})");
    serveConfig(R"({"version":"1.0.0","blogUrl":"https://fresh.example"})");
    QCoro::Task<void> sequence = launch();
    finishStartupFetch();
    clock.advance(std::chrono::milliseconds(1999));
    EXPECT_TRUE(opened.isEmpty());
    clock.advance(std::chrono::milliseconds(1));
    // The sequence has ended within advance() itself, with no further waiting for events.
    EXPECT_TRUE(sequence.isReady());
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://fresh.example")}));
}

// The counterpart of the test above: with a delay of 0 the page opens before the fetch has
// answered, so the cached address is used although the server has a newer one.
TEST_F(AppRootTest, NoDelayLeftMeansNoWait)
{
    writeSettings(
        R"({"cachedRemoteConfig":{"openBlogDelayMs":0,"blogUrl":"https://cached.example"}})");
    serveConfig(R"({"version":"1.0.0","blogUrl":"https://fresh.example"})");
    start();
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://cached.example")}));
    EXPECT_EQ(root().updates().updateDecision(), std::nullopt);  // the fetch is still running
}

// The index loads on the store thread after the first frame; an analysis asked meanwhile waits
// its turn there instead of blocking the window, and is answered from the loaded index, stored
// and first in the history.
TEST_F(AppRootTest, AnalysisAskedWhileTheIndexLoadsIsAnsweredAndStoredFirst)
{
    // Startup is complete here, but the index load begins only with interfaceShown(), which leaves
    // time to fill the history and lock it first.
    finish(launch());
    for (int i = 0; i < 60; ++i) {
        // Sixty sessions whose actual result is already known (three sixes, total 18), so the
        // index has completed history to learn from.
        elsewhere().insert(test::analysedSession("7", 1 + i % 6, 2, 3, test::minute(i % 20))
                               .copyWith({6, 6, 6, 18, QStringLiteral("TAI"), test::minute(20)}));
    }
    int loaded = 0;  // times the load was seen to end loaded
    std::vector<std::pair<qint64, qint64>> progress;
    QObject::connect(&root().store(), &SessionStore::indexProgressChanged, [&] {
        // A value means that the load is running. An empty one together with indexLoaded() marks
        // its successful end, which is counted to show that it happens once.
        if (const auto now = root().store().indexProgress()) {
            progress.push_back(*now);
        } else if (root().store().indexLoaded()) {
            ++loaded;
        }
    });
    // Another program holds the file, so the load waits for it while the window goes on.
    SQLite::Database& other = elsewhereDatabase();
    other.exec("BEGIN EXCLUSIVE");
    root().interfaceShown();
    // Asked while the load is stuck on the lock, so the analysis queues behind it. Handling events
    // afterwards shows that this thread is not blocked, and the index is still unloaded until the
    // rollback frees the file.
    auto analysis = root().store().analyze(SessionInput(QStringLiteral("8"), 6, 6, 6));
    QCoreApplication::processEvents();
    EXPECT_FALSE(root().store().indexLoaded());
    other.exec("ROLLBACK");

    const std::optional<PredictionResult> result = test::await(std::move(analysis)).result;
    ASSERT_TRUE(result);
    // This engine's name, in place of BaseFormulaEngine, shows that the answer drew on the
    // history.
    EXPECT_EQ(result->engineName(), QStringLiteral("HistoricalPatternEngine"));
    EXPECT_EQ(loaded, 1);  // the load was answered first
    EXPECT_TRUE(root().store().indexLoaded());
    ASSERT_FALSE(progress.empty());  // the load told how far it had come: here, all at once
    EXPECT_EQ(progress.back(), std::pair(qint64 {60}, qint64 {60}));
    EXPECT_FALSE(root().store().indexProgress());
    EXPECT_EQ(storedHistory().front().sessionId(), QStringLiteral("8"));
}

// A transfer cancelled before or while it runs changes nothing, and says so.
TEST_F(AppRootTest, CancelledTransfersChangeNothing)
{
    start();
    finishStartupFetch();
    SQLite::Database other(userFile("history.db").toStdString(), SQLite::OPEN_READWRITE);
    // A single transaction for the 3000 rows; otherwise SQLite would commit each insert on its
    // own, which is far slower.
    other.exec("BEGIN");
    for (int i = 0; i < 3000; ++i) {
        SqliteSessionRepository(other).insert(test::analysedSession(
            QByteArray::number(5000 + i).constData(), 1, 2, 3, test::minute(i % 20, i)));
    }
    other.exec("COMMIT");
    const QString csv = folder.filePath(QStringLiteral("sessions.csv"));
    EXPECT_EQ(test::await(root().transfers().exportCsv(csv)), 3000);
    // With the table emptied, rows found later can come only from the import or from the analysis.
    other.exec("DELETE FROM sessions");
    // Reads the exported file at once, to be compared byte for byte at the end. If the file cannot
    // be opened the result is empty.
    const QByteArray exported = [&] {
        QFile file(csv);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Held busy by another program, the store takes the import only after the cancel.
    other.exec("BEGIN EXCLUSIVE");
    // The analysis goes first and waits for the lock, so the import is still queued behind it when
    // cancel() is called.
    auto waiting = root().store().analyze(SessionInput(QStringLiteral("1"), 1, 2, 3));
    auto import = root().transfers().importCsv(csv);
    root().transfers().cancel();
    other.exec("ROLLBACK");
    test::await(std::move(waiting));
    // Caught by hand, as the error's code matters here; the call to ADD_FAILURE is reached only if
    // the import completes.
    try {
        test::await(std::move(import));
        ADD_FAILURE() << "a cancelled import completed";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::Cancelled);
    }
    EXPECT_EQ(storedHistory().size(), 1u);  // the analysis only
    EXPECT_FALSE(root().transfers().progress());

    // Cancelled as it starts (its first report), an export leaves the earlier file whole.
    QObject::connect(&root().transfers(), &DataTransfers::progressChanged, &root().transfers(),
        &DataTransfers::cancel);
    EXPECT_THROW(test::await(root().transfers().exportCsv(csv)), CancelledError);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export goes to the same path as before, so equal bytes show that the earlier file was
    // neither cut short nor replaced.
    EXPECT_EQ(file.readAll(), exported);
    // A cancelled transfer is logged as information, not as an error.
    EXPECT_TRUE(messages().contains(QStringLiteral("[INFO] CSV import failed: cancelled")));
}

// Quitting while a backup waits for another program's lock: the wait ends, the backup stops
// without a file, and the analysis asked after it never runs (nothing fails for want of a lock).
TEST_F(AppRootTest, QuittingStopsTheRunningJobAndDropsTheQueuedOnes)
{
    start();
    finishStartupFetch();
    // Work left over from startup is finished first, so that the count taken next is the one to
    // compare with after quitting.
    waitForStore();
    const std::size_t before = storedHistory().size();
    const QString copy = folder.filePath(QStringLiteral("copy.db"));
    {
        // The lock lasts to the end of this block, so root_.reset() has to end the waiting backup
        // while the file is still held; it cannot simply wait for the lock to go.
        const auto held = holdHistory();
        auto backingUp = root().transfers().backupDatabase(copy);
        auto analysing = root().store().analyze(SessionInput(QStringLiteral("7"), 1, 2, 3));
        root_.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(copy));
    // A leftover .part file would mean that the backup stopped without clearing up its unfinished
    // copy.
    EXPECT_EQ(
        QDir(folder.path()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
    SQLite::Database history(userFile("history.db").toStdString(), SQLite::OPEN_READONLY);
    // The same number of rows as before shows that the queued analysis for session 7 was not
    // stored.
    EXPECT_EQ(history.execAndGet("SELECT count(*) FROM sessions").getInt64(),
        static_cast<qint64>(before));
    EXPECT_EQ(messages().filter(QStringLiteral("[ERROR]")), QStringList());
}

// Every job a screen starts, with the screen closed or the whole application ended while the job
// waits for another program's lock: nothing crashes, nothing touches the closed screen, and the
// history and the chosen files are whole (the job's work, or none of it).
TEST_F(AppRootTest, ClosingTheAskerOrTheApplicationWhileAJobRunsLeavesEverythingWhole)
{
    enum class Closed { screen, application };
    struct Job {
        const char* name;
        std::function<QCoro::Task<void>(AppRoot&, const QString& folder)> start;
    };
    // Drops a job's result so that jobs of different types share the signature Task<void>. The
    // task is taken by value and so lives in this coroutine for as long as it is awaited.
    const auto value = [](auto task) -> QCoro::Task<void> { co_await task; };
    const Job jobs[] = {
        {"export",
            [&](AppRoot& root, const QString& folder) {
                return value(root.transfers().exportCsv(folder + QStringLiteral("/out.csv")));
            }},
        {"workbook",
            [&](AppRoot& root, const QString& folder) {
                return value(root.transfers().exportWorkbook(
                    folder + QStringLiteral("/out.xlsx"), Language::English));
            }},
        {"import",
            [&](AppRoot& root, const QString& folder) {
                return value(root.transfers().importCsv(folder + QStringLiteral("/in.csv")));
            }},
        {"backup",
            [&](AppRoot& root, const QString& folder) {
                return value(root.transfers().backupDatabase(folder + QStringLiteral("/copy.db")));
            }},
        {"restore",
            [&](AppRoot& root, const QString& folder) {
                return value(root.transfers().restoreDatabase(folder + QStringLiteral("/in.db")));
            }},
        {"analysis",
            [&](AppRoot& root, const QString&) {
                return value(root.store().analyze(SessionInput(QStringLiteral("77"), 1, 2, 3)));
            }},
        {"a page of the history",
            [&](AppRoot& root, const QString&) {
                return value(root.store().historyPage(std::nullopt));
            }},
        {"statistics",
            [&](AppRoot& root, const QString&) { return value(root.store().statistics()); }},
        {"saving a result",
            [&](AppRoot& root, const QString&) -> QCoro::Task<void> {
                // Two steps, since a save takes the record as it was read; the closing may
                // therefore fall between the read and the save.
                const SessionRecord read = *co_await root.store().record(1);
                co_await root.store().saveActualResult(6, 6, 6, read);
            }},
        // The session after the newest: it records "42" and stores "43".
        {"a round",
            [&](AppRoot& root, const QString&) {
                return value(root.store().analyze(
                    SessionInput(QStringLiteral("43"), 1, 2, 3), Round::guarded));
            }},
        {"undoing a round",
            [&](AppRoot& root, const QString&) -> QCoro::Task<void> {
                const AnalysisOutcome round = co_await root.store().analyze(
                    SessionInput(QStringLiteral("43"), 1, 2, 3), Round::guarded);
                // A round can be undone only if it both recorded the earlier result and stored the
                // new session, so the two optionals are tested before they are dereferenced.
                if (round.recorded && round.stored) {
                    co_await root.store().undoRound(*round.recorded, *round.stored);
                }
            }},
    };
    for (const Closed closed : {Closed::screen, Closed::application}) {
        for (const Job& job : jobs) {
            SCOPED_TRACE(
                std::string(job.name) + (closed == Closed::screen ? ", screen" : ", application"));
            QTemporaryDir files;
            // The previous pass ended the application, so each pass starts it again, with a fresh
            // folder for its own files.
            start();
            finishStartupFetch();
            waitForStore();
            // A backup of the history as it is, and a file holding one session more.
            elsewhere().insert(test::analysedSession("42", 1, 2, 3, test::minute(0)));
            test::await(root().transfers().backupDatabase(files.filePath(QStringLiteral("in.db"))));
            elsewhere().insert(test::analysedSession("44", 1, 1, 1, test::minute(2)));
            test::await(root().transfers().exportCsv(files.filePath(QStringLiteral("in.csv"))));
            // Removes session 44 again after the export. The CSV file then holds one session that
            // the history lacks, which gives the import something to add.
            SQLite::Database(userFile("history.db").toStdString(), SQLite::OPEN_READWRITE)
                .exec("DELETE FROM sessions WHERE id = (SELECT max(id) FROM sessions)");
            const std::vector<SessionRecord> before = storedHistory();

            // A plain QObject plays the screen: the answer's callback is bound to it and must not
            // run once it is destroyed.
            auto screen = std::make_unique<QObject>();
            bool answered = false;
            {
                const auto held = holdHistory();
                QCoro::connect(settled(job.start(root(), files.path())), screen.get(),
                    [&answered](const Settled<void>&) { answered = true; });
                // Lets whatever the job has posted to this thread run before the screen goes,
                // while the lock still keeps the history from being used.
                QCoreApplication::processEvents();
                screen.reset();
                if (closed == Closed::application) {
                    root_.reset();
                }
            }
            // With just the screen closed, the job may still finish now that the lock is gone.
            // Waiting for the store and then handling events gives a late answer the chance to
            // arrive, so that `answered` would show it.
            if (root_) {
                waitForStore();
                QCoreApplication::processEvents();
            }
            EXPECT_FALSE(answered);
            // The application must be gone before the history is opened from outside; after an
            // application pass this does nothing.
            root_.reset();
            SQLite::Database history(userFile("history.db").toStdString(), SQLite::OPEN_READONLY);
            EXPECT_EQ(history.execAndGet("PRAGMA integrity_check").getString(), "ok");
            const qint64 sessions = history.execAndGet("SELECT count(*) FROM sessions").getInt64();
            // Either count is whole: an import, an analysis or a round adds one session if it ran,
            // while a restore brings back a history of the same size.
            EXPECT_TRUE(sessions == static_cast<qint64>(before.size())
                || sessions == static_cast<qint64>(before.size()) + 1)
                << sessions;
            for (const char* name : {"out.csv", "out.xlsx", "copy.db"}) {
                const QString out = files.filePath(QString::fromLatin1(name));
                // An output file may be missing, if the job did not get to run, but it must not be
                // left empty.
                EXPECT_TRUE(!QFileInfo::exists(out) || QFileInfo(out).size() > 0) << name;
            }
            EXPECT_EQ(QDir(files.path()).entryList({QStringLiteral("*.part")}, QDir::Files),
                QStringList());
            EXPECT_EQ(QDir(userFile("")).entryList({QStringLiteral("*.part")}, QDir::Files),
                QStringList());
        }
    }
}

TEST_F(AppRootTest, AnalysesAndActualResultsAreStored)
{
    start();
    finishStartupFetch();
    // Copies what the store announces, so the signals can be compared with the rows read back from
    // the database.
    std::vector<SessionRecord> inserted;
    std::vector<SessionRecord> updated;
    QObject::connect(&root().store(), &SessionStore::recordInserted,
        [&](const SessionRecord& r) { inserted.push_back(r); });
    QObject::connect(&root().store(), &SessionStore::recordUpdated,
        [&](const SessionRecord& r) { updated.push_back(r); });
    const PredictionResult result = *analyze(SessionInput(QStringLiteral("0042"), 6, 5, 3));
    EXPECT_EQ(result.engineName(), QStringLiteral("HistoricalPatternEngine"));
    ASSERT_EQ(inserted.size(), 1u);

    const std::vector<SessionRecord> stored = storedHistory();
    ASSERT_EQ(stored.size(), 1u);
    const SessionRecord& record = stored[0];
    // The leading zeros survive, because the session's id is kept as text.
    EXPECT_EQ(record.sessionId(), QStringLiteral("0042"));
    // 6 + 5 + 3 = 14, which is stored as TAI.
    EXPECT_EQ(record.prevTotal(), 14);
    EXPECT_EQ(record.prevResult(), QStringLiteral("TAI"));
    EXPECT_EQ(record.predictedTaiProbability(), std::nullopt);  // signal only: NULL columns
    EXPECT_EQ(record.predictedXiuProbability(), std::nullopt);
    EXPECT_EQ(record.predictedResult(), outcomeCode(result.signal()));
    EXPECT_EQ(record.baseRawScore(), result.rawScore());
    EXPECT_EQ(record.featureJson(), QString::fromStdString(result.features().toJsonString()));
    EXPECT_EQ(record.predictionEngine(), QStringLiteral("HistoricalPatternEngine"));
    EXPECT_EQ(inserted[0], record);  // as stored, with its id

    saveActualResult(1, 1, 1, record);
    const SessionRecord first = *test::await(root().store().record(*record.id()));
    // The second save passes the record as reread after the first one. The save compares it with
    // the stored row, so passing the older `record` would not match the result saved meanwhile.
    saveActualResult(6, 6, 5, first);
    const SessionRecord second = *test::await(root().store().record(*record.id()));
    EXPECT_EQ(second.createdAt(), record.createdAt());
    EXPECT_EQ(second.actualTotal(), 17);
    EXPECT_EQ(second.actualResult(), QStringLiteral("TAI"));
    // Greater or equal, since both saves may fall on the same instant.
    EXPECT_GE(*second.completedAt(), *first.completedAt());
    ASSERT_EQ(updated.size(), 2u);
    EXPECT_EQ(updated[1], second);
    // Correcting a result does not count it twice: two saves still make one completed prediction.
    EXPECT_EQ(test::await(root().store().statistics()).completedPredictions, 1);
    EXPECT_EQ(
        messages().filter(QStringLiteral("[INFO] Actual result saved for session 0042")).size(), 2);

    // A record without any fields, and so without an id, names no row to update and is refused as
    // an invalid argument.
    EXPECT_THROW(
        saveActualResult(1, 2, 3, SessionRecord(SessionRecord::Fields {})), InvalidArgument);

    // Another program changed the row since the page read it: the save is refused and the
    // other program's value stays; one that vanished is refused too.
    {
        SQLite::Database other(userFile("history.db").toStdString(), SQLite::OPEN_READWRITE);
        other.exec("UPDATE sessions SET prediction_engine = 'elsewhere'");
    }
    // The first pass leaves the row as altered above and the second deletes it. `second` is out of
    // date in both, and both end in the same error code.
    for (const char* change : {"", "DELETE FROM sessions"}) {
        if (*change) {
            SQLite::Database other(userFile("history.db").toStdString(), SQLite::OPEN_READWRITE);
            other.exec(change);
        }
        try {
            saveActualResult(2, 2, 2, second);
            ADD_FAILURE() << "saved over a changed row";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), ErrorCode::RecordChanged);
        }
    }
    // Still two, so neither refused save was announced as an update.
    EXPECT_EQ(updated.size(), 2u);
}

TEST_F(AppRootTest, LanguageChanges)
{
    start();
    finishStartupFetch();
    const QByteArray before = settingsFile();
    QSignalSpy language(&root().preferences(), &Preferences::languageChanged);
    // Setting the language already in use emits no signal and leaves the settings file as it was.
    root().preferences().setLanguage(Language::English);  // already in force
    EXPECT_EQ(language.count(), 0);
    EXPECT_EQ(settingsFile(), before);

    root().preferences().setLanguage(Language::Vietnamese);
    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);
    EXPECT_EQ(language.count(), 1);
    // Only the end of the file is compared, because the configuration fetched at startup comes
    // before it.
    EXPECT_TRUE(settingsFile().endsWith("\"localeCode\": \"vi\",\n  \"quickRounds\": true,\n  "
                                        "\"theme\": \"dark\",\n  \"lastFolders\": {}\n}"));
    // The choice is also kept in the preferences file, under the key that preloadLocale() reads
    // before settings.json.
    EXPECT_EQ(QSettings(preferencesPath, QSettings::IniFormat).value(QStringLiteral("app_locale")),
        QStringLiteral("vi"));
}

// Goes through an update one obstacle at a time: no package, no checksum, a wrong checksum, no
// updater, and then success. The order counts, as each stage changes just what the one before it
// lacked.
TEST_F(AppRootTest, UpdateChecksAndApplying)
{
    start();
    finishStartupFetch();
    test::await(root().updates().applyAvailableUpdate());
    EXPECT_EQ(root().updates().updateError(), UpdateFailure(UpdateError::PackageUnavailable));

    serveConfig(R"({"version":"1.1.0","updateEnabled":true,"windows":{"url":"https://x/p.zip"}})");
    EXPECT_TRUE(test::await(root().updates().checkForUpdatesNow()));
    // A successful check clears the error left by the failed attempt before it.
    EXPECT_EQ(root().updates().updateError(), std::nullopt);
    EXPECT_EQ(root().updates().updateDecision()->code, UpdateDecisionCode::checksumUnavailable);
    test::await(root().updates().applyAvailableUpdate());
    EXPECT_EQ(root().updates().updateError(), UpdateFailure(UpdateError::ChecksumUnavailable));

    const QByteArray package = "package";
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
    server.serve("/p.zip", {.body = package});
    // Left open inside the sha256 string, so that the stages below can append a wrong or a right
    // checksum and close the JSON.
    const QByteArray offered = R"({"version":"1.1.0","updateEnabled":true,"windows":{"url":")"
        + server.url("/p.zip").toString().toLatin1() + R"(","sha256":")";
    // Overwrites the first two hex digits. The checksum keeps its 64 digits and looks well formed,
    // so it fails when compared with the package and not earlier.
    serveConfig((offered + "00" + digest.mid(2).toLatin1() + "\"}}").constData());
    EXPECT_TRUE(test::await(root().updates().checkForUpdatesNow()));
    test::await(root().updates().applyAvailableUpdate());
    EXPECT_EQ(root().updates().updateError(), UpdateFailure(UpdateError::ChecksumMismatch));

    serveConfig((offered + digest.toLatin1() + "\"}}").constData());
    EXPECT_TRUE(test::await(root().updates().checkForUpdatesNow()));
    test::await(root().updates().applyAvailableUpdate());
    EXPECT_EQ(root().updates().updateError(),
        UpdateFailure(ErrorReport {ErrorCode::UpdaterMissing,
            platform::updaterFileName() + QStringLiteral(" was not found beside the application."),
            platform::updaterFileName()}));
    EXPECT_TRUE(exitCodes.isEmpty());
    // The package that could not be handed over is not left in the temporary folder.
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("tmp")))
                    .entryList({QStringLiteral("orvane_update_*")}, QDir::Dirs)
                    .isEmpty());

    QDir().mkpath(folder.filePath(QStringLiteral("app")));
    // An empty file is enough here, because the process start is recorded by the fixture in
    // `started`.
    QFile updater(folder.filePath(QStringLiteral("app/")) + platform::updaterFileName());
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.close();
    // A second press while the first download runs starts nothing: one download, one hand-off.
    const qsizetype downloads = server.requestedPaths().count("/p.zip");
    // Started but not yet awaited, so the first update is still under way when the second call is
    // made. The second returns without downloading, and the first is then awaited to its end.
    QCoro::Task<void> first = root().updates().applyAvailableUpdate();
    test::await(root().updates().applyAvailableUpdate());
    test::await(std::move(first));
    EXPECT_EQ(server.requestedPaths().count("/p.zip"), downloads + 1);
    EXPECT_EQ(root().updates().updateError(), std::nullopt);
    EXPECT_EQ(exitCodes, QList<int>({0}));
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].contains(QLatin1String(" --pid 77 --restart ")));
    EXPECT_TRUE(
        messages().contains(QStringLiteral("[INFO] Update package verified; launching updater.")));

    server.serve("/config", {.status = 503});
    // A copy to compare with: a check answered with 503 returns false and leaves the configuration
    // already loaded in place.
    const std::optional<RemoteConfig> kept = root().updates().remoteConfig();
    EXPECT_FALSE(test::await(root().updates().checkForUpdatesNow()));
    EXPECT_EQ(root().updates().remoteConfig(), kept);
    EXPECT_EQ(messages().last(), QStringLiteral("[ERROR] HTTP status code: 503"));
}

// The screens hear of a download's progress at most once per interval, and of its last figures
// once (the network layer repeats them when the transfer ends).
TEST_F(AppRootTest, DownloadProgressIsAnnouncedOncePerIntervalAndNeverTwice)
{
    start();
    finishStartupFetch();
    // 4 << 20 is 4,194,304 bytes, large enough to arrive in several pieces and so to offer more
    // reports than may be announced.
    const QByteArray package(4 << 20, 'p');
    server.serve("/p.zip", {.body = package});
    // A checksum of 64 zeros has the right form but does not match, so the update ends after the
    // full download and before any hand-off.
    serveConfig((R"({"version":"1.1.0","updateEnabled":true,"windows":{"url":")"
        + server.url("/p.zip").toString().toLatin1() + R"(","sha256":")" + QByteArray(64, '0')
        + "\"}}")
                    .constData());
    ASSERT_TRUE(test::await(root().updates().checkForUpdatesNow()));

    std::vector<std::optional<DownloadProgress>> heard;
    QObject::connect(&root().updates(), &UpdateCentre::downloadProgressChanged,
        [&] { heard.push_back(root().updates().downloadProgress()); });
    // The clock stands still: the start, the last figures, and the end.
    test::await(root().updates().applyAvailableUpdate());
    ASSERT_EQ(root().updates().updateError(), UpdateFailure(UpdateError::ChecksumMismatch));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], DownloadProgress {});
    EXPECT_EQ(heard[1], (DownloadProgress {package.size(), package.size()}));
    EXPECT_EQ(heard[2], std::nullopt);
}

// A log file that cannot be written fails none of the actions that log.
TEST_F(AppRootTest, UnwritableLogFailsNoAction)
{
    start();
    finishStartupFetch();
    const QString log = logFile();
    // The log file exists after startup and is swapped for a folder of the same name, so the
    // failures begin with the actions below.
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_TRUE(QDir().mkdir(log));  // a folder in its place: nothing can be appended
    // Entries that cannot reach the file go to standard error, which is captured to show that they
    // are not lost.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(analyze(SessionInput(QStringLiteral("42"), 1, 2, 3)));
    EXPECT_NO_THROW(root().preferences().setLanguage(Language::Vietnamese));
    // The file address is refused by the return value, not by an exception, even though the log
    // cannot be written.
    EXPECT_FALSE(root().updates().links().openExternal(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(root().updates().links().openWebsite());
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_NE(lines.find("[INFO] Prediction execution for session 42"), std::string::npos);
    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);
    EXPECT_EQ(storedHistory().size(), 1u);
}

// Builds that update through a package manager (Linux) make and show the same decision, but
// the update action opens the download page and never fetches the Windows package.
TEST_F(AppRootTest, UpdateWithoutSelfInstallOpensTheDownloadPage)
{
    // Set before start(), so that the application is built without the ability to install updates
    // itself.
    installsOwnUpdates = false;
    start();
    finishStartupFetch();
    server.serve("/p.zip", {.body = "package"});
    const QString package = server.url("/p.zip").toString();
    // Serves a forced update with the given download address, checks for it and applies it.
    // `opened` is emptied between the check and the update, which leaves only the page opened by
    // the update action.
    const auto offer = [&](const QString& downloadUrl) {
        serveConfig(QStringLiteral(R"({"version":"1.1.0","updateEnabled":true,"forceUpdate":true,)"
                                   R"("blogUrl":"https://site.example","downloadUrl":"%1",)"
                                   R"("windows":{"url":"%2","sha256":"%3"}})")
                        .arg(downloadUrl, package, QString(64, QLatin1Char('a')))
                        .toUtf8()
                        .constData());
        EXPECT_TRUE(test::await(root().updates().checkForUpdatesNow()));
        EXPECT_EQ(root().updates().updateDecision()->kind, UpdateKind::mandatory);
        opened.clear();
        test::await(root().updates().applyAvailableUpdate());
    };

    // The blanks around the address are trimmed before it is opened.
    offer(QStringLiteral(" https://get.example/orvane "));
    EXPECT_EQ(opened, QStringList {QStringLiteral("https://get.example/orvane")});
    // An empty address and the file and javascript schemes are not opened; the website from
    // blogUrl takes their place.
    for (const char* unsafe : {"", "file:///etc/passwd", "javascript:alert(1)"}) {
        offer(QString::fromLatin1(unsafe));
        EXPECT_EQ(opened, QStringList {QStringLiteral("https://site.example")}) << unsafe;
    }
    // A valid package was on offer throughout, yet it was not requested, and no updater was
    // started nor any exit asked for.
    EXPECT_FALSE(server.requestedPaths().contains("/p.zip"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_EQ(root().updates().updateError(), std::nullopt);
}

}  // namespace
}  // namespace orvane
