#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The user-data layout: <local app data>/Orvane with settings.json, history.db, logs/ and
// backups/.
class AppPaths {
public:
    // Stores the root first, then creates the root and logs folders, so the accessors work even
    // when a folder cannot be created (that failure is thrown as IoError).
    void initialize();

    // Absent until initialize(); read by screens that show the folder without failing.
    const std::optional<QString>& rootOrAbsent() const { return root_; }

    // Each throws StateError "AppPaths.initialize() has not been called." before initialize().
    QString root() const;
    // True when the user-data folder exists, even if initialize() then failed on the logs folder.
    bool hasRootFolder() const;
    QString logsDir() const;
    QString settingsFile() const;
    QString databaseFile() const;
    // The program's own backups of the history.
    QString backupsDir() const;

private:
    std::optional<QString> root_;
};

// Creates a folder with any missing parents; an existing folder is fine.
void createFolder(const QString& path);

}  // namespace orvane
