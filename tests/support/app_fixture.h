#pragma once

#include "app/app_options.h"
#include "app/app_root.h"
#include "app/data_transfers.h"
#include "app/preferences.h"
#include "app/session_store.h"
#include "app/update_centre.h"
#include "database/session_repository.h"
#include "services/link_service.h"
#include "services/logging_service.h"
#include "support/await.h"
#include "support/http_test_server.h"
#include "support/manual_clock.h"
#include "support/temporary_folder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace orvane::test {

// The real application over a temporary user-data folder, a preferences store of its own and a
// configuration page on 127.0.0.1. Only the browser, the updater start and the exit are fakes.
class AppFixture : public ::testing::Test {
public:
    AppFixture()
    {
        qputenv("LOCALAPPDATA", local.toUtf8());
        setTemporaryFolder(folder.filePath(QStringLiteral("tmp")));
        QDir().mkpath(folder.filePath(QStringLiteral("tmp")));
        serveConfig(R"({"appId":"orvane","version":"1.0.0","blogUrl":"https://fresh.example"})");
    }

    ~AppFixture() override
    {
        // A start-up fetch still in flight must end before the application goes.
        waitUntil([this] { return fetchEnded(); });
    }

    void serveConfig(const char* json)
    {
        server.serve("/config", {.body = QByteArray("APP_CONFIG_START") + json + "APP_CONFIG_END"});
    }

    AppRoot& root()
    {
        if (!root_) {
            AppOptions options;
            options.configPageUrl = server.url("/config").toString();
            // Far beyond any wait a test passes on the clock, so no fetch ever times out here.
            options.configTimeout = std::chrono::hours(1);
            options.clock = &clock;
            options.openPreferences = [this] {
                return std::make_unique<QSettings>(preferencesPath, QSettings::IniFormat);
            };
            options.openUrl = [this](const QUrl& url) {
                opened << url.toString();
                return true;
            };
            options.updaterHost = {
                .executablePath = [this] { return folder.filePath(QStringLiteral("app/Orvane")); },
                .processId = [] { return qint64 {77}; },
                .startDetached =
                    [this](const QString& program, const QStringList& arguments, const QString&) {
                        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
                        return true;
                    },
            };
            options.exitProcess = [this](int code) { exitCodes << code; };
            options.installsOwnUpdates = installsOwnUpdates;
            options.updatePublicKey = updatePublicKey;
            root_ = std::make_unique<AppRoot>(options);
        }
        return *root_;
    }

    // Starts the start-up sequence and returns it at its first wait (the website delay).
    QCoro::Task<void> launch()
    {
        root().preferences().preloadLocale();
        return root().bootstrap();
    }

    // Runs the start-up sequence to its end, passing the website delay at once (before the
    // page can have answered), then tells the application the interface is shown.
    void start()
    {
        finish(launch());
        root().interfaceShown();  // as the window says once drawn: the index loads
    }

    // Runs a started sequence to its end, passing the time of each wait at once.
    void finish(QCoro::Task<void> sequence)
    {
        while (!sequence.isReady()) {
            if (!clock.advanceToNextTimer()) {
                // One batch of events (what the store answered), then the clock again: a wait
                // passes as soon as it is set, before the page can have answered.
                QTimer::singleShot(20, [] {});
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
        test::await(std::move(sequence));
    }

    static void waitUntil(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(10000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    bool fetchEnded() const { return !root_ || !root_->updates().fetchingConfig(); }

    // Start-up starts the fetch once the history is open, which the store answers first.
    void finishStartupFetch()
    {
        waitForStore();
        waitUntil([this] { return fetchEnded(); });
    }

    // For a run that can open no log file: a logger made after the application's hears every
    // line in its place and holds them.
    void hearLogHere()
    {
        root();
        listener_ = std::make_unique<LoggingService>(clock);
    }

    // The day's log file, or what hearLogHere() heard.
    QString logText() const
    {
        if (listener_) {
            return listener_->pendingLines().join(QLatin1Char('\n'));
        }
        QFile file(logFile());
        if (file.open(QIODevice::ReadOnly)) {
            return QString::fromUtf8(file.readAll());
        }
        return {};
    }

    QString logFile() const
    {
        const LocalDateTime today = clock.localNow();
        return userFile("logs/app-%1.log")
            .arg(QString::asprintf("%04d-%02d-%02d", today.year(), today.month(), today.day()));
    }

    // The logged messages, without their times.
    QStringList messages() const
    {
        QStringList lines;
        for (const QString& line : logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            lines << line.mid(24);
        }
        return lines;
    }

    // A path inside the user-data folder.
    QString userFile(const char* name) const
    {
        return QDir(local).filePath(QStringLiteral("Orvane/") + QLatin1String(name));
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Lets the store answer everything asked of it so far, and the askers take their answers
    // (which may ask again: a few rounds).
    void waitForStore()
    {
        if (!root_) {
            return;
        }
        for (int round = 0; round < 3; ++round) {
            try {
                test::await(root_->store().record(0));
            } catch (const std::exception&) {
                // Not open: the round trip through its queue is all that counts.
            }
            QCoreApplication::processEvents();
        }
    }

    // What the screens ask of the store, answered; whatever listens has taken in the change.
    std::vector<SessionRecord> storedHistory()
    {
        return test::await(root().store().historyPage(std::nullopt)).records;
    }
    std::optional<PredictionResult> analyze(const SessionInput& input)
    {
        return analyzeRound(input, Round::none).result;
    }
    // An analysis that may record the session just played.
    AnalysisOutcome analyzeRound(const SessionInput& input, Round round = Round::record)
    {
        AnalysisOutcome outcome = test::await(root().store().analyze(input, round));
        waitForStore();
        return outcome;
    }
    void saveActualResult(int d1, int d2, int d3, const SessionRecord& read)
    {
        test::await(root().store().saveActualResult(d1, d2, d3, read));
        waitForStore();
    }

    // Another program holding the history locked until the result goes: the store's next job
    // waits for it, so what the window shows meanwhile can be looked at.
    std::unique_ptr<SQLite::Database, void (*)(SQLite::Database*)> holdHistory() const
    {
        auto* other
            = new SQLite::Database(userFile("history.db").toStdString(), SQLite::OPEN_READWRITE);
        other->exec("BEGIN EXCLUSIVE");
        return {other, [](SQLite::Database* held) {
                    held->exec("ROLLBACK");
                    delete held;
                }};
    }

    // The history as another program opens it: a connection of its own, kept open, that waits
    // for the store's locks as a well-behaved program would.
    SQLite::Database& elsewhereDatabase()
    {
        if (!elsewhereDatabase_) {
            elsewhereDatabase_ = std::make_unique<SQLite::Database>(
                userFile("history.db").toStdString(), SQLite::OPEN_READWRITE);
            elsewhereDatabase_->setBusyTimeout(5000);
        }
        return *elsewhereDatabase_;
    }

    // The history as another program writes to it.
    SqliteSessionRepository& elsewhere()
    {
        if (!elsewhere_) {
            elsewhere_ = std::make_unique<SqliteSessionRepository>(elsewhereDatabase());
        }
        return *elsewhere_;
    }

    // The other program ends: its connection closes (Windows removes no file still open).
    void closeElsewhere()
    {
        elsewhere_.reset();
        elsewhereDatabase_.reset();
    }

    QByteArray settingsFile() const
    {
        QFile file(userFile("settings.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeSettings(const QByteArray& json) const { writeFile(userFile("settings.json"), json); }

    QTemporaryDir folder;
    QString local = folder.filePath(QStringLiteral("local"));
    QString preferencesPath = folder.filePath(QStringLiteral("preferences.ini"));
    HttpTestServer server;
    ManualClock clock;  // outlives the application
    QStringList opened;
    QStringList started;
    QList<int> exitCodes;
    bool installsOwnUpdates = true;  // as on Windows, so the whole hand-off can be followed
    std::optional<QByteArray> updatePublicKey;  // none, whatever key this build was given
    std::unique_ptr<AppRoot> root_;

private:
    std::unique_ptr<LoggingService> listener_;
    std::unique_ptr<SQLite::Database> elsewhereDatabase_;
    std::unique_ptr<SqliteSessionRepository> elsewhere_;
};

}  // namespace orvane::test
