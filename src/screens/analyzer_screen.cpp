#include "screens/analyzer_screen.h"

#include "app/preferences.h"
#include "app/session_store.h"
#include "app/settled.h"
#include "l10n/l10n_helpers.h"
#include "utils/number_format.h"
#include "widgets/accessibility.h"
#include "widgets/catalogue.h"
#include "widgets/dice_dropdown.h"
#include "widgets/message_bar.h"
#include "widgets/page_parts.h"
#include "widgets/probability_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>

namespace orvane {

namespace {

// Keeps only the digits 0-9 of whatever is typed or pasted, and says when it dropped something.
class DigitsOnly : public QValidator {
public:
    DigitsOnly(std::function<void(const QString& kept)> dropped, QObject* parent)
        : QValidator(parent), dropped_(std::move(dropped))
    {
    }
    State validate(QString& input, int& pos) const override
    {
        const QString before = input.left(pos);
        auto digits = [](const QString& text) {
            QString kept;
            for (const QChar c : text) {
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                    kept += c;
                }
            }
            return kept;
        };
        const QString kept = digits(input);
        if (kept.size() != input.size()) {
            dropped_(kept);
        }
        input = kept;
        pos = static_cast<int>(digits(before).size());
        return Acceptable;
    }

private:
    std::function<void(const QString&)> dropped_;
};

const QString kDash = QStringLiteral("—");

}  // namespace

