/*
 * Feeds prediction results straight into a SignalView, without an application window, and reads
 * back the texts and tiles it shows. One view takes several results in turn, so a line left over
 * from the previous result would be noticed. The last test checks the width at which the two tiles
 * change from side by side to stacked.
 */
#include "widgets/signal_view.h"

#include "prediction/feature_engine.h"
#include "support/printers.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A label that does not exist and one that was hidden both read "(hidden)". isHidden() is used
// because the view is not shown in the first test: isVisible() would be false for its children
// there, whatever the view had set.
QString line(const SignalView& view, const char* name)
{
    const auto* label = view.findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr && !label->isHidden() ? label->text() : QStringLiteral("(hidden)");
}

const FeatureVector kFeatures = FeatureEngine().extract(SessionInput(QStringLiteral("7"), 6, 6, 6));

TEST(SignalView, LinesForEachKindOfResult)
{
    const AppLocalizations& en = AppLocalizations::of(Language::English);
    const AppLocalizations& vi = AppLocalizations::of(Language::Vietnamese);
    SignalView view(nullptr);

    // The score lies just below 5.365, so two decimals give +5.36; rounding it up to 5.365 first
    // could give +5.37. With 0 sessions the text names the 50 that are needed.
    view.display(PredictionResult::signalOnly(QStringLiteral("BaseFormulaEngine"), kFeatures, 0,
                     Outcome::Tai, 5.364999999999999),
        en);
    EXPECT_TRUE(view.taiTile()->isSelected());
    EXPECT_FALSE(view.xiuTile()->isSelected());
    EXPECT_EQ(line(view, "rawScore"), QStringLiteral("+5.36"));
    EXPECT_EQ(line(view, "noProbability"),
        QStringLiteral("Historical probability available after 50 completed sessions."));
    EXPECT_EQ(line(view, "percentages"), QStringLiteral("(hidden)"));
    EXPECT_EQ(line(view, "similarSamples"), QStringLiteral("Similar Samples: 0"));
    EXPECT_EQ(line(view, "totalSamples"), QStringLiteral("Total Historical Samples: 0"));

    // 60 sessions are past the 50, but with 9 similar ones there is still no probability, so the
    // reason shown must change.
    view.display(PredictionResult::signalOnly(QStringLiteral("HistoricalPatternEngine"), kFeatures,
                     60, Outcome::Xiu, -0.5, true, 9),
        en);
    EXPECT_TRUE(view.xiuTile()->isSelected());
    EXPECT_EQ(
        line(view, "noProbability"), QStringLiteral("Insufficient similar historical samples."));
    EXPECT_EQ(line(view, "similarSamples"), QStringLiteral("Similar Samples: 9"));
    EXPECT_EQ(line(view, "totalSamples"), QStringLiteral("Total Historical Samples: 60"));

    const PredictionResult historical(PredictionResult::Fields {
        .signal = Outcome::Tai,
        .rawScore = 0.25,
        .features = kFeatures,
        .taiScore = 94.1,
        .xiuScore = 5.9,
        .confidence = ConfidenceLevel::low,
        .historicalSampleCount = 80,
        .similarSampleCount = 15,
        .engineName = QStringLiteral("HistoricalPatternEngine"),
        .hasHistoricalProbability = true,
    });
    // The reason was visible for the previous result and has to disappear now that percentages are
    // shown.
    view.display(historical, en);
    EXPECT_EQ(line(view, "percentages"), QStringLiteral("TAI 94.1%      XIU 5.9%"));
    EXPECT_EQ(line(view, "confidence"), QStringLiteral("Historical confidence: Low"));
    EXPECT_EQ(line(view, "noProbability"), QStringLiteral("(hidden)"));
    view.display(historical, vi);
    EXPECT_EQ(line(view, "percentages"), QStringLiteral("TAI 94.1%      XIU 5.9%"));
    EXPECT_EQ(line(view, "confidence"), QStringLiteral("Độ tin cậy lịch sử: Thấp"));
    EXPECT_EQ(line(view, "signalHeading"), QStringLiteral("Tín hiệu cơ sở"));
}

TEST(SignalView, TilesStackBelow520)
{
    SignalView view(nullptr);
    view.resize(520, 600);
    // A hidden widget gets its resize event when it is shown, so the view must be shown before its
    // layout is read.
    view.show();
    EXPECT_TRUE(view.tilesSideBySide());
    // One pixel below the limit stacks the tiles; 700 then shows that the change is undone.
    view.resize(519, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.tilesSideBySide());
    view.resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.tilesSideBySide());
}

}  // namespace
}  // namespace orvane
