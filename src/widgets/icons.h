#pragma once

#include <QIcon>

namespace orvane {

// The project's own line icons, drawn rather than copied from an icon set.
enum class IconKind { die, history, barChart, gear, information };

// Muted when off, primary when the button is checked.
QIcon navigationIcon(IconKind kind);
// A left arrow for going back: the text colour, the primary colour under the pointer.
QIcon backIcon();
// The window and task-bar icon: an ivory die face on the primary colour.
QIcon applicationIcon();
// The same drawing at one size (also the installed packages' icon files).
QPixmap applicationIconPixmap(int size);

}  // namespace orvane
