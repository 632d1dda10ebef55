#include "models/app_settings.h"

#include "l10n/app_locales.h"

namespace orvane {

AppSettings AppSettings::copyWith(
    std::optional<boost::json::object> cachedRemoteConfig, std::optional<QString> locale) const
{
    AppSettings copy = *this;
    if (cachedRemoteConfig) {
        copy.cachedRemoteConfigJson = std::move(cachedRemoteConfig);
    }
    if (locale) {
        copy.localeCode = std::move(*locale);
    }
    return copy;
}

boost::json::object AppSettings::toJson() const
{
    boost::json::object object;
    object.emplace("cachedRemoteConfig",
        cachedRemoteConfigJson ? boost::json::value(*cachedRemoteConfigJson)
                               : boost::json::value(nullptr));
    object.emplace("localeCode", localeCode.toStdString());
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
    settings.localeCode = locale != nullptr && locale->is_string() && locale->get_string() == "vi"
        ? AppLocales::kVietnamese
        : AppLocales::kEnglish;
    return settings;
}

}  // namespace orvane
