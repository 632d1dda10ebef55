#pragma once

#include "app_controller.h"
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

#include <gtest/gtest.h>

namespace orvane::test {

// The real controller over a temporary user-data folder, a preferences store of its own and a
// configuration page on 127.0.0.1. Only the browser, the updater start and the exit are fakes.
class ControllerFixture : public ::testing::Test {
public:
    ControllerFixture()
    {
        qputenv("LOCALAPPDATA", local.toUtf8());
        setTemporaryFolder(folder.filePath(QStringLiteral("tmp")));
        QDir().mkpath(folder.filePath(QStringLiteral("tmp")));
        serveConfig(R"({"appId":"orvane","version":"1.0.0","blogUrl":"https://fresh.example"})");
    }

    ~ControllerFixture() override
    {
        // A start-up fetch still in flight must end before the controller goes.
        waitUntil([this] { return fetchEnded(); });
    }

    void serveConfig(const char* json)
    {
        server.serve("/config", {.body = QByteArray("APP_CONFIG_START") + json + "APP_CONFIG_END"});
    }

    AppController& controller()
    {
        if (!controller_) {
            AppControllerOptions options;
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
            controller_ = AppController::production(std::move(options));
        }
        return *controller_;
    }

    // Starts the start-up sequence and returns it at its first wait (the website delay).
    QCoro::Task<void> launch()
    {
        controller().preloadLocale();
        return controller().bootstrap();
    }

    // Runs the start-up sequence to its end, passing the website delay at once (before the
    // page can have answered), then tells the controller the interface is shown.
    void start()
    {
        finish(launch());
        controller().interfaceShown();  // as the window says once drawn: the index loads
    }

    // Runs a started sequence to its end, passing the time of each wait at once.
    void finish(QCoro::Task<void> sequence)
    {
        while (!sequence.isReady()) {
            if (!clock.advanceToNextTimer()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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

    bool fetchEnded() const { return !controller_ || !controller_->fetchingConfig(); }

    void finishStartupFetch()
    {
        waitUntil([this] { return fetchEnded(); });
    }

    // The day's log file, or the held lines when no file was opened.
    QString logText() const
    {
        const LocalDateTime today = clock.localNow();
        QFile file(userFile("logs/app-%1.log")
                       .arg(QString::asprintf(
                           "%04d-%02d-%02d", today.year(), today.month(), today.day())));
        if (file.open(QIODevice::ReadOnly)) {
            return QString::fromUtf8(file.readAll());
        }
        return controller_ ? controller_->logger().pendingLines().join(QLatin1Char('\n'))
                           : QString();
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
    ManualClock clock;  // outlives the controller
    QStringList opened;
    QStringList started;
    QList<int> exitCodes;
    bool installsOwnUpdates = true;  // as on Windows, so the whole hand-off can be followed
    std::optional<QByteArray> updatePublicKey;  // none, whatever key this build was given
    std::unique_ptr<AppController> controller_;
};

}  // namespace orvane::test
