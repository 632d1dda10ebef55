#include "app_controller.h"

#include "database/database_service.h"
#include "database/error_report.h"
#include "database/session_index.h"
#include "database/session_repository.h"
#include "models/dice_rules.h"
#include "prediction/base_formula_engine.h"
#include "prediction/historical_pattern_engine.h"
#include "services/app_paths.h"
#include "services/delay.h"
#include "services/link_service.h"
#include "services/log.h"
#include "services/logging_service.h"
#include "services/startup_service.h"
#include "utils/errors.h"

#include <QDir>

namespace orvane {

namespace {

QString textOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// Runs one data transfer; its failure is logged here, once, and passed on to be shown.
template <typename Action> auto transfer(const char* where, const QString& failure, Action action)
{
    try {
        return action();
    } catch (const std::exception& error) {
        logError(lcDatabase(), failure, error, where);
        throw;
    }
}

}  // namespace

std::unique_ptr<AppController> AppController::production(AppControllerOptions options)
{
    return std::unique_ptr<AppController>(new AppController(std::move(options)));
}

AppController::AppController(AppControllerOptions options)
    : clock_(*options.clock),
      exitProcess_(std::move(options.exitProcess)),
      installsOwnUpdates_(options.installsOwnUpdates),
      updatePublicKey_(options.updatePublicKey),
      logger_(std::make_unique<LoggingService>(clock_)),
      paths_(std::make_unique<AppPaths>()),
      linkService_(std::make_unique<LinkService>(std::move(options.openUrl))),
      settingsService_(
          std::make_unique<SettingsService>(*paths_, std::move(options.openPreferences))),
      databaseService_(std::make_unique<DatabaseService>(*paths_)),
      remoteConfigService_(std::make_unique<RemoteConfigService>(options.configTimeout,
          std::move(options.configPageUrl), std::move(options.updatePublicKey), clock_)),
      updateService_(
          std::make_unique<UpdateService>(kInstalledVersion, UpdateService::kDownloadLimit,
              std::move(options.updaterHost), UpdateService::kMaxPackageBytes, clock_)),
      startupService_(std::make_unique<StartupService>(*linkService_))
{
}

AppController::~AppController() = default;

ErrorReport AppController::describe(const std::exception& error)
{
    return reportOf(error);
}

const AppSettings& AppController::settings() const
{
    return settingsService_->settings();
}

const std::optional<QString>& AppController::userDataFolder() const
{
    return paths_->rootOrAbsent();
}

SqliteSessionRepository& AppController::repository() const
{
    if (!repository_) {
        throw StateError(QStringLiteral("Database repository is not ready."));
    }
    return *repository_;
}

void AppController::logStatusCode(const std::exception& error)
{
    const auto* remote = dynamic_cast<const RemoteConfigException*>(&error);
    logError(lcNetwork(),
        QStringLiteral("HTTP status code: %1")
            .arg(remote && remote->statusCode() ? QString::number(*remote->statusCode())
                                                : QStringLiteral("none")));
}

void AppController::setUpdateError(std::optional<UpdateFailure> error)
{
    if (error != updateError_) {
        updateError_ = std::move(error);
        Q_EMIT updateErrorChanged();
    }
}

void AppController::setDownloadProgress(std::optional<DownloadProgress> progress)
{
    if (progress != downloadProgress_) {
        downloadProgress_ = progress;
        Q_EMIT downloadProgressChanged();
    }
}

void AppController::useRemoteConfig(const RemoteConfig& config)
{
    remoteConfig_ = config;
    linkService_->setConfig(config);
}

void AppController::saveCachedConfig(const RemoteConfig& config)
{
    settingsService_->save(settingsService_->settings().copyWith(config.toCachedJson()));
}

RemoteConfig AppController::readCachedConfig(const boost::json::object& cached) const
{
    RemoteConfig config = RemoteConfig::fromJson(cached);
    // settings.json is an ordinary file: with a key, what it holds is trusted only as signed.
    if (updatePublicKey_ && !ConfigSignature::verifies(config, *updatePublicKey_)) {
        throw FormatError(QStringLiteral("Its signature does not verify."));
    }
    return config;
}

void AppController::interfaceShown()
{
    logDebug(lcStartup(), QStringLiteral("First frame shown"));
    interfaceShown_ = true;
    loadIndexOnceShown();
}

void AppController::loadIndexOnceShown()
{
    // Reading every row takes a while on a long history, so not before the window is drawn;
    // until then the engine and the statistics read the store.
    if (!interfaceShown_ || !index_ || indexLoadStarted_) {
        return;
    }
    indexLoadStarted_ = true;
    try {
        index_->load();
    } catch (const std::exception&) {
        // A row that fails the reading rules: reading the store reports it.
    }
    keepDailyBackup();
}

void AppController::preloadLocale()
{
    language_ = settingsService_->loadPersistedLocale();
}

QCoro::Task<void> AppController::bootstrap()
{
    const std::chrono::milliseconds startedAt = clock_.steadyNow();
    logInfo(lcStartup(), QStringLiteral("Application startup"));
    try {
        try {
            paths_->initialize();
        } catch (const std::exception&) {
            // Without a logs folder the rest still works (the logger reports it); without the
            // user-data folder nothing does.
            if (!paths_->hasRootFolder()) {
                throw;
            }
        }
        logger_->initialize(*paths_);
        logInfo(lcStartup(),
            QStringLiteral("User data directory: %1")
                .arg(QDir::toNativeSeparators(paths_->root())));
        Q_EMIT userDataFolderChanged();

        settingsService_->load();
        if (settingsService_->settings().language != language_) {
            language_ = settingsService_->settings().language;  // read, so nothing to save
            Q_EMIT languageChanged(language_);
        }

        if (const auto& cached = settingsService_->settings().cachedRemoteConfigJson) {
            try {
                useRemoteConfig(readCachedConfig(*cached));
                Q_EMIT remoteConfigChanged();
            } catch (const std::exception& error) {
                logError(lcStartup(), QStringLiteral("Cached remote config is invalid"), error,
                    "at AppController::bootstrap (cached configuration)");
            }
        }

        if (openDatabase() == ErrorCode::DatabaseDamaged) {
            // A damaged history (not a locked or unreadable one): the newest sound backup is
            // offered in its place.
            recoveryOffer_ = automaticBackups().newestSound();
            if (recoveryOffer_) {
                logInfo(lcDatabase(),
                    QStringLiteral("A backup from %1 can replace the history")
                        .arg(recoveryOffer_->takenAt.toIsoString()));
                Q_EMIT recoveryOfferChanged();
            }
        }

        // Runs beside the website delay, owned by this controller: it catches every failure
        // itself and ends by clearing fetchingConfig.
        fetchingConfig_ = true;
        Q_EMIT fetchingConfigChanged(true);
        QCoro::connect(fetchRemoteConfig(), this, [this] {
            fetchingConfig_ = false;
            Q_EMIT fetchingConfigChanged(false);
        });

        const std::chrono::milliseconds remaining
            = std::chrono::milliseconds(StartupService::resolveDelayMs(remoteConfig_))
            - (clock_.steadyNow() - startedAt);
        co_await Delay(clock_, this, remaining);
        startupService_->openWebsiteIfNeeded(remoteConfig_);
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Startup failed safely"), error,
            "at AppController::bootstrap");
    }
}

