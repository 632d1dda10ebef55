#pragma once

#include "models/language.h"
#include "models/theme_choice.h"

#include <QString>

#include <boost/json/object.hpp>

#include <map>
#include <optional>

namespace orvane {

// What persists between runs: the interface language, the last fetched configuration, whether
// an analysis records the session just played (quick rounds) and the theme.
struct AppSettings {
    std::optional<boost::json::object> cachedRemoteConfigJson {};
    Language language = Language::English;
    bool quickRounds = true;
    ThemeChoice theme = ThemeChoice::dark;
    // The folder last used for each kind of file ("csv", "workbook", "database").
    std::map<QString, QString> lastFolders {};

    // Arguments not given keep their value: a cached configuration can be replaced, never
    // removed this way.
    AppSettings copyWith(std::optional<boost::json::object> cachedRemoteConfig = std::nullopt,
        std::optional<Language> language = std::nullopt,
        std::optional<bool> quickRounds = std::nullopt) const;

    AppSettings withLastFolder(const QString& kind, const QString& folder) const;
    AppSettings withTheme(ThemeChoice choice) const;

    // {"cachedRemoteConfig": object or null, "localeCode": "en" or "vi", "quickRounds": bool,
    //  "theme": "dark", "light" or "system", "lastFolders": {kind: folder}}
    boost::json::object toJson() const;
    // Takes "cachedRemoteConfig" only when it is an object; the language is Vietnamese
    // only for exactly "vi"; quick rounds are off only for exactly false; an unknown theme is
    // dark. Never fails.
    static AppSettings fromJson(const boost::json::object& object);

    bool operator==(const AppSettings&) const = default;
};

}  // namespace orvane
