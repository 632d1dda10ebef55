#pragma once

#include <QMainWindow>

#include <memory>

namespace orvane {

// The application root: owns the main window.
class OrvaneApp {
public:
    OrvaneApp();
    ~OrvaneApp();

    QMainWindow& window() { return *window_; }
    void show();

private:
    std::unique_ptr<QMainWindow> window_;
};

}  // namespace orvane
