/*
 * Builds one scrolling page of figures, verdicts, roads and charts, and fills it from a single
 * StatisticsSummary. The constructor creates the widgets with no figures in them and connects the
 * store's change signals to markStale, which showEvent calls as well. load awaits a fresh summary
 * and hands back a function that puts it in summary_; render and its three helpers then write
 * texts, charts and spoken descriptions from summary_ alone. The free functions above the class
 * turn parts of the summary into sentences. Layout is separate: arrangeRows chooses between
 * stacked and side by side from the page's width and from whether the calibration has bins.
 */
#include "screens/statistics_screen.h"

#include "app/session_store.h"
#include "l10n/l10n_helpers.h"
#include "models/accuracy_verdict.h"
#include "models/fairness_check.h"
#include "services/while_alive.h"
#include "utils/number_format.h"
#include "widgets/accessibility.h"
#include "widgets/accuracy_chart.h"
#include "widgets/outcome_road.h"
#include "widgets/page_parts.h"
#include "widgets/reliability_diagram.h"
#include "widgets/road_strip.h"
#include "widgets/streak_road.h"
#include "widgets/totals_chart.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvane {

namespace {

// From this width of the page, the two roads sit side by side, and so do the calibration's
// diagram and its words.
constexpr int kSideBySide = 900;

// A card of the page holding `parts` one under the other.
QFrame* cardOf(QWidget* parent, std::initializer_list<QWidget*> parts)
{
    auto* card = new QFrame(parent);
    card->setProperty("card", true);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 14, 20, 14);
    // The parts arrive as children of another widget and move to the card here, so the card owns
    // them from now on. Their order in the list is their order from top to bottom, and the
    // constructor relies on it when it inserts a row into the calibration card by index.
    for (QWidget* part : parts) {
        part->setParent(card);
        column->addWidget(part);
    }
    return card;
}

// `value` to `decimals` places; one that rounds to zero reads "0.000", never "-0.000".
QString figure(double value, int decimals)
{
    // The sign is judged on the rounded text, not on the number: a text "-0.000" has nothing left
    // once the minus, the zeros and the point are gone, so it loses its minus, while "-0.001"
    // leaves a 1 and keeps it. Testing `value` against zero would miss small negative numbers that
    // only become zero by rounding.
    QString text = fixedHalfAwayFromZero(value, decimals);
    if (text.startsWith(QLatin1Char('-'))
        && text.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty()) {
        text.remove(0, 1);
    }
    return text;
}

// A percentage to one place, or, below 0.1 %, to two significant digits ("8.7e-08").
QString percentText(double percent)
{
    // One decimal would show 0.04 as 0.0, as if it were impossible, so small values take the 'g'
    // form and read "0.04". An exact zero is sent the first way, to read like the other
    // one-decimal figures.
    return percent >= 0.1 || percent == 0.0 ? figure(percent, 1) : QString::number(percent, 'g', 2);
}

// The newest streaks in words, newest first: "XIU 3, TAI 1, …".
QString describeStreaks(const std::vector<Streak>& streaks, const AppLocalizations& t)
{
    // The vector runs from oldest to newest, so it is walked backwards, and the walk stops after
    // 12 entries to keep the spoken text short.
    constexpr std::size_t kSpoken = 12;
    QStringList words;
    for (auto it = streaks.rbegin(); it != streaks.rend() && words.size() < qsizetype {kSpoken};
         ++it) {
        words.append(outcomeCode(it->outcome) + QLatin1Char(' ') + QString::number(it->length));
    }
    // The count handed to the text is the number of streaks actually listed, at most 12, not the
    // number on the road.
    return t(text::streakRoadDescription, words.size()).arg(words.join(QStringLiteral(", ")));
}

// The cards with a verdict under their accuracy, and the verdict labels' names.
constexpr std::array<std::pair<std::size_t, const char*>, 3> kVerdictCards {{
    {4, "accuracyVerdict"},
    {7, "last100Verdict"},
    {8, "last500Verdict"},
}};

