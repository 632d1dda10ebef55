#include "models/language.h"

namespace orvane {

namespace {
constexpr QStringView kEnglish = u"en";
constexpr QStringView kVietnamese = u"vi";
}  // namespace

QString languageCode(Language language)
{
    return (language == Language::Vietnamese ? kVietnamese : kEnglish).toString();
}

std::optional<Language> languageFromCode(const std::optional<QString>& code)
{
    if (code == kEnglish) {
        return Language::English;
    }
    if (code == kVietnamese) {
        return Language::Vietnamese;
    }
    return std::nullopt;
}

QLocale localeOf(Language language)
{
    return QLocale(language == Language::Vietnamese ? QLocale::Vietnamese : QLocale::English);
}

}  // namespace orvane
