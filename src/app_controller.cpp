/*
 * Runs the application's start-up sequence and holds the state the screens show: language, remote
 * configuration, update decision and update progress. bootstrap() prepares folders, logging and
 * settings, applies the cached configuration, opens the store, then starts a fetch that runs
 * alongside the wait before the website step. The fetch and the user's check both replace the
 * configuration and evaluate it into the decision that applyAvailableUpdate() later acts on.
 * preloadLocale() is meant to run before bootstrap(), which corrects the language if the settings
 * disagree.
 */
#include "app_controller.h"

#include "app/data_transfers.h"
#include "app/session_store.h"
#include "database/error_report.h"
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

}  // namespace

std::unique_ptr<AppController> AppController::production(AppControllerOptions options)
{
    return std::unique_ptr<AppController>(new AppController(std::move(options)));
}

// Services are created in declaration order, each after the ones it is given by reference, and
// destroyed in reverse. updatePublicKey_ copies the key before the configuration service takes the
// original by move, so swapping those two members would leave the copy moved-from. The clock
// pointer must not be null.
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
      remoteConfigService_(std::make_unique<RemoteConfigService>(options.configTimeout,
          std::move(options.configPageUrl), std::move(options.updatePublicKey), clock_)),
      updateService_(
          std::make_unique<UpdateService>(kInstalledVersion, UpdateService::kDownloadLimit,
              std::move(options.updaterHost), UpdateService::kMaxPackageBytes, clock_)),
      startupService_(std::make_unique<StartupService>(*linkService_)),
      store_(std::make_unique<SessionStore>(*paths_, clock_)),
      transfers_(std::make_unique<DataTransfers>(*store_, *paths_, clock_))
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

// Logs the number when the error is a RemoteConfigException that carries one, and "none" in every
// other case, so the line appears after each failed fetch.
void AppController::logStatusCode(const std::exception& error)
{
    const auto* remote = dynamic_cast<const RemoteConfigException*>(&error);
    logError(lcNetwork(),
        QStringLiteral("HTTP status code: %1")
            .arg(remote && remote->statusCode() ? QString::number(*remote->statusCode())
                                                : QStringLiteral("none")));
}

// Compares first, so setting the same error again or clearing an absent one causes no signal.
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

// The link service holds its own configuration, so both must be updated together or links would
// follow an older one. No signal is sent here; the caller emits it when its other state is ready.
void AppController::useRemoteConfig(const RemoteConfig& config)
{
    remoteConfig_ = config;
    linkService_->setConfig(config);
}

// Starts from the current settings so that the rest of them is written back with the new cache. A
// failed save throws to the caller.
void AppController::saveCachedConfig(const RemoteConfig& config)
{
    settingsService_->save(settingsService_->settings().copyWith(config.toCachedJson()));
}

// Parsing comes first because the signature is checked against the parsed configuration. Without a
// key, a cache that parses is accepted as it is. Nothing is stored here, so a throw leaves the
// current configuration in use.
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
    store_->interfaceShown();
}

// The value stored here is what bootstrap() later compares with the loaded settings, to decide
// whether a language change must be announced.
void AppController::preloadLocale()
{
    language_ = settingsService_->loadPersistedLocale();
}

QCoro::Task<void> AppController::bootstrap()
{
    // Taken before any work, so the time spent on folders, settings and the store counts towards
    // the website delay.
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
        // A signal is sent only when the settings differ from the language loaded before the first
        // frame, so an unchanged language causes no redraw.
        if (settingsService_->settings().language != language_) {
            language_ = settingsService_->settings().language;  // read, so nothing to save
            Q_EMIT languageChanged(language_);
        }

        if (const auto& cached = settingsService_->settings().cachedRemoteConfigJson) {
            // A cache that cannot be used has its own handler, so it is logged and start-up goes
            // on. The cached configuration supplies links and the delay but is not evaluated, so
            // updateDecision_ stays as it was.
            try {
                useRemoteConfig(readCachedConfig(*cached));
                Q_EMIT remoteConfigChanged();
            } catch (const std::exception& error) {
                logError(lcStartup(), QStringLiteral("Cached remote config is invalid"), error,
                    "at AppController::bootstrap (cached configuration)");
            }
        }

        // If opening throws, the outer handler logs it and neither the fetch nor the website step
        // takes place.
        co_await store_->open();

        // Runs beside the website delay, owned by this controller: it catches every failure
        // itself and ends by clearing fetchingConfig.
        fetchingConfig_ = true;
        Q_EMIT fetchingConfigChanged(true);
        QCoro::connect(fetchRemoteConfig(), this, [this] {
            fetchingConfig_ = false;
            Q_EMIT fetchingConfigChanged(false);
        });

        // Only the rest of the delay is waited: with 3000 ms configured and 1200 ms already spent,
        // 1800 ms remain. After 3400 ms the result is -400, so Delay must accept a negative time.
        const std::chrono::milliseconds remaining
            = std::chrono::milliseconds(StartupService::resolveDelayMs(remoteConfig_))
            - (clock_.steadyNow() - startedAt);
        co_await Delay(clock_, this, remaining);
        // Reads remoteConfig_ afresh: a fetch that finished during the wait decides here, although
        // the length of the wait was fixed earlier.
        startupService_->openWebsiteIfNeeded(remoteConfig_);
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Startup failed safely"), error,
            "at AppController::bootstrap");
    }
}

