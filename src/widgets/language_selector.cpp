#include "widgets/language_selector.h"

#include "app_controller.h"
#include "widgets/page_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace orvane {

LanguageSelector::LanguageSelector(QWidget* parent)
    : QWidget(parent), label_(plainLabel(this)), combo_(new QComboBox(this))
{
    combo_->setObjectName(QStringLiteral("languageSelector"));
    combo_->addItem(QString(), QStringLiteral("en"));
    combo_->addItem(QString(), QStringLiteral("vi"));
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        const QVariant code = combo_->itemData(index);
        if (code.isValid()) {
            AppScope::of(this).setLocale(code.toString());
        }
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(label_);
    layout->addWidget(combo_);
    rebuild();
}

void LanguageSelector::rebuild()
{
    const AppController& controller = AppScope::of(this);
    const AppLocalizations& t = AppScope::localizations(this);
    label_->setText(t(text::language));
    combo_->setAccessibleName(t(text::language));
    combo_->setItemText(0, t(text::english));
    combo_->setItemText(1, t(text::vietnamese));
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(combo_->findData(controller.localeCode()));
}

}  // namespace orvane
