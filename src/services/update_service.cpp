/*
 * Takes an update from decision to hand-off in three stages. evaluate() compares versions and
 * fills in a package address and digest; downloadAndVerify() streams such a package into a new
 * temporary folder and returns its path; launchWindowsUpdater() takes that path, puts a copy of
 * the updater beside the package and starts it. The folder ties the last two together: its
 * orvane_update_ prefix marks it for removal when the hand-off fails, and after a successful start
 * it stays for the updater.
 */
#include "services/update_service.h"

#include "l10n/l10n_helpers.h"
#include "services/http_get.h"
#include "services/log.h"
#include "utils/hash_utils.h"
#include "utils/version_utils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvane {

namespace {

// Removes a file or a folder with its contents; every error is ignored.
void deleteQuietly(const QString& path)
{
    const QFileInfo entry(path);
    // isDir() follows links, so a link to a folder is told apart and goes to QFile::remove(),
    // which deletes the link and leaves the contents of its target alone.
    if (entry.isDir() && !entry.isSymLink()) {
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
}

UpdateException failure(UpdateError error)
{
    return UpdateException(error, localizedUpdateError(Language::English, error));
}

}  // namespace

// clock is kept by reference and has to outlive the service.
UpdateService::UpdateService(QString installedVersion, std::chrono::milliseconds downloadLimit,
    UpdaterHost host, qint64 maxPackageBytes, const Clock& clock)
    : installedVersion_(std::move(installedVersion)),
      downloadLimit_(downloadLimit),
      clock_(clock),
      host_(std::move(host)),
      maxPackageBytes_(maxPackageBytes)
{
}

UpdateDecision UpdateService::evaluate(const RemoteConfig& config) const
{
    const QString& v = config.version;
    const QString& i = installedVersion_;
    UpdateDecision decision {.version = v, .releaseNotes = config.releaseNotes};
    auto decide = [&](UpdateKind kind, UpdateDecisionCode code, const QString& line) {
        qCInfo(lcUpdate, "%s", qUtf8Printable(line));
        decision.kind = kind;
        decision.code = code;
        return decision;
    };

    // The versions are compared before updateEnabled is read, so disabled is reported only when a
    // newer version is published. With 1.4.0 installed and 1.3.0 published the order is 1 and
    // nothing is offered.
    const int order = VersionUtils::compare(i, v);
    if (order == 1) {
        return decide(UpdateKind::none, UpdateDecisionCode::newerInstalled,
            QStringLiteral("Installed version %1 is newer than remote %2; skipping downgrade.")
                .arg(i, v));
    }
    if (order == 0) {
        return decide(UpdateKind::none, UpdateDecisionCode::current,
            QStringLiteral("Installed version %1 is up to date.").arg(i));
    }
    if (!config.updateEnabled) {
        return decide(UpdateKind::none, UpdateDecisionCode::disabled,
            QStringLiteral("A newer version is published, but updateEnabled is false."));
    }
    const QString url = config.windows.url.trimmed();
    const QString sha256 = config.windows.sha256.trimmed();
    if (url.isEmpty()) {
        return decide(UpdateKind::none, UpdateDecisionCode::packageUnavailable,
            QStringLiteral("Newer version %1 has no download package URL yet.").arg(v));
    }
    // Set before the checksum test, so a checksumUnavailable decision still carries the address.
    decision.packageUrl = url;
    if (sha256.isEmpty()) {
        return decide(UpdateKind::none, UpdateDecisionCode::checksumUnavailable,
            QStringLiteral("Newer version %1 is missing a package checksum.").arg(v));
    }
    decision.sha256 = sha256;
    // An installation that is current or newer has already returned, so forceUpdate cannot make it
    // install again. With 1.2.0 installed and 1.5.0 published, a minimum of 1.3.0 makes the update
    // mandatory; a minimum of 1.1.0 leaves it optional unless forceUpdate is set.
    const bool mandatory = VersionUtils::isOlder(i, config.minimumVersion) || config.forceUpdate;
    return decide(mandatory ? UpdateKind::mandatory : UpdateKind::optional,
        mandatory ? UpdateDecisionCode::mandatory : UpdateDecisionCode::optional,
        QStringLiteral("Update available: %1 (mandatory=%2)")
            .arg(v, mandatory ? QStringLiteral("true") : QStringLiteral("false")));
}

// The strings and the callback are taken by value: the coroutine can be suspended during the
// download, and references to a caller's temporaries could dangle by then.
QCoro::Task<QString> UpdateService::downloadAndVerify(
    QString url, QString sha256, Progress progress)
{
    if (url.trimmed().isEmpty()) {
        throw failure(UpdateError::PackageUnavailable);
    }
    if (sha256.trimmed().isEmpty()) {
        throw failure(UpdateError::ChecksumUnavailable);
    }
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("orvane_update_XXXXXX")));
    if (!folder.isValid()) {
        throw IoError(
            QStringLiteral("Cannot create a download folder: %1").arg(folder.errorString()));
    }
    folder.setAutoRemove(false);  // the package stays for the updater
    const QString package = folder.filePath(QStringLiteral("update_package.zip"));
    qCInfo(lcUpdate, "%s", qUtf8Printable(QStringLiteral("Downloading update from %1").arg(url)));

    try {
        QFile file(package);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            throw IoError(QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(package), file.errorString()));
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Hashes and stores the same chunk, so the digest is ready without reading the package
        // again. A short write, as on a full disk, makes it return false.
        const auto write = [&](QByteArrayView chunk) {
            hash.addData(chunk);
            return file.write(chunk.data(), chunk.size()) == chunk.size();
        };
        int status = 0;
        // The inner try only turns the size error into one the interface can name; that and other
        // errors go on to the outer catch, which cleans up.
        try {
            status = co_await httpDownload(
                client_, QUrl(url), downloadLimit_, clock_, maxPackageBytes_, write, progress);
        } catch (const ResponseTooLarge&) {
            throw failure(UpdateError::PackageTooLarge);
        }
        if (status != 200) {
            throw UpdateException(UpdateError::DownloadFailed,
                QStringLiteral("Update download failed (%1).").arg(status));
        }
        // Buffered bytes reach the disk here: a full disk shows now, not as a short package.
        file.close();
        if (file.error() != QFileDevice::NoError) {
            throw IoError(QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(package), file.errorString()));
        }
        qCInfo(lcUpdate, "%s",
            qUtf8Printable(
                QStringLiteral("Download complete: %1").arg(QDir::toNativeSeparators(package))));

        const QString actual = QString::fromLatin1(hash.result().toHex());
        qCInfo(lcUpdate, "%s",
            qUtf8Printable(QStringLiteral("SHA-256 actual=%1 expected=%2").arg(actual, sha256)));
        // Compared before the path is returned, so a package with the wrong digest never reaches
        // the caller.
        if (!HashUtils::equalsHex(sha256, actual)) {
            throw failure(UpdateError::ChecksumMismatch);
        }
    } catch (...) {
        // Automatic removal is off, so the folder has to be deleted by hand. file was declared
        // inside the try block and is already closed here, which Windows needs before it deletes a
        // file.
        deleteQuietly(package);
        deleteQuietly(folder.path());
        throw;
    }
    co_return package;
}

