/*
 * Runs the cycle of reading, showing and retrying for a page of stored data. A language switch,
 * the store's readiness change, a showing and markStale() all lead to refresh(), which starts a
 * read only when the store is ready, the page is visible and nothing current is loaded. The
 * finished read then stores its value and renders it, shows its error, or goes back to refresh()
 * because the data changed meanwhile. loaded_, loading_ and generation_ carry the state between
 * these steps.
 */
#include "screens/stored_data_page.h"

#include "app/session_store.h"
#include "app/settled.h"
#include "l10n/l10n_helpers.h"
#include "widgets/accessibility.h"
#include "widgets/catalogue.h"
#include "widgets/page_parts.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane {

StoredDataPage::StoredDataPage(const QString& objectName, const QString& messageName,
    const Texts& texts, SessionStore& store, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      store_(store),
      catalogue_(catalogue),
      texts_(texts),
      title_(plainLabel(this)),
      subtitle_(plainLabel(this)),
      body_(new QStackedWidget(this)),
      message_(plainLabel())
{
    setObjectName(objectName);
    title_->setProperty("headline", true);
    title_->setWordWrap(true);  // a longer language's title takes two lines on a narrow window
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
    connect(&catalogue, &Catalogue::languageChanged, this, &StoredDataPage::refresh);
    connect(&store, &SessionStore::readyChanged, this, &StoredDataPage::refresh);
}

// The stack keeps the message in front, as adding a second widget does not switch to it. Called
// from a constructor, the page is not yet visible, so refresh() sets the texts without reaching
// the virtual load().
void StoredDataPage::setContent(QWidget* content)
{
    content_ = content;
    body_->addWidget(content);
    refresh();
}

void StoredDataPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();  // a hidden page does not query; it catches up when shown
}

void StoredDataPage::markStale()
{
    loaded_ = false;
    ++generation_;
    refresh();
}

void StoredDataPage::showMessage(const QString& text)
{
    message_->setText(text);
    body_->setCurrentWidget(message_);
}

void StoredDataPage::showLoaded()
{
    if (const std::optional<QString> instead = render(catalogue_.texts())) {
        showMessage(*instead);
    } else {
        body_->setCurrentWidget(content_);
    }
}

void StoredDataPage::loadFailed(const ErrorReport& error)
{
    // No refresh() here: on a visible page it would start the failed read again at once.
    loaded_ = false;
    const Catalogue& t = catalogue_;
    showMessage(t(texts_.loadFailed).arg(localizedError(t.language(), error)));
}

void StoredDataPage::refresh()
{
    const Catalogue& t = catalogue_;
    title_->setText(t(texts_.title));
    subtitle_->setText(t(texts_.subtitle));
    if (content_ != nullptr) {
        // What a screen reader names when the keys reach the list or the figures.
        setSpokenName(content_, title_->text());
    }
    if (!store_.ready()) {
        showMessage(t(texts_.initializing));
        return;
    }
    if (isVisible() && !loaded_) {
        startLoad();
    }
    if (loaded_) {
        showLoaded();
    }
}

void StoredDataPage::startLoad()
{
    if (loading_) {
        return;  // its end reads again when the data changed meanwhile
    }
    loading_ = true;
    if (body_->currentWidget() == message_) {
        showMessage(catalogue_(texts_.initializing));  // nothing read yet to keep showing
    }
    // The generation is captured by value: if markStale() raises it from 0 to 1 during the read,
    // the result of 0 is dropped and refresh() reads again.
    QCoro::connect(settled(load()), this,
        [this, generation = generation_](Settled<std::function<void()>> read) {
            // Cleared before refresh(), or startLoad() would return early and the changed data
            // would stay unread.
            loading_ = false;
            if (generation != generation_) {
                refresh();  // changed while it was read
            } else if (read.error) {
                loadFailed(*read.error);
            } else {
                (*read.value)();
                loaded_ = true;
                showLoaded();
            }
        });
}

}  // namespace orvane
