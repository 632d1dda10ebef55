#include "screens/about_screen.h"

#include "app/settled.h"
#include "app/update_centre.h"
#include "l10n/l10n_helpers.h"
#include "orvane_version.h"
#include "screens/dialogs.h"
#include "services/link_service.h"
#include "theme/app_theme.h"
#include "widgets/accessibility.h"
#include "widgets/catalogue.h"
#include "widgets/flow_layout.h"
#include "widgets/page_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroTask>

namespace orvane {

AboutScreen::AboutScreen(
    UpdateCentre& updates, Dialogs& dialogs, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent), updates_(updates), dialogs_(dialogs), catalogue_(catalogue)
{
    setObjectName(QStringLiteral("aboutScreen"));
    QWidget* page = fillWithScrollingPage(this);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* title = makeLabel(page, "aboutTitle", "headline");
    title->setText(QStringLiteral("Orvane"));
    version_ = makeLabel(page, "aboutVersion");
    currentVersion_ = makeLabel(page, "currentVersion");
    remoteVersion_ = makeLabel(page, "remoteVersion");
    auto button = [page](const char* name, const char* style) {
        auto* b = new QPushButton(page);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty(style, true);
        return b;
    };
    website_ = button("officialWebsite", "filled");
    guide_ = button("userGuide", "filled");
    check_ = button("checkForUpdates", "flat");
    auto* buttons = new FlowLayout();
    buttons->addWidget(website_);
    buttons->addWidget(guide_);
    buttons->addWidget(check_);
    notesHeading_ = makeLabel(page, "releaseNotesHeading", "heading");
    notes_ = makeLabel(page, "releaseNotes", "muted");

    optionalCard_ = new QFrame(page);
    optionalCard_->setObjectName(QStringLiteral("optionalUpdateCard"));
    optionalCard_->setProperty("card", true);
    optionalTitle_ = plainLabel(optionalCard_);
    optionalTitle_->setProperty("heading", true);
    optionalSubtitle_ = plainLabel(optionalCard_);
    optionalSubtitle_->setWordWrap(true);
    optionalSubtitle_->setProperty("muted", true);
    update_ = new QPushButton(optionalCard_);
    update_->setObjectName(QStringLiteral("optionalUpdate"));
    update_->setProperty("filled", true);
    auto* cardText = new QVBoxLayout();
    cardText->addWidget(optionalTitle_);
    cardText->addWidget(optionalSubtitle_);
    auto* cardRow = new QHBoxLayout(optionalCard_);
    cardRow->setContentsMargins(20, 16, 20, 16);
    cardRow->addLayout(cardText, 1);
    cardRow->addWidget(update_);

    progress_ = makeLabel(page, "aboutDownloadProgress", "muted");
    error_ = makeLabel(page, "aboutUpdateError");
    error_->setProperty("warning", true);

    for (QWidget* w :
        std::initializer_list<QWidget*> {title, version_, currentVersion_, remoteVersion_}) {
        column->addWidget(w);
    }
    column->addLayout(buttons);
    column->addWidget(notesHeading_);
    column->addWidget(notes_);
    column->addWidget(optionalCard_);
    column->addWidget(progress_);
    column->addWidget(error_);
    shortcutsHeading_ = makeLabel(page, "shortcutsHeading", "heading");
    shortcuts_ = makeLabel(page, "shortcuts", "muted");
    shortcuts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addSpacing(8);
    column->addWidget(shortcutsHeading_);
    column->addWidget(shortcuts_);
    column->addStretch();

    connect(website_, &QPushButton::clicked, this, [this] { updates_.links().openWebsite(); });
    connect(guide_, &QPushButton::clicked, this, [this] { updates_.links().openGuide(); });
    connect(check_, &QPushButton::clicked, this, &AboutScreen::checkUpdates);
    connect(update_, &QPushButton::clicked, &updates_, &UpdateCentre::startAvailableUpdate);
    retranslate();
    connect(&catalogue, &Catalogue::languageChanged, this, &AboutScreen::retranslate);
    connect(&updates, &UpdateCentre::remoteConfigChanged, this, &AboutScreen::showConfiguration);
    connect(
        &updates, &UpdateCentre::checkingForUpdatesChanged, this, &AboutScreen::showCheckButton);
    connect(&updates, &UpdateCentre::updateErrorChanged, this, &AboutScreen::showUpdate);
    connect(&updates, &UpdateCentre::downloadProgressChanged, this, &AboutScreen::showUpdate);
}

void AboutScreen::retranslate()
{
    const Catalogue& t = catalogue_;
    const QString installed = QStringLiteral(ORVANE_VERSION);
    version_->setText(t(text::versionLabel).arg(installed));
    shortcutsHeading_->setText(t(text::keyboardShortcuts));
    shortcuts_->setText(t(text::shortcutsList));
    setSpokenName(shortcuts_, shortcuts_->text());
    currentVersion_->setText(t(text::currentVersion).arg(installed));
    website_->setText(t(text::officialWebsite));
    guide_->setText(t(text::userGuide));
    notesHeading_->setText(t(text::releaseNotes));
    showCheckButton();
    showConfiguration();
}

void AboutScreen::showCheckButton()
{
    const bool checking = updates_.checkingForUpdates();
    check_->setText(catalogue_(checking ? text::checking : text::checkForUpdates));
    check_->setEnabled(!checking);
}

void AboutScreen::showConfiguration()
{
    const Catalogue& t = catalogue_;
    const auto& config = updates_.remoteConfig();
    const auto& decision = updates_.updateDecision();
    remoteVersion_->setText(
        t(text::remoteVersion).arg(config ? config->version : QStringLiteral("—")));
    guide_->setEnabled(!updates_.links().guideUrl().isEmpty());
    notes_->setText(
        config && !config->releaseNotes.isEmpty() ? config->releaseNotes : t(text::noReleaseNotes));
    const bool optional
        = decision && decision->canDownload() && decision->kind == UpdateKind::optional;
    optionalCard_->setVisible(optional);
    if (optional) {
        optionalTitle_->setText(t(text::optionalUpdate).arg(decision->version));
        optionalSubtitle_->setText(t(text::optionalUpdateSubtitle));
        update_->setText(t(text::update));
    }
    showUpdate();
}

void AboutScreen::showUpdate()
{
    const Catalogue& t = catalogue_;
    showDownloadProgress(progress_, updates_, t.language());
    error_->setVisible(updates_.updateError().has_value());
    if (updates_.updateError()) {
        error_->setText(localizedUpdateFailure(t.language(), *updates_.updateError()));
    }
}

void AboutScreen::checkUpdates()
{
    // The answer is said only while this screen exists to say it.
    QCoro::connect(settled(updates_.checkForUpdatesNow()), this, [this](const Settled<bool>& done) {
        const bool fetched = done.value.value_or(false);
        const Catalogue& t = catalogue_;
        const QString message
            = localizedUpdateCheckResult(t.language(), fetched, updates_.updateDecision());
        dialogs_.inform(this, t(text::checkForUpdates), message, t(text::close));
        check_->setFocus();  // the button was disabled meanwhile: back to what opened the dialog
    });
}

}  // namespace orvane
