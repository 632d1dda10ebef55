#pragma once

#include "models/prediction_result.h"
#include "models/session_input.h"
#include "widgets/app_scope.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

class DiceDropdown;
class MessageBar;
class ProbabilityPanel;

// Type a session ID, pick the previous session's dice, ANALYZE, read the signal.
class AnalyzerScreen : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    explicit AnalyzerScreen(QWidget* parent);
    void rebuild() override;

    bool canAnalyze() const;
    const std::optional<PredictionResult>& result() const { return result_; }

private:
    void analyze();

    QLineEdit* sessionIdField_;
    std::array<DiceDropdown*, 3> pickers_ {};
    std::array<std::optional<int>, 3> dice_ {};
    std::optional<SessionIdError> sessionError_;
    bool isAnalyzing_ = false;
    std::optional<PredictionResult> result_;

    QLabel* title_;
    QLabel* subtitle_;
    QLabel* sessionIdLabel_;
    QLabel* sessionErrorLabel_;
    QLabel* previousDiceLabel_;
    QLabel* previousTotal_;
    QLabel* previousResult_;
    QPushButton* analyzeButton_;
    ProbabilityPanel* panel_;
    MessageBar* messageBar_;
};

}  // namespace orvane
