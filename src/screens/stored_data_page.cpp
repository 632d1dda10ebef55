#include "screens/stored_data_page.h"

#include "app_controller.h"
#include "widgets/page_parts.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane {

StoredDataPage::StoredDataPage(
    const QString& objectName, const QString& messageName, const Texts& texts, QWidget* parent)
    : QWidget(parent),
      texts_(texts),
      title_(plainLabel(this)),
      subtitle_(plainLabel(this)),
      body_(new QStackedWidget(this)),
      message_(plainLabel())
{
    setObjectName(objectName);
    title_->setProperty("headline", true);
    subtitle_->setProperty("muted", true);
    subtitle_->setWordWrap(true);
    message_->setObjectName(messageName);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    body_->addWidget(message_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(subtitle_);
    layout->addWidget(body_, 1);
}

void StoredDataPage::setContent(QWidget* content)
{
    content_ = content;
    body_->addWidget(content);
}

void StoredDataPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();  // a hidden page does not query; it catches up when shown
}

void StoredDataPage::showMessage(const QString& text)
{
    message_->setText(text);
    body_->setCurrentWidget(message_);
}

void StoredDataPage::rebuild()
{
    AppController& controller = AppScope::of(this);
    const AppLocalizations& t = AppScope::localizations(this);
    title_->setText(t(texts_.title));
    subtitle_->setText(t(texts_.subtitle));
    if (!controller.databaseReady()) {
        showMessage(t(texts_.initializing));
        return;
    }
    if (isVisible() && loadedRevision_ != controller.dataRevision()) {
        try {
            load(controller);
            loadedRevision_ = controller.dataRevision();
        } catch (const std::exception& error) {
            loadedRevision_.reset();
            showMessage(t(texts_.loadFailedPrefix) + QString::fromUtf8(error.what()));
            return;
        }
    }
    if (!loadedRevision_) {
        return;
    }
    if (const std::optional<QString> instead = render(t)) {
        showMessage(*instead);
    } else {
        body_->setCurrentWidget(content_);
    }
}

}  // namespace orvane
