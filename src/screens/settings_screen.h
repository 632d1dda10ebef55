#pragma once

#include <QWidget>

class QLabel;

namespace orvane {

class AppController;
class Catalogue;

// Where the user's data lives.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    SettingsScreen(const AppController& controller, const Catalogue& catalogue, QWidget* parent);

private:
    void retranslate();

    const AppController& controller_;
    const Catalogue& catalogue_;
    QLabel* title_;
    QLabel* cardTitle_;
    QLabel* folder_;
};

}  // namespace orvane
