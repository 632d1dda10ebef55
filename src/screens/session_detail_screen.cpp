/*
 * Shows one stored record by its id and lets the user enter its three actual dice and save them.
 * The first show event starts an asynchronous read, whose result lands in error_, record_ and
 * dice_; showRecord() then redraws the page from these fields. Picks, number keys, a language
 * change and a save likewise end in showRecord(). save() hands the dice to the store together with
 * the record as read, and reads the record again after a success or a RecordChanged refusal.
 */
#include "screens/session_detail_screen.h"

#include "app/session_store.h"
#include "app/settled.h"
#include "l10n/l10n_helpers.h"
#include "models/dice_rules.h"
#include "utils/number_format.h"
#include "widgets/accessibility.h"
#include "widgets/catalogue.h"
#include "widgets/dice_dropdown.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/page_parts.h"
#include "widgets/page_stack.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kDash = QStringLiteral("—");

// Entry i labels entry i of the values array in showRecord(), so a row added or moved here must be
// added or moved there, and rowLabels_ and rowValues_ must keep the same size.
const std::array<const Text*, 10> kRowLabels {
    &text::sessionId,
    &text::previousDice,
    &text::detailPreviousTotal,
    &text::detailPreviousResult,
    &text::detailPrediction,
    &text::rawScore,
    &text::detailTaiPercent,
    &text::detailXiuPercent,
    &text::detailEngine,
    &text::detailCreated,
};

const std::array<const Text*, 3> kPickerLabels {&text::actualD1, &text::actualD2, &text::actualD3};

}  // namespace

SessionDetailScreen::SessionDetailScreen(
    qint64 recordId, SessionStore& store, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      store_(store),
      catalogue_(catalogue),
      recordId_(recordId),
      title_(plainLabel()),
      body_(new QStackedWidget(this)),
      message_(plainLabel())
{
    setObjectName(QStringLiteral("sessionDetail"));
    setAttribute(Qt::WA_StyledBackground);
    auto* topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    back_ = new QToolButton(topBar);
    QToolButton* back = back_;
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(backIcon());
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] { PageStack::of(this).pop(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // The warning is given once per set of picks: another pick clears escapeWarned_, so the next
    // Escape warns again. Leaving goes through the button's click, the same path as the mouse.
    connect(escape, &QShortcut::activated, back, [this, back] {
        // Dice picked but not saved are kept: the first Escape says how to leave.
        if (hasUnsavedDice() && !escapeWarned_) {
            escapeWarned_ = true;
            messageBar_->showMessage(catalogue_(text::unsavedDice));
            return;
        }
        back->click();
    });
    // save() checks its own conditions, because this shortcut works even while the button is
    // disabled.
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, &SessionDetailScreen::save);
    title_->setObjectName(QStringLiteral("detailTitle"));
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(12, 10, 16, 10);
    top->addWidget(back);
    top->addWidget(title_);
    top->addStretch();

    message_->setObjectName(QStringLiteral("detailMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    // Page 0 of the stack; the scrolling page added later is page 1, which showRecord() selects by
    // that number.
    body_->addWidget(message_);

    const ScrollingPage scrolling = makeScrollingPage();
    QWidget* page = scrolling.page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    auto* rows = new QGridLayout();
    rows->setVerticalSpacing(8);
    rows->setColumnMinimumWidth(0, 180);
    rows->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < rowLabels_.size(); ++i) {
        rowLabels_[i] = plainLabel(page);
        rowLabels_[i]->setProperty("muted", true);
        rowLabels_[i]->setFixedWidth(180);
        rowValues_[i] = plainLabel(page);
        rowValues_[i]->setObjectName(QStringLiteral("detailValue%1").arg(i + 1));
        rowValues_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addWidget(rowLabels_[i], static_cast<int>(i), 0);
        rows->addWidget(rowValues_[i], static_cast<int>(i), 1);
    }
    column->addLayout(rows);
    column->addSpacing(24);
    actualHeading_ = plainLabel(page);
    actualHeading_->setProperty("heading", true);
    actualExplanation_ = plainLabel(page);
    actualExplanation_->setProperty("muted", true);
    actualExplanation_->setWordWrap(true);
    auto* pickerRow = new QHBoxLayout();
    pickerRow->setSpacing(12);
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        pickers_[i] = new DiceDropdown(
            QStringLiteral("actualD%1").arg(i + 1),
            [this, i](int value) {
                dice_[i] = value;
                escapeWarned_ = false;
                diceKeyRefused_ = false;
                // Number keys go on after the die picked: after the second picker (i = 1) the next
                // key sets dice_[2], after the third (i = 2) it wraps to dice_[0].
                nextDie_ = (i + 1) % dice_.size();
                showRecord();
            },
            page);
        connect(pickers_[i], &DiceDropdown::keyRefused, this, [this] {
            diceKeyRefused_ = true;
            showRecord();
        });
        pickerRow->addWidget(pickers_[i], 1);
    }
    diceNotice_ = makeLabel(page, "actualDiceNotice", "error");
    actualTotal_ = plainLabel(page);
    actualTotal_->setObjectName(QStringLiteral("actualTotal"));
    actualResult_ = plainLabel(page);
    actualResult_->setObjectName(QStringLiteral("actualResult"));
    saveButton_ = new QPushButton(page);
    saveButton_->setObjectName(QStringLiteral("saveActualResult"));
    saveButton_->setProperty("filled", true);
    connect(saveButton_, &QPushButton::clicked, this, &SessionDetailScreen::save);
    for (QWidget* w : std::initializer_list<QWidget*> {actualHeading_, actualExplanation_}) {
        column->addWidget(w);
    }
    column->addLayout(pickerRow);
    column->addWidget(diceNotice_);
    column->addWidget(actualTotal_);
    column->addWidget(actualResult_);
    column->addWidget(saveButton_, 0, Qt::AlignLeft);
    column->addStretch();
    body_->addWidget(scrolling.area);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    layout->addWidget(body_, 1);
    messageBar_ = new MessageBar(this);
    // Needs the widgets above to exist. With no record yet it leaves the message page blank, but
    // already sets the title and the back button's spoken name.
    showRecord();
    connect(&catalogue, &Catalogue::languageChanged, this, &SessionDetailScreen::showRecord);
}

// loaded_ limits the read to the first show: reading again whenever the page reappears would
// replace dice picked but not saved with the stored ones.
void SessionDetailScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        load();
        // The dice are what this page is for: typing them starts at once.
        pickers_[0]->comboBox()->setFocus();
    }
}

