#pragma once

#include "models/statistics_summary.h"
#include "screens/stored_data_page.h"

#include <optional>

class QBoxLayout;
class QFrame;
class QLabel;
class QScrollArea;

namespace orvane {

class AccuracyChart;
class OutcomeRoad;
class ReliabilityDiagram;
class RoadStrip;
class StreakRoad;
class TotalsChart;

// How the stored predictions fared, as eleven cards, and the game as players read it: the roads
// of the latest outcomes and streaks, whether the streaks are more than chance, the rolling
// accuracy, whether the historical percentages came true and whether the dice look fair.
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
    void showEvent(QShowEvent* event) override;

private:
    // Whether the recorded dice look fair: a verdict for the faces and for the totals, the
    // figures behind them and the totals as a chart.
    void renderFairness(const AppLocalizations& t);
    void renderStreaks(const AppLocalizations& t);
    void renderCalibration(const AppLocalizations& t);
    // The two roads side by side where both stay readable, else one above the other; the same
    // for the calibration's diagram and its words.
    void arrangeRows(int width);

    QScrollArea* scroll_;
    QList<QPair<QLabel*, QLabel*>> cards_;
    // Under the accuracy, last 100 and last 500 cards: how they compare with chance.
    QList<QLabel*> verdicts_;
    QBoxLayout* roads_;
    QLabel* roadHeading_;
    OutcomeRoad* road_;
    QLabel* streakRoadHeading_;
    StreakRoad* streakRoad_;
    QList<RoadStrip*> strips_;  // the two roads' sideways scrolling
    QLabel* streaksHeading_;
    QLabel* streaksVerdict_;
    QLabel* streaksRuns_;
    QLabel* streaksLongest_;
    QLabel* streaksBasis_;
    QLabel* calibrationHeading_;
    QLabel* calibrationVerdict_;
    QLabel* calibrationScores_;
    QBoxLayout* calibrationRow_;
    ReliabilityDiagram* diagram_;
    QLabel* calibrationLegend_;
    QLabel* calibrationBands_;
    QLabel* calibrationBasis_;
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
