#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvane {

// The interface languages.
enum class Language { English, Vietnamese };

// "en" / "vi": the code the settings file and the preferences store hold.
QString languageCode(Language language);
// Exactly "en" or "vi"; anything else (absent included) is none.
std::optional<Language> languageFromCode(const std::optional<QString>& code);
QLocale localeOf(Language language);

}  // namespace orvane
