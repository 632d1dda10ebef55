#pragma once

#include "models/language.h"

#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace orvane {

// What persists between runs: the interface language and the last fetched configuration.
struct AppSettings {
    std::optional<boost::json::object> cachedRemoteConfigJson {};
    Language language = Language::English;

    // Arguments not given keep their value: a cached configuration can be replaced, never
    // removed this way.
    AppSettings copyWith(std::optional<boost::json::object> cachedRemoteConfig = std::nullopt,
        std::optional<Language> language = std::nullopt) const;

    // {"cachedRemoteConfig": object or null, "localeCode": "en" or "vi"}
    boost::json::object toJson() const;
    // Takes "cachedRemoteConfig" only when it is an object; the language is Vietnamese
    // only for exactly "vi". Never fails.
    static AppSettings fromJson(const boost::json::object& object);

    bool operator==(const AppSettings&) const = default;
};

}  // namespace orvane
