#pragma once

#include "database/data_transfer.h"
#include "models/language.h"

#include <QString>

#include <optional>

namespace orvane {

class AppPaths;
class DatabaseService;
class LocalDateTime;
class SessionIndex;

// The operations that read or change the history as a whole. The store thread's jobs and the
// command line run these same functions, so each rule lives once: a backup before a change (taken
// only once the change will be tried, removed again when it is not done), the log lines, and the
// index told of a change before the operation returns. Each either completes or throws (logged
// once, here) and then changed nothing.
class HistoryOperations {
public:
    // `index` is absent where none is kept (the command line).
    HistoryOperations(
        DatabaseService& history, const AppPaths& paths, SessionIndex* index = nullptr);

    qint64 exportCsv(const QString& file, const TransferProgress& progress = {}) const;
    // The workbook's summary speaks `language`.
    qint64 exportWorkbook(
        const QString& file, Language language, const TransferProgress& progress = {}) const;
    ImportSummary importCsv(
        const QString& file, const LocalDateTime& now, const TransferProgress& progress = {}) const;
    void backup(const QString& file, const TransferProgress& progress = {}) const;
    // Returns the file the replaced history was kept in.
    QString restore(
        const QString& file, const LocalDateTime& now, const TransferProgress& progress = {}) const;
    // The first start of a day keeps one; returns it, or nothing when the day has one already.
    std::optional<QString> keepDailyBackup(const LocalDateTime& now) const;

private:
    DatabaseService& history_;
    const AppPaths& paths_;
    SessionIndex* index_;
};

}  // namespace orvane