AnalyzerScreen::AnalyzerScreen(SessionStore& store, const Preferences& preferences,
    const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent), store_(store), preferences_(preferences), catalogue_(catalogue)
{
    setObjectName(QStringLiteral("analyzerScreen"));
    QWidget* content = fillWithScrollingPage(this);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    title_ = makeLabel(content, "analyzerTitle", "headline");
    title_->setText(QStringLiteral("Orvane"));
    subtitle_ = makeLabel(content, "analyzerSubtitle", "muted");
    column->addWidget(title_);
    column->addWidget(subtitle_);

    auto* card = new QFrame(content);
    card->setProperty("card", true);
    form_ = card;
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(10);
    sessionIdLabel_ = makeLabel(card, "sessionIdLabel");
    sessionIdField_ = new QLineEdit(card);
    sessionIdField_->setObjectName(QStringLiteral("sessionIdField"));
    sessionIdField_->setValidator(new DigitsOnly(
        [this](const QString& kept) {
            idKeyRefused_ = true;
            idTextRefused_ = kept;
            showForm();
        },
        sessionIdField_));
    sessionIdField_->setInputMethodHints(Qt::ImhDigitsOnly);
    // The field's own Ctrl+Z, while it has typing to take back; else the round's.
    sessionIdField_->installEventFilter(this);
    sessionIdLabel_->setBuddy(sessionIdField_);
    sessionErrorLabel_ = makeLabel(card, "sessionError", "error");
    idNotice_ = makeLabel(card, "sessionIdNotice", "error");
    previousDiceLabel_ = makeLabel(card, "previousDiceLabel");
    auto* diceRow = new QHBoxLayout();
    diceRow->setSpacing(12);
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        pickers_[i] = new DiceDropdown(
            QStringLiteral("previousD%1").arg(i + 1),
            [this, i](int value) {
                dice_[i] = value;
                diceKeyRefused_ = false;
                showForm();
            },
            card);
        pickers_[i]->setAdvance([this, i] { focusAfterDie(i); });
        pickers_[i]->comboBox()->installEventFilter(this);
        connect(pickers_[i], &DiceDropdown::keyRefused, this, [this] {
            diceKeyRefused_ = true;
            showForm();
        });
        diceRow->addWidget(pickers_[i], 1);
    }
    diceNotice_ = makeLabel(card, "diceNotice", "error");
    previousTotal_ = makeLabel(card, "previousTotal");
    previousResult_ = makeLabel(card, "previousResult");
    analyzeButton_ = new QPushButton(card);
    analyzeButton_->setObjectName(QStringLiteral("analyzeButton"));
    analyzeButton_->setProperty("filled", true);
    form->addWidget(sessionIdLabel_);
    form->addWidget(sessionIdField_);
    form->addWidget(sessionErrorLabel_);
    form->addWidget(idNotice_);
    form->addWidget(previousDiceLabel_);
    form->addLayout(diceRow);
    form->addWidget(diceNotice_);
    form->addWidget(previousTotal_);
    form->addWidget(previousResult_);
    form->addWidget(analyzeButton_, 0, Qt::AlignHCenter);
    indexProgress_ = makeLabel(card, "indexProgress", "muted");
    indexProgress_->setAlignment(Qt::AlignCenter);
    indexProgress_->setWordWrap(true);
    form->addWidget(indexProgress_);
    // A load over in a moment is not worth a line that comes and goes.
    indexProgressDelay_ = new QTimer(this);
    indexProgressDelay_->setSingleShot(true);
    indexProgressDelay_->setInterval(500);
    connect(indexProgressDelay_, &QTimer::timeout, this, &AnalyzerScreen::showIndexProgress);
    // The round's line sits by the form, where the eyes are after Enter.
    round_ = new QWidget(card);
    round_->setObjectName(QStringLiteral("roundRecorded"));
    auto* roundRow = new QHBoxLayout(round_);
    roundRow->setContentsMargins(0, 0, 0, 0);
    roundText_ = makeLabel(round_, "roundRecordedText");
    roundText_->setWordWrap(true);
    undo_ = new QPushButton(round_);
    undo_->setObjectName(QStringLiteral("undoRound"));
    undo_->setProperty("flat", true);
    connect(undo_, &QPushButton::clicked, this, &AnalyzerScreen::undoRound);
    roundRow->addWidget(roundText_, 1);
    roundRow->addWidget(undo_);
    round_->hide();
    form->addWidget(round_);
    undoShortcut_ = new QShortcut(QKeySequence::Undo, this);
    undoShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    undoShortcut_->setEnabled(false);
    connect(undoShortcut_, &QShortcut::activated, this, &AnalyzerScreen::undoRound);
    column->addWidget(card);

    panel_ = new ProbabilityPanel(content);
    column->addWidget(panel_);
    column->addStretch();
    messageBar_ = new MessageBar(this);

    connect(sessionIdField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        sessionError_ = SessionInput::sessionIdError(text);
        if (text != idTextRefused_) {
            idKeyRefused_ = false;
        }
        if (heldBack_ && heldBack_->sessionId != text.trimmed()) {
            heldBack_.reset();
        }
        showForm();
    });
    connect(analyzeButton_, &QPushButton::clicked, this, &AnalyzerScreen::analyze);
    // Typing starts in the session ID field; Tab goes on to the dice and then the button.
    QWidget::setTabOrder(sessionIdField_, pickers_[0]->comboBox());
    QWidget::setTabOrder(pickers_[0]->comboBox(), pickers_[1]->comboBox());
    QWidget::setTabOrder(pickers_[1]->comboBox(), pickers_[2]->comboBox());
    QWidget::setTabOrder(pickers_[2]->comboBox(), analyzeButton_);
    setFocusProxy(sessionIdField_);
    sessionIdField_->setFocus();
    showForm();
    if (store.ready()) {
        prefillFromHistory();
    }
    connect(&store, &SessionStore::readyChanged, this, [this](bool ready) {
        if (ready) {
            prefillFromHistory();
        }
    });
    showPrediction();
    showIndexProgress();
    connect(&catalogue, &Catalogue::languageChanged, this, [this] {
        showForm();
        showPrediction();
        showIndexProgress();
        showRound();
    });
    connect(&store, &SessionStore::indexProgressChanged, this, &AnalyzerScreen::showIndexProgress);
}

void AnalyzerScreen::keyPressEvent(QKeyEvent* event)
{
    // The field, the drop-downs and the button leave Enter to the form.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (analyzing_) {
            enterPending_ = true;  // the next round, once this one is stored
        } else {
            analyze();  // says what is missing when it cannot
        }
        return;
    }
    // Escape keeps what was typed and goes back to where the next key belongs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        formStart()->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AnalyzerScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Typed ahead: the dice of this round are in while the one before is stored, so what comes
    // next is the round after, played once this one is sent.
    const bool onADie = std::any_of(pickers_.begin(), pickers_.end(),
        [watched](const DiceDropdown* picker) { return picker->comboBox() == watched; });
    if (onADie && event->type() == QEvent::KeyPress && analyzing_ && enterPending_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        typedAhead_.push_back({key->key(), key->modifiers(), key->text()});
        return true;
    }
    // Left to the shortcut: the field claims Ctrl+Z even with nothing of its own to undo.
    if (watched == sessionIdField_ && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)
        && !sessionIdField_->isUndoAvailable() && undoShortcut_->isEnabled()) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool AnalyzerScreen::canAnalyze() const
{
    return !analyzing_ && !SessionInput::sessionIdError(sessionIdField_->text())
        && std::all_of(dice_.begin(), dice_.end(), [](const auto& die) { return die.has_value(); });
}

