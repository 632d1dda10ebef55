/*
 * Builds the settings page: the data folder, the theme, the quick rounds switch and five buttons
 * that move stored data to and from files. Theme and quick rounds are bound both ways to
 * Preferences. A button leads to run(), which asks for a file, opens a progress dialog and starts
 * transfer(); ended() then removes the dialog and keeps the outcome. The texts are set by
 * retranslate(). The kActions table, the buttons in actions_ and FileChoice share one index order,
 * so they must change together.
 */
#include "screens/settings_screen.h"

#include "app/data_transfers.h"
#include "app/preferences.h"
#include "app/session_store.h"
#include "app/settled.h"
#include "l10n/l10n_helpers.h"
#include "screens/dialogs.h"
#include "widgets/accessibility.h"
#include "widgets/catalogue.h"
#include "widgets/choice_box.h"
#include "widgets/flow_layout.h"
#include "widgets/page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace orvane {

namespace {

struct Action {
    const char* objectName;
    const Text& label;
    const Text& failed;
};

// In FileChoice order.
const std::array<Action, 5> kActions {{
    {"exportCsv", text::exportCsv, text::exportFailed},
    {"exportWorkbook", text::exportWorkbook, text::exportFailed},
    {"importCsv", text::importCsv, text::importFailed},
    {"backUpDatabase", text::backUpDatabase, text::backupFailed},
    {"restoreDatabase", text::restoreDatabase, text::restoreFailed},
}};

// For display only; the paths given to the transfers and preferences stay as the dialogs returned
// them. On Windows C:/a/b.csv is shown as C:\a\b.csv.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A card with a heading, as the settings show each subject.
QFrame* card(QWidget* parent, QLabel* heading, QVBoxLayout*& layout)
{
    // `layout` is an out parameter through which the caller adds content below the heading. Adding
    // the heading to the layout makes it a child of the frame, which then owns it.
    auto* frame = new QFrame(parent);
    frame->setProperty("card", true);
    heading->setProperty("heading", true);
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(heading);
    return frame;
}

}  // namespace

