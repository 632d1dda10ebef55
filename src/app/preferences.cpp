#include "app/preferences.h"

#include "models/remote_config.h"
#include "services/log.h"

namespace orvane {

Preferences::Preferences(
    const AppPaths& paths, SettingsService::PreferencesOpener openPreferences, QObject* parent)
    : QObject(parent),
      settings_(std::make_unique<SettingsService>(paths, std::move(openPreferences)))
{
}

Preferences::~Preferences() = default;

void Preferences::preloadLocale()
{
    language_ = settings_->loadPersistedLocale();
}

void Preferences::load()
{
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
