#pragma once

#include "models/session_input.h"

#include "models/prediction_result.h"
#include "models/session_record.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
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
    // Enter analyzes from anywhere on the form.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void analyze();
    // The form: labels, the typed ID's error, the dice and what they make, the button.
    void showForm();
    void showPrediction();
    void showIndexProgress();
    // The session the last analysis recorded, and what became of it.
    void showRound();
    void undoRound();
    // After a stored analysis: the next session's ID (or, with quick rounds off, an empty
    // field) and the focus on the first die, so the next round is three digits and Enter.
    void prepareNextRound(const QString& analysedId);
    // The signal and the raw score come into view once the new result has its size.
    void scrollToResultWhenLaidOut();

    SessionStore& store_;
    const Preferences& preferences_;
    bool analyzing_ = false;  // the button says so and takes no second request
    const Catalogue& catalogue_;
    QLineEdit* sessionIdField_;
    std::array<DiceDropdown*, 3> pickers_ {};
    std::array<std::optional<int>, 3> dice_ {};
    std::optional<SessionIdError> sessionError_;
    // The last analysis this screen asked for; a failed one leaves it.
    std::optional<PredictionResult> prediction_;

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
    // What the last analysis recorded of the session just played.
    enum class RoundState { recorded, undoing, undone, changed };
    std::optional<SessionRecord> recorded_;
    RoundState roundState_ = RoundState::recorded;
    QWidget* round_;
    QLabel* roundText_;
    QPushButton* undo_;
    MessageBar* messageBar_;
};

}  // namespace orvane
