#pragma once

#include "widgets/app_scope.h"

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace orvane {

// Versions, links, a manual update check, release notes and an optional update.
class AboutScreen : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    explicit AboutScreen(QWidget* parent);
    void rebuild() override;

    // Shows the result of a check; tests replace it to avoid a modal loop.
    static inline std::function<void(
        QWidget*, const QString& title, const QString& message, const QString& close)>
        showResultDialog;

private:
    void checkUpdates();

    bool isChecking_ = false;
    QLabel* version_;
    QLabel* currentVersion_;
    QLabel* remoteVersion_;
    QPushButton* website_;
    QPushButton* guide_;
    QPushButton* check_;
    QLabel* notesHeading_;
    QLabel* notes_;
    QFrame* optionalCard_;
    QLabel* optionalTitle_;
    QLabel* optionalSubtitle_;
    QPushButton* update_;
    QLabel* progress_;
    QLabel* error_;
};

}  // namespace orvane