bool AnalyzerScreen::anyDiePicked() const
{
    return std::any_of(dice_.begin(), dice_.end(), [](const auto& die) { return die.has_value(); });
}

QWidget* AnalyzerScreen::formStart() const
{
    if (SessionInput::isValidSessionId(sessionIdField_->text())) {
        return pickers_[0]->comboBox();
    }
    return sessionIdField_;
}

void AnalyzerScreen::showForm()
{
    const Catalogue& t = catalogue_;
    const Language language = t.language();

    subtitle_->setText(t(text::analyzerSubtitle));
    sessionIdLabel_->setText(t(text::sessionId));
    sessionIdField_->setPlaceholderText(t(text::enterSessionId));
    setSpokenName(sessionIdField_, t(text::sessionId));
    sessionErrorLabel_->setVisible(sessionError_.has_value());
    if (sessionError_) {
        sessionErrorLabel_->setText(localizedSessionError(language, *sessionError_));
    }
    QString idNotice;
    if (heldBack_) {
        const QString& typed = heldBack_->sessionId;
        const QString& waiting = heldBack_->waiting.sessionId();
        const QString next = SessionInput::nextSessionId(waiting).value_or(QString());
        const std::weak_ordering order = SessionInput::compareIds(typed, waiting);
        idNotice = order == 0 ? t(text::idAlreadyStored).arg(typed, next)
            : order < 0       ? t(text::idBeforeNewest).arg(typed, waiting, next)
                              : t(text::idSkipsSessions).arg(typed, next, waiting);
    } else if (idKeyRefused_) {
        idNotice = t(text::idDigitsOnly);
    }
    idNotice_->setText(idNotice);
    idNotice_->setVisible(!idNotice.isEmpty());
    // While an error or a notice shows, it is what the field is described by.
    QStringList about;
    if (sessionError_) {
        about << sessionErrorLabel_->text();
    }
    if (!idNotice.isEmpty()) {
        about << idNotice;
    }
    setSpokenDescription(sessionIdField_, about.join(QLatin1Char(' ')));
    previousDiceLabel_->setText(t(text::previousDice));
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        pickers_[i]->display(QStringLiteral("D%1").arg(i + 1), dice_[i], t(text::selectDie));
        setSpokenDescription(
            pickers_[i]->comboBox(), diceKeyRefused_ ? t(text::diceShowOneToSix) : QString());
    }
    diceNotice_->setText(t(text::diceShowOneToSix));
    diceNotice_->setVisible(diceKeyRefused_);
    const bool allDice
        = std::all_of(dice_.begin(), dice_.end(), [](const auto& d) { return d.has_value(); });
    previousTotal_->setText(
        t(text::previousTotal)
            .arg(allDice ? QString::number(*dice_[0] + *dice_[1] + *dice_[2]) : kDash));
    previousResult_->setText(
        t(text::previousResult)
            .arg(allDice ? localizedOutcome(
                     language, DiceRules::outcomeFromDice(*dice_[0], *dice_[1], *dice_[2]))
                         : kDash));
    analyzeButton_->setText(t(analyzing_ ? text::analyzing : text::analyze));
    setSpokenName(analyzeButton_, analyzeButton_->text());
    analyzeButton_->setEnabled(canAnalyze());
    // Ctrl+1 and a click on the page go where the next key belongs.
    if (focusProxy() != formStart()) {
        setFocusProxy(formStart());
    }
}

void AnalyzerScreen::showPrediction()
{
    panel_->display(prediction_, catalogue_.texts());
}

