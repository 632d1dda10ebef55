#include "app/preferences.h"

#include "models/remote_config.h"
#include "services/app_paths.h"
#include "services/log.h"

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
}

void Preferences::load()
{
    Q_EMIT userDataFolderChanged();  // found: settings.json is read from it
    settings_->load();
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
    language_ = language;
    Q_EMIT languageChanged(language);
    try {
        settings_->save(settings_->settings().copyWith(std::nullopt, language));
    } catch (const std::exception& error) {
        logError(lcInterface(), QStringLiteral("Failed to persist locale"), error,
            "at Preferences::setLanguage");
    }
}

void Preferences::saveCachedConfig(const RemoteConfig& config)
{
    settings_->save(settings_->settings().copyWith(config.toCachedJson()));
}

}  // namespace orvane
