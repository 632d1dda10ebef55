#pragma once

#include "l10n/app_localizations.h"
#include "models/prediction_result.h"

#include <QFrame>

#include <optional>

class QLabel;

namespace orvane {

class SignalView;

// The result card: a hint until there is a result, then the signal view.
class ProbabilityPanel : public QFrame {
    Q_OBJECT

public:
    explicit ProbabilityPanel(QWidget* parent);
    void display(const std::optional<PredictionResult>& result, const AppLocalizations& texts);
    SignalView* signalView() const { return signalView_; }

private:
    QLabel* placeholder_;
    SignalView* signalView_;
};

}  // namespace orvane
