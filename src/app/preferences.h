#pragma once

#include "models/language.h"
#include "services/settings_service.h"

#include <QObject>

#include <memory>

namespace orvane {

class AppPaths;
class RemoteConfig;

// The user's preferences: the interface language and settings.json in the user-data folder,
// with a change signal for each.
class Preferences : public QObject {
    Q_OBJECT

public:
    // `paths` outlives this.
    Preferences(const AppPaths& paths, SettingsService::PreferencesOpener openPreferences,
        QObject* parent = nullptr);
    ~Preferences() override;

    // Before the first frame: the language and the theme saved in the preferences store. Does
    // not notify.
    void preloadLocale();
    // Start-up: reads settings.json merged with the store; notifies a language that differs.
    void load();

    Language language() const { return language_; }
    // Notifies at once, then saves; a save that fails is logged and the language stays.
    void setLanguage(Language language);

    // Whether an analysis records the session just played and offers the next ID. Notifies at
    // once, then saves; a save that fails is logged and the choice stays for this run.
    bool quickRounds() const;
    void setQuickRounds(bool on);

    // The theme chosen in Settings, and how the window looks with it ("As the system" asks the
    // system at each call; dark where it does not say). Notifies at once, then saves; a save that
    // fails is logged and the choice stays for this run.
    ThemeChoice theme() const;
    void setTheme(ThemeChoice choice);
    Appearance appearance() const;

    // Where a file dialog for this kind of file starts: the folder last used for it, else the
    // user's Documents folder; empty when neither exists.
    QString startFolder(const QString& kind) const;
    // Keeps the folder of a file the user chose (saved at once; a failure is logged).
    void rememberFolder(const QString& kind, const QString& folder);

    // Absent until start-up has found it.
    const std::optional<QString>& userDataFolder() const;

    const AppSettings& settings() const;
    // Keeps the configuration as the next start's cache. Throws (once logged) when settings.json
    // cannot be written.
    void saveCachedConfig(const RemoteConfig& config);

Q_SIGNALS:
    void languageChanged(orvane::Language language);
    void quickRoundsChanged(bool on);
    void themeChanged(orvane::ThemeChoice choice);
    // The user-data folder became known (userDataFolder()).
    void userDataFolderChanged();

private:
    // Saves the settings; a failure is logged by the save, and what changed stays for this run.
    void keep(const AppSettings& settings);

    const AppPaths& paths_;
    std::unique_ptr<SettingsService> settings_;
    Language language_ = Language::English;
};

}  // namespace orvane
