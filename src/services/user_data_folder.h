#pragma once

#include <QString>

#include <optional>

namespace orvane {

// Where Orvane keeps its user data: <local app data>/Orvane. The local app data folder is
// LOCALAPPDATA, used unchanged when set; elsewhere than Windows an unset LOCALAPPDATA falls
// back to the XDG data home ($XDG_DATA_HOME, else $HOME/.local/share). Absent when
// LOCALAPPDATA is set but blank, or when no folder applies (unset on Windows).
// The application and the Updater both use this, so their logs land in one place.
std::optional<QString> userDataFolder();

}  // namespace orvane
