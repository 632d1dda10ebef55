/*
 * Fetches the remote configuration, derives an update decision from it and, on request, downloads,
 * verifies and launches the update. Both the start-up fetch and the user's check go through
 * refresh(), which stores the configuration and the decision together before announcing them.
 * applyAvailableUpdate() works from that stored decision, so a refresh must have succeeded before
 * it can download anything. Failures end up in the log or in state that is announced by a signal.
 */
#include "app/update_centre.h"

#include "app/app_options.h"
#include "app/preferences.h"
#include "app/settled.h"
#include "database/error_report.h"
#include "orvane_version.h"
#include "services/link_service.h"
#include "services/log.h"
#include "services/remote_config_service.h"
#include "services/update_service.h"
#include "services/while_alive.h"

namespace orvane {

namespace {

// Any exception may be passed. A RemoteConfigException carrying 404 logs "HTTP status code: 404";
// one without a code, or any other exception type, logs "none".
void logStatusCode(const std::exception& error)
{
    const auto* remote = dynamic_cast<const RemoteConfigException*>(&error);
    logError(lcNetwork(),
        QStringLiteral("HTTP status code: %1")
            .arg(remote && remote->statusCode() ? QString::number(*remote->statusCode())
                                                : QStringLiteral("none")));
}

}  // namespace

// Members initialise in declaration order, so clock_ is bound before the services that receive it.
// The clock pointer must not be null, and the clock must outlive this object. The lambda given to
// the links reads remoteConfig_ at each call, so later refreshes need no hand-over; it must not
// run during construction, because remoteConfig_ is declared after links_.
UpdateCentre::UpdateCentre(Preferences& preferences, const AppOptions& options, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      clock_(*options.clock),
      exitProcess_(options.exitProcess),
      installsOwnUpdates_(options.installsOwnUpdates),
      updatePublicKey_(options.updatePublicKey),
      links_(std::make_unique<LinkService>(
          [this]() -> const std::optional<RemoteConfig>& { return remoteConfig_; },
          options.openUrl)),
      remoteConfigService_(std::make_unique<RemoteConfigService>(
          options.configTimeout, options.configPageUrl, options.updatePublicKey, clock_)),
      updateService_(std::make_unique<UpdateService>(QStringLiteral(ORVANE_VERSION),
          UpdateService::kDownloadLimit, options.updaterHost, UpdateService::kMaxPackageBytes,
          clock_))
{
}

UpdateCentre::~UpdateCentre() = default;

bool UpdateCentre::updateRequired() const
{
    return updateDecision_ && updateDecision_->kind == UpdateKind::mandatory;
}

void UpdateCentre::useCachedConfig()
{
    const auto& cached = preferences_.settings().cachedRemoteConfigJson;
    if (!cached) {
        return;
    }
    try {
        // The parsed copy replaces remoteConfig_ only after the signature check, so a malformed or
        // unsigned cache leaves the current value alone and is merely logged.
        RemoteConfig config = RemoteConfig::fromJson(*cached);
        // settings.json is an ordinary file: with a key, what it holds is trusted only as signed.
        if (updatePublicKey_ && !ConfigSignature::verifies(config, *updatePublicKey_)) {
            throw FormatError(QStringLiteral("Its signature does not verify."));
        }
        remoteConfig_ = std::move(config);
        Q_EMIT remoteConfigChanged();
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Cached remote config is invalid"), error,
            "at UpdateCentre::useCachedConfig");
    }
}

void UpdateCentre::startFetch()
{
    // Set before the call because a QCoro task starts running at once, up to its first suspension.
    // The callback ignores the result and just clears the flag.
    fetchingConfig_ = true;
    QCoro::connect(settled(refresh(Asker::startup)), this,
        [this](const Settled<bool>&) { fetchingConfig_ = false; });
}

QCoro::Task<bool> UpdateCentre::checkForUpdatesNow()
{
    checkingForUpdates_ = true;
    Q_EMIT checkingForUpdatesChanged(true);
    const bool fetched = co_await refresh(Asker::user);
    checkingForUpdates_ = false;
    Q_EMIT checkingForUpdatesChanged(false);
    co_return fetched;
}

QCoro::Task<bool> UpdateCentre::refresh(Asker asker)
{
    qCInfo(lcNetwork, "%s",
        qUtf8Printable(
            QStringLiteral("Remote config URL: %1").arg(remoteConfigService_->pageUrl())));
    // Declared outside the try so that the fetched value is still available for the decision and
    // the cache.
    RemoteConfig config;
    try {
        config = co_await whileAlive(this, remoteConfigService_->fetch());
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        logError(lcNetwork(),
            asker == Asker::startup
                ? QStringLiteral("Remote configuration unavailable: %1").arg(text)
                : QStringLiteral("Update check failed: %1").arg(text),
            error, "at UpdateCentre::refresh");
        logStatusCode(error);
        // The earlier configuration and decision stay in place, so a mandatory update already
        // decided remains in force after a failed check.
        co_return false;
    }
    // Decided and announced before anything can fail, so that a mandatory update is enforced
    // even when the cache cannot be written.
    remoteConfig_ = config;
    if (asker == Asker::startup) {
        qCInfo(lcNetwork, "%s",
            qUtf8Printable(
                QStringLiteral("Remote configuration loaded (version %1)").arg(config.version)));
    } else {
        // Only a successful check by the user clears an old update failure; the start-up fetch
        // leaves it alone.
        setUpdateError(std::nullopt);
    }
    // Evaluated before the signal, so listeners see the new configuration together with the
    // decision that belongs to it.
    updateDecision_ = updateService_->evaluate(config);
    Q_EMIT remoteConfigChanged();
    try {
        preferences_.saveCachedConfig(config);
    } catch (const std::exception&) {
        // Logged by the save; the next start reads the configuration from the page again.
    }
    co_return true;
}

void UpdateCentre::cancel()
{
    // The aborted request ends at once, while everything that waits on it still exists.
    remoteConfigService_->abort();
}

// Signals only on a real change: clearing an error that is already absent emits nothing.
void UpdateCentre::setUpdateError(std::optional<UpdateFailure> error)
{
    if (error != updateError_) {
        updateError_ = std::move(error);
        Q_EMIT updateErrorChanged();
    }
}

// Used for the start and the end of a download. The packets between them bypass this setter,
// because their notifications are rationed by time.
void UpdateCentre::setDownloadProgress(std::optional<DownloadProgress> progress)
{
    if (progress != downloadProgress_) {
        downloadProgress_ = progress;
        Q_EMIT downloadProgressChanged();
    }
}

void UpdateCentre::startAvailableUpdate()
{
    attach(applyAvailableUpdate(), this, QStringLiteral("The update"));
}

QCoro::Task<void> UpdateCentre::applyAvailableUpdate()
{
    // A copy, since a check finishing during the download may replace updateDecision_; the address
    // and checksum used here must come from the same decision.
    const std::optional<UpdateDecision> decision = updateDecision_;
    if (!decision || !decision->canDownload()) {
        // Assigned directly, as setUpdateError() would stay silent when the same refusal occurs
        // twice. With no decision at all the error is PackageUnavailable.
        updateError_ = decision && decision->code == UpdateDecisionCode::checksumUnavailable
            ? UpdateError::ChecksumUnavailable
            : UpdateError::PackageUnavailable;
        Q_EMIT updateErrorChanged();  // a refusal is said again on every press
        co_return;
    }
    if (!installsOwnUpdates_) {
        links_->openDownloadPage();
        co_return;
    }
    // One update at a time: a press during a download or hand-off starts nothing. After a
    // successful hand-off the process is ending, so the flag stays set.
    if (updating_) {
        co_return;
    }
    // Nothing is awaited between the test and this line, so two presses on the interface thread
    // cannot both get through.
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
        // With the last notice at 0 ms, packets at 100 and 240 ms are stored silently and one at
        // 260 ms is announced; the next must then wait until 510 ms. The final figures, such as
        // 5000 of 5000, are announced at once. An unknown total of -1 never counts as complete.
        if (now - progressShownAt_ >= kProgressInterval || (total > 0 && received == total)) {
            progressShownAt_ = now;
            Q_EMIT downloadProgressChanged();
        }
    };
    try {
        // Both optionals are dereferenced on the strength of canDownload() above.
        const QString package = co_await whileAlive(this,
            updateService_->downloadAndVerify(*decision->packageUrl, *decision->sha256, progress));
        qCInfo(lcUpdate, "%s",
            qUtf8Printable(QStringLiteral("Update package verified; launching updater.")));
        co_await whileAlive(this, updateService_->launchWindowsUpdater(package));
    } catch (const std::exception& error) {
        // Cleared before the signals below, so a listener that starts the update again is not
        // turned away.
        updating_ = false;
        setDownloadProgress(std::nullopt);
        logError(lcUpdate(), QStringLiteral("Update failed"), error,
            "at UpdateCentre::applyAvailableUpdate");
        // A specific update error is kept as its code; any other exception is kept as a general
        // report.
        const auto* update = dynamic_cast<const UpdateException*>(&error);
        setUpdateError(update && update->updateError() ? UpdateFailure(*update->updateError())
                                                       : UpdateFailure(reportOf(error)));
        co_return;
    }
    // Reached only when both the download and the launch succeeded, since the catch block returns.
    exitProcess_(0);
}

}  // namespace orvane
