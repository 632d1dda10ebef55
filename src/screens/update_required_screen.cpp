/*
 * Shows a centred card saying that an update is required, with a button that starts it and one
 * that opens the website. The screen keeps no update state of its own: showUpdate() reads
 * everything anew from UpdateCentre and the catalogue. The constructor calls it once, then ties it
 * to the language and to three of UpdateCentre's signals. A click on download goes straight to
 * UpdateCentre, and its effects come back through those signals.
 */
#include "screens/update_required_screen.h"

#include "app/update_centre.h"
#include "l10n/l10n_helpers.h"
#include "orvane_version.h"
#include "services/link_service.h"
#include "theme/app_theme.h"
#include "widgets/catalogue.h"
#include "widgets/page_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

UpdateRequiredScreen::UpdateRequiredScreen(
    UpdateCentre& updates, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      updates_(updates),
      catalogue_(catalogue),
      heading_(plainLabel()),
      sentence_(plainLabel()),
      notes_(plainLabel()),
      progress_(plainLabel()),
      error_(plainLabel()),
      download_(new QPushButton),
      website_(new QPushButton)
{
    setObjectName(QStringLiteral("updateRequired"));
    auto* card = new QFrame(this);
    card->setProperty("card", true);
    card->setMaximumWidth(560);
    heading_->setProperty("heading", true);
    heading_->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {sentence_, notes_, progress_, error_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    sentence_->setObjectName(QStringLiteral("updateRequiredSentence"));
    notes_->setObjectName(QStringLiteral("updateRequiredNotes"));
    notes_->setProperty("muted", true);
    progress_->setObjectName(QStringLiteral("updateRequiredProgress"));
    progress_->setProperty("muted", true);
    error_->setObjectName(QStringLiteral("updateRequiredError"));
    error_->setProperty("warning", true);
    download_->setObjectName(QStringLiteral("downloadAndInstall"));
    download_->setProperty("filled", true);
    website_->setObjectName(QStringLiteral("updateRequiredWebsite"));
    website_->setProperty("flat", true);
    connect(download_, &QPushButton::clicked, &updates_, &UpdateCentre::startAvailableUpdate);
    connect(website_, &QPushButton::clicked, this, [this] { updates_.links().openWebsite(); });

    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(28, 24, 28, 24);
    inner->setSpacing(12);
    // The labels and buttons were created without a parent; adding them to the card's layout makes
    // them its children, which then own their place and lifetime there.
    for (QWidget* w : std::initializer_list<QWidget*> {heading_, sentence_, notes_, error_}) {
        inner->addWidget(w);
    }
    inner->addWidget(download_, 0, Qt::AlignHCenter);
    inner->addWidget(progress_);
    inner->addWidget(website_, 0, Qt::AlignHCenter);
    // Centred by stretches, not by alignment: an aligned widget gets its size hint, so the card
    // would neither widen to its maximum nor grow in height when a line wraps (or the error
    // line appears). The card takes the width it may have, the stretches the rest.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // In a row 600 wide the card stops at its maximum of 560 and the stretches share the other 40,
    // about 20 each side. In a row 400 wide the factors 1:1000:1 leave the card nearly all of it.
    row->addWidget(card, 1000);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    // Must come after the layouts are filled: showUpdate() calls setVisible(), and a label still
    // without a parent would open as a window of its own.
    showUpdate();
    connect(&catalogue, &Catalogue::languageChanged, this, &UpdateRequiredScreen::showUpdate);
    for (const auto changed : {&UpdateCentre::remoteConfigChanged,
             &UpdateCentre::updateErrorChanged, &UpdateCentre::downloadProgressChanged}) {
        connect(&updates, changed, this, &UpdateRequiredScreen::showUpdate);
    }
}

void UpdateRequiredScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The screen's one action takes the keyboard focus: Space starts the update.
    if (download_->isEnabled()) {
        download_->setFocus();
    }
}

void UpdateRequiredScreen::showUpdate()
{
    const Catalogue& t = catalogue_;
    const auto& decision = updates_.updateDecision();
    heading_->setText(t(text::updateRequiredTitle));
    // Without a decision there is no target version to name, so the sentence carries only
    // ORVANE_VERSION.
    sentence_->setText(decision
            ? t(text::updateRequiredTo).arg(QStringLiteral(ORVANE_VERSION), decision->version)
            : t(text::updateRequired).arg(QStringLiteral(ORVANE_VERSION)));
    notes_->setText(decision ? decision->releaseNotes : QString());
    // Hidden when empty, since a visible empty label would still take a line and its spacing in
    // the card.
    notes_->setVisible(!notes_->text().isEmpty());
    error_->setVisible(updates_.updateError().has_value());
    if (updates_.updateError()) {
        // Set only while there is an error; once it is gone the old text stays in the label, but
        // hidden.
        error_->setText(localizedUpdateFailure(t.language(), *updates_.updateError()));
    }
    showDownloadProgress(progress_, updates_, t.language());
    download_->setText(t(text::downloadAndInstall));
    // The decision is tested first because canDownload() can only be asked of one that exists.
    // With none, the button stays in view but disabled, and the website button remains usable.
    download_->setEnabled(decision && decision->canDownload());
    website_->setText(t(text::officialWebsite));
}

}  // namespace orvane
