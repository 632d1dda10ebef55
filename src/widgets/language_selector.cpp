#include "widgets/language_selector.h"

#include "app/preferences.h"
#include "widgets/catalogue.h"
#include "widgets/page_parts.h"

#include <QComboBox>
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
      combo_(new QComboBox(this))
{
    combo_->setObjectName(QStringLiteral("languageSelector"));
    combo_->addItem(QString(), QVariant::fromValue(Language::English));
    combo_->addItem(QString(), QVariant::fromValue(Language::Vietnamese));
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
    combo_->setAccessibleName(t(text::language));
    combo_->setItemText(0, t(text::english));
    combo_->setItemText(1, t(text::vietnamese));
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(combo_->findData(QVariant::fromValue(preferences_.language())));
}

}  // namespace orvane