std::optional<ErrorCode> AppController::openDatabase()
{
    try {
        databaseService_->initialize();
        auto repository = std::make_unique<SqliteSessionRepository>(databaseService_->database());
        historicalEngine_ = std::make_unique<HistoricalPatternEngine>(*repository);
        index_ = std::make_unique<SessionIndex>(databaseService_->database(), *repository);
        repository_ = std::move(repository);
        databaseReady_ = true;
        logInfo(lcDatabase(), QStringLiteral("Database initialization complete"));
        Q_EMIT databaseReadyChanged(true);
        loadIndexOnceShown();
        return std::nullopt;
    } catch (const std::exception& error) {
        logError(lcDatabase(), QStringLiteral("Database initialization failed"), error,
            "at AppController::bootstrap (database)");
        return reportOf(error).code;
    }
}

AutomaticBackups AppController::automaticBackups() const
{
    return AutomaticBackups(paths_->backupsDir());
}

void AppController::keepDailyBackup()
{
    try {
        if (const auto kept = automaticBackups().keep(
                database(), AutomaticBackups::Reason::daily, clock_.localNow())) {
            logInfo(lcDatabase(),
                QStringLiteral("Daily backup kept at %1").arg(QDir::toNativeSeparators(*kept)));
        }
    } catch (const std::exception& error) {
        logError(lcDatabase(), QStringLiteral("Daily backup failed"), error,
            "at AppController::keepDailyBackup");
    }
}

QString AppController::acceptRecoveryOffer()
{
    const std::optional<AutomaticBackups::Backup> offer = recoveryOffer_;
    if (!offer || databaseReady_) {
        throw StateError(QStringLiteral("No backup is offered."));
    }
    const QString kept = transfer("at AppController::acceptRecoveryOffer",
        QStringLiteral("Recovery from a backup failed"),
        [&] { return recoverHistory(*paths_, offer->path, clock_.localNow()); });
    logInfo(lcDatabase(),
        QStringLiteral("History recovered from %1; the damaged file was kept as %2")
            .arg(QDir::toNativeSeparators(offer->path), QDir::toNativeSeparators(kept)));
    recoveryOffer_.reset();
    Q_EMIT recoveryOfferChanged();
    openDatabase();
    return kept;
}