// `correct` of `labelled` against chance; nothing without labelled predictions.
QString verdictLine(qint64 correct, qint64 labelled, const AppLocalizations& t)
{
    // Returning before the verdict is computed keeps a zero sample away from AccuracyVerdict. The
    // empty string is also a signal: render hides the label of an empty line.
    if (labelled < 1) {
        return {};
    }
    const AccuracyVerdict v = AccuracyVerdict::of(correct, labelled);
    // The verdict's enumerator is used as an index, so these four texts must stay in the order in
    // which the enumerators are declared, and a new enumerator needs its text here too.
    const Text* verdicts[] = {&text::tooFewToJudge, &text::betterThanChance, &text::worseThanChance,
        &text::noDifferentFromChance};
    // The low and high bounds are fractions, scaled to percent for the text: 0.45 is passed on as
    // 45.
    QString line = t(*verdicts[static_cast<std::size_t>(v.verdict)])
                       .arg(fixedHalfAwayFromZero(v.low * 100.0, 1),
                           fixedHalfAwayFromZero(v.high * 100.0, 1));
    if (v.moreNeeded > 0) {
        line += QLatin1Char(' ') + t(text::moreNeededFor55, v.moreNeeded);
    }
    return line;
}

// The newest beads in words, newest first: "TAI 12 correct, XIU 7, …".
QString describeRoad(const std::vector<RoadBead>& road, const AppLocalizations& t)
{
    constexpr std::size_t kSpoken = 12;
    QStringList words;
    for (auto it = road.rbegin(); it != road.rend() && words.size() < qsizetype {kSpoken}; ++it) {
        // Two things can be absent independently. A bead with no outcome reads "?" before its
        // total, and one with no judgement gets no mark, so a total of 9 with neither reads "? 9".
        QString word = it->outcome ? outcomeCode(*it->outcome) : QStringLiteral("?");
        word += QLatin1Char(' ') + QString::number(it->total);
        if (it->correct) {
            word += QLatin1Char(' ') + t(*it->correct ? text::correctMark : text::wrongMark);
        }
        words.append(word);
    }
    return t(text::outcomeRoadDescription, words.size()).arg(words.join(QStringLiteral(", ")));
}

// The series must not be empty: back() and both dereferenced iterators need at least one element,
// and render checks this before calling. The text gives the last point first, then the lowest and
// the highest of the whole series.
QString describeChart(const std::vector<float>& series, const AppLocalizations& t)
{
    const auto [low, high] = std::minmax_element(series.begin(), series.end());
    return t(text::rollingAccuracyDescription)
        .arg(fixedHalfAwayFromZero(series.back(), 1), fixedHalfAwayFromZero(*low, 1),
            fixedHalfAwayFromZero(*high, 1));
}

// "1: 16 (10.0), 2: 8 (10.0), …", the first cell being `first`.
QString countsOf(const FairnessTest& test, int first, const AppLocalizations& t)
{
    QStringList cells;
    // `expected` is read at the same index as `observed`, so it must be at least as long. The
    // cell's name is its index plus `first`: the faces start at 1 and the totals at 3, so index 4
    // is face 5 in one test and total 7 in the other.
    for (std::size_t i = 0; i < test.observed.size(); ++i) {
        cells.append(QStringLiteral("%1: %2 (%3)")
                         .arg(first + static_cast<int>(i))
                         .arg(test.observed[i])
                         .arg(fixedHalfAwayFromZero(test.expected[i], 1)));
    }
    return t(text::observedExpected).arg(cells.join(QStringLiteral(", ")));
}

// The statistic when judged, then the counts.
QString detailOf(const FairnessTest& test, int first, const AppLocalizations& t)
{
    const QString counts = countsOf(test, first, t);
    // A test that was not judged shows its counts alone, leaving out the statistic, its degrees of
    // freedom and the p-value.
    if (!test.judged()) {
        return counts;
    }
    return t(text::fairnessStatistic)
               .arg(fixedHalfAwayFromZero(test.chiSquare, 2))
               .arg(test.degreesOfFreedom)
               .arg(pValueText(test.pValue))
        + QLatin1Char(' ') + counts;
}

}  // namespace

