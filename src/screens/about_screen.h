#pragma once

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace orvane {

class Catalogue;
class UpdateCentre;

// Versions, links, a manual update check, release notes and an optional update.
class AboutScreen : public QWidget {
    Q_OBJECT

public:
    AboutScreen(UpdateCentre& updates, const Catalogue& catalogue, QWidget* parent);

    // Shows the result of a check; tests replace it to avoid a modal loop.
    static inline std::function<void(
        QWidget*, const QString& title, const QString& message, const QString& close)>
        showResultDialog;

private:
    void retranslate();
    void showCheckButton();
    void showConfiguration();
    void showUpdate();
    void checkUpdates();

    UpdateCentre& updates_;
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
