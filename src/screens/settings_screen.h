#pragma once

#include "widgets/app_scope.h"

#include <QWidget>

class QLabel;

namespace orvane {

// Where the user's data lives.
class SettingsScreen : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    explicit SettingsScreen(QWidget* parent);
    void rebuild() override;

private:
    QLabel* title_;
    QLabel* cardTitle_;
    QLabel* folder_;
};

}  // namespace orvane
