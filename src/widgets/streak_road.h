#pragma once

#include "models/streak_check.h"

#include <QWidget>

#include <vector>

namespace orvane {

// The road players keep of streaks: a column per streak of one outcome, top to bottom; a streak
// longer than the column turns right along the lowest free row, and the next streak starts in
// the column after the previous one's first. The newest column is at the right, always in view.
// TAI is a filled disc, XIU a ring, so the two differ in shape as well as colour.
class StreakRoad : public QWidget {
    Q_OBJECT

public:
    explicit StreakRoad(QWidget* parent = nullptr);

    // The streaks, oldest first.
    void setStreaks(const std::vector<Streak>& streaks);
    const std::vector<Streak>& streaks() const { return streaks_; }
    void setEmptyText(const QString& empty);

    // Where each session of the streaks sits, in order: x the column, y the row (the tail of a
    // very long streak is cut where no window reaches).
    static std::vector<QPoint> cellsOf(const std::vector<Streak>& streaks);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Streak> streaks_;
    std::vector<QPoint> cells_;  // cellsOf(streaks_)
    QString empty_;
};

}  // namespace orvane
