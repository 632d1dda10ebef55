#include "app/session_store.h"

#include "app/settled.h"
#include "database/data_transfer.h"
#include "database/database_service.h"
#include "database/error_report.h"
#include "database/history_operations.h"
#include "database/session_index.h"
#include "database/session_repository.h"
#include "database/stop_request.h"
#include "database/transfer_files.h"
#include "models/dice_rules.h"
#include "prediction/base_formula_engine.h"
#include "prediction/historical_pattern_engine.h"
#include "services/app_paths.h"
#include "services/clock.h"
#include "services/log.h"
#include "services/thread_check.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Transaction.h>

namespace orvane {

// Everything that touches the history file; lives on the store thread.
struct SessionStore::State {
    explicit State(const AppPaths& paths) : service(paths) { }

    DatabaseService service;
    std::unique_ptr<SqliteSessionRepository> repository;
    std::unique_ptr<HistoricalPatternEngine> engine;
    std::unique_ptr<SessionIndex> index;

    SqliteSessionRepository& openRepository() const
    {
        if (!repository) {
            throw StateError(QStringLiteral("Database repository is not ready."));
        }
        return *repository;
    }
};

namespace {

SessionRecord::Completion completionOf(int d1, int d2, int d3, const LocalDateTime& now)
{
    return {
        .actualD1 = d1,
        .actualD2 = d2,
        .actualD3 = d3,
        .actualTotal = d1 + d2 + d3,
        .actualResult = DiceRules::codeFromDice(d1, d2, d3),
        .completedAt = now,
    };
}

// The newest stored session when it waits for its result.
std::optional<SessionRecord> waitingSessionOf(const SqliteSessionRepository& repository)
{
    const std::vector<SessionRecord> newest
        = repository.listNewestFirstPage(std::nullopt, 1).records;
    if (newest.empty() || newest.front() != newest.front().pending()) {
        return std::nullopt;
    }
    return newest.front();
}

}  // namespace

SessionStore::SessionStore(const AppPaths& paths, const Clock& clock, QObject* parent)
    : QObject(parent), paths_(paths), clock_(clock), state_(std::make_unique<State>(paths))
{
    connect(this, &SessionStore::indexProgressReported, this, &SessionStore::takeIndexProgress,
        Qt::QueuedConnection);
}

SessionStore::~SessionStore()
{
    // Quitting: what was asked and has not run is dropped, what runs stops at its next step, and
    // the connection closes on the thread it was used on.
    thread_.requestStop();
    thread_.postFinally([state = state_.release()] { delete state; });
    thread_.stop();
}

template <typename Work> auto SessionStore::operate(Work work)
{
    assertOnThreadOf(this);
    return thread_.post([state = state_.get(), paths = &paths_, work = std::move(work)]() mutable {
        state->openRepository();  // throws while the history is not open
        return work(HistoryOperations(state->service, *paths, state->index.get()));
    });
}

namespace {

// The transfer's own progress, and a stop at its next step once the program quits.
TransferProgress stoppable(TransferProgress progress)
{
    return [progress = std::move(progress)](qint64 done, qint64 total) {
        if (done < total) {
            throwIfStopRequested();
        }
        if (progress) {
            progress(done, total);
        }
    };
}

}  // namespace

QCoro::Task<void> SessionStore::open()
{
    assertOnThreadOf(this);
    // Compared with the files' own times, which the file system writes from the real clock.
    const QDateTime filesNow = QDateTime::currentDateTimeUtc();
    auto opening = thread_.post([state = state_.get(), paths = &paths_,
                                    filesNow]() -> std::optional<ErrorCode> {
        try {
            transfer::removeLeftoverParts(paths->root(), filesNow);
            transfer::removeLeftoverParts(paths->backupsDir(), filesNow);
            AutomaticBackups(paths->backupsDir()).removeLeftovers(filesNow);
            state->service.initialize();
            auto repository = std::make_unique<SqliteSessionRepository>(state->service.database());
            state->engine = std::make_unique<HistoricalPatternEngine>(*repository);
            state->index = std::make_unique<SessionIndex>(state->service.database(), *repository);
            state->repository = std::move(repository);
            return std::nullopt;
        } catch (const std::exception& error) {
            logError(lcDatabase(), QStringLiteral("Database initialization failed"), error,
                "at SessionStore::open");
            return reportOf(error).code;
        }
    });
    const std::optional<ErrorCode> failure = co_await answered(opening, this);
    if (failure == ErrorCode::DatabaseDamaged) {
        // A damaged history (not a locked or unreadable one): the newest sound backup is
        // offered in its place.
        auto finding = thread_.post([folder = paths_.backupsDir(), file = paths_.databaseFile()] {
            return std::pair(AutomaticBackups(folder).newestSound(), !QFileInfo::exists(file));
        });
        std::tie(recoveryOffer_, historyMissing_) = co_await answered(finding, this);
        if (recoveryOffer_) {
            qCInfo(lcDatabase, "%s",
                qUtf8Printable(QStringLiteral("A backup from %1 can replace the history")
                                   .arg(recoveryOffer_->takenAt.toIsoString())));
            Q_EMIT recoveryOfferChanged();
        }
    }
    if (failure) {
        co_return;
    }
    ready_ = true;
    qCInfo(lcDatabase, "%s", qUtf8Printable(QStringLiteral("Database initialization complete")));
    Q_EMIT readyChanged(true);
    loadIndexWhenDue();
}

void SessionStore::interfaceShown()
{
    assertOnThreadOf(this);
    interfaceShown_ = true;
    loadIndexWhenDue();
}

void SessionStore::loadIndexWhenDue()
{
    // Reading every row takes a while on a long history, so not before the window is drawn;
    // until it is read, the engine and the statistics read the store.
    if (!interfaceShown_ || !ready_ || indexLoadStarted_) {
        return;
    }
    indexLoadStarted_ = true;
    attach(loadIndex(), this, QStringLiteral("Loading the session index"));
}

QCoro::Task<void> SessionStore::loadIndex()
{
    indexDone_ = 0;
    Q_EMIT indexProgressChanged();
    auto loading = thread_.post([this, state = state_.get()] {
        try {
            state->index->load([this](qint64 done, qint64 total) {
                throwIfStopRequested();
                indexTotal_ = total;
                indexDone_ = done;
                Q_EMIT indexProgressReported();
            });
            return true;
        } catch (const std::exception&) {
            return false;  // a row that fails the reading rules: reading the store reports it
        }
    });
    // The day's backup next, behind the load, so that the index is ready as soon as it can be.
    const LocalDateTime now = clock_.localNow();
    operate([now](const HistoryOperations& history) {
        try {
            history.keepDailyBackup(now);
        } catch (const std::exception&) {
            // Logged; the next start tries again.
        }
    });
    const bool loaded = co_await answered(loading, this);
    indexDone_ = -1;
    Q_EMIT indexProgressChanged();
    indexLoaded_ = loaded;
    qCDebug(lcDatabase, "%s", qUtf8Printable(QStringLiteral("Session index loaded")));
    Q_EMIT indexLoadedChanged(indexLoaded_);
}

std::optional<std::pair<qint64, qint64>> SessionStore::indexProgress() const
{
    const qint64 done = indexDone_;
    return done < 0 ? std::nullopt : std::optional(std::pair(done, indexTotal_.load()));
}

void SessionStore::takeIndexProgress()
{
    if (indexDone_ >= 0) {
        Q_EMIT indexProgressChanged();
    }
}

QCoro::Task<AnalysisOutcome> SessionStore::analyze(SessionInput input, Round round)
{
    assertOnThreadOf(this);
    qCInfo(lcInterface, "%s",
        qUtf8Printable(
            QStringLiteral("Prediction execution for session %1").arg(input.sessionId())));
    const LocalDateTime now = clock_.localNow();
    auto answering = thread_.post([state = state_.get(), input, now, round] {
        if (!state->repository) {
            qCWarning(lcInterface, "%s",
                qUtf8Printable(
                    QStringLiteral("Database not ready; using base prediction signal only.")));
        }
        const auto predict = [&] {
            try {
                return !state->repository ? BaseFormulaEngine().predict(input)
                    : state->index->current()
                    ? state->engine->predict(input, state->index->labelled())
                    : state->engine->predict(input);
            } catch (const std::exception& error) {
                logError(lcInterface(), QStringLiteral("Prediction failed"), error,
                    "at SessionStore::analyze");
                throw;
            }
        };
        if (!state->repository) {
            const PredictionResult result = predict();
            const StateError notReady(QStringLiteral("Database repository is not ready."));
            logError(lcDatabase(), QStringLiteral("Failed to save prediction"), notReady,
                "at SessionStore::analyze");
            return AnalysisOutcome {.result = result, .notStored = reportOf(notReady)};
        }
        SqliteSessionRepository& repository = *state->repository;
        // The session just played, its result and this analysis: one transaction, so both are
        // stored or neither, and the row read is the row written.
        std::optional<SQLite::Transaction> transaction;
        std::optional<SessionRecord> recorded;
        std::optional<PredictionResult> result;
        bool indexTold = false;
        bool predicting = false;
        try {
            transaction.emplace(state->service.database(), SQLite::TransactionBehavior::IMMEDIATE);
            if (round != Round::none) {
                const std::optional<SessionRecord> waiting = waitingSessionOf(repository);
                if (waiting && SessionInput::follows(input.sessionId(), waiting->sessionId())) {
                    recorded = repository.complete(
                        *waiting, completionOf(input.d1(), input.d2(), input.d3(), now));
                    indexTold = true;
                    state->index->updated(*recorded->id());
                } else if (waiting && round == Round::guarded
                    && SessionInput::nextSessionId(waiting->sessionId())) {
                    // (A session with the largest ID has no next one to expect.)
                    return AnalysisOutcome {.waiting = waiting};  // nothing was written
                }
            }
            predicting = true;
            result = predict();
            predicting = false;
            const SessionRecord record = SessionRecord::ofPrediction(input, *result, now);
            const SessionRecord stored = record.withId(repository.insert(record));
            indexTold = true;
            state->index->inserted(*stored.id());
            transaction->commit();
            return AnalysisOutcome {.result = result, .stored = stored, .recorded = recorded};
        } catch (const std::exception& error) {
            transaction.reset();  // rolled back: neither the record nor the analysis is stored
            if (indexTold) {
                state->index->storeReplaced();  // it followed writes that are undone
            }
            if (predicting) {
                throw;  // logged by predict()
            }
            logError(lcDatabase(), QStringLiteral("Failed to save prediction"), error,
                "at SessionStore::analyze");
            // A prediction made with the record it no longer has is made again without it.
            return AnalysisOutcome {
                .result = result && !recorded ? *result : predict(), .notStored = reportOf(error)};
        }
    });
    AnalysisOutcome analysis = co_await answered(answering, this);
    if (analysis.recorded) {
        qCInfo(lcDatabase, "%s",
            qUtf8Printable(QStringLiteral("Actual result saved for session %1")
                               .arg(analysis.recorded->sessionId())));
        Q_EMIT recordUpdated(*analysis.recorded);
    }
    if (analysis.stored) {
        Q_EMIT recordInserted(*analysis.stored);
    }
    co_return analysis;
}

QCoro::Task<HistoryPage> SessionStore::historyPage(std::optional<HistoryPageEnd> after)
{
    assertOnThreadOf(this);
    auto reading = thread_.post([state = state_.get(), after] {
        return state->openRepository().listNewestFirstPage(after, HistoryPage::kSize);
    });
    co_return co_await answered(reading, this);
}

QCoro::Task<std::optional<SessionRecord>> SessionStore::record(qint64 id)
{
    assertOnThreadOf(this);
    auto reading
        = thread_.post([state = state_.get(), id] { return state->openRepository().findById(id); });
    co_return co_await answered(reading, this);
}

QCoro::Task<StatisticsSummary> SessionStore::statistics()
{
    assertOnThreadOf(this);
    auto reading = thread_.post([state = state_.get()] {
        SqliteSessionRepository& store = state->openRepository();
        return state->index->current() ? state->index->statistics() : store.statistics();
    });
    co_return co_await answered(reading, this);
}

QCoro::Task<std::optional<SessionRecord>> SessionStore::waitingSession()
{
    assertOnThreadOf(this);
    auto reading = thread_.post(
        [state = state_.get()] { return waitingSessionOf(state->openRepository()); });
    co_return co_await answered(reading, this);
}

QCoro::Task<void> SessionStore::saveActualResult(int d1, int d2, int d3, SessionRecord read)
{
    assertOnThreadOf(this);
    auto writing = thread_.post(
        [state = state_.get(), read, completion = completionOf(d1, d2, d3, clock_.localNow())] {
            const SessionRecord stored = state->openRepository().complete(read, completion);
            state->index->updated(*stored.id());
            return stored;
        });
    const SessionRecord stored = co_await answered(writing, this);
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(
            QStringLiteral("Actual result saved for session %1").arg(stored.sessionId())));
    Q_EMIT recordUpdated(stored);
}

