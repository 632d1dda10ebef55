#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace orvane {

// What a screen reader is told of the widgets, beyond what Qt's own interfaces say.

// Sets a name or a description only when it differs: Qt tells the screen reader of every call,
// and a name said again on every key is noise.
void setSpokenName(QWidget* widget, const QString& name);
void setSpokenDescription(QWidget* widget, const QString& description);

// Gives `widget` the role it is read by where Qt's own would mislead (a checkable button that is
// a page tab, not a check box), and whether it is the selected one of its group.
void setSpokenRole(QWidget* widget, QAccessible::Role role);
void setSpokenSelected(QWidget* widget, bool selected);

// Says `text` once, without moving the focus, through the window of `from`: a notification that
// shows (what Orca reads on Linux) and, on Windows, a UI Automation notification (Narrator, NVDA).
void announce(QWidget* from, const QString& text);

// Makes the roles above known to Qt; once, before the first window is shown.
void installSpokenRoles();

}  // namespace orvane
