#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The user-data layout: <local app data>/Orvane with settings.json, history.db, logs/ and
// backups/.
class AppPaths {
public:
    // Stores the root first, then creates the root folder (IoError when it cannot, the accessors
    // working all the same) and the logs folder, whose failure the logger reports instead.
    void initialize();

    // Absent until initialize(); read by screens that show the folder without failing.
    const std::optional<QString>& rootOrAbsent() const { return root_; }

    // Each throws StateError "AppPaths.initialize() has not been called." before initialize().
    QString root() const;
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
