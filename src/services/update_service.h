#pragma once

#include "models/remote_config.h"
#include "models/update_decision.h"
#include "services/clock.h"
#include "services/platform.h"
#include "utils/errors.h"

#include <QNetworkAccessManager>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace orvane {

// A failed update step: the English message and, for the cases the interface names, which.
class UpdateException : public Error {
public:
    UpdateException(UpdateError updateError, const QString& message)
        : Error(ErrorCode::Unexpected, message), updateError_(updateError)
    {
    }
    UpdateException(ErrorCode code, const QString& message, QString detail = {})
        : Error(code, message, std::move(detail))
    {
    }
    const std::optional<UpdateError>& updateError() const { return updateError_; }

private:
    std::optional<UpdateError> updateError_;
};

// The process facilities the hand-off needs; tests replace them so nothing is really started.
struct UpdaterHost {
    std::function<QString()> executablePath = platform::executablePath;
    std::function<qint64()> processId = platform::processId;
    platform::ProcessStarter startDetached = platform::startDetached;
};

// Decides whether an update is offered, downloads and verifies the package, and hands it to the
// updater program.
class UpdateService {
public:
    static constexpr std::chrono::milliseconds kDownloadLimit = std::chrono::minutes(5);
    // A build setting: no real package comes near it, and a download above it is refused.
    static constexpr qint64 kMaxPackageBytes = qint64 {ORVANE_MAX_PACKAGE_MB} * 1024 * 1024;

    // Bytes received, and the announced size or -1.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    UpdateService(QString installedVersion,
        std::chrono::milliseconds downloadLimit = kDownloadLimit, UpdaterHost host = {},
        qint64 maxPackageBytes = kMaxPackageBytes, const Clock& clock = Clock::system());

    const QString& installedVersion() const { return installedVersion_; }

    // Logs one line; throws only the FormatError of a version part too long for 64 bits.
    UpdateDecision evaluate(const RemoteConfig& config) const;

    // Streams the package into a new private folder under the system temporary folder, hashing
    // it as it arrives, and proves the digest; completes with the package path. A package above
    // the size limit is refused. On any failure after the folder was made, the partial package
    // and the folder are removed before the error is passed on.
    QCoro::Task<QString> downloadAndVerify(QString url, QString sha256, Progress progress = {});

    // Copies the updater that lies beside the executable (with, on Windows, the DLLs there) into
    // the package's private folder and starts the copy detached, with the application folder,
    // the package, this process id and the executable to restart.
    // A failure removes the package with its private folder, as nothing will use it.
    QCoro::Task<void> launchWindowsUpdater(QString archive);

private:
    // Copies the updater beside the package and starts it; throws when it cannot.
    void handOver(const QString& archive);

    QString installedVersion_;
    std::chrono::milliseconds downloadLimit_;
    const Clock& clock_;
    UpdaterHost host_;
    qint64 maxPackageBytes_;
    QNetworkAccessManager client_;
};

}  // namespace orvane
