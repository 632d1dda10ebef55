/*
 * Keeps two histories beside the pages: push() records the focus and the covered page's size
 * policy, and pop() takes them back last in, first out. A page pushed onto an empty stack covers
 * nothing and stores no policy.
 */
#include "widgets/page_stack.h"

#include "utils/errors.h"

#include <QAbstractItemView>
#include <QApplication>

namespace orvane {

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pages"));
}

PageStack& PageStack::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<PageStack*>(const_cast<QWidget*>(w))) {
            return *stack;
        }
    }
    throw StateError(QStringLiteral("No page stack found above the caller."));
}

void PageStack::push(QWidget* page)
{
    // Read before the switch, since hiding the covered page takes the focus from it.
    focusBefore_.append(QApplication::focusWidget());
    if (QWidget* covered = currentWidget()) {
        coveredPolicies_.append(covered->sizePolicy());
        covered->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    addWidget(page);
    setCurrentWidget(page);
}

void PageStack::pop()
{
    if (count() < 2) {
        return;
    }
    QWidget* top = widget(count() - 1);
    removeWidget(top);
    // Deleted later, as the page's own button may be what called pop().
    top->deleteLater();
    if (!coveredPolicies_.isEmpty()) {
        widget(count() - 1)->setSizePolicy(coveredPolicies_.takeLast());
    }
    const QPointer<QWidget> focus = focusBefore_.isEmpty() ? nullptr : focusBefore_.takeLast();
    // Null when nothing had the focus or that widget has since been destroyed.
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
        if (auto* list = qobject_cast<QAbstractItemView*>(focus.data())) {
            list->scrollTo(list->currentIndex(), QAbstractItemView::EnsureVisible);
        }
    }
}

}  // namespace orvane
