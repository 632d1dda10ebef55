#pragma once

#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QString>

#include <optional>

namespace orvane {

// An interface language, known by its code ("en", "vi"): English, the language of the sources,
// and every language the program carries a translation for (translations/orvane_<code>.ts,
// built in as :/i18n/orvane_<code>.qm). A new language is one more file, no code.
class Language {
public:
    static const Language English;
    static const Language Vietnamese;

    // English first, then every translation built into the program, by code.
    static QList<Language> available();

    Language() : Language(English) { }
    const QString& code() const { return code_; }
    friend bool operator==(const Language&, const Language&) = default;

private:
    explicit Language(QString code) : code_(std::move(code)) { }

    QString code_;
};

inline const Language Language::English {QStringLiteral("en")};
inline const Language Language::Vietnamese {QStringLiteral("vi")};

// "en" / "vi": the code the settings file and the preferences store hold.
QString languageCode(const Language& language);
// The code of an available language, exactly; anything else (absent included) is none.
std::optional<Language> languageFromCode(const std::optional<QString>& code);
QLocale localeOf(const Language& language);

}  // namespace orvane

Q_DECLARE_METATYPE(orvane::Language)
