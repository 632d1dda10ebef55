#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace orvane {

class UpdateCentre;
class Catalogue;

// Stands in for the working pages while a mandatory update is pending.
class UpdateRequiredScreen : public QWidget {
    Q_OBJECT

public:
    UpdateRequiredScreen(UpdateCentre& updates, const Catalogue& catalogue, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showUpdate();

    UpdateCentre& updates_;
    const Catalogue& catalogue_;
    QLabel* heading_;
    QLabel* sentence_;
    QLabel* notes_;
    QLabel* progress_;
    QLabel* error_;
    QPushButton* download_;
    QPushButton* website_;
};

}  // namespace orvane
