#include "models/app_settings.h"

namespace orvane {

AppSettings AppSettings::copyWith(std::optional<boost::json::object> cachedRemoteConfig,
    std::optional<Language> language, std::optional<bool> quickRounds) const
{
    AppSettings copy = *this;
    if (cachedRemoteConfig) {
        copy.cachedRemoteConfigJson = std::move(cachedRemoteConfig);
    }
    if (language) {
        copy.language = *language;
    }
    if (quickRounds) {
        copy.quickRounds = *quickRounds;
    }
    return copy;
}

boost::json::object AppSettings::toJson() const
{
    boost::json::object object;
    object.emplace("cachedRemoteConfig",
        cachedRemoteConfigJson ? boost::json::value(*cachedRemoteConfigJson)
                               : boost::json::value(nullptr));
    object.emplace("localeCode", languageCode(language).toStdString());
    object.emplace("quickRounds", quickRounds);
    return object;
}

AppSettings AppSettings::fromJson(const boost::json::object& object)
{
    AppSettings settings;
    if (const boost::json::value* cached = object.if_contains("cachedRemoteConfig");
        cached != nullptr && cached->is_object()) {
        settings.cachedRemoteConfigJson = cached->get_object();
    }
    const boost::json::value* locale = object.if_contains("localeCode");
    if (locale != nullptr && locale->is_string()) {
        const boost::json::string& code = locale->get_string();
        settings.language
            = languageFromCode(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())))
                  .value_or(Language::English);
    }
    if (const boost::json::value* quick = object.if_contains("quickRounds");
        quick != nullptr && quick->is_bool()) {
        settings.quickRounds = quick->get_bool();
    }
    return settings;
}

}  // namespace orvane
