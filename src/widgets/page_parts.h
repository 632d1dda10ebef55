#pragma once

class QLabel;
class QScrollArea;
class QWidget;

namespace orvane {

// A word-wrapped label with an object name and, optionally, one of the style sheet's roles
// ("headline", "heading", "muted", "error").
QLabel* makeLabel(QWidget* parent, const char* objectName, const char* style = nullptr);

// A frameless, resizing scroll area around a page that carries the page background.
struct ScrollingPage {
    QScrollArea* area;
    QWidget* page;
};
ScrollingPage makeScrollingPage();

// Fills `owner` with a scrolling page and returns the page.
QWidget* fillWithScrollingPage(QWidget* owner);

}  // namespace orvane