QCoro::Task<void> AppController::fetchRemoteConfig()
{
    logInfo(
        lcNetwork(), QStringLiteral("Remote config URL: %1").arg(remoteConfigService_->pageUrl()));
    try {
        const RemoteConfig config = co_await remoteConfigService_->fetch();
        useRemoteConfig(config);
        saveCachedConfig(config);
        logInfo(lcNetwork(),
            QStringLiteral("Remote configuration loaded (version %1)").arg(config.version));
        updateDecision_ = updateService_->evaluate(config);
        Q_EMIT remoteConfigChanged();
    } catch (const std::exception& error) {
        logError(lcNetwork(),
            QStringLiteral("Remote configuration unavailable: %1").arg(textOf(error)), error,
            "at AppController::fetchRemoteConfig");
        logStatusCode(error);
    }
}

std::optional<PredictionResult> AppController::analyze(const SessionInput& input)
{
    logInfo(lcInterface(),
        QStringLiteral("Prediction execution for session %1").arg(input.sessionId()));
    const bool historical = historicalEngine_ && repository_;
    if (!historical) {
        logWarning(lcInterface(),
            QStringLiteral("Database not ready; using base prediction signal only."));
    }
    std::optional<PredictionResult> result;
    try {
        result = !historical    ? BaseFormulaEngine().predict(input)
            : index_->current() ? historicalEngine_->predict(input, index_->labelled())
                                : historicalEngine_->predict(input);
    } catch (const std::exception& error) {
        logError(
            lcInterface(), QStringLiteral("Prediction failed"), error, "at AppController::analyze");
        predictionError_ = reportOf(error);
        Q_EMIT predictionErrorChanged();
        return std::nullopt;
    }
    prediction_ = result;
    if (predictionError_) {
        predictionError_.reset();
        Q_EMIT predictionErrorChanged();
    }
    Q_EMIT predictionChanged();

    SessionRecord record = SessionRecord::ofPrediction(input, *result, clock_.localNow());
    try {
        record = record.withId(repository().insert(record));
        index_->inserted(*record.id());
        ++dataRevision_;
        Q_EMIT recordInserted(record);
    } catch (const std::exception& error) {
        logError(lcDatabase(), QStringLiteral("Failed to save prediction"), error,
            "at AppController::analyze");
    }
    return result;
}

std::vector<SessionRecord> AppController::history() const
{
    return repository().listNewestFirst();
}

HistoryPage AppController::historyPage(const std::optional<HistoryPageEnd>& after) const
{
    return repository().listNewestFirstPage(after, HistoryPage::kSize);
}

std::optional<SessionRecord> AppController::record(qint64 id) const
{
    return repository().findById(id);
}

StatisticsSummary AppController::statistics() const
{
    SqliteSessionRepository& store = repository();
    return index_->current() ? index_->statistics() : store.statistics();
}

void AppController::saveActualResult(int d1, int d2, int d3, const SessionRecord& record)
{
    const SessionRecord completed = repository().complete(record,
        {
            .actualD1 = d1,
            .actualD2 = d2,
            .actualD3 = d3,
            .actualTotal = d1 + d2 + d3,
            .actualResult = DiceRules::codeFromDice(d1, d2, d3),
            .completedAt = clock_.localNow(),
        });
    index_->updated(*completed.id());
    logInfo(
        lcDatabase(), QStringLiteral("Actual result saved for session %1").arg(record.sessionId()));
    ++dataRevision_;
    Q_EMIT recordUpdated(completed);
}

qint64 AppController::exportCsv(const QString& file, const TransferProgress& progress)
{
    const qint64 rows = transfer("at AppController::exportCsv", QStringLiteral("CSV export failed"),
        [&] { return orvane::exportCsv(database(), *paths_, file, progress); });
    logInfo(lcDatabase(),
        QStringLiteral("Exported %1 sessions to %2").arg(rows).arg(QDir::toNativeSeparators(file)));
    return rows;
}

ImportSummary AppController::importCsv(const QString& file, const TransferProgress& progress)
{
    const ImportSummary summary
        = transfer("at AppController::importCsv", QStringLiteral("CSV import failed"), [&] {
              automaticBackups().keep(
                  database(), AutomaticBackups::Reason::beforeImport, clock_.localNow());
              return orvane::importCsv(database(), file, progress);
          });
    logInfo(lcDatabase(),
        QStringLiteral("Imported %1 sessions from %2, %3 already stored")
            .arg(QString::number(summary.added), QDir::toNativeSeparators(file),
                QString::number(summary.skipped)));
    if (summary.added > 0) {
        dataReplaced();
    }
    return summary;
}

