#pragma once

#include "l10n/app_localizations.h"

#include <QObject>
#include <QTranslator>

#include <memory>

namespace orvane {

class Preferences;

// The interface's language as the widgets see it: the text catalogue of the preferences'
// language, Qt's own texts and the default QLocale, all switched before languageChanged().
class Catalogue : public QObject {
    Q_OBJECT

public:
    Catalogue(const Preferences& preferences, QObject* parent);
    ~Catalogue() override;

    const AppLocalizations& texts() const { return *texts_; }
    Language language() const { return texts_->language(); }
    QString operator()(const Text& text) const { return (*texts_)(text); }
    QString operator()(const Text& text, qint64 count) const { return (*texts_)(text, count); }

Q_SIGNALS:
    void languageChanged();

private:
    void use(Language language);

    const AppLocalizations* texts_ = nullptr;
    std::unique_ptr<QTranslator> qtTexts_;  // Qt's own texts in the language, if any
};

}  // namespace orvane
