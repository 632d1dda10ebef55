#pragma once

#include "models/statistics_summary.h"
#include "screens/stored_data_page.h"

#include <optional>

class QLabel;
class QScrollArea;

namespace orvane {

class AccuracyChart;
class OutcomeRoad;
class TotalsChart;

// How the stored predictions fared, as eleven cards, and the game as players read it: the road
// of the latest outcomes, the rolling accuracy and whether the dice look fair.
class StatisticsScreen : public StoredDataPage {
    Q_OBJECT

public:
    StatisticsScreen(SessionStore& store, const Catalogue& catalogue, QWidget* parent);

    // The label and value texts of the cards as shown (empty while none are shown).
    QList<QPair<QString, QString>> cards() const;

protected:
    QCoro::Task<std::function<void()>> load() override;
    std::optional<QString> render(const AppLocalizations& t) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the recorded dice look fair: a verdict for the faces and for the totals, the
    // figures behind them and the totals as a chart.
    void renderFairness(const AppLocalizations& t);

    QScrollArea* scroll_;
    QList<QPair<QLabel*, QLabel*>> cards_;
    // Under the accuracy, last 100 and last 500 cards: how they compare with chance.
    QList<QLabel*> verdicts_;
    QLabel* roadHeading_;
    OutcomeRoad* road_;
    QLabel* chartHeading_;
    AccuracyChart* chart_;
    QLabel* fairnessHeading_;
    QLabel* fairnessBasis_;
    QLabel* facesVerdict_;
    QLabel* facesDetail_;
    QLabel* totalsVerdict_;
    QLabel* totalsDetail_;
    TotalsChart* totalsChart_;
    QLabel* totalsLegend_;
    StatisticsSummary summary_;
};

}  // namespace orvane
