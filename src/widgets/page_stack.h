#pragma once

#include <QPointer>
#include <QStackedWidget>

namespace orvane {

// Full pages above the shell (the session detail page), each with its own back arrow.
class PageStack : public QStackedWidget {
    Q_OBJECT

public:
    explicit PageStack(QWidget* parent);

    // The stack that holds `widget`; throws StateError when there is none.
    static PageStack& of(const QWidget* widget);

    void push(QWidget* page);
    // Closes the top page (never the shell at the bottom); the focus goes back to where it was
    // when the page opened (a list's current row brought fully into view).
    void pop();

private:
    // The size policies of the covered pages, bottom first. A covered page gets no resize
    // events while hidden, so it would keep the minimum width of the size it had; its minimum
    // is ignored until it is on top again.
    QList<QSizePolicy> coveredPolicies_;
    // Where the focus was as each page opened, bottom first.
    QList<QPointer<QWidget>> focusBefore_;
};

}  // namespace orvane
