/*
 * Keeps a text journal of one folder replacement on disk and uses it to undo or finish that
 * replacement after the process died. The updater starts the journal, records each rename before
 * making it, adds the commit line last and then deletes the file. A later start finds the file by
 * the same path rule and reads it back. With the commit line the new files stay; without it the
 * recorded renames are undone. The log writer and disk sync helpers sit here too.
 */
#include "update_journal.h"

#include "services/user_data_folder.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace orvane::updater {

namespace {

const QByteArray kHeader = "orvane-update-journal 1";

// Spaces and line breaks in a path become percent codes, so readJournal can split on them:
// "/opt/My App" is stored as "/opt/My%20App".
QByteArray encode(const QString& path)
{
    return QDir::cleanPath(path).toUtf8().toPercentEncoding("/");
}

QString decode(const QByteArray& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

bool present(const QString& path)
{
    // exists() follows a link, so a link whose target is missing is found through isSymLink().
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

void removeFolder(const QString& path)
{
    // The path is empty when the journal ended before naming the folder. QDir treats an empty path
    // as the current folder, which would be deleted without this check.
    if (!path.isEmpty()) {
        QDir(path).removeRecursively();
    }
}

struct Record {
    QString staging;
    QString backup;
    std::vector<Move> moves;
    bool committed = false;
};

// Only whole lines count: a record cut short by a kill announced a step that was never taken.
Record readJournal(const QByteArray& text)
{
    Record record;
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();  // empty after a final newline, else the line cut short
    // A missing or different header gives an empty record, which recovery treats as uncommitted
    // with nothing to move back.
    if (lines.value(0) != kHeader) {
        return record;
    }
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(0) == "staging" && fields.size() == 2) {
            record.staging = decode(fields[1]);
        } else if (fields.value(0) == "backup" && fields.size() == 2) {
            record.backup = decode(fields[1]);
        } else if (fields.value(0) == "move" && fields.size() == 3) {
            record.moves.emplace_back(decode(fields[1]), decode(fields[2]));
        } else if (fields.value(0) == "committed") {
            record.committed = true;
        }
    }
    return record;
}

}  // namespace

void Log::write(const QString& level, const QString& message) const
{
    QFile file(path_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(QStringLiteral("%1 [%2] %3\n")
                       .arg(QDateTime::currentDateTime().toString(
                                QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                           level, message)
                       .toUtf8());
        file.flush();
    }
}

QString updaterLogPath()
{
    const QString logs
        = QDir(userDataFolder().value_or(QDir(QDir::tempPath()).filePath(QStringLiteral("Orvane"))))
              .filePath(QStringLiteral("logs"));
    QDir().mkpath(logs);
    return QDir(logs).filePath(
        QStringLiteral("updater-%1.log")
            .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

bool syncFile(QFile& file)
{
    // The system can sync just what it has been handed, so Qt's own buffer is flushed first.
    if (!file.flush()) {
        return false;
    }
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0;
#endif
}

void syncFolder([[maybe_unused]] const QString& path)
{
#ifndef Q_OS_WIN
    // NTFS journals its folder entries itself; elsewhere a rename is durable once its folder is
    // synced.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
#endif
}

QString UpdateJournal::pathFor(const QString& appDir)
{
    // cleanPath drops a trailing slash, which would leave fileName() empty: "/opt/orvane/" gives
    // "/opt/.orvane.update-journal".
    const QFileInfo app(QDir::cleanPath(QFileInfo(appDir).absoluteFilePath()));
    return app.dir().filePath(QStringLiteral(".%1.update-journal").arg(app.fileName()));
}

UpdateJournal::UpdateJournal(const QString& appDir, const QString& staging, const QString& backup)
    : path_(pathFor(appDir))
{
    // append() adds to an existing file, so an old journal goes first. Recovery must run before
    // this, or the moves listed there could no longer be undone.
    QFile::remove(path_);
    append(kHeader);
    append("staging " + encode(staging));
    append("backup " + encode(backup));
}

void UpdateJournal::recordMove(const QString& from, const QString& to)
{
    append("move " + encode(from) + ' ' + encode(to));
}

void UpdateJournal::commit()
{
    append("committed");
}

void UpdateJournal::remove()
{
    QFile::remove(path_);
    syncFolder(QFileInfo(path_).absolutePath());
}

void UpdateJournal::append(const QByteArray& line)
{
    QFile file(path_);
    const QByteArray record = line + '\n';
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(record) != record.size()
        || !syncFile(file)) {
        throw UpdateFailure(QStringLiteral("Cannot write the update journal %1: %2")
                                .arg(QDir::toNativeSeparators(path_), file.errorString()));
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        throw UpdateFailure(QStringLiteral("Cannot write the update journal %1: %2")
                                .arg(QDir::toNativeSeparators(path_), file.errorString()));
    }
}

QStringList undoMoves(const std::vector<Move>& moves)
{
    QStringList stuck;
    // Order matters when a file was swapped: app/a went to backup/a, then staging/a to app/a.
    // Backwards, the new file leaves app/a and the old one returns. Forwards, the first move would
    // be skipped because app/a is present, and the old file would stay in the backup.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const auto& [from, to] = *it;
        if (present(from) || !present(to)) {
            continue;
        }
        if (!QDir().rename(to, from)) {
            stuck << QStringLiteral("%1 -> %2").arg(to, from);
        }
    }
    return stuck;
}

Recovery recoverInterruptedUpdate(const QString& appDir, const Log& log)
{
    const QString path = UpdateJournal::pathFor(appDir);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Recovery::none;
    }
    const Record record = readJournal(file.readAll());
    file.close();

    // A committed journal still lists its moves; undoing them would bring back the old files.
    if (record.committed) {
        log.info(QStringLiteral("An interrupted update had finished; removing what it left"));
    } else {
        log.info(QStringLiteral("Rolling back an interrupted update of %1").arg(appDir));
        const QStringList stuck = undoMoves(record.moves);
        for (const QString& move : stuck) {
            log.error(QStringLiteral("Cannot move back %1").arg(move));
        }
        // The moves back are synced before the backup folder is deleted below.
        syncFolder(appDir);
        if (!stuck.isEmpty()) {
            throw RestoreFailure(
                QStringLiteral("The interrupted update of %1 could not be rolled back; the "
                               "previous files are kept in %2")
                    .arg(appDir, record.backup));
        }
    }
    // The folders go before the journal, so dying in between leaves a journal from which the next
    // call repeats the clean-up.
    removeFolder(record.staging);
    removeFolder(record.backup);
    QFile::remove(path);
    syncFolder(QFileInfo(path).absolutePath());
    log.info(record.committed ? QStringLiteral("The update stands")
                              : QStringLiteral("The installation is as it was before the update"));
    return record.committed ? Recovery::completed : Recovery::rolledBack;
}

}  // namespace orvane::updater
