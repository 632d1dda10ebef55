#pragma once

#include "services/logging_service.h"
#include "services/remote_config_service.h"
#include "support/await.h"
#include "support/http_test_server.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <variant>

namespace orvane::test {

// Fetches of the configuration page from the loopback server, with the lines they logged.
class RemoteConfigFetchFixture : public ::testing::Test {
protected:
    // The fetch's result or error, and the ERROR lines it logged.
    std::variant<RemoteConfig, RemoteConfigException> fetch(
        const QByteArray& path, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        RemoteConfigService service(timeout, server.url(path).toString());
        try {
            return await(service.fetch());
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

    LoggingService logger;  // never initialized: its lines stay in memory for the test
    HttpTestServer server;
};

}  // namespace orvane::test