StatisticsScreen::StatisticsScreen(SessionStore& store, const Catalogue& catalogue, QWidget* parent)
    : StoredDataPage(QStringLiteral("statisticsScreen"), QStringLiteral("statisticsMessage"),
        {text::statistics, text::statisticsSubtitle, text::statisticsInitializing,
            text::statisticsLoadFailed},
        store, catalogue, parent),
      scroll_(new QScrollArea)
{
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Nothing on the page takes the focus: the page itself does, so the keys scroll it as soon
    // as it is shown, and it shows the focus with a ring.
    scroll_->setObjectName(QStringLiteral("statisticsScroll"));
    scroll_->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the page lands on the scroll area. ShellScreen::firstFocusStopOf returns a
    // screen with a focus proxy at once, so opening this destination with its shortcut makes the
    // scrolling keys work straight away.
    setFocusProxy(scroll_);
    scroll_->installEventFilter(this);
    auto* cardsPage = new QWidget;
    auto* list = new QVBoxLayout(cardsPage);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    // An empty summary is enough to learn how many cards there are. This needs statisticsCards to
    // return the same number of cards in the same order for every summary, since render matches
    // its result to cards_ by position.
    for (std::size_t i = 0; i < statisticsCards({}).size(); ++i) {
        auto* card = new QFrame(cardsPage);
        card->setProperty("card", true);
        auto* label = plainLabel(card);
        label->setWordWrap(true);  // a long label wraps; the value keeps its place at the end
        auto* value = plainLabel(card);
        value->setObjectName(QStringLiteral("statisticsValue%1").arg(i + 1));
        // "Insufficient Data" in a longer language needs a second line on a narrow window.
        value->setWordWrap(true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont font = value->font();
        font.setPointSize(16);
        value->setFont(font);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(20, 14, 20, 14);
        auto* row = new QHBoxLayout;
        row->addWidget(label, 1);
        row->addWidget(value);
        column->addLayout(row);
        // The positions in kVerdictCards rise (4, 7, 8) and the cards are built in rising order,
        // so verdicts_ ends up in table order: overall, last 100, last 500. The `lines` array in
        // render is matched to it by index and has to follow the same order.
        for (const auto& [at, name] : kVerdictCards) {
            if (at == i) {
                auto* verdict = plainLabel(card);
                verdict->setObjectName(QLatin1String(name));
                verdict->setWordWrap(true);
                verdict->setProperty("muted", true);
                column->addWidget(verdict);
                verdicts_.append(verdict);
            }
        }
        list->addWidget(card);
        cards_.append(qMakePair(label, value));
    }
    list->addSpacing(12);
    roadHeading_ = makeLabel(cardsPage, "outcomeRoadHeading", "heading");
    road_ = new OutcomeRoad(cardsPage);
    streakRoadHeading_ = makeLabel(cardsPage, "streakRoadHeading", "heading");
    streakRoad_ = new StreakRoad(cardsPage);
    roads_ = new QBoxLayout(QBoxLayout::TopToBottom);
    roads_->setSpacing(16);
    // Each road gets its heading above it and a strip around it, and the two columns have equal
    // stretch, so side by side they share the width evenly. They start stacked; arrangeRows turns
    // the row when the page is wide enough.
    for (const auto& [heading, road] :
        {std::pair<QLabel*, QWidget*> {roadHeading_, road_}, {streakRoadHeading_, streakRoad_}}) {
        auto* column = new QVBoxLayout;
        column->addWidget(heading);
        auto* strip = new RoadStrip(road, cardsPage);
        strips_.append(strip);
        column->addWidget(strip);
        roads_->addLayout(column, 1);
    }
    list->addLayout(roads_);
    list->addSpacing(12);
    streaksHeading_ = makeLabel(cardsPage, "streaksHeading", "heading");
    streaksVerdict_ = makeLabel(cardsPage, "streaksVerdict");
    streaksRuns_ = makeLabel(cardsPage, "streaksRuns", "muted");
    streaksLongest_ = makeLabel(cardsPage, "streaksLongest", "muted");
    streaksBasis_ = makeLabel(cardsPage, "streaksBasis", "muted");
    list->addWidget(cardOf(cardsPage,
        {streaksHeading_, streaksVerdict_, streaksRuns_, streaksLongest_, streaksBasis_}));
    list->addSpacing(12);
    chartHeading_ = makeLabel(cardsPage, "rollingAccuracyHeading", "heading");
    list->addWidget(chartHeading_);
    chart_ = new AccuracyChart(cardsPage);
    list->addWidget(chart_);
    list->addSpacing(12);
    calibrationHeading_ = makeLabel(cardsPage, "calibrationHeading", "heading");
    calibrationVerdict_ = makeLabel(cardsPage, "calibrationVerdict");
    calibrationScores_ = makeLabel(cardsPage, "calibrationScores", "muted");
    diagram_ = new ReliabilityDiagram(cardsPage);
    calibrationLegend_ = makeLabel(cardsPage, "calibrationLegend", "muted");
    calibrationBands_ = makeLabel(cardsPage, "calibrationBands", "muted");
    calibrationBasis_ = makeLabel(cardsPage, "calibrationBasis", "muted");
    QFrame* calibration = cardOf(cardsPage,
        {calibrationHeading_, calibrationVerdict_, calibrationScores_, calibrationBasis_});
    // The diagram with what it shows in words: side by side where there is room.
    calibrationRow_ = new QBoxLayout(QBoxLayout::TopToBottom);
    calibrationRow_->setSpacing(16);
    auto* words = new QVBoxLayout;
    // These layouts belong to no widget until the row is inserted into the card below, so adding a
    // label to them does not change its parent. The labels, and the diagram after them, are moved
    // to the card by hand.
    for (QLabel* label : {calibrationLegend_, calibrationBands_}) {
        label->setParent(calibration);
        words->addWidget(label);
    }
    words->addStretch();
    diagram_->setParent(calibration);
    calibrationRow_->addWidget(diagram_);
    calibrationRow_->addLayout(words, 1);
    // The card's column holds heading, verdict, scores and basis at 0 to 3. Inserting at 3 puts
    // the diagram row after the scores and pushes the basis to the end. The cast holds because
    // cardOf gives every card a QVBoxLayout; adding or removing a label in the call above changes
    // the index needed here.
    static_cast<QVBoxLayout*>(calibration->layout())->insertLayout(3, calibrationRow_);
    list->addWidget(calibration);
    list->addSpacing(12);
    fairnessHeading_ = makeLabel(cardsPage, "fairnessHeading", "heading");
    fairnessBasis_ = makeLabel(cardsPage, "fairnessBasis", "muted");
    facesVerdict_ = makeLabel(cardsPage, "facesVerdict");
    facesDetail_ = makeLabel(cardsPage, "facesDetail", "muted");
    totalsVerdict_ = makeLabel(cardsPage, "totalsVerdict");
    totalsDetail_ = makeLabel(cardsPage, "totalsDetail", "muted");
    totalsChart_ = new TotalsChart(cardsPage);
    totalsLegend_ = makeLabel(cardsPage, "totalsLegend", "muted");
    for (QWidget* part :
        std::initializer_list<QWidget*> {fairnessHeading_, fairnessBasis_, facesVerdict_,
            facesDetail_, totalsVerdict_, totalsDetail_, totalsChart_, totalsLegend_}) {
        list->addWidget(part);
    }
    list->addStretch();
    // The scroll area takes ownership of the page of cards, which was created without a parent.
    scroll_->setWidget(cardsPage);
    // The inner page is watched rather than this widget because its width is what the rows really
    // have, without the vertical scroll bar. The filter goes on after the rows and the diagram
    // exist, as arrangeRows uses them.
    cardsPage->installEventFilter(this);
    setContent(scroll_);
    // Every stored analysis and actual result moves the figures.
    connect(&store, &SessionStore::recordInserted, this, &StatisticsScreen::markStale);
    // Nothing is adjusted record by record: whichever signal arrives, the page is only marked
    // stale, and load reads a whole new summary.
    connect(&store, &SessionStore::recordUpdated, this, &StatisticsScreen::markStale);
    connect(&store, &SessionStore::recordWithdrawn, this, &StatisticsScreen::markStale);
    connect(&store, &SessionStore::storedDataReplaced, this, &StatisticsScreen::markStale);
}

void StatisticsScreen::showEvent(QShowEvent* event)
{
    // Another program may have changed the history while the page was hidden (an import from
    // the command line): the figures are read again, from the index that follows the file.
    markStale();
    // The base class comes second, so it handles the show with the page already marked stale.
    StoredDataPage::showEvent(event);
}

// Called from two places because its answer depends on two things: the width, which changes with a
// resize, and the diagram's bins, which change in renderCalibration. At 899 both rows are stacked;
// at 900 the roads sit side by side, and the calibration row does too if it has bins.
void StatisticsScreen::arrangeRows(int width)
{
    const auto arrange = [](QBoxLayout* row, bool sideBySide) {
        const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (row->direction() != direction) {
            row->setDirection(direction);
        }
    };
    arrange(roads_, width >= kSideBySide);
    // Without a diagram, its words take the whole width.
    arrange(calibrationRow_, width >= kSideBySide && !diagram_->bins().empty());
}

bool StatisticsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->widget() && event->type() == QEvent::Resize) {
        // The width is taken from the event, and the event is not consumed: it goes on to the base
        // class and to the page itself.
        arrangeRows(static_cast<QResizeEvent*>(event)->size().width());
    }
    // The scroll area knows the arrows and PageUp/PageDown; Home and End go to the ends.
    if (watched == scroll_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Modifiers are not looked at, so Ctrl+Home and Ctrl+End act the same way. Returning true
        // ends the handling of the key here, while the other keys travel on to the scroll area.
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            scroll_->verticalScrollBar()->triggerAction(key == Qt::Key_Home
                    ? QAbstractSlider::SliderToMinimum
                    : QAbstractSlider::SliderToMaximum);
            return true;
        }
    }
    return StoredDataPage::eventFilter(watched, event);
}

