/*
 * Offers the available languages in a drop-down and writes the user's choice to the preferences.
 * Its own texts are not touched at that point: they change when the catalogue reports the new
 * language and retranslate() runs.
 */
#include "widgets/language_selector.h"

#include "l10n/l10n_helpers.h"
#include "widgets/accessibility.h"

#include "app/preferences.h"
#include "widgets/catalogue.h"
#include "widgets/choice_box.h"
#include "widgets/page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace orvane {

LanguageSelector::LanguageSelector(
    Preferences& preferences, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      catalogue_(catalogue),
      label_(plainLabel(this)),
      combo_(new ChoiceBox(this))
{
    combo_->setObjectName(QStringLiteral("languageSelector"));
    label_->setBuddy(combo_);  // the drop-down's label, for screen readers
    for (const Language& language : Language::available()) {
        // Added without text, since the names depend on the active language; retranslate() fills
        // them in at the end of the constructor. The item data is what identifies an entry.
        combo_->addItem(QString(), QVariant::fromValue(language));
    }
    connect(combo_, &QComboBox::activated, this, [this, &preferences](int index) {
        const QVariant language = combo_->itemData(index);
        if (language.isValid()) {
            preferences.setLanguage(language.value<Language>());
        }
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(label_);
    layout->addWidget(combo_);
    retranslate();
    connect(&catalogue, &Catalogue::languageChanged, this, &LanguageSelector::retranslate);
}

void LanguageSelector::retranslate()
{
    const Catalogue& t = catalogue_;
    label_->setText(t(text::language));
    setSpokenName(combo_, t(text::language));
    for (int i = 0; i < combo_->count(); ++i) {
        combo_->setItemText(i, languageName(t.language(), combo_->itemData(i).value<Language>()));
    }
    // The selection is read back from the preferences, so a language set elsewhere shows here too.
    // Signals are blocked so that this does not look like a change to listeners of the combo box.
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(combo_->findData(QVariant::fromValue(preferences_.language())));
}

}  // namespace orvane
