#pragma once

#include "l10n/app_texts.h"
#include "models/language.h"
#include "utils/local_date_time.h"

#include <QString>
#include <QTranslator>

#include <memory>

namespace orvane {

// The text catalogue of one interface language: English is the source itself; any other
// language reads its translation (orvane_<code>.qm, built into the program) and falls back to
// the English of a text it does not translate.
class AppLocalizations {
public:
    // The catalogue of a language; English for one the program does not carry.
    static const AppLocalizations& of(const Language& language);

    const Language& language() const { return language_; }

    // The text of an entry of the catalogue (app_texts.h) in this language.
    QString operator()(const Text& text) const;
    // A text with %n: the form for `count` in this language, %n replaced by the count.
    QString operator()(const Text& text, qint64 count) const;

    // "Die 6" / "Xúc xắc 6": the spoken label of a die face.
    QString dieValue(int value) const;

    // The short numeric date ("3/14/2026" / "14/3/2026"), a space and the 24-hour time, with
    // seconds when asked.
    QString formatDateTime(const LocalDateTime& time, bool withSeconds) const;

private:
    explicit AppLocalizations(Language language);
    // The translation of a text for `count` (-1: a text without one), else its English.
    QString translated(const Text& text, int count) const;

    Language language_;
    std::unique_ptr<QTranslator> translation_;
};

}  // namespace orvane
