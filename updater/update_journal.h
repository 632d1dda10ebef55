#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

class QFile;

namespace orvane::updater {

// The option the old program is restarted with after a failed update: it says so, once.
inline const QString kUpdateFailedOption = QStringLiteral("--update-failed");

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

// The updater's log of today in the user-data folder (or, without one, in the temporary folder).
QString updaterLogPath();

// Pushes a file's written bytes to the disk; false when the system reports an error.
bool syncFile(QFile& file);
// Makes a folder's entries (renames, new names) durable where the system supports it.
void syncFolder(const QString& path);

// The record of one replacement of the application folder, kept beside it: the staging and
// backup folders, then every move before it is made, then "committed" once the new installation
// stands. Each record is synced before the step it announces, so an updater that dies at any
// moment (killed, power lost) leaves enough for the next start to undo or finish its work.
// Throws UpdateFailure when a record cannot be written.
class UpdateJournal {
public:
    static QString pathFor(const QString& appDir);

    UpdateJournal(const QString& appDir, const QString& staging, const QString& backup);
    void recordMove(const QString& from, const QString& to);
    void commit();
    // The replacement is over (done or undone): the journal goes.
    void remove();

private:
    void append(const QByteArray& line);
    QString path_;
};

// A rename of the replacement: from, to.
using Move = std::pair<QString, QString>;
// Moves back, last first, what `moves` moved; a move whose source is there again or whose target
// is gone was never made (or is undone already). Returns "to -> from" for each that could not
// be moved back.
QStringList undoMoves(const std::vector<Move>& moves);

enum class Recovery { none, rolledBack, completed };

// Run first by the program and by the updater: an interrupted replacement of `appDir` is undone
// (or, when it had committed, its leftovers are removed), so the installation is never left
// mixed. Throws RestoreFailure when a file cannot be put back; the journal then stays for the
// next try.
Recovery recoverInterruptedUpdate(const QString& appDir, const Log& log);

}  // namespace orvane::updater
