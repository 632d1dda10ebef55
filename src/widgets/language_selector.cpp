#include "widgets/language_selector.h"

#include "l10n/l10n_helpers.h"

#include "app/preferences.h"
#include "widgets/catalogue.h"
#include "widgets/page_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    // Reached by Tab or a click only, and changed only by a choice in its open list.
    combo_->setFocusPolicy(Qt::StrongFocus);
    combo_->installEventFilter(this);
    for (const Language& language : Language::available()) {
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

bool LanguageSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != combo_) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Wheel) {
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    // Closed, the box opens its list (Space, F4, Alt+Down) and passes Tab on; every other key
    // that would change the language at once is dropped.
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        return !(key->modifiers() & Qt::AltModifier);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space;
    }
}

void LanguageSelector::retranslate()
{
    const Catalogue& t = catalogue_;
    label_->setText(t(text::language));
    combo_->setAccessibleName(t(text::language));
    for (int i = 0; i < combo_->count(); ++i) {
        combo_->setItemText(i, languageName(t.language(), combo_->itemData(i).value<Language>()));
    }
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(combo_->findData(QVariant::fromValue(preferences_.language())));
}

}  // namespace orvane