QCoro::Task<SessionRecord> SessionStore::undoRound(SessionRecord recorded, SessionRecord analysed)
{
    assertOnThreadOf(this);
    auto undoing = thread_.post([state = state_.get(), recorded, analysed] {
        SqliteSessionRepository& repository = state->openRepository();
        SQLite::Transaction transaction(
            state->service.database(), SQLite::TransactionBehavior::IMMEDIATE);
        bool indexTold = false;
        try {
            repository.withdraw(analysed);
            indexTold = true;
            state->index->removed(*analysed.id());
            const SessionRecord reopened = repository.reopen(recorded);
            state->index->updated(*reopened.id());
            transaction.commit();
            return reopened;
        } catch (...) {
            if (indexTold) {
                state->index->storeReplaced();  // it followed a write the rollback undoes
            }
            throw;
        }
    });
    const SessionRecord reopened = co_await answered(undoing, this);
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(QStringLiteral("Round undone: session %1 waits for its result again and "
                                      "the analysis of session %2 is withdrawn")
                           .arg(reopened.sessionId(), analysed.sessionId())));
    Q_EMIT recordWithdrawn(analysed);
    Q_EMIT recordUpdated(reopened);
    co_return reopened;
}

QCoro::Task<qint64> SessionStore::exportCsv(QString file, TransferProgress progress)
{
    auto exporting = operate([file, progress](const HistoryOperations& history) {
        return history.exportCsv(file, stoppable(progress));
    });
    co_return co_await answered(exporting, this);
}