void AnalyzerScreen::showIndexProgress()
{
    const auto progress = store_.indexProgress();
    if (!progress) {
        indexProgressDelay_->stop();
        indexProgressDelayed_ = false;
        indexProgress_->hide();
        return;
    }
    if (!indexProgressDelayed_) {
        indexProgressDelayed_ = true;
        indexProgressDelay_->start();
    }
    indexProgress_->setVisible(!indexProgressDelay_->isActive());
    const auto [done, total] = *progress;
    indexProgress_->setText(
        catalogue_(text::readingHistory).arg(total > 0 ? done * 100 / total : 0));
}

void AnalyzerScreen::analyze()
{
    sessionError_ = SessionInput::sessionIdError(sessionIdField_->text());
    showForm();
    QStringList missing;
    for (std::size_t i = 0; i < dice_.size(); ++i) {
        if (!dice_[i]) {
            missing << QStringLiteral("D%1").arg(i + 1);
        }
    }
    if (!sessionError_ && !missing.isEmpty()) {
        messageBar_->showMessage(
            catalogue_(text::diceMissing).arg(missing.join(QStringLiteral(", "))));
    }
    if (!canAnalyze()) {
        // The dice stay; typing them again from the first replaces them one by one.
        focusFormStart();
        return;
    }
    std::optional<SessionInput> input;
    try {
        input.emplace(sessionIdField_->text().trimmed(), *dice_[0], *dice_[1], *dice_[2]);
    } catch (const std::exception& error) {
        // The input's own checks: not reachable through the form, which admits only valid input.
        messageBar_->showMessage(catalogue_(text::analyzeFailed)
                                     .arg(localizedError(catalogue_.language(), reportOf(error))));
        return;
    }
    // Quick rounds record the session just played; an ID that does not follow it is analysed
    // only when Enter is pressed again on it.
    const Round round = !preferences_.quickRounds()               ? Round::none
        : heldBack_ && heldBack_->sessionId == input->sessionId() ? Round::record
                                                                  : Round::guarded;
    // The dice go with the request: keys typed while it is stored belong to the next round.
    // They come back if it is not stored.
    const std::array<std::optional<int>, 3> sent = dice_;
    dice_ = {};
    diceKeyRefused_ = false;
    analyzing_ = true;
    // Off the button before it is disabled, which would pass the focus on to the next control
    // first (a screen reader says each).
    focusFormStart();
    showForm();
    QCoro::connect(settled(store_.analyze(*input, round)), this,
        [this, sent, analysedId = input->sessionId()](Settled<AnalysisOutcome> analyzed) {
            analyzing_ = false;
            const bool typedSince = anyDiePicked();
            const bool enterPending = std::exchange(enterPending_, false);
            if (analyzed.value && analyzed.value->stored) {
                heldBack_.reset();
                prediction_ = std::move(analyzed.value->result);
                recorded_ = std::move(analyzed.value->recorded);
                analysed_ = std::move(analyzed.value->stored);
                roundState_ = RoundState::recorded;
                showPrediction();
                showRound();
                // The next session's ID, unless another was typed meanwhile.
                if (sessionIdField_->text().trimmed() == analysedId) {
                    const std::optional<QString> next = preferences_.quickRounds()
                        ? SessionInput::nextSessionId(analysedId)
                        : std::nullopt;
                    sessionIdField_->setText(next.value_or(QString()));
                    sessionIdField_->selectAll();
                }
                sessionError_.reset();
                idKeyRefused_ = false;
                messageBar_->hide();  // what it said was of the round before
                showForm();
                if (!typedSince) {
                    focusFormStart();
                }
                bringIntoViewWhenLaidOut();
                announce(this, resultSaid());
                // Keys typed after a pending Enter belong to the rounds after it.
                const std::vector<TypedKey> typedAhead = std::exchange(typedAhead_, {});
                if (enterPending && canAnalyze()) {
                    analyze();  // the next round, typed and entered while this one was stored
                    // What came after it goes on into the rounds after that (and waits again,
                    // behind the next Enter, while this one is stored).
                    for (const TypedKey& typed : typedAhead) {
                        QKeyEvent press(QEvent::KeyPress, typed.key, typed.modifiers, typed.text);
                        if (QWidget* target = QApplication::focusWidget()) {
                            QCoreApplication::sendEvent(target, &press);
                        }
                    }
                }
                return;
            }
            typedAhead_.clear();  // the player has to look first
            if (!typedSince) {
                dice_ = sent;  // not stored: the same keys try again
            }
            if (analyzed.error) {
                // The previous prediction stays.
                messageBar_->showMessage(
                    catalogue_(text::analyzeFailed)
                        .arg(localizedError(catalogue_.language(), *analyzed.error)));
            } else if (analyzed.value->waiting) {
                // Nothing analysed: the field says why and what Enter does now.
                heldBack_ = HeldBack {analysedId, *analyzed.value->waiting};
                showForm();
                announce(this, idNotice_->text());
                if (isVisible()) {
                    sessionIdField_->setFocus(Qt::OtherFocusReason);
                    sessionIdField_->selectAll();
                }
                return;
            } else {
                // Shown, but not kept: the ID and the dice stay, so Enter tries it again.
                prediction_ = std::move(analyzed.value->result);
                showPrediction();
                bringIntoViewWhenLaidOut();
                const QString notSaved
                    = catalogue_(text::analysisNotSaved)
                          .arg(localizedError(catalogue_.language(), *analyzed.value->notStored));
                messageBar_->showMessage(notSaved, resultSaid() + QLatin1Char(' ') + notSaved);
                sessionIdField_->selectAll();
            }
            showForm();
            focusFormStart();
        });
}

