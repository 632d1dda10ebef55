#pragma once

#include "services/logging_service.h"
#include "services/remote_config_service.h"
#include "support/await.h"
#include "support/http_test_server.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <variant>

namespace orvane::test {

// Fetches of the configuration page from the loopback server, with the lines they logged.
class RemoteConfigFetchFixture : public ::testing::Test {
protected:
    // The fetch's result or error, and the ERROR lines it logged.
    // The limit runs on the test's clock: it passes only when timeOut is set, once the server
    // has the request.
    std::variant<RemoteConfig, RemoteConfigException> fetch(const QByteArray& path,
        std::chrono::milliseconds timeout = std::chrono::seconds(5), bool timeOut = false)
    {
        RemoteConfigService service(timeout, server.url(path).toString(), std::nullopt, clock);
        try {
            QCoro::Task<RemoteConfig> request = service.fetch();
            if (timeOut) {
                while (!server.requestedPaths().contains(path)) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                }
                clock.advance(timeout);
            }
            return await(std::move(request));
        } catch (const RemoteConfigException& error) {
            return error;
        }
    }

    QStringList errorLines() const
    {
        QStringList lines;
        for (const QString& line : logger.pendingLines()) {
            if (line.contains(QLatin1String("[ERROR]"))) {
                lines << line.mid(line.indexOf(QLatin1String("[ERROR]")) + 8);
            }
        }
        return lines;
    }

    ManualClock clock;
    LoggingService logger {clock};  // never initialized: its lines stay in memory for the test
    HttpTestServer server;
};

}  // namespace orvane::test
