/*
 * Both children stay in one layout for the panel's whole life, and display() shows exactly one of
 * them. It has to run before the card is shown, as the constructor hides neither. Without a result
 * the signal view keeps its last content, hidden, and only the hint's text is set anew.
 */
#include "widgets/probability_panel.h"

#include "widgets/page_parts.h"
#include "widgets/signal_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

ProbabilityPanel::ProbabilityPanel(QWidget* parent)
    : QFrame(parent), placeholder_(plainLabel(this)), signalView_(new SignalView(this))
{
    setObjectName(QStringLiteral("probabilityPanel"));
    setProperty("card", true);
    placeholder_->setObjectName(QStringLiteral("resultPlaceholder"));
    placeholder_->setProperty("muted", true);
    placeholder_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(placeholder_);
    layout->addWidget(signalView_);
}

void ProbabilityPanel::display(
    const std::optional<PredictionResult>& result, const AppLocalizations& t)
{
    placeholder_->setText(t(text::resultPlaceholder));
    placeholder_->setVisible(!result);
    signalView_->setVisible(result.has_value());
    if (result) {
        signalView_->display(*result, t);
    }
}

}  // namespace orvane