QCoro::Task<std::function<void()>> StatisticsScreen::load()
{
    StatisticsSummary summary = co_await whileAlive(this, store_.statistics());
    // The summary is not stored here: it travels inside the returned function, and summary_
    // changes only when the caller runs that, so render never sees a half-replaced one. The
    // function holds a plain `this` and may run only while the page exists. Its capture is
    // constant, because the lambda is not mutable, so the assignment copies the summary.
    co_return [this, summary = std::move(summary)] { summary_ = summary; };
}

std::optional<QString> StatisticsScreen::render(const AppLocalizations& t)
{
    // Everything written here comes from summary_ and `t`, so rendering again in another language
    // needs no new read from the store.
    const auto figures = statisticsCards(summary_);
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const StatisticsCard& card = figures[static_cast<std::size_t>(i)];
        cards_[i].first->setText(t(*card.label));
        // A missing value is different from zero: it reads as insufficient data, whereas a stored
        // 0 is shown as a figure. Percentages get one decimal and a percent sign; the rest are
        // counts held as floating point, so 42.0 is shown as 42.
        cards_[i].second->setText(!card.value ? t(text::insufficientData)
                : card.percent ? fixedHalfAwayFromZero(*card.value, 1) + QLatin1Char('%')
                               : QString::number(static_cast<qint64>(*card.value)));
    }
    const StatisticsSummary& s = summary_;
    // In the order of verdicts_. The overall line counts only predictions known to be right or
    // wrong: 6 correct and 4 incorrect are judged as 6 of 10. The other two use fixed sample sizes
    // of 100 and 500, and stay empty while their accuracy is absent.
    const QString lines[] = {
        verdictLine(s.correctPredictions, s.correctPredictions + s.incorrectPredictions, t),
        s.last100Accuracy ? verdictLine(s.last100Correct, 100, t) : QString(),
        s.last500Accuracy ? verdictLine(s.last500Correct, 500, t) : QString(),
    };
    for (qsizetype i = 0; i < verdicts_.size(); ++i) {
        verdicts_[i]->setText(lines[i]);
        // A hidden label takes no space in its card, so a card without a verdict keeps the height
        // of its single row.
        verdicts_[i]->setVisible(!lines[i].isEmpty());
        setSpokenName(verdicts_[i], lines[i]);
    }

    roadHeading_->setText(t(text::outcomeRoad));
    setSpokenName(road_, roadHeading_->text());
    road_->setBeads(s.road);
    for (RoadStrip* strip : strips_) {
        strip->showNewest();  // what just arrived
    }
    road_->setTexts(t(text::outcomeRoadEmpty), t(text::correctMark), t(text::wrongMark));
    setSpokenDescription(
        road_, s.road.empty() ? t(text::outcomeRoadEmpty) : describeRoad(s.road, t));
    chartHeading_->setText(t(text::rollingAccuracy));
    setSpokenName(chart_, chartHeading_->text());
    const QString chartEmpty
        = t(text::rollingAccuracyEmpty, s.correctPredictions + s.incorrectPredictions);
    chart_->setSeries(s.rollingAccuracy);
    chart_->setEmptyText(chartEmpty);
    // The check is needed as well as helpful: describeChart cannot take an empty series. When
    // there is none, the screen reader hears the same sentence that the chart is given as its
    // empty text.
    setSpokenDescription(
        chart_, s.rollingAccuracy.empty() ? chartEmpty : describeChart(s.rollingAccuracy, t));
    streakRoadHeading_->setText(t(text::streakRoad));
    streakRoad_->setStreaks(s.streaks.road);
    setSpokenName(streakRoad_, t(text::streakRoad));
    streakRoad_->setEmptyText(t(text::outcomeRoadEmpty));
    setSpokenDescription(streakRoad_,
        s.streaks.road.empty() ? t(text::outcomeRoadEmpty) : describeStreaks(s.streaks.road, t));
    renderStreaks(t);
    renderCalibration(t);
    renderFairness(t);
    return std::nullopt;
}