void AppController::backupDatabase(const QString& file, const TransferProgress& progress)
{
    transfer("at AppController::backupDatabase", QStringLiteral("Backup failed"),
        [&] { orvane::backupDatabase(database(), *paths_, file, progress); });
    logInfo(lcDatabase(),
        QStringLiteral("Database backed up to %1").arg(QDir::toNativeSeparators(file)));
}

QString AppController::restoreDatabase(const QString& file, const TransferProgress& progress)
{
    const QString kept
        = transfer("at AppController::restoreDatabase", QStringLiteral("Restore failed"), [&] {
              const LocalDateTime now = clock_.localNow();
              automaticBackups().keep(database(), AutomaticBackups::Reason::beforeRestore, now);
              return orvane::restoreDatabase(database(), *paths_, file, now, progress);
          });
    logInfo(lcDatabase(),
        QStringLiteral("Database restored from %1; the previous one was kept as %2")
            .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept)));
    dataReplaced();
    return kept;
}

SQLite::Database& AppController::database() const
{
    repository();  // throws while the database is not open
    return databaseService_->database();
}

void AppController::dataReplaced()
{
    index_->storeReplaced();
    ++dataRevision_;
    Q_EMIT storedDataReplaced();
}

void AppController::setLanguage(Language language)
{
    if (language == language_) {
        return;
    }
    language_ = language;
    Q_EMIT languageChanged(language);
    try {
        settingsService_->save(settingsService_->settings().copyWith(std::nullopt, language));
    } catch (const std::exception& error) {
        logError(lcInterface(), QStringLiteral("Failed to persist locale"), error,
            "at AppController::setLanguage");
    }
}

QCoro::Task<bool> AppController::checkForUpdatesNow()
{
    logInfo(
        lcNetwork(), QStringLiteral("Remote config URL: %1").arg(remoteConfigService_->pageUrl()));
    checkingForUpdates_ = true;
    Q_EMIT checkingForUpdatesChanged(true);
    bool fetched = false;
    try {
        const RemoteConfig config = co_await remoteConfigService_->fetch();
        useRemoteConfig(config);
        setUpdateError(std::nullopt);
        updateDecision_ = updateService_->evaluate(config);
        saveCachedConfig(config);
        Q_EMIT remoteConfigChanged();
        fetched = true;
    } catch (const std::exception& error) {
        logError(lcNetwork(), QStringLiteral("Update check failed: %1").arg(textOf(error)), error,
            "at AppController::checkForUpdatesNow");
        logStatusCode(error);
    }
    checkingForUpdates_ = false;
    Q_EMIT checkingForUpdatesChanged(false);
    co_return fetched;
}

void AppController::startAvailableUpdate()
{
    QCoro::connect(applyAvailableUpdate(), this, [] {});
}

QCoro::Task<void> AppController::applyAvailableUpdate()
{
    const std::optional<UpdateDecision> decision = updateDecision_;
    if (!decision || !decision->canDownload()) {
        updateError_ = decision && decision->code == UpdateDecisionCode::checksumUnavailable
            ? UpdateError::ChecksumUnavailable
            : UpdateError::PackageUnavailable;
        Q_EMIT updateErrorChanged();  // a refusal is said again on every press
        co_return;
    }
    if (!installsOwnUpdates_) {
        linkService_->openDownloadPage();
        co_return;
    }
    // One update at a time: a press during a download or hand-off starts nothing. After a
    // successful hand-off the process is ending, so the flag stays set.
    if (updating_) {
        co_return;
    }
    updating_ = true;
    setUpdateError(std::nullopt);
    setDownloadProgress(DownloadProgress {});
    progressShownAt_ = clock_.steadyNow();
    const auto progress = [this](qint64 received, qint64 total) {
        const DownloadProgress next {received, total};
        if (next == downloadProgress_) {
            return;  // the network layer repeats the last figures as the transfer ends
        }
        downloadProgress_ = next;
        const std::chrono::milliseconds now = clock_.steadyNow();
        if (now - progressShownAt_ >= kProgressInterval || (total > 0 && received == total)) {
            progressShownAt_ = now;
            Q_EMIT downloadProgressChanged();
        }
    };
    try {
        const QString package = co_await updateService_->downloadAndVerify(
            *decision->packageUrl, *decision->sha256, progress);
        logInfo(lcUpdate(), QStringLiteral("Update package verified; launching updater."));
        co_await updateService_->launchWindowsUpdater(package);
    } catch (const std::exception& error) {
        updating_ = false;
        setDownloadProgress(std::nullopt);
        logError(lcUpdate(), QStringLiteral("Update failed"), error,
            "at AppController::applyAvailableUpdate");
        const auto* update = dynamic_cast<const UpdateException*>(&error);
        setUpdateError(update && update->updateError() ? UpdateFailure(*update->updateError())
                                                       : UpdateFailure(reportOf(error)));
        co_return;
    }
    exitProcess_(0);
}

}  // namespace orvane
