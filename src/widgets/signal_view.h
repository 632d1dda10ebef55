#pragma once

#include "l10n/app_localizations.h"
#include "models/prediction_result.h"
#include "theme/app_theme.h"

#include <QVariantAnimation>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace orvane {

// One side of the signal: the code, its word and, when chosen, "Base Signal". Fill and border
// follow the selection over 180 ms.
class SignalTile : public QWidget {
    Q_OBJECT

public:
    // `color` names the theme's colour of this outcome, read again when the theme changes.
    SignalTile(const QString& code, QColor ThemeColors::*color, QWidget* parent);
    void display(const QString& word, bool selected, const QString& selectedCaption);
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void colourLabels();

    QColor ThemeColors::*color_;
    bool selected_ = false;
    qreal emphasis_ = 0.0;  // 0 unselected .. 1 selected, animated
    QVariantAnimation animation_;
    QLabel* code_;
    QLabel* word_;
    QLabel* caption_;
};

// A prediction: the two tiles, the raw score and the historical calibration.
class SignalView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideBySideWidth = 520;

    explicit SignalView(QWidget* parent);
    void display(const PredictionResult& result, const AppLocalizations& texts);

    SignalTile* taiTile() const { return tai_; }
    SignalTile* xiuTile() const { return xiu_; }
    bool tilesSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addLabel(const char* name, const char* style = nullptr);

    QBoxLayout* tiles_;
    SignalTile* tai_;
    SignalTile* xiu_;
    QLabel* heading_;
    QLabel* note_;
    QLabel* rawScoreHeading_;
    QLabel* rawScore_;
    QLabel* calibrationHeading_;
    QLabel* percentages_;
    QLabel* confidence_;
    QLabel* calibrationNote_;
    QLabel* confidenceNote_;
    QLabel* noProbability_;
    QLabel* similarSamples_;
    QLabel* totalSamples_;
};

}  // namespace orvane