void StatisticsScreen::renderStreaks(const AppLocalizations& t)
{
    const StreakCheck& check = summary_.streaks;
    const qint64 sessions = check.tai + check.xiu;
    streaksHeading_->setText(t(text::streaksHeading));
    QString verdict;
    // Three of the four cases dereference `p`, so the check must carry a p-value whenever its
    // verdict is anything but TooFewToJudge. That case shows the two session counts instead.
    switch (check.verdict) {
    case StreakVerdict::TooFewToJudge:
        verdict = t(text::streaksTooFew).arg(check.tai).arg(check.xiu);
        break;
    case StreakVerdict::LongerThanChance:
        verdict = t(text::streaksLonger).arg(pValueText(*check.p));
        break;
    case StreakVerdict::MoreAlternationThanChance:
        verdict = t(text::streaksAlternate).arg(pValueText(*check.p));
        break;
    case StreakVerdict::LikeChance:
        verdict = t(text::streaksLikeChance).arg(pValueText(*check.p));
        break;
    }
    streaksVerdict_->setText(verdict);
    // The presence of `z` stands for the whole run test: expectedRuns is dereferenced on the
    // strength of it and must be set together with it. Without it the line is emptied and hidden.
    streaksRuns_->setText(check.z ? t(text::streaksRuns, check.runs)
                                        .arg(figure(*check.expectedRuns, 1), figure(*check.z, 2))
                                  : QString());
    streaksRuns_->setVisible(check.z.has_value());
    // The chance is a fraction and percentText wants a percentage: 0.25 becomes 25, and 8.7e-10
    // becomes 8.7e-08, which is small enough for the short exponent form.
    streaksLongest_->setText(check.chanceOfLongest
            ? t(text::streaksLongest, check.longestStreak) + QLatin1Char(' ')
                + t(text::streaksLongestChance).arg(percentText(*check.chanceOfLongest * 100.0))
            : QString());
    streaksLongest_->setVisible(check.chanceOfLongest.has_value());
    streaksBasis_->setText(t(text::streaksBasis, sessions));
}

