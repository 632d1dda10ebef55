#include "widgets/catalogue.h"

#include "app/preferences.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvane {

Catalogue::Catalogue(const Preferences& preferences, QObject* parent) : QObject(parent)
{
    use(preferences.language());
    connect(&preferences, &Preferences::languageChanged, this, [this](Language language) {
        use(language);
        Q_EMIT languageChanged();
    });
}

Catalogue::~Catalogue()
{
    if (qtTexts_) {
        QCoreApplication::removeTranslator(qtTexts_.get());
    }
}

void Catalogue::use(Language language)
{
    texts_ = &AppLocalizations::of(language);
    QLocale::setDefault(localeOf(language));
    if (qtTexts_) {
        QCoreApplication::removeTranslator(qtTexts_.get());
        qtTexts_.reset();
    }
    if (language == Language::English) {
        return;  // Qt's own texts are English
    }
    // Qt's own texts (the edit menu of a text field, dialog buttons): Qt's translation where the
    // installation has one, else the one built into the program.
    const QString code = languageCode(language);
    qtTexts_ = std::make_unique<QTranslator>();
    if (qtTexts_->load(
            QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || qtTexts_->load(QStringLiteral(":/i18n/qt_%1.qm").arg(code))) {
        QCoreApplication::installTranslator(qtTexts_.get());
    } else {
        qtTexts_.reset();
    }
}

}  // namespace orvane