QCoro::Task<void> UpdateService::launchWindowsUpdater(QString archive)
{
    try {
        handOver(archive);
    } catch (...) {
        // Nothing will use the package now: its private folder goes with it.
        const QFileInfo folder(QFileInfo(archive).absolutePath());
        // Deletes only a folder named the way downloadAndVerify() names it: orvane_update_Ab12Cd
        // goes, while an archive passed from an ordinary folder leaves that folder untouched.
        if (folder.fileName().startsWith(QLatin1String("orvane_update_"))) {
            deleteQuietly(folder.absoluteFilePath());
        }
        throw;
    }
    co_return;
}

void UpdateService::handOver(const QString& archive)
{
    const QString executable = host_.executablePath();
    const QString appDir = QFileInfo(executable).absolutePath();
    const QString updater = QDir(appDir).filePath(platform::updaterFileName());
    if (!QFileInfo::exists(updater)) {
        throw UpdateException(ErrorCode::UpdaterMissing,
            QStringLiteral("%1 was not found beside the application.")
                .arg(platform::updaterFileName()),
            platform::updaterFileName());
    }

    // The updater replaces the application folder, so it never runs from there. It runs from
    // the package's private folder: a shared temporary folder is no place for a program (others
    // could swap it before it starts), and on Windows the libraries it loads lie beside it, so
    // it finds them and keeps none of the installation's files open while it replaces them.
    const QDir copyFolder = QFileInfo(archive).absoluteDir();
    const QString copy = copyFolder.filePath(platform::updaterCopyFileName());
    const auto copyFile = [](const QString& from, const QString& to) {
        // QFile::copy() does not overwrite, so a copy left by an earlier attempt has to go first.
        // If it cannot be removed, the copy fails and throws.
        QFile::remove(to);
        if (!QFile::copy(from, to)) {
            throw IoError(
                QStringLiteral("Cannot copy the updater to %1").arg(QDir::toNativeSeparators(to)));
        }
    };
    copyFile(updater, copy);
    for (const QString& library : platform::updaterLibraries(appDir)) {
        copyFile(QDir(appDir).filePath(library), copyFolder.filePath(library));
    }
    qCInfo(lcUpdate, "%s",
        qUtf8Printable(
            QStringLiteral("Launching updater: %1").arg(QDir::toNativeSeparators(copy))));

    // A list keeps a path with spaces as one argument, without quoting it here.
    const QStringList arguments {
        QStringLiteral("--app-dir"),
        QDir::toNativeSeparators(appDir),
        QStringLiteral("--archive"),
        QDir::toNativeSeparators(QFileInfo(archive).absoluteFilePath()),
        QStringLiteral("--pid"),
        QString::number(host_.processId()),
        QStringLiteral("--restart"),
        QDir::toNativeSeparators(executable),
    };
    // On false the exception makes launchWindowsUpdater() delete the download folder with the
    // package and the copied updater.
    if (!host_.startDetached(copy, arguments, appDir)) {
        throw IoError(QStringLiteral("The updater could not be started: %1")
                          .arg(QDir::toNativeSeparators(copy)));
    }
}

}  // namespace orvane
