#pragma once

#include "models/app_settings.h"

#include <QSettings>

#include <functional>
#include <memory>

namespace orvane {

class AppPaths;

// Keeps the settings in settings.json and mirrors the language into the platform preferences
// store, which is readable before the user-data folder is known.
class SettingsService {
public:
    // Opens the preferences store; the default is the platform's store of Orvane. Tests hand in
    // a store of their own so they never touch the real one.
    using PreferencesOpener = std::function<std::unique_ptr<QSettings>()>;
    static std::unique_ptr<QSettings> openPlatformPreferences();

    SettingsService(
        const AppPaths& paths, PreferencesOpener openPreferences = &openPlatformPreferences);

    const AppSettings& settings() const { return settings_; }

    // The saved language, before the first frame; English when the store fails.
    Language loadPersistedLocale();
    // The saved theme, before the first frame (settings.json is read later); dark when the store
    // has none or fails.
    ThemeChoice loadPersistedTheme();
    // Merges settings.json with the store's language and rewrites both. Never fails: each step
    // logs its own failure and the next one goes on.
    void load();
    // Makes `settings` current at once, then replaces settings.json atomically and mirrors the
    // language. Throws when the file cannot be written (the previous file stays intact).
    void save(const AppSettings& settings);

    // The store locks its file while writing it. A process killed between creating the lock
    // file and writing its owner into it leaves an empty lock that names no one to check, which
    // QLockFile calls stale only after 30 s: every write (and so the start) would wait that long.
    // Such a lock is removed; a lock that names its owner is left to QLockFile, which sees at
    // once whether that owner still runs.
    static void clearUnownedLock(const QString& storeFile);

private:
    // Opens the store and throws IoError when it reports an error.
    std::unique_ptr<QSettings> preferences() const;
    void sync(QSettings& store) const;
    void removeObsoleteKeys(QSettings& store) const;

    const AppPaths& paths_;
    PreferencesOpener openPreferences_;
    AppSettings settings_;
};

}  // namespace orvane
