#pragma once

#include <QKeySequence>
#include <QWidget>

#include <array>

class QButtonGroup;
class QStackedWidget;
class QToolButton;

namespace orvane {

class Catalogue;
class DataTransfers;
class Dialogs;
class Preferences;
class SessionStore;
class UpdateCentre;

// The frame: top bar with the title and the language selector, a navigation rail (wide) or a
// bottom bar (narrow), and the five destinations. A mandatory update covers the first three.
class ShellScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideWidth = 900;
    static constexpr int kDestinations = 5;
    // Ctrl+1 to Ctrl+5 open the destinations in their order.
    static QKeySequence shortcutOf(int destination);

    ShellScreen(Preferences& preferences, SessionStore& store, DataTransfers& transfers,
        UpdateCentre& updates, Dialogs& dialogs, const Catalogue& catalogue, QWidget* parent);

    int selectedIndex() const { return selectedIndex_; }
    void select(int index);
    bool isWide() const;
    // The stack of the screens opened so far (each is built the first time it is chosen, so the
    // first frame waits for one screen only); absent while the update-required screen stands in
    // its place.
    QStackedWidget* screens() const { return screens_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Enter and keypad Enter press the focused button anywhere in the window, as on Windows; Tab
    // follows the reading order.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the keys go once a destination is opened: the screen, or its first Tab stop when
    // it takes no focus itself.
    static QWidget* firstFocusStopOf(QWidget* screen);
    // Scrolls every page around `widget` so that it is in view.
    static void scrollIntoView(QWidget* widget);
    void keepBottomBarLast();

private:
    // The bottom bar shares its width equally; a caption that does not fit its share goes onto
    // two lines, never elided.
    void fitBottomCaptions(int barWidth);
    QWidget* buildBar(
        const QString& objectName, bool vertical, std::array<QToolButton*, kDestinations>& buttons);
    void retranslate();
    void showSelection();
    void showContent();
    QWidget* buildScreen(int destination);

    Preferences& preferences_;
    SessionStore& store_;
    DataTransfers& transfers_;
    UpdateCentre& updates_;
    Dialogs& dialogs_;
    const Catalogue& catalogue_;
    int selectedIndex_ = 0;
    QWidget* rail_;
    QWidget* bottomBar_;
    std::array<QToolButton*, kDestinations> railButtons_ {};
    std::array<QToolButton*, kDestinations> bottomButtons_ {};
    QWidget* content_;
    QStackedWidget* screens_ = nullptr;
    std::array<QWidget*, kDestinations> built_ {};  // children of screens_
    QWidget* updateRequired_ = nullptr;
};

}  // namespace orvane