// Gets the keys that the focused child did not take. Until the record has arrived digits are
// passed on, since load() would overwrite the dice they set. On a fresh page 2, 5, 6 fill dice_[0]
// to dice_[2], and a fourth digit starts over at dice_[0].
void SessionDetailScreen::keyPressEvent(QKeyEvent* event)
{
    const std::optional<int> face = faceOfKey(*event);
    if (record_ && face) {
        dice_[nextDie_] = *face;
        escapeWarned_ = false;
        nextDie_ = (nextDie_ + 1) % dice_.size();
        showRecord();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Also the refresh after a save. Each result replaces error_, so a read that succeeds clears an
// earlier failure. With `this` as context, the callback is dropped if the page is destroyed first.
void SessionDetailScreen::load()
{
    QCoro::connect(settled(store_.record(recordId_)), this,
        [this](Settled<std::optional<SessionRecord>> read) {
            error_ = read.error;
            // Two levels of optional: the outer one is empty when the read failed, the inner one
            // when it gave no record.
            if (read.value) {
                record_ = *read.value;
            }
            if (record_ && !read.error) {
                dice_ = record_->actualDice();  // the pickers start from what is stored
            }
            showRecord();
        });
}

// Can be called again after any change, as it takes everything from the fields. An error goes
// before the record, even one read earlier; the rows, pickers and button are filled only when
// there is a record and no error.
void SessionDetailScreen::showRecord()
{
    const AppLocalizations& t = catalogue_.texts();
    title_->setText(t(text::sessionDetails));
    setSpokenName(back_, t(text::back));
    if (error_) {
        message_->setText(t(text::recordLoadFailed).arg(localizedError(t.language(), *error_)));
        body_->setCurrentWidget(message_);
        return;
    }
    if (!record_) {
        message_->clear();  // loading
        body_->setCurrentWidget(message_);
        return;
    }
    const SessionRecord& r = *record_;
    const auto raw = r.baseRawScore();
    // Same order as kRowLabels. The parentheses around the sign matter: + binds tighter than ?:,
    // so without them a positive score would show as a bare plus.
    const std::array<QString, 10> values {
        r.sessionId(),
        r.previousDiceLabel(),
        QString::number(r.prevTotal()),
        r.prevResult(),
        r.predictedResult().value_or(t(text::insufficientData)),
        raw ? (*raw > 0 ? QStringLiteral("+") : QString()) + fixedHalfAwayFromZero(*raw, 2) : kDash,
        r.predictedTaiProbability() ? fixedHalfAwayFromZero(*r.predictedTaiProbability(), 1)
                                    : kDash,
        r.predictedXiuProbability() ? fixedHalfAwayFromZero(*r.predictedXiuProbability(), 1)
                                    : kDash,
        r.predictionEngine().value_or(kDash),
        t.formatDateTime(r.createdAt(), true),
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        rowLabels_[i]->setText(t(*kRowLabels[i]));
        rowValues_[i]->setText(values[i]);
    }
    actualHeading_->setText(t(text::recordActualResult));
    actualExplanation_->setText(t(text::recordActualExplanation));
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        pickers_[i]->display(t(*kPickerLabels[i]), dice_[i], t(text::selectDie));
        setSpokenDescription(
            pickers_[i]->comboBox(), diceKeyRefused_ ? t(text::diceShowOneToSix) : QString());
    }
    diceNotice_->setText(t(text::diceShowOneToSix));
    diceNotice_->setVisible(diceKeyRefused_);
    // Tests that each die is set; the optionals may be dereferenced below only when this holds.
    // Dice 2, 5 and 6 give a total of 13, while 2 and 5 alone give the dash.
    const bool allDice = dice_[0] && dice_[1] && dice_[2];
    actualTotal_->setText(
        t(text::actualTotal)
            .arg(allDice ? QString::number(*dice_[0] + *dice_[1] + *dice_[2]) : kDash));
    actualResult_->setText(t(text::actualResult)
                               .arg(allDice ? localizedOutcome(t.language(),
                                        DiceRules::outcomeFromDice(*dice_[0], *dice_[1], *dice_[2]))
                                            : kDash));
    saveButton_->setText(t(saving_ ? text::saving : text::saveActualResult));
    setSpokenName(saveButton_, saveButton_->text());
    saveButton_->setEnabled(allDice && !saving_);
    body_->setCurrentIndex(1);
}

// Compares values, not whether a picker was touched: changing a die and setting it back leaves
// nothing unsaved. False until the record has arrived.
bool SessionDetailScreen::hasUnsavedDice() const
{
    return record_ && dice_ != record_->actualDice();
}

// saving_ is set before the store is called, so a second press or Ctrl+S returns at the guard
// until the callback clears it.
void SessionDetailScreen::save()
{
    if (!record_ || !dice_[0] || !dice_[1] || !dice_[2] || saving_) {
        return;
    }
    saving_ = true;
    showRecord();
    QCoro::connect(settled(store_.saveActualResult(*dice_[0], *dice_[1], *dice_[2], *record_)),
        this, [this](Settled<void> saved) {
            saving_ = false;
            const Catalogue& t = catalogue_;
            if (!saved.error) {
                // No redraw is needed here: load() calls showRecord() once the read has finished,
                // with dice_ taken from the record just stored.
                load();
                messageBar_->showMessage(t(text::actualResultSaved));
                return;
            }
            if (saved.error->code == ErrorCode::RecordChanged) {
                load();  // what is stored now, not the copy the save was refused for
            } else {
                // Other failures keep the picked dice, so the user can press save again; the
                // redraw enables the button and gives it its usual text.
                showRecord();
            }
            messageBar_->showMessage(
                t(text::saveFailed).arg(localizedError(t.language(), *saved.error)));
        });
}

}  // namespace orvane