void AnalyzerScreen::startRound(const QString& nextId)
{
    messageBar_->hide();  // what it said was of the round before
    sessionError_.reset();
    idKeyRefused_ = false;
    diceKeyRefused_ = false;
    heldBack_.reset();
    dice_ = {};
    sessionIdField_->setText(nextId);
    sessionIdField_->selectAll();
    showForm();
    focusFormStart();
}

void AnalyzerScreen::focusAfterDie(std::size_t i)
{
    // Three digits fill the three dice in turn, whatever they held.
    if (i + 1 < pickers_.size()) {
        pickers_[i + 1]->comboBox()->setFocus(Qt::TabFocusReason);
        return;
    }
    // After the last: a die still missing, else the button; never past the disabled button
    // onto Undo or the window's top bar.
    const auto missing = std::find(dice_.begin(), dice_.end(), std::nullopt);
    if (missing != dice_.end()) {
        pickers_[static_cast<std::size_t>(missing - dice_.begin())]->comboBox()->setFocus(
            Qt::TabFocusReason);
    } else if (analyzeButton_->isEnabled()) {
        analyzeButton_->setFocus(Qt::TabFocusReason);
    } else if (!analyzing_) {
        sessionIdField_->setFocus(Qt::TabFocusReason);  // the ID is what is missing
    }  // else the round before is being stored: Enter here plays this one after it
}

void AnalyzerScreen::focusFormStart()
{
    // Not while another destination is shown: its keys are its own.
    if (isVisible()) {
        formStart()->setFocus(Qt::OtherFocusReason);
    }
}

void AnalyzerScreen::prefillFromHistory()
{
    if (!preferences_.quickRounds()) {
        return;
    }
    QCoro::connect(settled(store_.waitingSession()), this,
        [this](const Settled<std::optional<SessionRecord>>& waiting) {
            // Never over what the player typed meanwhile.
            if (!waiting.value || !*waiting.value || !sessionIdField_->text().isEmpty()
                || analyzing_ || analysed_) {
                return;
            }
            const std::optional<QString> next
                = SessionInput::nextSessionId((*waiting.value)->sessionId());
            if (!next) {
                return;
            }
            const bool focusInField = sessionIdField_->hasFocus();
            sessionIdField_->setText(*next);
            sessionIdField_->selectAll();
            showForm();
            if (focusInField) {
                formStart()->setFocus(Qt::OtherFocusReason);
            }
        });
}

void AnalyzerScreen::bringIntoViewWhenLaidOut()
{
    QTimer::singleShot(0, this, [this] {
        for (QWidget* w = panel_->parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                // As much of the result as fits under the whole form (the next ID, the dice,
                // the round's line), and never at the cost of the control the next key goes to.
                area->ensureWidgetVisible(panel_, 0, 0);
                area->ensureWidgetVisible(form_, 0, 0);
                if (QWidget* focused = focusWidget(); focused != nullptr && isAncestorOf(focused)) {
                    area->ensureWidgetVisible(focused, 0, 8);
                }
                return;
            }
        }
    });
}

