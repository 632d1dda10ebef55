#pragma once

#include "database/automatic_backups.h"
#include "database/csv_transfer.h"
#include "database/job_control.h"
#include "models/history_page.h"
#include "models/language.h"
#include "models/prediction_result.h"
#include "models/session_input.h"
#include "models/session_record.h"
#include "models/statistics_summary.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace orvane {

class AppPaths;
class DatabaseService;
class HistoricalPatternEngine;
class LocalDateTime;
class SessionIndex;
class SqliteSessionRepository;

// What an analysis does with the newest stored session while it waits for its result.
enum class Round {
    none,  // nothing: the analysis alone
    record,  // the dice typed are its result when the input is the session right after it
    // The same; and any other session is not analysed until asked again with Round::record:
    // the outcome names the waiting session instead (AnalysisOutcome::waiting).
    guarded,
};

// What an analysis gave: the prediction, the record stored or why it was not, and the session
// just played when the same step recorded its result. Held back by Round::guarded: no
// prediction, nothing stored, and the session that waits for its result.
struct AnalysisOutcome {
    std::optional<PredictionResult> result = {};
    std::optional<SessionRecord> stored = {};
    std::optional<ErrorReport> notStored = {};
    std::optional<SessionRecord> recorded = {};
    std::optional<SessionRecord> waiting = {};
};

// The history: its file's connection, the repository, the historical engine and the index of
// labelled sessions, owned together, with one method per operation. Every rule about the history
// lives here once, for the window's store thread and the command line alike: the index kept in
// step with each write, a backup before a change (named only once the change is done), the log
// lines, a change either done whole or rolled back before it is reported. Used on one thread.
// Every operation but open() and the recovery throws StateError "Database repository is not
// ready." while no history is open.
class History {
public:
    explicit History(const AppPaths& paths);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Removes what a program that ended mid-way left of ours in the user-data folder and its
    // backups (anything claimed or written before `filesNow` less a few minutes).
    void removeLeftovers(const QDateTime& filesNow) const;
    // Opens the history, creating or upgrading it; throws (logged) when it cannot. A history
    // file that is missing while backups of it exist is damaged, not new. With `onlyReading` (an
    // export or a backup), a write-protected file is read as it is.
    void open(bool onlyReading = false);
    bool isOpen() const;

    struct Recovery {
        std::optional<AutomaticBackups::Backup> offer;
        bool historyMissing = false;  // rather than damaged
    };
    // Once open() found the history damaged: the backup to offer in its place.
    Recovery findRecovery() const;
    // Puts `backup` in place of the damaged history, which is kept beside it; returns the kept
    // file (none when the history was missing). open() follows. Throws (logged) when it cannot.
    std::optional<QString> recover(const QString& backup, const LocalDateTime& now);

    // The historical engine once open, the base formula before. By `round`, the dice typed are
    // first recorded as the result of the newest stored session when it waits for one and the
    // input is the session right after it; the prediction is then made with it, and both are
    // stored or neither. Throws (logged) what stopped the prediction; a prediction that could
    // not be stored is given back with the report why.
    AnalysisOutcome analyse(const SessionInput& input, Round round, const LocalDateTime& now);
    // A page of the history: the first without `after`, else the one after that end.
    HistoryPage page(const std::optional<HistoryPageEnd>& after) const;
    std::optional<SessionRecord> record(qint64 id) const;
    // The newest stored session while it waits for its result (the one a round records).
    std::optional<SessionRecord> waitingSession() const;
    StatisticsSummary statistics() const;
    // Writes only the actual result, and only into a row that is still `read`: Error
    // (RecordChanged) when it changed or vanished since.
    SessionRecord complete(
        const SessionRecord& read, int d1, int d2, int d3, const LocalDateTime& now);
    // Takes a round back in one transaction: the recorded session waits again and the analysis
    // is withdrawn, only while both rows are still as the round wrote them (Error(RecordChanged)
    // otherwise, and nothing changes). Returns the reopened session.
    SessionRecord undoRound(const SessionRecord& recorded, const SessionRecord& analysed);

    qint64 exportCsv(const QString& file, JobControl& job);
    // The workbook's summary speaks `language`.
    qint64 exportWorkbook(const QString& file, Language language, JobControl& job);
    ImportSummary importCsv(const QString& file, const LocalDateTime& now, JobControl& job);
    void backup(const QString& file, JobControl& job);
    // Returns the file the replaced history was kept in.
    QString restore(const QString& file, const LocalDateTime& now, JobControl& job);
    // The first start of a day keeps one; returns it, or nothing when the day has one already.
    std::optional<QString> keepDailyBackup(const LocalDateTime& now, JobControl& job);
    // Reads every labelled session into the index (progress in rows); false when a row fails the
    // reading rules (the engine and the statistics then read the store, which reports it).
    bool loadIndex(JobControl& job);

private:
    SqliteSessionRepository& repository() const;
    // Runs one operation on the open history under `job`; its failure logged once as `failure`.
    template <typename Action>
    auto operate(JobControl& job, const QString& failure, const char* where, Action action);

    const AppPaths& paths_;
    std::unique_ptr<DatabaseService> service_;
    std::unique_ptr<SqliteSessionRepository> repository_;
    std::unique_ptr<HistoricalPatternEngine> engine_;
    std::unique_ptr<SessionIndex> index_;
};

}  // namespace orvane
