#pragma once

#include "models/session_input.h"

#include "models/prediction_result.h"
#include "models/session_record.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QTimer;

namespace orvane {

class Preferences;
class SessionStore;
class Catalogue;

class DiceDropdown;
class MessageBar;
class ProbabilityPanel;

// Type a session ID, pick the previous session's dice, ANALYZE, read the signal.
class AnalyzerScreen : public QWidget {
    Q_OBJECT

public:
    AnalyzerScreen(SessionStore& store, const Preferences& preferences, const Catalogue& catalogue,
        QWidget* parent);

    bool canAnalyze() const;

protected:
    // Enter analyzes from anywhere on the form; Escape goes back to its start.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void analyze();
    // The form: labels, the typed ID's error and notices, the dice and what they make, the
    // button.
    void showForm();
    void showPrediction();
    void showIndexProgress();
    // The session the last round recorded, and what became of it.
    void showRound();
    void undoRound();
    // What a screen reader says of the result shown: the signal, the historical percentages when
    // there are any, then the round recorded with it.
    QString resultSaid() const;
    // A round starts from an empty form: `nextId` in the field (empty without one), no die
    // picked, the focus where the next key belongs.
    void startRound(const QString& nextId);
    bool anyDiePicked() const;
    // Where the next key belongs: the ID until it holds a valid one, then the first die.
    QWidget* formStart() const;
    // The focus there, while this screen is shown.
    void focusFormStart();
    // After a face was typed on die `i`: the next die, or after the last one a die still
    // missing, else the button, else the ID.
    void focusAfterDie(std::size_t i);
    // At start, with quick rounds: the session after the one waiting for its result.
    void prefillFromHistory();
    // The result, the round's line and the focused control come into view once laid out.
    void bringIntoViewWhenLaidOut();

    SessionStore& store_;
    const Preferences& preferences_;
    bool analyzing_ = false;  // the button says so and takes no second request
    bool enterPending_ = false;  // Enter pressed while analyzing: the next round, afterwards
    struct TypedKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    std::vector<TypedKey> typedAhead_;  // keys after that Enter, for the round after
    const Catalogue& catalogue_;
    QLineEdit* sessionIdField_;
    std::array<DiceDropdown*, 3> pickers_ {};
    std::array<std::optional<int>, 3> dice_ {};
    std::optional<SessionIdError> sessionError_;
    // The last analysis this screen asked for; a failed one leaves it.
    std::optional<PredictionResult> prediction_;

    QWidget* form_;  // the card of the ID, the dice, the button and the round's line
    QLabel* title_;
    QLabel* subtitle_;
    QLabel* sessionIdLabel_;
    QLabel* sessionErrorLabel_;
    QLabel* previousDiceLabel_;
    QLabel* previousTotal_;
    QLabel* previousResult_;
    QPushButton* analyzeButton_;
    QLabel* indexProgress_;  // while the history's index loads, once it has taken a while
    QTimer* indexProgressDelay_;
    bool indexProgressDelayed_ = false;  // the present load has started the delay
    ProbabilityPanel* panel_;
    // The last round: the session it recorded, the analysis it stored, what became of them.
    enum class RoundState { recorded, undoing, undone, changed };
    std::optional<SessionRecord> recorded_;
    std::optional<SessionRecord> analysed_;
    RoundState roundState_ = RoundState::recorded;
    QWidget* round_;
    QLabel* roundText_;
    QPushButton* undo_;
    QShortcut* undoShortcut_;
    // An ID that is not the session after the one waiting for its result: analysed only when
    // Enter is pressed again on it.
    struct HeldBack {
        QString sessionId;
        SessionRecord waiting;
    };
    std::optional<HeldBack> heldBack_;
    QLabel* idNotice_;  // why an ID was held back, or why a key was not taken
    bool idKeyRefused_ = false;
    QString idTextRefused_;  // the field's text when it last dropped a key
    QLabel* diceNotice_;
    bool diceKeyRefused_ = false;
    MessageBar* messageBar_;
};

}  // namespace orvane