SettingsScreen::SettingsScreen(Preferences& preferences, const SessionStore& store,
    DataTransfers& transfers, Dialogs& dialogs, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      store_(store),
      transfers_(transfers),
      dialogs_(dialogs),
      catalogue_(catalogue),
      title_(plainLabel()),
      cardTitle_(plainLabel()),
      folder_(plainLabel()),
      appearanceTitle_(plainLabel()),
      themeLabel_(plainLabel()),
      theme_(new ChoiceBox()),
      roundsTitle_(plainLabel()),
      quickRounds_(new QCheckBox()),
      roundsExplanation_(plainLabel()),
      dataTitle_(plainLabel()),
      dataExplanation_(plainLabel()),
      outcome_(plainLabel())
{
    setObjectName(QStringLiteral("settingsScreen"));
    QWidget* page = fillWithScrollingPage(this);
    title_->setObjectName(QStringLiteral("settingsTitle"));
    title_->setProperty("headline", true);
    folder_->setObjectName(QStringLiteral("userDataFolder"));
    folder_->setWordWrap(true);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QVBoxLayout* folderLayout = nullptr;
    QFrame* folderCard = card(page, cardTitle_, folderLayout);
    folderLayout->addWidget(folder_);

    QVBoxLayout* appearanceLayout = nullptr;
    QFrame* appearanceCard = card(page, appearanceTitle_, appearanceLayout);
    theme_->setObjectName(QStringLiteral("theme"));
    // The order fixes the positions: retranslate() names items 0, 1 and 2 dark, light and system.
    // The choice itself travels as item data, so reading it back does not depend on position.
    for (const ThemeChoice choice : {ThemeChoice::dark, ThemeChoice::light, ThemeChoice::system}) {
        theme_->addItem(QString(), QVariant::fromValue(static_cast<int>(choice)));
    }
    themeLabel_->setBuddy(theme_);
    auto* themeRow = new QHBoxLayout();
    themeRow->addWidget(themeLabel_);
    themeRow->addWidget(theme_);
    themeRow->addStretch(1);
    appearanceLayout->addLayout(themeRow);
    // setCurrentIndex() does not emit activated, so showing a theme that was changed elsewhere
    // does not write it back to the preferences.
    const auto showTheme = [this](ThemeChoice choice) {
        theme_->setCurrentIndex(theme_->findData(static_cast<int>(choice)));
    };
    showTheme(preferences.theme());
    // A choice in the list, not a passing highlight, changes the theme.
    connect(theme_, &QComboBox::activated, &preferences, [this, &preferences](int index) {
        preferences.setTheme(static_cast<ThemeChoice>(theme_->itemData(index).toInt()));
    });
    connect(&preferences, &Preferences::themeChanged, theme_, showTheme);

    QVBoxLayout* roundsLayout = nullptr;
    QFrame* roundsCard = card(page, roundsTitle_, roundsLayout);
    quickRounds_->setObjectName(QStringLiteral("quickRounds"));
    quickRounds_->setChecked(preferences.quickRounds());
    roundsLayout->addWidget(quickRounds_);
    roundsExplanation_->setObjectName(QStringLiteral("quickRoundsExplanation"));
    roundsExplanation_->setWordWrap(true);
    roundsExplanation_->setProperty("muted", true);
    roundsLayout->addWidget(roundsExplanation_);
    connect(quickRounds_, &QCheckBox::toggled, &preferences, &Preferences::setQuickRounds);
    // The two connections cannot chase each other: setChecked() emits toggled only when the state
    // really changes.
    connect(&preferences, &Preferences::quickRoundsChanged, quickRounds_, &QCheckBox::setChecked);

    dataTitle_->setObjectName(QStringLiteral("yourDataTitle"));
    dataExplanation_->setObjectName(QStringLiteral("yourDataExplanation"));
    dataExplanation_->setWordWrap(true);
    dataExplanation_->setProperty("muted", true);
    QVBoxLayout* dataLayout = nullptr;
    QFrame* dataCard = card(page, dataTitle_, dataLayout);
    dataLayout->addWidget(dataExplanation_);
    auto* buttons = new FlowLayout(8);
    // The index becomes both the FileChoice and the position in actions_. It is captured by value
    // because the loop variable is gone when a click comes.
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        auto* button = new QPushButton(dataCard);
        button->setObjectName(QLatin1String(kActions[i].objectName));
        button->setProperty("flat", true);
        connect(
            button, &QPushButton::clicked, this, [this, i] { run(static_cast<FileChoice>(i)); });
        buttons->addWidget(button);
        actions_.append(button);
    }
    dataLayout->addLayout(buttons);
    outcome_->setObjectName(QStringLiteral("dataTransferOutcome"));
    outcome_->setWordWrap(true);
    outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outcome_->hide();
    dataLayout->addWidget(outcome_);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(title_);
    layout->addWidget(folderCard);
    layout->addWidget(appearanceCard);
    layout->addWidget(roundsCard);
    layout->addWidget(dataCard);
    layout->addStretch();
    // Only after the theme items and the buttons exist, since it fills in their texts by index.
    retranslate();
    connect(&catalogue, &Catalogue::languageChanged, this, &SettingsScreen::retranslate);
    connect(&preferences, &Preferences::userDataFolderChanged, this, &SettingsScreen::retranslate);
    connect(&store, &SessionStore::readyChanged, this, &SettingsScreen::retranslate);
}

// Rewrites what depends on the language, the folder or the store's readiness, so one slot serves
// all three signals; run() and ended() call it too. While no folder is set, its line shows the
// initializing text.
void SettingsScreen::retranslate()
{
    const Catalogue& t = catalogue_;
    title_->setText(t(text::settings));
    cardTitle_->setText(t(text::userDataFolder));
    const auto& root = preferences_.userDataFolder();
    folder_->setText(root ? native(*root) : t(text::initializing));
    appearanceTitle_->setText(t(text::appearance));
    themeLabel_->setText(t(text::theme));
    theme_->setItemText(0, t(text::themeDark));
    theme_->setItemText(1, t(text::themeLight));
    theme_->setItemText(2, t(text::themeSystem));
    setSpokenName(theme_, themeLabel_->text());
    roundsTitle_->setText(t(text::rounds));
    quickRounds_->setText(t(text::quickRounds));
    setSpokenName(quickRounds_, quickRounds_->text());
    roundsExplanation_->setText(t(text::quickRoundsExplanation));
    setSpokenDescription(quickRounds_, roundsExplanation_->text());
    dataTitle_->setText(t(text::yourData));
    dataExplanation_->setText(t(text::yourDataExplanation));
    for (qsizetype i = 0; i < actions_.size(); ++i) {
        actions_[i]->setText(t(kActions[static_cast<std::size_t>(i)].label));
        setSpokenName(actions_[i], actions_[i]->text());
        // Not disabled during a transfer (run() starts one at a time): a disabled button would
        // pass the focus on through every control after it.
        actions_[i]->setEnabled(store_.ready());
    }
    showOutcome();
}

