#pragma once

#include "database/database_service.h"
#include "database/session_index.h"
#include "database/session_repository.h"
#include "services/app_paths.h"
#include "services/logging_service.h"

#include <QTemporaryDir>

namespace orvane::bench {

// A user-data folder whose history.db holds `sessions` deterministic analysed sessions, about
// 90 % of them completed, opened through the program's own services.
class HistoryFixture {
public:
    explicit HistoryFixture(int sessions);

    SqliteSessionRepository& repository() { return *repository_; }
    // Loaded on first use, as the program has it once the window shows.
    SessionIndex& index();
    SQLite::Database& database() { return databaseService_->database(); }
    QString databaseFile() const { return paths_.databaseFile(); }

    // The fixture for `sessions`, made once per process.
    static HistoryFixture& of(int sessions);

private:
    QTemporaryDir folder_;
    AppPaths paths_;
    LoggingService logger_;
    std::unique_ptr<DatabaseService> databaseService_;
    std::unique_ptr<SqliteSessionRepository> repository_;
    std::unique_ptr<SessionIndex> index_;
};

}  // namespace orvane::bench
