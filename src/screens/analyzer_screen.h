#pragma once

#include "models/session_input.h"

#include "models/prediction_result.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orvane {

class SessionStore;
class Catalogue;

class DiceDropdown;
class MessageBar;
class ProbabilityPanel;

// Type a session ID, pick the previous session's dice, ANALYZE, read the signal.
class AnalyzerScreen : public QWidget {
    Q_OBJECT

public:
    AnalyzerScreen(SessionStore& store, const Catalogue& catalogue, QWidget* parent);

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

    SessionStore& store_;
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
    MessageBar* messageBar_;
};

}  // namespace orvane
