/*
 * Builders for the widgets that pages share, and the line that shows a download's progress. Labels
 * start from plainLabel(), which fixes their text format, and fillWithScrollingPage() adds to
 * makeScrollingPage() only the layout that makes the page fill its owner.
 */
#include "widgets/page_parts.h"

#include "app/update_centre.h"
#include "l10n/l10n_helpers.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane {

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* makeLabel(QWidget* parent, const char* objectName, const char* style)
{
    QLabel* label = plainLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    // The role becomes a dynamic property set to true, which style sheet selectors can match.
    if (style != nullptr) {
        label->setProperty(style, true);
    }
    return label;
}

ScrollingPage makeScrollingPage()
{
    // Created without a parent: the caller has to give it one, as the layout in
    // fillWithScrollingPage() does.
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // A page scrolls with the wheel and follows the focus; it is no Tab stop of its own.
    area->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(area);
    page->setObjectName(QStringLiteral("page"));
    area->setWidget(page);
    return {area, page};
}

QWidget* fillWithScrollingPage(QWidget* owner)
{
    const ScrollingPage scrolling = makeScrollingPage();
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrolling.area);
    return scrolling.page;
}

void showDownloadProgress(QLabel* label, const UpdateCentre& updates, Language language)
{
    const std::optional<DownloadProgress>& progress = updates.downloadProgress();
    label->setVisible(progress.has_value());
    // Without progress the label keeps its last text, hidden.
    if (progress) {
        label->setText(localizedDownloadProgress(language, progress->received, progress->total));
    }
}

}  // namespace orvane