void StatisticsScreen::renderCalibration(const AppLocalizations& t)
{
    const Calibration& c = summary_.calibration;
    calibrationHeading_->setText(t(text::calibrationHeading));
    // Indexed by the verdict's enumerator, so the order must match its declaration. The null entry
    // at 0 marks the case with no verdict yet, where the text says how many more are needed.
    const Text* verdicts[]
        = {nullptr, &text::calibrationBetter, &text::calibrationWorse, &text::calibrationNoBetter};
    const Text* verdict = verdicts[static_cast<std::size_t>(c.verdict)];
    calibrationVerdict_->setText(
        verdict ? t(*verdict) : t(text::calibrationMoreNeeded, c.moreNeeded));
    QString scores;
    // `skill` is dereferenced after testing only `brier`, so the two must be set together. The
    // even-odds score is shown beside the measured one as the yardstick for it.
    if (c.brier) {
        scores = t(text::calibrationScores)
                     .arg(figure(*c.brier, 3), figure(Calibration::kEvenOddsBrier, 3),
                         figure(*c.skill, 3));
    }
    // The difference is given only with its interval; if either is absent, the sentence is left
    // out and the scores stand alone.
    if (c.meanDifference && c.differenceInterval) {
        scores += QLatin1Char(' ')
            + t(text::calibrationDifference)
                  .arg(figure(*c.meanDifference, 3), figure(c.differenceInterval->low, 3),
                      figure(c.differenceInterval->high, 3));
    }
    calibrationScores_->setText(scores);
    calibrationScores_->setVisible(!scores.isEmpty());

    QStringList bands;
    // Each bin is ten points wide and carries only its lower edge, so one starting at 60 is
    // described as 60 to 70. Shares and interval bounds are fractions, shown as whole percentages:
    // 0.62 reads as 62.
    for (const CalibrationBin& bin : c.bins) {
        bands.append(
            t(text::calibrationBand, bin.sessions)
                .arg(bin.fromPercent)
                .arg(bin.fromPercent + 10)
                .arg(figure(bin.taiShare * 100.0, 0), figure(bin.taiInterval.low * 100.0, 0),
                    figure(bin.taiInterval.high * 100.0, 0)));
    }
    // Without bins, the words say why there is no diagram.
    diagram_->setBins(c.bins);
    setSpokenName(diagram_, t(text::calibrationHeading));
    diagram_->setAxisTitles(t(text::calibrationGiven), t(text::calibrationCameOut));
    setSpokenDescription(
        diagram_, t(text::calibrationLegend) + QLatin1Char(' ') + bands.join(QLatin1Char(' ')));
    diagram_->setVisible(!bands.isEmpty());
    calibrationLegend_->setText(t(text::calibrationLegend));
    calibrationLegend_->setVisible(!bands.isEmpty());
    calibrationBands_->setText(
        bands.isEmpty() ? t(text::calibrationEmpty) : bands.join(QLatin1Char('\n')));
    calibrationBasis_->setText(t(text::calibrationBasis, c.sessions));
    // New figures can bring the first bins, or take the last away, without any resize, so the rows
    // are arranged again here. It must come after setBins, because arrangeRows asks the diagram
    // for its bins.
    arrangeRows(scroll_->widget()->width());
}

