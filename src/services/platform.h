#pragma once

#include <QString>

namespace orvane::platform {

// The root of all user data: LOCALAPPDATA, used unchanged when set. Set but blank fails with
// StateError "LOCALAPPDATA is not set." (as does unset on Windows); unset elsewhere falls back
// to the XDG data home.
QString localAppDataDir();

}  // namespace orvane::platform