QCoro::Task<qint64> SessionStore::exportWorkbook(
    QString file, Language language, TransferProgress progress)
{
    auto exporting = operate([file, language, progress](const HistoryOperations& history) {
        return history.exportWorkbook(file, language, stoppable(progress));
    });
    co_return co_await answered(exporting, this);
}

QCoro::Task<ImportSummary> SessionStore::importCsv(QString file, TransferProgress progress)
{
    const LocalDateTime now = clock_.localNow();
    auto importing = operate([file, now, progress](const HistoryOperations& history) {
        return history.importCsv(file, now, stoppable(progress));
    });
    const ImportSummary summary = co_await answered(importing, this);
    if (summary.added > 0) {
        Q_EMIT storedDataReplaced();
    }
    co_return summary;
}

QCoro::Task<void> SessionStore::backupDatabase(QString file, TransferProgress progress)
{
    auto backingUp = operate([file, progress](const HistoryOperations& history) {
        history.backup(file, stoppable(progress));
    });
    co_await answered(backingUp, this);
}

QCoro::Task<QString> SessionStore::restoreDatabase(QString file, TransferProgress progress)
{
    const LocalDateTime now = clock_.localNow();
    auto restoring = operate([file, now, progress](const HistoryOperations& history) {
        return history.restore(file, now, stoppable(progress));
    });
    const QString kept = co_await answered(restoring, this);
    Q_EMIT storedDataReplaced();
    co_return kept;
}