// Starts as soon as it is called and runs until its first suspension. If the fetch itself fails,
// the cached configuration and its links remain in use.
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
        // Decided before the signal, so a listener reading updateDecision() sees the result for
        // this configuration.
        updateDecision_ = updateService_->evaluate(config);
        Q_EMIT remoteConfigChanged();
    } catch (const std::exception& error) {
        logError(lcNetwork(),
            QStringLiteral("Remote configuration unavailable: %1").arg(textOf(error)), error,
            "at AppController::fetchRemoteConfig");
        logStatusCode(error);
    }
}

void AppController::setLanguage(Language language)
{
    if (language == language_) {
        return;
    }
    // Changed and announced before saving, so the interface switches even if the write fails. The
    // failure is only logged, and the choice then holds for this session.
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
    // Kept outside the try so that success and failure both pass through the lines that clear
    // checkingForUpdates_.
    bool fetched = false;
    try {
        const RemoteConfig config = co_await remoteConfigService_->fetch();
        useRemoteConfig(config);
        // Placed after the await, so a failed check does not wipe the earlier update error from
        // the screen.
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
    // The callback is empty because the outcome is read from updateError and downloadProgress.
    QCoro::connect(applyAvailableUpdate(), this, [] {});
}

QCoro::Task<void> AppController::applyAvailableUpdate()
{
    // Copied into the coroutine, because a check may replace updateDecision_ while the download is
    // suspended.
    const std::optional<UpdateDecision> decision = updateDecision_;
    // This test comes before the platform test below, so the download page opens only for a
    // decision that canDownload() accepts.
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
    // Set before the first await; a second press handled during the download then finds it true.
    updating_ = true;
    setUpdateError(std::nullopt);
    setDownloadProgress(DownloadProgress {});
    // The interval starts now, as the initial 0 of -1 has just been announced; unless the transfer
    // completes sooner, the next notice is at least 250 ms away.
    progressShownAt_ = clock_.steadyNow();
    const auto progress = [this](qint64 received, qint64 total) {
        const DownloadProgress next {received, total};
        if (next == downloadProgress_) {
            return;  // the network layer repeats the last figures as the transfer ends
        }
        // Stored for every new figure, so downloadProgress() is current even when no signal is
        // sent.
        downloadProgress_ = next;
        const std::chrono::milliseconds now = clock_.steadyNow();
        // For example, 40 ms after a notice 600 of 1000 stays silent, while 1000 of 1000 is
        // announced so the display can reach its end. The total > 0 test keeps an unknown or zero
        // size from passing as finished.
        if (now - progressShownAt_ >= kProgressInterval || (total > 0 && received == total)) {
            progressShownAt_ = now;
            Q_EMIT downloadProgressChanged();
        }
    };
    try {
        // The lambda and the copied decision live in the coroutine's frame, so they remain valid
        // throughout the download.
        const QString package = co_await updateService_->downloadAndVerify(
            *decision->packageUrl, *decision->sha256, progress);
        logInfo(lcUpdate(), QStringLiteral("Update package verified; launching updater."));
        co_await updateService_->launchWindowsUpdater(package);
    } catch (const std::exception& error) {
        // Reset ahead of the signals, so that a listener may retry straight away. Progress is then
        // removed before the error appears, so the two are not shown together.
        updating_ = false;
        setDownloadProgress(std::nullopt);
        logError(lcUpdate(), QStringLiteral("Update failed"), error,
            "at AppController::applyAvailableUpdate");
        const auto* update = dynamic_cast<const UpdateException*>(&error);
        setUpdateError(update && update->updateError() ? UpdateFailure(*update->updateError())
                                                       : UpdateFailure(reportOf(error)));
        co_return;
    }
    // The catch block returns, so the process exits only after the updater launch completed
    // without an exception.
    exitProcess_(0);
}

}  // namespace orvane
