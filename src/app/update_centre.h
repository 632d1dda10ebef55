#pragma once

#include "models/remote_config.h"
#include "models/update_decision.h"
#include "services/platform.h"

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace orvane {

struct AppOptions;
class Clock;
class LinkService;
class Preferences;
class RemoteConfigService;
class UpdateService;

// How far the update package's download has come; the size is -1 until announced.
struct DownloadProgress {
    qint64 received = 0;
    qint64 total = -1;
    bool operator==(const DownloadProgress&) const = default;
};

// The remote configuration, the update decision made from it and the update itself; the links
// to the maker's pages read the configuration here. Every state has a change signal. Runs on the
// interface thread; its network work is coroutines there.
class UpdateCentre : public QObject {
    Q_OBJECT

public:
    // The least time between two progress notifications of a download.
    static constexpr std::chrono::milliseconds kProgressInterval {250};

    // `preferences` outlives this.
    UpdateCentre(Preferences& preferences, const AppOptions& options, QObject* parent = nullptr);
    ~UpdateCentre() override;

    // Start-up: the configuration cached in the settings, trusted only as signed (with a key);
    // it is used, but never decides an update.
    void useCachedConfig();
    // Start-up: fetches the configuration beside the rest (fetchingConfig); never fails outward.
    void startFetch();
    // True when a configuration was fetched. Never throws.
    QCoro::Task<bool> checkForUpdatesNow();
    // On success the process ends; failures are kept in updateError. Where the program does not
    // install its own updates, the download page opens instead and nothing is downloaded.
    // Never throws.
    QCoro::Task<void> applyAvailableUpdate();
    // applyAvailableUpdate for a button: owned here, its outcome arrives as state.
    void startAvailableUpdate();
    // Shutdown: a fetch or download in flight ends now, changing nothing.
    void cancel();

    LinkService& links() const { return *links_; }
    const std::optional<RemoteConfig>& remoteConfig() const { return remoteConfig_; }
    const std::optional<UpdateDecision>& updateDecision() const { return updateDecision_; }
    // A mandatory update was decided: only the settings and About stay open.
    bool updateRequired() const;
    const std::optional<UpdateFailure>& updateError() const { return updateError_; }
    // Present while the package downloads (and during the hand-off that follows); notified a
    // few times a second, not for every packet.
    const std::optional<DownloadProgress>& downloadProgress() const { return downloadProgress_; }
    bool checkingForUpdates() const { return checkingForUpdates_; }
    bool fetchingConfig() const { return fetchingConfig_; }

Q_SIGNALS:
    // remoteConfig, updateDecision or both.
    void remoteConfigChanged();
    void updateErrorChanged();
    void downloadProgressChanged();
    void checkingForUpdatesChanged(bool checking);

private:
    enum class Asker { startup, user };
    // The one refresh: fetch, decide and notify, then keep the cache. False when no
    // configuration came; each failure is logged as the asker's.
    QCoro::Task<bool> refresh(Asker asker);
    void setUpdateError(std::optional<UpdateFailure> error);
    void setDownloadProgress(std::optional<DownloadProgress> progress);

    Preferences& preferences_;
    const Clock& clock_;
    platform::ProcessExit exitProcess_;
    bool installsOwnUpdates_;
    std::optional<QByteArray> updatePublicKey_;
    std::unique_ptr<LinkService> links_;
    std::unique_ptr<RemoteConfigService> remoteConfigService_;
    std::unique_ptr<UpdateService> updateService_;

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
