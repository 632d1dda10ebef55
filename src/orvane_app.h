#pragma once

#include <QMainWindow>

#include <memory>

namespace orvane {

class AppController;
class AppScope;
class QtTextsVi;

// The application root: the main window with the scope that carries the controller and the
// shell below it. The frame follows the controller's language on every notification.
class OrvaneApp {
public:
    explicit OrvaneApp(AppController& controller);
    ~OrvaneApp();

    QMainWindow& window() { return *window_; }
    void show();
    // Says once, after an update that failed and left the installation unchanged, that it did.
    void showUpdateFailedNotice();

private:
    void followLanguage();

    AppController& controller_;
    std::unique_ptr<QMainWindow> window_;
    AppScope* scope_;
    std::unique_ptr<QtTextsVi> qtTextsVi_;
};

}  // namespace orvane
