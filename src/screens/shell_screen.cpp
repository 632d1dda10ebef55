#include "screens/shell_screen.h"

#include "app/preferences.h"
#include "app/session_store.h"
#include "app/update_centre.h"
#include "screens/about_screen.h"
#include "screens/analyzer_screen.h"
#include "screens/history_screen.h"
#include "screens/settings_screen.h"
#include "screens/statistics_screen.h"
#include "screens/update_required_screen.h"
#include "widgets/accessibility.h"
#include "widgets/catalogue.h"
#include "widgets/icons.h"
#include "widgets/language_selector.h"
#include "widgets/page_parts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

struct Destination {
    const char* objectName;
    IconKind icon;
    const Text& label;
};

const std::array<Destination, ShellScreen::kDestinations> kDestinationTable {{
    {"analyzer", IconKind::die, text::analyzer},
    {"history", IconKind::history, text::history},
    {"statistics", IconKind::barChart, text::statistics},
    {"settings", IconKind::gear, text::settings},
    {"about", IconKind::information, text::about},
}};

}  // namespace

ShellScreen::ShellScreen(Preferences& preferences, SessionStore& store, DataTransfers& transfers,
    UpdateCentre& updates, Dialogs& dialogs, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      store_(store),
      transfers_(transfers),
      updates_(updates),
      dialogs_(dialogs),
      catalogue_(catalogue)
{
    setObjectName(QStringLiteral("shell"));
    auto* topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    QLabel* title = plainLabel(topBar);
    title->setText(QStringLiteral("Orvane"));
    title->setObjectName(QStringLiteral("appTitle"));
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(20, 10, 16, 10);
    top->addWidget(title);
    top->addStretch();
    top->addWidget(new LanguageSelector(preferences, catalogue, topBar));

    rail_ = buildBar(QStringLiteral("navRail"), true, railButtons_);
    bottomBar_ = buildBar(QStringLiteral("bottomBar"), false, bottomButtons_);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    auto* contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    auto* middle = new QHBoxLayout();
    middle->setSpacing(0);
    middle->addWidget(rail_);
    middle->addWidget(content_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    layout->addLayout(middle, 1);
    layout->addWidget(bottomBar_);
    retranslate();
    showSelection();
    connect(&catalogue, &Catalogue::languageChanged, this, &ShellScreen::retranslate);
    connect(&updates, &UpdateCentre::remoteConfigChanged, this, &ShellScreen::showContent);
    qApp->installEventFilter(this);
    // Wherever the focus goes (a shortcut, Tab, a screen's own move after an action), the
    // control is in view, so typed keys never land out of sight. Once laid out: a screen just
    // shown has not placed its widgets yet.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now->window() == window()) {
            QTimer::singleShot(0, now, [now] { scrollIntoView(now); });
        }
    });
    auto* quit = new QShortcut(QKeySequence::Quit, this);
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, this, [this] { window()->close(); });
    for (int i = 0; i < kDestinations; ++i) {
        auto* shortcut = new QShortcut(shortcutOf(i), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            select(i);
            // The keys go on where the eyes go: into the destination just opened.
            QWidget* shown = screens_ ? screens_->currentWidget() : updateRequired_;
            QWidget* before = QApplication::focusWidget();
            firstFocusStopOf(shown)->setFocus(Qt::ShortcutFocusReason);
            // A focus that moved is scrolled into view by focusChanged; one that was there
            // already, on a page scrolled away from it, is here.
            if (QWidget* now = QApplication::focusWidget(); now != nullptr && now == before) {
                QTimer::singleShot(0, now, [now] { scrollIntoView(now); });
            }
        });
    }
}

