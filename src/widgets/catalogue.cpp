#include "widgets/catalogue.h"

#include "app/preferences.h"
#include "l10n/qt_texts_vi.h"

#include <QCoreApplication>

namespace orvane {

Catalogue::Catalogue(const Preferences& preferences, QObject* parent)
    : QObject(parent), qtTextsVi_(std::make_unique<QtTextsVi>())
{
    use(preferences.language());
    connect(&preferences, &Preferences::languageChanged, this, [this](Language language) {
        use(language);
        Q_EMIT languageChanged();
    });
}

Catalogue::~Catalogue()
{
    QCoreApplication::removeTranslator(qtTextsVi_.get());
}

void Catalogue::use(Language language)
{
    texts_ = &AppLocalizations::of(language);
    QLocale::setDefault(localeOf(language));
    if (language == Language::Vietnamese) {
        QCoreApplication::installTranslator(qtTextsVi_.get());
    } else {
        QCoreApplication::removeTranslator(qtTextsVi_.get());
    }
}

}  // namespace orvane
