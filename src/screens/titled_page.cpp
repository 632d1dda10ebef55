/*
 * Puts one headline label above a stretch and fills it through rebuild(), which the constructor
 * also calls so that the title is there from the start.
 */
#include "screens/titled_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

// The phrase is kept by reference, so it must outlive the page.
TitledPage::TitledPage(const QString& objectName, const Phrase& title, QWidget* parent)
    : QWidget(parent), title_(title), label_(new QLabel(this))
{
    setObjectName(objectName);
    label_->setObjectName(objectName + QStringLiteral("Title"));
    label_->setProperty("headline", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(label_);
    layout->addStretch();
    rebuild();
}

void TitledPage::rebuild()
{
    AppScope::of(this);
    label_->setText(AppScope::localizations(this)(title_));
}

}  // namespace orvane
