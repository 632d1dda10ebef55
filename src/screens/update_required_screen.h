#pragma once

#include "widgets/app_scope.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace orvane {

// Stands in for the working pages while a mandatory update is pending.
class UpdateRequiredScreen : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    explicit UpdateRequiredScreen(QWidget* parent);
    void rebuild() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* heading_;
    QLabel* sentence_;
    QLabel* notes_;
    QLabel* progress_;
    QLabel* error_;
    QPushButton* download_;
    QPushButton* website_;
};

}  // namespace orvane
