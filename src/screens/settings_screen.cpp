#include "screens/settings_screen.h"

#include "app_controller.h"
#include "widgets/catalogue.h"
#include "widgets/page_parts.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

SettingsScreen::SettingsScreen(
    const AppController& controller, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      catalogue_(catalogue),
      title_(plainLabel(this)),
      cardTitle_(plainLabel()),
      folder_(plainLabel())
{
    setObjectName(QStringLiteral("settingsScreen"));
    title_->setObjectName(QStringLiteral("settingsTitle"));
    title_->setProperty("headline", true);
    auto* card = new QFrame(this);
    card->setProperty("card", true);
    cardTitle_->setProperty("heading", true);
    folder_->setObjectName(QStringLiteral("userDataFolder"));
    folder_->setWordWrap(true);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 16, 20, 16);
    cardLayout->addWidget(cardTitle_);
    cardLayout->addWidget(folder_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(title_);
    layout->addWidget(card);
    layout->addStretch();
    retranslate();
    connect(&catalogue, &Catalogue::languageChanged, this, &SettingsScreen::retranslate);
    connect(&controller, &AppController::userDataFolderChanged, this, &SettingsScreen::retranslate);
}

void SettingsScreen::retranslate()
{
    const Catalogue& t = catalogue_;
    title_->setText(t(text::settings));
    cardTitle_->setText(t(text::userDataFolder));
    const auto& root = controller_.userDataFolder();
    folder_->setText(root ? QDir::toNativeSeparators(*root) : t(text::initializing));
}

}  // namespace orvane
