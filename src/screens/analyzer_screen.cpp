#include "screens/analyzer_screen.h"

#include "app/preferences.h"
#include "app/session_store.h"
#include "app/settled.h"
#include "l10n/l10n_helpers.h"
#include "widgets/catalogue.h"
#include "widgets/dice_dropdown.h"
#include "widgets/message_bar.h"
#include "widgets/page_parts.h"
#include "widgets/probability_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace orvane {

namespace {

// Keeps only the digits 0-9 of whatever is typed or pasted.
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;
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
        input = digits(input);
        pos = static_cast<int>(digits(before).size());
        return Acceptable;
    }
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
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(10);
    sessionIdLabel_ = makeLabel(card, "sessionIdLabel");
    sessionIdField_ = new QLineEdit(card);
    sessionIdField_->setObjectName(QStringLiteral("sessionIdField"));
    sessionIdField_->setValidator(new DigitsOnly(sessionIdField_));
    sessionIdField_->setInputMethodHints(Qt::ImhDigitsOnly);
    sessionErrorLabel_ = makeLabel(card, "sessionError", "error");
    previousDiceLabel_ = makeLabel(card, "previousDiceLabel");
    auto* diceRow = new QHBoxLayout();
    diceRow->setSpacing(12);
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        pickers_[i] = new DiceDropdown(
            QStringLiteral("previousD%1").arg(i + 1),
            [this, i](int value) {
                dice_[i] = value;
                showForm();
            },
            card);
        diceRow->addWidget(pickers_[i], 1);
    }
    previousTotal_ = makeLabel(card, "previousTotal");
    previousResult_ = makeLabel(card, "previousResult");
    analyzeButton_ = new QPushButton(card);
    analyzeButton_->setObjectName(QStringLiteral("analyzeButton"));
    analyzeButton_->setProperty("filled", true);
    form->addWidget(sessionIdLabel_);
    form->addWidget(sessionIdField_);
    form->addWidget(sessionErrorLabel_);
    form->addWidget(previousDiceLabel_);
    form->addLayout(diceRow);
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
    column->addWidget(card);

    panel_ = new ProbabilityPanel(content);
    column->addWidget(panel_);
    round_ = new QFrame(content);
    round_->setObjectName(QStringLiteral("roundRecorded"));
    round_->setProperty("card", true);
    auto* roundRow = new QHBoxLayout(round_);
    roundRow->setContentsMargins(20, 12, 20, 12);
    roundText_ = makeLabel(round_, "roundRecordedText");
    roundText_->setWordWrap(true);
    undo_ = new QPushButton(round_);
    undo_->setObjectName(QStringLiteral("undoRound"));
    undo_->setProperty("flat", true);
    connect(undo_, &QPushButton::clicked, this, &AnalyzerScreen::undoRound);
    roundRow->addWidget(roundText_, 1);
    roundRow->addWidget(undo_);
    round_->hide();
    column->addWidget(round_);
    column->addStretch();
    messageBar_ = new MessageBar(this);

    connect(sessionIdField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        sessionError_ = SessionInput::sessionIdError(text);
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
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !analyzing_) {
        analyze();  // says what is missing when it cannot
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AnalyzerScreen::canAnalyze() const
{
    return !analyzing_ && !SessionInput::sessionIdError(sessionIdField_->text())
        && std::all_of(dice_.begin(), dice_.end(), [](const auto& die) { return die.has_value(); });
}

void AnalyzerScreen::showForm()
{
    const Catalogue& t = catalogue_;
    const Language language = t.language();

    subtitle_->setText(t(text::analyzerSubtitle));
    sessionIdLabel_->setText(t(text::sessionId));
    sessionIdField_->setPlaceholderText(t(text::enterSessionId));
    sessionIdField_->setAccessibleName(t(text::sessionId));
    sessionErrorLabel_->setVisible(sessionError_.has_value());
    if (sessionError_) {
        sessionErrorLabel_->setText(localizedSessionError(language, *sessionError_));
    }
    previousDiceLabel_->setText(t(text::previousDice));
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        pickers_[i]->display(QStringLiteral("D%1").arg(i + 1), dice_[i], t(text::selectDie));
    }
    const bool allDice
        = std::all_of(dice_.begin(), dice_.end(), [](const auto& d) { return d.has_value(); });
    previousTotal_->setText(t(text::previousTotalPrefix)
        + (allDice ? QString::number(*dice_[0] + *dice_[1] + *dice_[2]) : kDash));
    previousResult_->setText(t(text::previousResultPrefix)
        + (allDice ? localizedOutcome(
               language, DiceRules::outcomeFromDice(*dice_[0], *dice_[1], *dice_[2]))
                   : kDash));
    analyzeButton_->setText(t(analyzing_ ? text::analyzing : text::analyze));
    analyzeButton_->setAccessibleName(analyzeButton_->text());
    analyzeButton_->setEnabled(canAnalyze());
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
        return;
    }
    std::optional<SessionInput> input;
    try {
        input.emplace(sessionIdField_->text().trimmed(), *dice_[0], *dice_[1], *dice_[2]);
    } catch (const std::exception& error) {
        // The input's own checks: not reachable through the form, which admits only valid input.
        messageBar_->showMessage(catalogue_(text::analyzeFailedPrefix)
            + localizedError(catalogue_.language(), reportOf(error)));
        return;
    }
    // The button is disabled while it works: the focus stays in the form, not on the header.
    const QPointer<QWidget> focused = focusWidget();
    if (analyzeButton_->hasFocus()) {
        pickers_[0]->comboBox()->setFocus();
    }
    analyzing_ = true;
    showForm();
    QCoro::connect(settled(store_.analyze(*input, preferences_.quickRounds())), this,
        [this, focused, analysedId = input->sessionId()](Settled<AnalysisOutcome> analyzed) {
            analyzing_ = false;
            if (analyzed.value) {
                prediction_ = std::move(analyzed.value->result);
                recorded_ = std::move(analyzed.value->recorded);
                roundState_ = RoundState::recorded;
                showPrediction();
                showRound();
                scrollToResultWhenLaidOut();
                announce(panel_);  // the focus stays in the form for the next round
                if (analyzed.value->stored()) {
                    prepareNextRound(analysedId);
                } else {
                    // Shown, but not kept: the ID stays, so Enter tries the round again.
                    messageBar_->showMessage(catalogue_(text::analysisNotSavedPrefix)
                        + localizedError(catalogue_.language(), *analyzed.value->notStored));
                    sessionIdField_->selectAll();
                }
            } else {
                // The previous prediction stays.
                messageBar_->showMessage(catalogue_(text::analyzeFailedPrefix)
                    + localizedError(catalogue_.language(), *analyzed.error));
            }
            showForm();
            if ((!analyzed.value || !analyzed.value->stored()) && focused) {
                focused->setFocus();
            }
        });
}

