#pragma once

#include "models/app_settings.h"
#include "models/config_signature.h"
#include "models/language.h"
#include "models/remote_config.h"
#include "models/update_decision.h"
#include "orvane_version.h"
#include "services/clock.h"
#include "services/platform.h"
// The options' defaults are these services' own.
#include "services/remote_config_service.h"
#include "services/settings_service.h"
#include "services/update_service.h"
#include "utils/errors.h"

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace orvane {

class AppPaths;
class DataTransfers;
class LinkService;
class LoggingService;
class SessionStore;
class StartupService;

// How far the update package's download has come; the size is -1 until announced.
struct DownloadProgress {
    qint64 received = 0;
    qint64 total = -1;
    bool operator==(const DownloadProgress&) const = default;
};

// What production() lets a caller replace: only what would leave the machine or end the
// process, plus the two addresses, the page's time limit and the clock.
struct AppControllerOptions {
    QString configPageUrl = RemoteConfigService::kPageUrl;
    std::chrono::milliseconds configTimeout = RemoteConfigService::kTimeout;
    std::optional<QByteArray> updatePublicKey = ConfigSignature::builtInPublicKey();
    SettingsService::PreferencesOpener openPreferences = &SettingsService::openPlatformPreferences;
    platform::UrlOpener openUrl = platform::openUrl;
    UpdaterHost updaterHost {};
    bool installsOwnUpdates = platform::installsOwnUpdates();
    platform::ProcessExit exitProcess = platform::exitProcess;
    // Outlives the controller.
    const Clock* clock = &Clock::system();
};

// The application's state and the operations the screens call. Owns every service. Each piece
// of state has a read accessor and its own change signal, emitted once after it changed; the
// screens listen to the pieces they show.
class AppController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool checkingForUpdates READ checkingForUpdates NOTIFY checkingForUpdatesChanged)
    Q_PROPERTY(bool fetchingConfig READ fetchingConfig NOTIFY fetchingConfigChanged)

public:
    static inline const QString kInstalledVersion = QStringLiteral(ORVANE_VERSION);
    // The least time between two progress notifications of a download.
    static constexpr std::chrono::milliseconds kProgressInterval {250};

    static std::unique_ptr<AppController> production(AppControllerOptions options = {});
    ~AppController() override;

    // Before the first frame: the language saved in the preferences store. Does not notify.
    void preloadLocale();
    // The start-up sequence; never fails outward (every failure is logged). The configuration
    // fetch it starts runs on (fetchingConfig) after it returns.
    QCoro::Task<void> bootstrap();

    // The stored sessions, on their own thread; open once start-up has run.
    SessionStore& store() const { return *store_; }
    // Export, import, backup and restore of the history.
    DataTransfers& transfers() const { return *transfers_; }
    void setLanguage(Language language);

    // True when a configuration was fetched. Never throws.
    QCoro::Task<bool> checkForUpdatesNow();
    // On success the process ends; failures are kept in updateError. Where the program does not
    // install its own updates, the download page opens instead and nothing is downloaded.
    // Never throws.
    QCoro::Task<void> applyAvailableUpdate();
    // applyAvailableUpdate for a button: the task is owned here, and its outcome arrives as state
    // even should the screen that started it be gone by then.
    void startAvailableUpdate();
    // The window has drawn its first frame: what can wait until then starts now.
    void interfaceShown();

    // How a failure is shown and logged: the code, English message and detail of any error the
    // operations throw, database errors included.
    static ErrorReport describe(const std::exception& error);

    const AppPaths& paths() const { return *paths_; }
    // Absent until start-up has found it.
    const std::optional<QString>& userDataFolder() const;
    const AppSettings& settings() const;
    LinkService& linkService() const { return *linkService_; }
    Language language() const { return language_; }
    const std::optional<RemoteConfig>& remoteConfig() const { return remoteConfig_; }
    const std::optional<UpdateDecision>& updateDecision() const { return updateDecision_; }
    const std::optional<UpdateFailure>& updateError() const { return updateError_; }
    // Present while the package downloads (and during the hand-off that follows); notified a
    // few times a second, not for every packet.
    const std::optional<DownloadProgress>& downloadProgress() const { return downloadProgress_; }
    bool checkingForUpdates() const { return checkingForUpdates_; }
    bool fetchingConfig() const { return fetchingConfig_; }

Q_SIGNALS:
    void languageChanged(orvane::Language language);
    // The user-data folder became known (userDataFolder()).
    void userDataFolderChanged();
    // remoteConfig, updateDecision or both.
    void remoteConfigChanged();
    void updateErrorChanged();
    void downloadProgressChanged();
    void checkingForUpdatesChanged(bool checking);
    void fetchingConfigChanged(bool fetching);

private:
    AppController(AppControllerOptions options);

    QCoro::Task<void> fetchRemoteConfig();
    void useRemoteConfig(const RemoteConfig& config);
    void saveCachedConfig(const RemoteConfig& config);
    // The cached configuration; a FormatError when its signature does not verify.
    RemoteConfig readCachedConfig(const boost::json::object& cached) const;
    void setUpdateError(std::optional<UpdateFailure> error);
    void setDownloadProgress(std::optional<DownloadProgress> progress);
    static void logStatusCode(const std::exception& error);

    const Clock& clock_;
    platform::ProcessExit exitProcess_;
    bool installsOwnUpdates_;
    std::optional<QByteArray> updatePublicKey_;
    std::unique_ptr<LoggingService> logger_;
    std::unique_ptr<AppPaths> paths_;
    std::unique_ptr<LinkService> linkService_;
    std::unique_ptr<SettingsService> settingsService_;
    std::unique_ptr<RemoteConfigService> remoteConfigService_;
    std::unique_ptr<UpdateService> updateService_;
    std::unique_ptr<StartupService> startupService_;
    // Destroyed in reverse order: the transfers first, as they wait for a running one on the
    // store thread, then the store, which ends that thread.
    std::unique_ptr<SessionStore> store_;
    std::unique_ptr<DataTransfers> transfers_;

    Language language_ = Language::English;
    std::optional<RemoteConfig> remoteConfig_;
    std::optional<UpdateDecision> updateDecision_;
    std::optional<UpdateFailure> updateError_;
    std::optional<DownloadProgress> downloadProgress_;
    std::chrono::milliseconds progressShownAt_ {};
    bool checkingForUpdates_ = false;
    bool fetchingConfig_ = false;
    bool updating_ = false;
};

}  // namespace orvane