// Takes a button press up to the start of the work. progress_ is both the dialog and the mark of a
// running transfer: until ended() sets it to null, further calls return at once.
void SettingsScreen::run(FileChoice choice)
{
    if (progress_ != nullptr) {
        return;  // one transfer at a time
    }
    QPushButton* button = actions_[static_cast<qsizetype>(choice)];
    const QString file = askForFile(choice);
    // An empty path means that no file was chosen. The restore question comes second, because it
    // names the chosen file.
    if (file.isEmpty() || (choice == FileChoice::Restore && !askToRestore(file))) {
        button->setFocus();  // a dialog closed: back to what opened it
        return;
    }
    const Catalogue& t = catalogue_;
    // Appears only for work that lasts longer than half a second; modal, so nothing else
    // starts meanwhile.
    progress_ = new QProgressDialog(
        actions_[static_cast<std::size_t>(choice)]->text().remove(QChar(0x2026)), t(text::cancel),
        0, 1000, this);
    progress_->setObjectName(QStringLiteral("transferProgress"));
    setSpokenName(progress_, progress_->labelText());
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
    // The dialog has to stay until ended() removes it; by default it would reset and close itself
    // on reaching its maximum.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    DataTransfers& transfers = transfers_;
    connect(progress_, &QProgressDialog::canceled, &transfers, &DataTransfers::cancel);
    // With the dialog as context, the connection ends when the dialog is deleted. The captured
    // reference names the DataTransfers object itself, not a local of run(), so it stays valid
    // after run() returns.
    connect(&transfers, &DataTransfers::progressChanged, progress_, [this, &transfers] {
        if (const auto& state = transfers.progress(); state && state->total > 0) {
            // Thousandths of the work: 250 of 400 gives 625. 400 of 400 would give 1000, the
            // maximum, and is held at 999, since the work is over only when ended() runs. Testing
            // total first avoids a division by zero.
            progress_->setValue(
                static_cast<int>(std::min<qint64>(state->done * 1000 / state->total, 999)));
        }
    });
    retranslate();
    QCoro::connect(settled(transfer(transfers, choice, file, t.language())), this,
        [this, choice](
            Settled<OutcomeText> outcome) { ended(outcome.value, outcome.error, choice); });
}

// Returns a function that words the result, not a finished text, so that the result can be shown
// again in another language. `file` is taken by value because the coroutine still needs it after
// run() has returned. What a transfer throws is not caught here but reaches ended() as the error.
QCoro::Task<SettingsScreen::OutcomeText> SettingsScreen::transfer(
    DataTransfers& transfers, FileChoice choice, QString file, Language language)
{
    switch (choice) {
    case FileChoice::ExportCsv: {
        const qint64 rows = co_await transfers.exportCsv(file);
        co_return
            [rows, file](const Catalogue& t) { return t(text::exported, rows).arg(native(file)); };
    }
    case FileChoice::ExportWorkbook: {
        const qint64 rows = co_await transfers.exportWorkbook(file, language);
        co_return
            [rows, file](const Catalogue& t) { return t(text::exported, rows).arg(native(file)); };
    }
    case FileChoice::ImportCsv: {
        const ImportSummary summary = co_await transfers.importCsv(file);
        co_return [summary](const Catalogue& t) {
            return localizedImportSummary(t.language(), summary.added, summary.skipped);
        };
    }
    case FileChoice::Backup:
        co_await transfers.backupDatabase(file);
        co_return [file](const Catalogue& t) { return t(text::backedUp).arg(native(file)); };
    // Restoring is the code after the switch, so the function does not run off its end without a
    // co_return.
    case FileChoice::Restore:
        break;
    }
    const QString kept = co_await transfers.restoreDatabase(file);
    co_return [file, kept](
                  const Catalogue& t) { return t(text::restored).arg(native(file), native(kept)); };
}