QCoro::Task<std::optional<QString>> SessionStore::acceptRecoveryOffer()
{
    assertOnThreadOf(this);
    const std::optional<AutomaticBackups::Backup> offer = recoveryOffer_;
    if (!offer || ready_) {
        throw StateError(QStringLiteral("No backup is offered."));
    }
    const LocalDateTime now = clock_.localNow();
    auto recovering = thread_.post([paths = &paths_, backup = offer->path, now] {
        try {
            return recoverHistory(*paths, backup, now);
        } catch (const std::exception& error) {
            logError(lcDatabase(), QStringLiteral("Recovery from a backup failed"), error,
                "at SessionStore::acceptRecoveryOffer");
            throw;
        }
    });
    const std::optional<QString> kept = co_await answered(recovering, this);
    qCInfo(lcDatabase, "%s",
        qUtf8Printable(kept
                ? QStringLiteral("History recovered from %1; the damaged file was kept as %2")
                      .arg(QDir::toNativeSeparators(offer->path), QDir::toNativeSeparators(*kept))
                : QStringLiteral("History recovered from %1; there was no history file to keep")
                      .arg(QDir::toNativeSeparators(offer->path))));
    recoveryOffer_.reset();
    Q_EMIT recoveryOfferChanged();
    co_await open();
    co_return kept;
}

}  // namespace orvane
