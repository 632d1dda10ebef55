#pragma once

#include <QMainWindow>

#include <memory>

namespace orvane {

class AppRoot;
class Catalogue;
class Dialogs;
class SessionStore;
template <typename T> struct Settled;

// The application's window: the main window, the catalogue that follows the chosen language,
// and the shell below them.
class OrvaneApp {
public:
    // `dialogs` outlives the window.
    OrvaneApp(AppRoot& root, Dialogs& dialogs);
    ~OrvaneApp();

    QMainWindow& window() { return *window_; }
    void show();
    // Shown, restored if minimised, raised and active: a later start of the program asked.
    void bringToFront();
    // Says once, after an update that failed and left the installation unchanged, that it did.
    void showUpdateFailedNotice();

private:
    // Offers the backup the store found in place of a history that would not open.
    void offerRecovery(SessionStore& store);
    void showRecoveryOutcome(const Settled<std::optional<QString>>& recovered);

    std::unique_ptr<QMainWindow> window_;
    Catalogue* catalogue_;
};

}  // namespace orvane
