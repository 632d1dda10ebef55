#pragma once

#include "database/database_service.h"
#include "database/session_repository.h"
#include "services/app_paths.h"
#include "services/logging_service.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane::test {

// A private user-data folder (LOCALAPPDATA points into a temporary folder) with the program's
// own paths, logger and, once openDatabase() ran, database and repository.
class UserDataFixture : public ::testing::Test {
protected:
    UserDataFixture() { qputenv("LOCALAPPDATA", folder.path().toUtf8()); }

    void initializePaths()
    {
        paths.initialize();
        logger.initialize(paths);
    }

    SqliteSessionRepository& openDatabase()
    {
        initializePaths();
        database.initialize();
        repository = std::make_unique<SqliteSessionRepository>(database.database());
        return *repository;
    }

    QTemporaryDir folder;
    AppPaths paths;
    LoggingService logger;
    DatabaseService database {paths};
    std::unique_ptr<SqliteSessionRepository> repository;
};

}  // namespace orvane::test