// One of `done` and `error` must be set: `error` is read unchecked when `done` is empty. A
// cancelled transfer is told without the failure wording or the error look. The lambdas copy the
// report, which they outlive as a reference, while `action` may stay a reference into the static
// kActions.
void SettingsScreen::ended(const std::optional<OutcomeText>& done,
    const std::optional<ErrorReport>& error, FileChoice choice)
{
    // Deleted later rather than at once, as the dialog may still be handling an event; clearing
    // the pointer lets run() start another transfer.
    progress_->deleteLater();
    progress_ = nullptr;
    if (done) {
        outcomeText_ = *done;
        outcomeFailed_ = false;
    } else if (error->code == ErrorCode::Cancelled) {
        outcomeText_ = [report = *error](
                           const Catalogue& t) { return localizedError(t.language(), report); };
        outcomeFailed_ = false;
    } else {
        const Action& action = kActions[static_cast<std::size_t>(choice)];
        outcomeText_ = [&action, report = *error](const Catalogue& t) {
            return t(action.failed).arg(localizedError(t.language(), report));
        };
        outcomeFailed_ = true;
    }
    // Has to come before announce(): it ends in showOutcome(), which puts the new text into
    // outcome_, where announce() gets it.
    retranslate();
    announce(this, outcome_->text());
    // The buttons were disabled meanwhile: the focus goes back to the one that started it.
    actions_[static_cast<qsizetype>(choice)]->setFocus();
}

void SettingsScreen::showOutcome()
{
    outcome_->setVisible(static_cast<bool>(outcomeText_));
    if (!outcomeText_) {
        return;
    }
    outcome_->setText(outcomeText_(catalogue_));
    outcome_->setProperty("error", outcomeFailed_);
    outcome_->setProperty("muted", !outcomeFailed_);
    // Qt does not apply style sheet rules again when a property they select on changes;
    // unpolishing and polishing brings out the new error or muted look.
    outcome_->style()->unpolish(outcome_);
    outcome_->style()->polish(outcome_);
}

QString SettingsScreen::askForFile(FileChoice choice)
{
    const Catalogue& t = catalogue_;
    const QString title = t(kActions[static_cast<std::size_t>(choice)].label).remove(QChar(0x2026));
    struct Kind {
        QString name;
        const Text& filter;
        const char* suggested;  // for a file to write
    };
    // CSV export and import share one remembered folder, as do backup and restore; the workbook
    // has its own. The suggested name is used only when writing.
    const Kind kind = choice == FileChoice::ExportWorkbook
        ? Kind {QStringLiteral("workbook"), text::workbookFiles, "orvane-sessions.xlsx"}
        : choice == FileChoice::ExportCsv || choice == FileChoice::ImportCsv
        ? Kind {QStringLiteral("csv"), text::csvFiles, "orvane-sessions.csv"}
        : Kind {QStringLiteral("database"), text::databaseFiles, "orvane-history-backup.db"};
    const QString start = preferences_.startFolder(kind.name);
    const bool writes = choice != FileChoice::ImportCsv && choice != FileChoice::Restore;
    // Without a start folder the bare file name is suggested; with /data/out a CSV export suggests
    // /data/out/orvane-sessions.csv.
    const QString file = writes
        ? dialogs_.saveFile(this, title,
            start.isEmpty() ? QString::fromLatin1(kind.suggested)
                            : QDir(start).filePath(QString::fromLatin1(kind.suggested)),
            t(kind.filter))
        : dialogs_.openFile(this, title, start, t(kind.filter));
    // Cancelling leaves the remembered folder as it was. Otherwise only the directory is kept:
    // picking /data/out/may.csv remembers /data/out.
    if (!file.isEmpty()) {
        preferences_.rememberFolder(kind.name, QFileInfo(file).absolutePath());
    }
    return file;
}

// run() goes on with a restore only when this returns true.
bool SettingsScreen::askToRestore(const QString& file)
{
    const Catalogue& t = catalogue_;
    return dialogs_.confirm(this, t(text::restoreDatabase).remove(QChar(0x2026)),
        t(text::restoreQuestion).arg(native(file)), t(text::restoreAction), t(text::cancel));
}

}  // namespace orvane