void AnalyzerScreen::showRound()
{
    round_->setVisible(recorded_.has_value());
    undoShortcut_->setEnabled(recorded_ && roundState_ == RoundState::recorded);
    if (!recorded_) {
        return;
    }
    const Catalogue& t = catalogue_;
    const SessionRecord& record = *recorded_;
    const QString analysedId = analysed_ ? analysed_->sessionId() : QString();
    QString said;
    switch (roundState_) {
    case RoundState::undone:
        said = t(text::roundUndone).arg(record.sessionId(), analysedId);
        break;
    case RoundState::changed:
        said = t(text::roundChanged).arg(record.sessionId(), analysedId);
        break;
    case RoundState::recorded:
    case RoundState::undoing: {
        const auto dice = record.actualDice();  // all three: the round recorded them
        const int d1 = dice[0].value_or(0);
        const int d2 = dice[1].value_or(0);
        const int d3 = dice[2].value_or(0);
        said = t(text::roundRecorded)
                   .arg(record.sessionId())
                   .arg(d1)
                   .arg(d2)
                   .arg(d3)
                   .arg(localizedOutcome(t.language(), DiceRules::outcomeFromDice(d1, d2, d3)));
        break;
    }
    }
    roundText_->setText(said);
    undo_->setText(t(text::undo));
    setSpokenName(undo_, undo_->text());
    undo_->setToolTip(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    undo_->setVisible(roundState_ == RoundState::recorded || roundState_ == RoundState::undoing);
    undo_->setEnabled(roundState_ == RoundState::recorded);
}

QString AnalyzerScreen::resultSaid() const
{
    if (!prediction_) {
        return {};
    }
    const Catalogue& t = catalogue_;
    QStringList said {
        t(text::saidSignal)
            .arg(outcomeCode(prediction_->signal()), prediction_->formattedRawScore())};
    if (prediction_->hasHistoricalProbability()) {
        said << t(text::saidHistorical)
                    .arg(fixedHalfAwayFromZero(*prediction_->taiScore(), 1),
                        fixedHalfAwayFromZero(*prediction_->xiuScore(), 1),
                        localizedConfidence(t.language(), prediction_->confidence()));
    }
    if (recorded_ && roundState_ == RoundState::recorded) {
        said << roundText_->text();
    }
    return said.join(QLatin1Char(' '));
}

void AnalyzerScreen::undoRound()
{
    // Not while the next round is being stored: it is the one Ctrl+Z would mean by then.
    if (!recorded_ || !analysed_ || roundState_ != RoundState::recorded || analyzing_) {
        return;
    }
    roundState_ = RoundState::undoing;
    showRound();
    // The form is ready to play the round again at once; keys typed meanwhile stay. Should the
    // undo not happen, the guard holds back the ID of a session that is stored.
    const QString roundId = analysed_->sessionId();
    startRound(roundId);
    QCoro::connect(settled(store_.undoRound(*recorded_, *analysed_)), this,
        [this, roundId](const Settled<SessionRecord>& undone) {
            if (undone.error && undone.error->code != ErrorCode::RecordChanged) {
                roundState_ = RoundState::recorded;  // nothing changed: it can be tried again
                messageBar_->showMessage(
                    catalogue_(text::undoFailed)
                        .arg(localizedError(catalogue_.language(), *undone.error)));
            } else if (undone.error) {
                roundState_ = RoundState::changed;
            } else {
                roundState_ = RoundState::undone;
                prediction_.reset();  // the withdrawn analysis is no longer shown
                showPrediction();
            }
            const bool untouched = sessionIdField_->text() == roundId && !anyDiePicked();
            if (undone.error && untouched) {
                // Not undone: the form goes on from the round that stays.
                sessionIdField_->setText(SessionInput::nextSessionId(roundId).value_or(QString()));
                sessionIdField_->selectAll();
                showForm();
            }
            showRound();
            announce(this, roundText_->text());
            // The Undo button went, and the focus with it: back to the form, never to a box in
            // the window's top bar.
            if (QWidget* focused = QApplication::focusWidget();
                focused == nullptr || !isAncestorOf(focused) || focused == undo_) {
                focusFormStart();
            }
        });
}

}  // namespace orvane
