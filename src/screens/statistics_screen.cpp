#include "screens/statistics_screen.h"

#include "app_controller.h"
#include "utils/number_format.h"
#include "widgets/page_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane {

namespace {

const std::array<const Phrase*, 11> kLabels {
    &text::totalPredictions,
    &text::completedPredictions,
    &text::correctPredictions,
    &text::incorrectPredictions,
    &text::accuracy,
    &text::taiPredictions,
    &text::xiuPredictions,
    &text::last100Accuracy,
    &text::last500Accuracy,
    &text::maxCorrectStreak,
    &text::maxIncorrectStreak,
};

QString percent(const std::optional<double>& value, const QString& insufficient)
{
    return value ? fixedHalfAwayFromZero(*value, 1) + QLatin1Char('%') : insufficient;
}

std::array<QString, 11> values(const StatisticsSummary& s, const QString& insufficient)
{
    const bool none = s.completedPredictions < 1;
    return {
        QString::number(s.totalPredictions),
        QString::number(s.completedPredictions),
        QString::number(s.correctPredictions),
        QString::number(s.incorrectPredictions),
        percent(s.accuracy(), insufficient),
        QString::number(s.taiPredictions),
        QString::number(s.xiuPredictions),
        percent(s.last100Accuracy, insufficient),
        percent(s.last500Accuracy, insufficient),
        none ? insufficient : QString::number(s.maxCorrectStreak),
        none ? insufficient : QString::number(s.maxIncorrectStreak),
    };
}

}  // namespace

StatisticsScreen::StatisticsScreen(
    AppController& controller, const Catalogue& catalogue, QWidget* parent)
    : StoredDataPage(QStringLiteral("statisticsScreen"), QStringLiteral("statisticsMessage"),
        {text::statistics, text::statisticsSubtitle, text::statisticsInitializing,
            text::statisticsLoadFailedPrefix},
        controller, catalogue, parent),
      scroll_(new QScrollArea)
{
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* cardsPage = new QWidget;
    auto* list = new QVBoxLayout(cardsPage);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        auto* card = new QFrame(cardsPage);
        card->setProperty("card", true);
        auto* label = plainLabel(card);
        label->setWordWrap(true);  // a long label wraps; the value keeps its place at the end
        auto* value = plainLabel(card);
        value->setObjectName(QStringLiteral("statisticsValue%1").arg(i + 1));
        QFont font = value->font();
        font.setPointSize(16);
        value->setFont(font);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(20, 14, 20, 14);
        row->addWidget(label, 1);
        row->addWidget(value);
        list->addWidget(card);
        cards_.append(qMakePair(label, value));
    }
    list->addStretch();
    scroll_->setWidget(cardsPage);
    setContent(scroll_);
    // Every stored analysis and actual result moves the figures.
    connect(&controller, &AppController::recordInserted, this, &StatisticsScreen::markStale);
    connect(&controller, &AppController::recordUpdated, this, &StatisticsScreen::markStale);
}

void StatisticsScreen::load()
{
    summary_ = controller_.statistics();
}

std::optional<QString> StatisticsScreen::render(const AppLocalizations& t)
{
    const auto shown = values(summary_, t(text::insufficientData));
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        cards_[i].first->setText(t(*kLabels[static_cast<std::size_t>(i)]));
        cards_[i].second->setText(shown[static_cast<std::size_t>(i)]);
    }
    return std::nullopt;
}

QList<QPair<QString, QString>> StatisticsScreen::cards() const
{
    QList<QPair<QString, QString>> shown;
    if (scroll_->isVisibleTo(this)) {
        for (const auto& [label, value] : cards_) {
            shown.append(qMakePair(label->text(), value->text()));
        }
    }
    return shown;
}

}  // namespace orvane
