#pragma once

#include "models/config_signature.h"
#include "services/clock.h"
#include "services/platform.h"
#include "services/remote_config_service.h"
#include "services/settings_service.h"
#include "services/update_service.h"

#include <chrono>
#include <optional>

namespace orvane {

// What a caller may replace when building the application: only what would leave the machine
// or end the process, plus the two addresses, the page's time limit and the clock. The defaults
// are the services' own, which is why only the composition root and its callers include this.
struct AppOptions {
    QString configPageUrl = RemoteConfigService::kPageUrl;
    std::chrono::milliseconds configTimeout = RemoteConfigService::kTimeout;
    std::optional<QByteArray> updatePublicKey = ConfigSignature::builtInPublicKey();
    SettingsService::PreferencesOpener openPreferences = &SettingsService::openPlatformPreferences;
    platform::UrlOpener openUrl = platform::openUrl;
    UpdaterHost updaterHost {};
    bool installsOwnUpdates = platform::installsOwnUpdates();
    platform::ProcessExit exitProcess = platform::exitProcess;
    // Outlives the application.
    const Clock* clock = &Clock::system();
};

}  // namespace orvane