void StatisticsScreen::renderFairness(const AppLocalizations& t)
{
    // The tests are worked out here at each render from the two sets of counts in the summary;
    // their results are not kept.
    const FairnessCheck fair = FairnessCheck::of(summary_.faceCounts, summary_.totalCounts);
    const bool any = fair.sessions > 0;
    fairnessHeading_->setText(t(text::fairnessHeading));
    fairnessBasis_->setText(t(text::fairnessBasis, fair.sessions));
    facesVerdict_->setText(
        t(text::fairnessFaces).arg(localizedFairnessVerdict(t.language(), fair.faces)));
    totalsVerdict_->setText(
        t(text::fairnessTotals).arg(localizedFairnessVerdict(t.language(), fair.totals)));
    // The second argument names the first cell: faces are numbered from 1, totals from 3. The
    // details, the chart and its legend are filled even with no sessions and merely hidden, while
    // the two verdict lines stay visible in every case.
    facesDetail_->setText(detailOf(fair.faces, 1, t));
    totalsDetail_->setText(detailOf(fair.totals, 3, t));
    facesDetail_->setVisible(any);
    totalsDetail_->setVisible(any);
    totalsChart_->setVisible(any);
    totalsChart_->setCounts(fair.totals.observed, fair.totals.expected);
    totalsLegend_->setText(t(text::totalsChartLegend));
    setSpokenName(totalsChart_, t(text::totalsChartName));
    totalsLegend_->setVisible(any);
    setSpokenDescription(
        totalsChart_, t(text::totalsChartLegend) + QLatin1Char(' ') + countsOf(fair.totals, 3, t));
}

QList<QPair<QString, QString>> StatisticsScreen::cards() const
{
    QList<QPair<QString, QString>> shown;
    // Visibility is asked relative to this page, so the cards are still returned when the whole
    // page is hidden behind another destination. The list is empty only when the scroll area
    // itself is hidden within the page.
    if (scroll_->isVisibleTo(this)) {
        for (const auto& [label, value] : cards_) {
            shown.append(qMakePair(label->text(), value->text()));
        }
    }
    return shown;
}

}  // namespace orvane
