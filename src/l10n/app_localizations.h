#pragma once

#include "l10n/app_texts.h"
#include "models/language.h"
#include "utils/local_date_time.h"

#include <QString>

namespace orvane {

// The text catalogue of one interface language.
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // The catalogue of a language; catalogues hold no state, so each exists once.
    static const AppLocalizations& of(Language language);

    virtual Language language() const = 0;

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
    Language language() const override { return Language::English; }
    QString operator()(const Phrase& phrase) const override { return QString::fromUtf8(phrase.en); }
    QString formatDateTime(const LocalDateTime& time, bool withSeconds) const override;
};

class AppLocalizationsVi final : public AppLocalizations {
public:
    Language language() const override { return Language::Vietnamese; }
    QString operator()(const Phrase& phrase) const override { return QString::fromUtf8(phrase.vi); }
    QString formatDateTime(const LocalDateTime& time, bool withSeconds) const override;
};

}  // namespace orvane
