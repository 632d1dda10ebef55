#pragma once

#include "models/language.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressDialog;
class QPushButton;

namespace orvane {

struct ErrorReport;

class Catalogue;
class ChoiceBox;
class DataTransfers;
class Dialogs;
class Preferences;
class SessionStore;

// Where the user's data lives, and the ways to take it out and bring it back: a spreadsheet
// file, a backup of the database, and a restore from one. A transfer runs on the store thread;
// one that lasts longer than half a second shows its progress with a Cancel button.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    enum class FileChoice { ExportCsv, ExportWorkbook, ImportCsv, Backup, Restore };

    // The folder from `preferences`; the transfers need the history open (`store`).
    SettingsScreen(Preferences& preferences, const SessionStore& store, DataTransfers& transfers,
        Dialogs& dialogs, const Catalogue& catalogue, QWidget* parent);

private:
    void retranslate();
    void run(FileChoice choice);
    // The outcome's text in any language, once the transfer has ended.
    using OutcomeText = std::function<QString(const Catalogue&)>;
    static QCoro::Task<OutcomeText> transfer(
        DataTransfers& transfers, FileChoice choice, QString file, Language language);
    void ended(const std::optional<OutcomeText>& done, const std::optional<ErrorReport>& error,
        FileChoice choice);
    QString askForFile(FileChoice choice);
    bool askToRestore(const QString& file);
    // Shows the outcome of the last action (again after a language switch).
    void showOutcome();

    Preferences& preferences_;
    const SessionStore& store_;
    DataTransfers& transfers_;
    Dialogs& dialogs_;
    const Catalogue& catalogue_;
    QLabel* title_;
    QLabel* cardTitle_;
    QLabel* folder_;
    QLabel* appearanceTitle_;
    QLabel* themeLabel_;
    ChoiceBox* theme_;
    QLabel* roundsTitle_;
    QCheckBox* quickRounds_;
    QLabel* roundsExplanation_;
    QLabel* dataTitle_;
    QLabel* dataExplanation_;
    QList<QPushButton*> actions_;  // in FileChoice order
    QLabel* outcome_;
    // The last action's outcome in the current language, and whether it failed.
    OutcomeText outcomeText_;
    bool outcomeFailed_ = false;
    QProgressDialog* progress_ = nullptr;  // while a transfer runs
};

}  // namespace orvane