void AnalyzerScreen::scrollToResultWhenLaidOut()
{
    QTimer::singleShot(0, this, [this] {
        for (QWidget* w = panel_->parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(panel_, 0, 0);
                return;
            }
        }
    });
}

void AnalyzerScreen::prepareNextRound(const QString& analysedId)
{
    sessionError_.reset();
    const std::optional<QString> next
        = preferences_.quickRounds() ? SessionInput::nextSessionId(analysedId) : std::nullopt;
    sessionIdField_->setText(next.value_or(QString()));
    sessionIdField_->selectAll();
    if (next) {
        pickers_[0]->comboBox()->setFocus();
    } else {
        sessionIdField_->setFocus();
    }
}

void AnalyzerScreen::showRound()
{
    round_->setVisible(recorded_.has_value());
    if (!recorded_) {
        return;
    }
    const Catalogue& t = catalogue_;
    const SessionRecord& record = *recorded_;
    const Text& line = roundState_ == RoundState::undone ? text::roundUndone
        : roundState_ == RoundState::changed             ? text::roundChanged
                                                         : text::roundRecorded;
    QString said = t(line).arg(record.sessionId());
    if (&line == &text::roundRecorded) {
        const auto dice = record.actualDice();  // all three: the round recorded them
        const int d1 = dice[0].value_or(0);
        const int d2 = dice[1].value_or(0);
        const int d3 = dice[2].value_or(0);
        said = said.arg(d1).arg(d2).arg(d3).arg(
            localizedOutcome(t.language(), DiceRules::outcomeFromDice(d1, d2, d3)));
    }
    roundText_->setText(said);
    undo_->setText(t(text::undo));
    undo_->setAccessibleName(undo_->text());
    undo_->setVisible(roundState_ == RoundState::recorded || roundState_ == RoundState::undoing);
    undo_->setEnabled(roundState_ == RoundState::recorded);
}

void AnalyzerScreen::undoRound()
{
    if (!recorded_ || roundState_ != RoundState::recorded) {
        return;
    }
    roundState_ = RoundState::undoing;
    showRound();
    QCoro::connect(
        settled(store_.undoRecord(*recorded_)), this, [this](const Settled<SessionRecord>& undone) {
            if (undone.error && undone.error->code != ErrorCode::RecordChanged) {
                roundState_ = RoundState::recorded;  // nothing changed: it can be tried again
                messageBar_->showMessage(catalogue_(text::undoFailedPrefix)
                    + localizedError(catalogue_.language(), *undone.error));
            } else {
                roundState_ = undone.error ? RoundState::changed : RoundState::undone;
            }
            showRound();
        });
}

}  // namespace orvane
