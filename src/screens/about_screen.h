#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace orvane {

class Catalogue;
class Dialogs;
class UpdateCentre;

// Versions, links, a manual update check, release notes and an optional update.
class AboutScreen : public QWidget {
    Q_OBJECT

public:
    AboutScreen(
        UpdateCentre& updates, Dialogs& dialogs, const Catalogue& catalogue, QWidget* parent);

private:
    void retranslate();
    void showCheckButton();
    void showConfiguration();
    void showUpdate();
    void checkUpdates();

    UpdateCentre& updates_;
    Dialogs& dialogs_;
    const Catalogue& catalogue_;
    QLabel* version_;
    QLabel* currentVersion_;
    QLabel* remoteVersion_;
    QPushButton* website_;
    QPushButton* guide_;
    QPushButton* check_;
    QLabel* notesHeading_;
    QLabel* notes_;
    QLabel* shortcutsHeading_;
    QLabel* shortcuts_;
    QFrame* optionalCard_;
    QLabel* optionalTitle_;
    QLabel* optionalSubtitle_;
    QPushButton* update_;
    QLabel* progress_;
    QLabel* error_;
};

}  // namespace orvane