bool ShellScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        keepBottomBarLast();
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Buttons in dialogs are the dialog's own; a check box is not pressed by Enter.
    if (!enter || button == nullptr || button->window() != window()
        || qobject_cast<QCheckBox*>(button) != nullptr || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

void ShellScreen::keepBottomBarLast()
{
    // Screens and pages are built when first shown, and Qt appends each new widget to the end
    // of the window's Tab chain, after the bar below the page; that bar is read last. Only the
    // bar's selected button is a Tab stop, so it is the one to move.
    QToolButton* stop = bottomButtons_[static_cast<std::size_t>(selectedIndex_)];
    for (QWidget* w = window()->previousInFocusChain(); w != window();
         w = w->previousInFocusChain()) {
        if (w == stop) {
            return;
        }
        if (w->focusPolicy() != Qt::NoFocus && !bottomBar_->isAncestorOf(w)) {
            QWidget::setTabOrder(w, stop);
            return;
        }
    }
}

void ShellScreen::scrollIntoView(QWidget* widget)
{
    for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(widget)) {
            area->ensureWidgetVisible(widget, 0, 8);
        }
    }
}

QWidget* ShellScreen::firstFocusStopOf(QWidget* screen)
{
    if (screen->focusProxy() != nullptr || screen->focusPolicy() != Qt::NoFocus) {
        return screen;
    }
    for (QWidget* w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain()) {
        if (screen->isAncestorOf(w) && w->isVisibleTo(screen) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) != 0) {
            return w;
        }
    }
    return screen;
}

QKeySequence ShellScreen::shortcutOf(int destination)
{
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + destination));
}

QWidget* ShellScreen::buildBar(
    const QString& objectName, bool vertical, std::array<QToolButton*, kDestinations>& buttons)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(objectName);
    bar->setAttribute(Qt::WA_StyledBackground);
    // Read as tabs of pages, the one shown selected, not as check boxes.
    setSpokenRole(bar, QAccessible::PageTabList);
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(bar))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(bar));
    layout->setContentsMargins(8, 12, 8, 12);
    layout->setSpacing(6);
    auto* group = new QButtonGroup(bar);
    for (int i = 0; i < kDestinations; ++i) {
        auto* button = new QToolButton(bar);
        button->setObjectName(objectName + QLatin1Char('_')
            + QString::fromLatin1(kDestinationTable[static_cast<std::size_t>(i)].objectName));
        button->setProperty("nav", true);
        button->setCheckable(true);
        setSpokenRole(button, QAccessible::PageTab);
        button->setIcon(navigationIcon(kDestinationTable[static_cast<std::size_t>(i)].icon));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Across the bottom every button gets the same share, whatever its caption.
        button->setSizePolicy(
            vertical ? QSizePolicy::Preferred : QSizePolicy::Ignored, QSizePolicy::Fixed);
        group->addButton(button, i);
        layout->addWidget(button);
        buttons[static_cast<std::size_t>(i)] = button;
    }
    if (vertical) {
        layout->addStretch();
    }
    connect(group, &QButtonGroup::idClicked, this, &ShellScreen::select);
    return bar;
}

bool ShellScreen::isWide() const
{
    return width() >= kWideWidth;
}

void ShellScreen::resizeEvent(QResizeEvent* event)
{
    const bool wide = event->size().width() >= kWideWidth;
    rail_->setVisible(wide);
    bottomBar_->setVisible(!wide);
    fitBottomCaptions(event->size().width());
    QWidget::resizeEvent(event);
}

void ShellScreen::fitBottomCaptions(int barWidth)
{
    // The bar's margins (8 + 8) and spacing (6), as laid out.
    const int share = (barWidth - 16 - 6 * (kDestinations - 1)) / kDestinations;
    const Catalogue& t = catalogue_;
    for (int i = 0; i < kDestinations; ++i) {
        QToolButton* button = bottomButtons_[static_cast<std::size_t>(i)];
        const QFontMetrics metrics = button->fontMetrics();
        const auto widestLine = [&metrics](const QString& text) {
            int widest = 0;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                widest = std::max(widest, metrics.horizontalAdvance(line));
            }
            return widest;
        };
        // What the style adds around the text, on every platform.
        const int padding = button->sizeHint().width() - widestLine(button->text());
        const QString caption = t(kDestinationTable[static_cast<std::size_t>(i)].label);
        QString shown = caption;
        if (widestLine(caption) + padding > share) {
            // Split at the space that leaves the narrower longest line.
            int best = QWIDGETSIZE_MAX;
            for (qsizetype at = caption.indexOf(QLatin1Char(' ')); at > 0;
                 at = caption.indexOf(QLatin1Char(' '), at + 1)) {
                const QString split = caption.left(at) + QLatin1Char('\n') + caption.mid(at + 1);
                if (widestLine(split) < best) {
                    best = widestLine(split);
                    shown = split;
                }
            }
        }
        if (button->text() != shown) {
            button->setText(shown);
        }
    }
}

