#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace orvane::updater {

// What the application hands over, checked: four options, each given once.
struct Options {
    QString appDir;
    QString archive;
    qint64 pid = 0;
    QString restart;

    // Throws UpdateFailure with a message for the user when an option is missing or malformed.
    static Options parse(const QStringList& arguments);
};

// Why an update did not happen; the installation is as it was.
class UpdateFailure : public std::runtime_error {
public:
    explicit UpdateFailure(const QString& message) : std::runtime_error(message.toStdString()) { }
    QString message() const { return QString::fromStdString(what()); }
};

// An update whose rollback could not put every file back; the backup folder is kept.
class RestoreFailure : public UpdateFailure {
public:
    using UpdateFailure::UpdateFailure;
};

// Appends "yyyy-MM-dd HH:mm:ss.zzz [LEVEL] message" lines to a file, opening, flushing and
// closing it for every line (nothing is lost if the process dies).
class Log {
public:
    explicit Log(QString path) : path_(std::move(path)) { }
    void info(const QString& message) const { write(QStringLiteral("INFO"), message); }
    void error(const QString& message) const { write(QStringLiteral("ERROR"), message); }

private:
    void write(const QString& level, const QString& message) const;
    QString path_;
};

// True once the process has ended (or never existed).
bool processHasEnded(qint64 pid);
// Waits until the process has ended; false when it is still running after `limit`.
bool waitForExit(qint64 pid, std::chrono::milliseconds limit);

// Unpacks a ZIP archive into `folder`, refusing absolute paths, ".." and links; throws
// UpdateFailure for a damaged archive or a refused entry.
void extractArchive(const QString& archive, const QString& folder);

// Moves every top-level entry of `staging` into `appDir`, keeping what it replaces in `backup`.
// Any failure puts every moved entry back, so `appDir` ends exactly as it was, and is thrown.
// `beforeMove` runs before each move (tests inject failures through it).
void replaceInstallation(const QString& appDir, const QString& staging, const QString& backup,
    const std::function<void(int move)>& beforeMove = {});

// The whole update: wait for the application to end, extract, replace, clean up, restart.
// Returns the process exit code (0 on success) and logs every step.
struct Hooks {
    std::function<void(int move)> beforeMove {};
    std::function<bool(const QString& program, const QString& workingDirectory)> startDetached {};
    std::chrono::milliseconds exitWait = std::chrono::seconds(60);
};
int run(const Options& options, const Log& log, const Hooks& hooks);

}  // namespace orvane::updater
