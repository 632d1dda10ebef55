#pragma once

#include "models/statistics_summary.h"
#include "widgets/app_scope.h"

#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;
class QGridLayout;

namespace orvane {

// How the stored predictions fared, as eleven cards.
class StatisticsScreen : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    explicit StatisticsScreen(QWidget* parent);
    void rebuild() override;

    // The label and value texts of the cards as shown (empty while none are shown).
    QList<QPair<QString, QString>> cards() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
    QStackedWidget* body_;
    QLabel* message_;
    QWidget* cardsPage_;
    QList<QPair<QLabel*, QLabel*>> cards_;
    std::optional<StatisticsSummary> summary_;
    std::optional<qint64> loadedRevision_;
};

}  // namespace orvane
