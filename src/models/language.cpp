#include "models/language.h"

#include <QDir>

namespace orvane {

QList<Language> Language::available()
{
    static const QList<Language> languages = [] {
        QList<Language> found {English};
        const QStringList files
            = QDir(QStringLiteral(":/i18n"))
                  .entryList({QStringLiteral("orvane_*.qm")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const Language language(file.mid(7).chopped(3));  // orvane_<code>.qm
            // English's own file holds only its plural forms: English is there already.
            if (language != English) {
                found.append(language);
            }
        }
        return found;
    }();
    return languages;
}

QString languageCode(const Language& language)
{
    return language.code();
}

std::optional<Language> languageFromCode(const std::optional<QString>& code)
{
    for (const Language& language : Language::available()) {
        if (code == language.code()) {
            return language;
        }
    }
    return std::nullopt;
}

QLocale localeOf(const Language& language)
{
    // English as the United States writes it, the language of the sources.
    return language == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(language.code());
}

}  // namespace orvane