void ShellScreen::select(int index)
{
    if (index == selectedIndex_) {
        return;
    }
    // A focus inside the page that goes is let go first: hidden, Qt would pass it on to the next
    // control of the window (the language box), and a screen reader would say so.
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && content_->isAncestorOf(focused)) {
        focused->clearFocus();
    }
    selectedIndex_ = index;
    showSelection();
}

void ShellScreen::retranslate()
{
    for (int i = 0; i < kDestinations; ++i) {
        const QString label = catalogue_(kDestinationTable[static_cast<std::size_t>(i)].label);
        for (QToolButton* button : {railButtons_[static_cast<std::size_t>(i)],
                 bottomButtons_[static_cast<std::size_t>(i)]}) {
            button->setText(label);
            setSpokenName(button, label);
            button->setToolTip(QStringLiteral("%1 (%2)").arg(
                label, shortcutOf(i).toString(QKeySequence::NativeText)));
        }
    }
    fitBottomCaptions(width());
}

void ShellScreen::showSelection()
{
    for (int i = 0; i < kDestinations; ++i) {
        for (QToolButton* button : {railButtons_[static_cast<std::size_t>(i)],
                 bottomButtons_[static_cast<std::size_t>(i)]}) {
            button->setChecked(i == selectedIndex_);
            setSpokenSelected(button, i == selectedIndex_);
            // Tab enters the bar on the destination shown, as it does a group of radio buttons;
            // Qt moves this stop only when a button is clicked, not when it is checked.
            button->setFocusPolicy(i == selectedIndex_ ? Qt::TabFocus : Qt::NoFocus);
        }
    }
    showContent();
}

void ShellScreen::showContent()
{
    // The analyzer, the history and the statistics wait for a required update.
    const bool blocked = updates_.updateRequired() && selectedIndex_ < 3;
    if (blocked) {
        // The screens are discarded; they are made afresh when a free destination is chosen.
        if (screens_) {
            screens_->hide();
            screens_->deleteLater();  // a screen may be on the call stack of this notification
            screens_ = nullptr;
        }
        if (!updateRequired_) {
            updateRequired_ = new UpdateRequiredScreen(updates_, catalogue_, content_);
            content_->layout()->addWidget(updateRequired_);
        }
        return;
    }
    if (updateRequired_) {
        updateRequired_->hide();
        updateRequired_->deleteLater();
        updateRequired_ = nullptr;
    }
    if (!screens_) {
        screens_ = new QStackedWidget(content_);
        screens_->setObjectName(QStringLiteral("screens"));
        content_->layout()->addWidget(screens_);
        built_ = {};
    }
    QWidget*& shown = built_[static_cast<std::size_t>(selectedIndex_)];
    if (shown == nullptr) {
        shown = buildScreen(selectedIndex_);
        screens_->addWidget(shown);
    }
    screens_->setCurrentWidget(shown);
}

QWidget* ShellScreen::buildScreen(int destination)
{
    switch (destination) {
    case 0:
        return new AnalyzerScreen(store_, preferences_, catalogue_, screens_);
    case 1:
        return new HistoryScreen(store_, catalogue_, screens_);
    case 2:
        return new StatisticsScreen(store_, catalogue_, screens_);
    case 3:
        return new SettingsScreen(preferences_, store_, transfers_, dialogs_, catalogue_, screens_);
    default:
        return new AboutScreen(updates_, dialogs_, catalogue_, screens_);
    }
}

}  // namespace orvane
