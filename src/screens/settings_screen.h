#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace orvane {

class AppController;
class Catalogue;

// Where the user's data lives, and the ways to take it out and bring it back: a spreadsheet
// file, a backup of the database, and a restore from one.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    enum class FileChoice { ExportCsv, ImportCsv, Backup, Restore };

    SettingsScreen(AppController& controller, const Catalogue& catalogue, QWidget* parent);

    // The file dialog for each action, and the question before a restore; tests put their own
    // answers here. An empty path or false cancels.
    static inline std::function<QString(QWidget* parent, FileChoice choice)> chooseFile;
    static inline std::function<bool(QWidget* parent, const QString& question)> confirmRestore;

private:
    void retranslate();
    void run(FileChoice choice);
    QString askForFile(FileChoice choice);
    bool askToRestore(const QString& file);
    // Shows the outcome of the last action (again after a language switch).
    void showOutcome();

    AppController& controller_;
    const Catalogue& catalogue_;
    QLabel* title_;
    QLabel* cardTitle_;
    QLabel* folder_;
    QLabel* dataTitle_;
    QLabel* dataExplanation_;
    QList<QPushButton*> actions_;  // in FileChoice order
    QLabel* outcome_;
    // The last action's outcome in the current language, and whether it failed.
    std::function<QString(const Catalogue&)> outcomeText_;
    bool outcomeFailed_ = false;
};

}  // namespace orvane
