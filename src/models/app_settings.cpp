/*
 * Copies, writes and reads the settings record. The change methods are const: each returns an
 * altered copy and leaves the original as it was, so the caller has to keep the returned value.
 * toJson and fromJson must agree on key names and value kinds. Reading starts from the member
 * defaults and replaces a field only when its key holds the expected kind, so entries it does not
 * know are dropped at the next write.
 */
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
    // Tests whether an argument was given, not whether it is true: an optional holding false still
    // gets here and switches the setting off. The parameter hides the member of the same name.
    if (quickRounds) {
        copy.quickRounds = *quickRounds;
    }
    return copy;
}

AppSettings AppSettings::withLastFolder(const QString& kind, const QString& folder) const
{
    AppSettings copy = *this;
    // Adds the kind if it is new, otherwise replaces its folder; the other kinds keep theirs.
    copy.lastFolders[kind] = folder;
    return copy;
}

AppSettings AppSettings::withTheme(ThemeChoice choice) const
{
    AppSettings copy = *this;
    copy.theme = choice;
    return copy;
}

boost::json::object AppSettings::toJson() const
{
    boost::json::object object;
    // The key is written even without a configuration, as null, which fromJson skips because it is
    // not an object.
    object.emplace("cachedRemoteConfig",
        cachedRemoteConfigJson ? boost::json::value(*cachedRemoteConfigJson)
                               : boost::json::value(nullptr));
    object.emplace("localeCode", languageCode(language).toStdString());
    object.emplace("quickRounds", quickRounds);
    object.emplace("theme", themeChoiceCode(theme).toStdString());
    boost::json::object folders;
    for (const auto& [kind, folder] : lastFolders) {
        folders.emplace(kind.toStdString(), folder.toStdString());
    }
    object.emplace("lastFolders", std::move(folders));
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
    if (const boost::json::value* theme = object.if_contains("theme");
        theme != nullptr && theme->is_string()) {
        const boost::json::string& code = theme->get_string();
        settings.theme = themeChoiceFromCode(
            QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())))
                             .value_or(ThemeChoice::dark);
    }
    if (const boost::json::value* folders = object.if_contains("lastFolders");
        folders != nullptr && folders->is_object()) {
        for (const auto& [kind, folder] : folders->get_object()) {
            // An entry that is not a string is skipped alone; the remaining folders are still
            // read.
            if (folder.is_string()) {
                const boost::json::string& text = folder.get_string();
                settings.lastFolders[QString::fromUtf8(
                    kind.data(), static_cast<qsizetype>(kind.size()))]
                    = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            }
        }
    }
    return settings;
}

}  // namespace orvane
