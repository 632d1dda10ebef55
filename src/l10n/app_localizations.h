#pragma once

#include "l10n/app_texts.h"
#include "utils/local_date_time.h"

#include <QLocale>
#include <QString>

#include <memory>

namespace orvane {

// The text catalogue of one interface language.
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // "en" or "vi": what the localized helpers take as their language.
    virtual QString language() const = 0;

    // The text of an entry of the catalogue (app_texts.h) in this language.
    virtual QString operator()(const Phrase& phrase) const = 0;

    // "Die 6" / "Xúc xắc 6": the spoken label of a die face.
    QString dieValue(int value) const;

    // The short numeric date ("3/14/2026" / "14/3/2026"), a space and the 24-hour time, with
    // seconds when asked.
    virtual QString formatDateTime(const LocalDateTime& time, bool withSeconds) const = 0;
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    QString language() const override { return QStringLiteral("en"); }
    QString operator()(const Phrase& phrase) const override { return QString::fromUtf8(phrase.en); }
    QString formatDateTime(const LocalDateTime& time, bool withSeconds) const override;
};

class AppLocalizationsVi final : public AppLocalizations {
public:
    QString language() const override { return QStringLiteral("vi"); }
    QString operator()(const Phrase& phrase) const override { return QString::fromUtf8(phrase.vi); }
    QString formatDateTime(const LocalDateTime& time, bool withSeconds) const override;
};

// The catalogue for a locale's language; any language but English and Vietnamese throws
// InvalidArgument naming the locale.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale);

// Which catalogues exist and how they load: at once, and again only when the locale changes.
struct AppLocalizationsDelegate {
    static bool isSupported(const QLocale& locale);
    static std::unique_ptr<AppLocalizations> load(const QLocale& locale);
    static bool shouldReload() { return false; }
};

}  // namespace orvane
