#include "screens/statistics_screen.h"

#include "app_controller.h"
#include "utils/number_format.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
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

StatisticsScreen::StatisticsScreen(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      subtitle_(new QLabel(this)),
      body_(new QStackedWidget(this)),
      message_(new QLabel)
{
    setObjectName(QStringLiteral("statisticsScreen"));
    title_->setProperty("headline", true);
    subtitle_->setProperty("muted", true);
    subtitle_->setWordWrap(true);
    message_->setObjectName(QStringLiteral("statisticsMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    body_->addWidget(message_);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    cardsPage_ = new QWidget;
    auto* list = new QVBoxLayout(cardsPage_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        auto* card = new QFrame(cardsPage_);
        card->setProperty("card", true);
        auto* label = new QLabel(card);
        auto* value = new QLabel(card);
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
    scroll->setWidget(cardsPage_);
    body_->addWidget(scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(subtitle_);
    layout->addWidget(body_, 1);
    rebuild();
}

void StatisticsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();  // a hidden screen does not query; it catches up when shown
}

void StatisticsScreen::rebuild()
{
    AppController& controller = AppScope::of(this);
    const AppLocalizations& t = AppScope::localizations(this);
    title_->setText(t(text::statistics));
    subtitle_->setText(t(text::statisticsSubtitle));
    if (!controller.databaseReady()) {
        message_->setText(t(text::statisticsInitializing));
        body_->setCurrentWidget(message_);
        return;
    }
    // Query only when shown and the stored data changed; a language switch re-renders.
    if (isVisible() && loadedRevision_ != controller.dataRevision()) {
        try {
            summary_ = controller.statistics();
            loadedRevision_ = controller.dataRevision();
        } catch (const std::exception& error) {
            summary_.reset();
            loadedRevision_.reset();
            message_->setText(
                t(text::statisticsLoadFailedPrefix) + QString::fromUtf8(error.what()));
            body_->setCurrentWidget(message_);
            return;
        }
    }
    if (!summary_) {
        return;
    }
    const auto shown = values(*summary_, t(text::insufficientData));
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        cards_[i].first->setText(t(*kLabels[static_cast<std::size_t>(i)]));
        cards_[i].second->setText(shown[static_cast<std::size_t>(i)]);
    }
    body_->setCurrentIndex(1);
}

QList<QPair<QString, QString>> StatisticsScreen::cards() const
{
    QList<QPair<QString, QString>> shown;
    if (body_->currentIndex() == 1) {
        for (const auto& [label, value] : cards_) {
            shown.append(qMakePair(label->text(), value->text()));
        }
    }
    return shown;
}

}  // namespace orvane
