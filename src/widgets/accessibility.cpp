/*
 * Tells screen readers the name, description, role and selection of widgets, and has short texts
 * read aloud. Role and selection are kept as dynamic properties on the widget. The factory
 * registered by installSpokenRoles reads the role when Qt asks for a widget's interface and
 * answers with a RoledWidget, which looks up the selection at the time of the question. Since Qt
 * keeps an interface once created, the role has to be set before that first request.
 */
#include "widgets/accessibility.h"

#include "services/platform.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

namespace orvane {

namespace {

constexpr char kRoleProperty[] = "orvaneSpokenRole";
constexpr char kSelectedProperty[] = "orvaneSpokenSelected";
const QString kAnnouncement = QStringLiteral("announcement");

// Qt's interface of a plain widget with the role asked for, its selection, and for a button the
// press a screen reader's user can ask for.
class RoledWidget final : public QAccessibleWidget {
public:
    RoledWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
        if (qobject_cast<QAbstractButton*>(widget) != nullptr) {
            // Objects connected to this signal are then reported as controlled by the button.
            addControllingSignal(QStringLiteral("clicked(bool)"));
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // A widget whose selection was never set is not reported as selectable, while one set to
        // false is selectable but not selected.
        if (widget()->property(kSelectedProperty).isValid()) {
            state.selectable = true;
            state.selected = widget()->property(kSelectedProperty).toBool();
        }
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        // A button's caption is its name when none was given.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
                return button->text();
            }
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (qobject_cast<QAbstractButton*>(widget()) != nullptr) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& name) override
    {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        if (button != nullptr && name == pressAction()) {
            // Takes the same path as a mouse click, so connected slots run, and a disabled button
            // does nothing.
            button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* roledInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(kRoleProperty).isValid()) {
        // Null passes the widget on to Qt's other factories, which keeps the usual interface for
        // widgets without a role.
        return nullptr;
    }
    return new RoledWidget(
        widget, static_cast<QAccessible::Role>(widget->property(kRoleProperty).toInt()));
}

// The window's notification: never drawn, shown again for each text said.
class Announcement final : public QWidget {
public:
    explicit Announcement(QWidget* window) : QWidget(window)
    {
        setObjectName(kAnnouncement);
        // The widget lies over the window's top left corner once shown and must not take clicks
        // there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        setSpokenRole(this, QAccessible::Notification);
        // A child hidden explicitly stays hidden when its window is shown, so nothing is read
        // before the first text.
        hide();
    }
};

}  // namespace

void setSpokenName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void setSpokenDescription(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

void setSpokenRole(QWidget* widget, QAccessible::Role role)
{
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

void setSpokenSelected(QWidget* widget, bool selected)
{
    const QVariant before = widget->property(kSelectedProperty);
    // A first call with false still goes through, because it makes the widget selectable.
    if (before.isValid() && before.toBool() == selected) {
        return;
    }
    widget->setProperty(kSelectedProperty, selected);
    QAccessible::State changed;
    // In a change event this bit says which state changed, not its new value. Listeners read that
    // from state(), so the property has to be stored before the event is sent.
    changed.selected = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void announce(QWidget* from, const QString& text)
{
    QWidget* window = from->window();
    // A window keeps one announcement as a direct child, found by its object name and deleted with
    // the window.
    QWidget* said = window->findChild<QWidget*>(kAnnouncement, Qt::FindDirectChildrenOnly);
    if (said == nullptr) {
        said = new Announcement(window);
    }
    // The text must be in place before the widget appears, since appearing is what gets it read.
    said->setAccessibleName(text);
    // Showing is the event: Orca reads a notification that appears.
    said->hide();
    said->show();
    // winId() would create a native window for one that has none yet, so a window not on screen is
    // left out.
    if (window->isVisible()) {
        platform::notifyScreenReader(window->winId(), text);
    }
}

void installSpokenRoles()
{
    // The static initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(roledInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace orvane
