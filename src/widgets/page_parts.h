#pragma once

class QLabel;
class QString;
class QScrollArea;
class QWidget;

namespace orvane {

class UpdateCentre;
class Language;

// A label that shows its text as it is: no text in this program is markup, and much of it comes
// from outside (the configuration page, errors), where a tag must never format, load or link.
QLabel* plainLabel(QWidget* parent = nullptr);

// A word-wrapped plain-text label with an object name and, optionally, one of the style sheet's
// roles
// ("headline", "heading", "muted", "error").
QLabel* makeLabel(QWidget* parent, const char* objectName, const char* style = nullptr);

// A frameless, resizing scroll area around a page that carries the page background.
struct ScrollingPage {
    QScrollArea* area;
    QWidget* page;
};
ScrollingPage makeScrollingPage();

// The line under an update button: the download's progress while there is one, else hidden.
void showDownloadProgress(QLabel* label, const UpdateCentre& updates, Language language);

// Fills `owner` with a scrolling page and returns the page.
QWidget* fillWithScrollingPage(QWidget* owner);

}  // namespace orvane
