#pragma once

#include "database/automatic_backups.h"
#include "database/data_transfer.h"
#include "models/app_settings.h"
#include "models/config_signature.h"
#include "models/history_page.h"
#include "models/language.h"
#include "models/prediction_result.h"
#include "models/remote_config.h"
#include "models/session_input.h"
#include "models/session_record.h"
#include "models/statistics_summary.h"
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

namespace SQLite {
class Database;
}

namespace orvane {

class AppPaths;
class DatabaseService;
class HistoricalPatternEngine;
class LinkService;
class LoggingService;
class SessionIndex;
class SqliteSessionRepository;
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
    Q_PROPERTY(bool databaseReady READ databaseReady NOTIFY databaseReadyChanged)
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

    // The historical engine once the database is open, the base formula before. The result
    // becomes the current prediction and is stored when possible; a failure becomes the
    // prediction error instead (the previous prediction stays) and gives nothing.
    std::optional<PredictionResult> analyze(const SessionInput& input);
    std::vector<SessionRecord> history() const;
    // A page of it: the first without `after`, else the one after that end.
    HistoryPage historyPage(const std::optional<HistoryPageEnd>& after = std::nullopt) const;
    // The stored record with this id; absent when there is none.
    std::optional<SessionRecord> record(qint64 id) const;
    StatisticsSummary statistics() const;
    // Writes only the actual result, and only into a row that is still `record` (as the page
    // read it): Error(RecordChanged) when it changed or vanished since. Throws when the record
    // cannot be stored; recordUpdated follows a stored one.
    void saveActualResult(int d1, int d2, int d3, const SessionRecord& record);
    void setLanguage(Language language);

    // The stored sessions in and out of the program. Each throws (and logs) its failure, which
    // then changed nothing; import and restore first keep an automatic backup, and announce
    // storedDataReplaced. `progress` hears how far the work has come.
    qint64 exportCsv(const QString& file, const TransferProgress& progress = {});
    ImportSummary importCsv(const QString& file, const TransferProgress& progress = {});
    void backupDatabase(const QString& file, const TransferProgress& progress = {});
    // Returns the file the replaced database was kept in.
    QString restoreDatabase(const QString& file, const TransferProgress& progress = {});

    // When the history could not be opened or failed its check at start-up: the newest of the
    // automatic backups that passes its check, offered in its place.
    const std::optional<AutomaticBackups::Backup>& recoveryOffer() const { return recoveryOffer_; }
    // Puts the offered backup in place of the damaged history (kept beside it) and opens it.
    // Throws (and logs) when it cannot; returns the damaged file's new name.
    QString acceptRecoveryOffer();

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
    LoggingService& logger() const { return *logger_; }
    const AppSettings& settings() const;
    LinkService& linkService() const { return *linkService_; }
    // Throws StateError "Database repository is not ready." while the database is not open.
    SqliteSessionRepository& repository() const;

    Language language() const { return language_; }
    bool databaseReady() const { return databaseReady_; }
    const std::optional<PredictionResult>& prediction() const { return prediction_; }
    const std::optional<ErrorReport>& predictionError() const { return predictionError_; }
    const std::optional<RemoteConfig>& remoteConfig() const { return remoteConfig_; }
    const std::optional<UpdateDecision>& updateDecision() const { return updateDecision_; }
    const std::optional<UpdateFailure>& updateError() const { return updateError_; }
    // Present while the package downloads (and during the hand-off that follows); notified a
    // few times a second, not for every packet.
    const std::optional<DownloadProgress>& downloadProgress() const { return downloadProgress_; }
    bool checkingForUpdates() const { return checkingForUpdates_; }
    bool fetchingConfig() const { return fetchingConfig_; }
    // Grows by one with every stored analysis and actual result.
    qint64 dataRevision() const { return dataRevision_; }

Q_SIGNALS:
    void languageChanged(orvane::Language language);
    // The user-data folder became known (userDataFolder()).
    void userDataFolderChanged();
    void databaseReadyChanged(bool ready);
    void predictionChanged();
    void predictionErrorChanged();
    // A new analysis was stored (first in the history), or a stored one was completed.
    void recordInserted(const orvane::SessionRecord& record);
    void recordUpdated(const orvane::SessionRecord& record);
    // Sessions were imported or the database restored: anything shown from it is read again.
    void storedDataReplaced();
    // A backup is offered in place of a history that would not open (recoveryOffer()).
    void recoveryOfferChanged();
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
    void loadIndexOnceShown();
    // Opens the history with everything that reads it; logs a failure and returns its code.
    std::optional<ErrorCode> openDatabase();
    void keepDailyBackup();
    AutomaticBackups automaticBackups() const;
    // The open database; throws StateError while there is none.
    SQLite::Database& database() const;
    void dataReplaced();

    const Clock& clock_;
    platform::ProcessExit exitProcess_;
    bool installsOwnUpdates_;
    std::optional<QByteArray> updatePublicKey_;
    std::unique_ptr<LoggingService> logger_;
    std::unique_ptr<AppPaths> paths_;
    std::unique_ptr<LinkService> linkService_;
    std::unique_ptr<SettingsService> settingsService_;
    std::unique_ptr<DatabaseService> databaseService_;
    std::unique_ptr<RemoteConfigService> remoteConfigService_;
    std::unique_ptr<UpdateService> updateService_;
    std::unique_ptr<StartupService> startupService_;
    std::unique_ptr<SqliteSessionRepository> repository_;
    std::unique_ptr<HistoricalPatternEngine> historicalEngine_;
    std::unique_ptr<SessionIndex> index_;

    Language language_ = Language::English;
    bool databaseReady_ = false;
    std::optional<PredictionResult> prediction_;
    std::optional<ErrorReport> predictionError_;
    std::optional<RemoteConfig> remoteConfig_;
    std::optional<UpdateDecision> updateDecision_;
    std::optional<UpdateFailure> updateError_;
    std::optional<DownloadProgress> downloadProgress_;
    std::chrono::milliseconds progressShownAt_ {};
    bool checkingForUpdates_ = false;
    bool fetchingConfig_ = false;
    bool updating_ = false;
    bool interfaceShown_ = false;
    bool indexLoadStarted_ = false;
    qint64 dataRevision_ = 0;
    std::optional<AutomaticBackups::Backup> recoveryOffer_;
};

}  // namespace orvane
