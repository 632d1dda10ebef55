/*
 * Gives the interface its preferences and tells it when they change, on top of a SettingsService
 * that reads and writes them. The language has a copy of its own in language_, while the theme,
 * quick rounds and last folders are read from the service's settings. preloadLocale() fills in
 * early values without a signal; load() later reads the full settings and notifies the values that
 * differ. The setters save at once and swallow a failed save, whereas saveCachedConfig() lets it
 * through.
 */
#include "app/preferences.h"

#include "models/remote_config.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/platform.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace orvane {

Preferences::Preferences(
    const AppPaths& paths, SettingsService::PreferencesOpener openPreferences, QObject* parent)
    : QObject(parent),
      paths_(paths),
      settings_(std::make_unique<SettingsService>(paths, std::move(openPreferences)))
{
}

Preferences::~Preferences() = default;

const std::optional<QString>& Preferences::userDataFolder() const
{
    return paths_.rootOrAbsent();
}

void Preferences::preloadLocale()
{
    language_ = settings_->loadPersistedLocale();
    settings_->loadPersistedTheme();
}

void Preferences::load()
{
    Q_EMIT userDataFolderChanged();  // found: settings.json is read from it
    // Taken before the load, which replaces the settings these getters read.
    const bool quickRoundsBefore = quickRounds();
    const ThemeChoice themeBefore = theme();
    settings_->load();
    if (quickRounds() != quickRoundsBefore) {
        Q_EMIT quickRoundsChanged(quickRounds());
    }
    if (theme() != themeBefore) {
        Q_EMIT themeChanged(theme());
    }
    // Compared with the copy, which may hold the preloaded language: English preloaded and English
    // read sends no signal.
    if (settings_->settings().language != language_) {
        language_ = settings_->settings().language;  // read, so nothing to save
        Q_EMIT languageChanged(language_);
    }
}

const AppSettings& Preferences::settings() const
{
    return settings_->settings();
}

void Preferences::setLanguage(Language language)
{
    if (language == language_) {
        return;
    }
    // Set before the signal, so that a slot asking language() gets the new one; the save comes
    // last, and its failure undoes neither.
    language_ = language;
    Q_EMIT languageChanged(language);
    try {
        settings_->save(settings_->settings().copyWith(std::nullopt, language));
    } catch (const std::exception& error) {
        logError(lcInterface(), QStringLiteral("Failed to persist locale"), error,
            "at Preferences::setLanguage");
    }
}

QString Preferences::startFolder(const QString& kind) const
{
    const auto& folders = settings_->settings().lastFolders;
    // A remembered folder that has since been deleted or unmounted fails isDir(), and Documents is
    // tried instead.
    if (const auto last = folders.find(kind);
        last != folders.end() && QFileInfo(last->second).isDir()) {
        return last->second;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QString();
}

void Preferences::rememberFolder(const QString& kind, const QString& folder)
{
    keep(settings_->settings().withLastFolder(kind, folder));
}

void Preferences::keep(const AppSettings& settings)
{
    try {
        settings_->save(settings);
    } catch (const std::exception&) {
        // Logged by the save, which keeps the settings for this run all the same.
    }
}

bool Preferences::quickRounds() const
{
    return settings_->settings().quickRounds;
}

void Preferences::setQuickRounds(bool on)
{
    if (on == quickRounds()) {
        return;
    }
    // Kept before the signal, because quickRounds() reads the settings: a slot that asks gets the
    // new value.
    keep(settings_->settings().copyWith(std::nullopt, std::nullopt, on));
    Q_EMIT quickRoundsChanged(on);
}

ThemeChoice Preferences::theme() const
{
    return settings_->settings().theme;
}

void Preferences::setTheme(ThemeChoice choice)
{
    if (choice == theme()) {
        return;
    }
    keep(settings_->settings().withTheme(choice));
    Q_EMIT themeChanged(choice);
}

Appearance Preferences::appearance() const
{
    switch (theme()) {
    case ThemeChoice::dark:
        return Appearance::dark;
    case ThemeChoice::light:
        return Appearance::light;
    case ThemeChoice::system:
        break;
    }
    return platform::systemAppearance().value_or(Appearance::dark);
}

void Preferences::saveCachedConfig(const RemoteConfig& config)
{
    // Not through keep(), so that a failed save reaches the caller.
    settings_->save(settings_->settings().copyWith(config.toCachedJson()));
}

}  // namespace orvane
