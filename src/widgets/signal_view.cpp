/*
 * Shows one prediction: a tile for each outcome with the signalled one emphasised, then the raw
 * score, the calibrated percentages and the sample counts. SignalView creates its labels once;
 * display() fills them and shows either the percentages with their notes or one line saying why
 * there are none. Each tile holds an emphasis from 0 to 1, which an animation moves and
 * paintEvent() turns into fill and border, so a change of selection fades. The tiles stand side by
 * side or one above the other, by the view's width.
 */
#include "widgets/signal_view.h"

#include "l10n/l10n_helpers.h"
#include "theme/app_theme.h"
#include "utils/number_format.h"
#include "widgets/accessibility.h"
#include "widgets/page_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

namespace orvane {

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

}  // namespace

// `color` points to a member of ThemeColors and is not itself a colour: it is looked up in the
// current theme at each use, so the tile follows a change of theme.
SignalTile::SignalTile(const QString& code, QColor ThemeColors::*color, QWidget* parent)
    : QWidget(parent),
      color_(color),
      code_(plainLabel(this)),
      word_(plainLabel(this)),
      caption_(plainLabel(this))
{
    setObjectName(code.toLower() + QStringLiteral("Tile"));
    setSpokenRole(this, QAccessible::StaticText);
    code_->setText(code);
    setMinimumHeight(110);
    QFont codeFont = code_->font();
    codeFont.setPointSize(22);
    codeFont.setBold(true);
    code_->setFont(codeFont);
    colourLabels();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(2);
    layout->addWidget(code_);
    layout->addWidget(word_);
    layout->addSpacing(8);
    layout->addWidget(caption_);
    layout->addStretch();

    animation_.setDuration(180);
    // Each step is stored as well as painted, because the next animation starts from it.
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        emphasis_ = value.toReal();
        update();
    });
}

// A colour written into a label's style sheet stays as it is when the theme changes, so this has
// to run again then.
void SignalTile::colourLabels()
{
    const QColor color = colors().*color_;
    code_->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    // The word in the text colour: the outcome's own on its tint is too faint for small text.
    word_->setStyleSheet(QStringLiteral("color: %1;").arg(colors().mainText.name()));
}

void SignalTile::changeEvent(QEvent* event)
{
    // Setting a label's style sheet sends the change to that label, not to this tile, so the call
    // does not lead back here.
    if (event->type() == QEvent::StyleChange) {
        colourLabels();  // a new theme
    }
    QWidget::changeEvent(event);
}

void SignalTile::display(const QString& word, bool selected, const QString& selectedCaption)
{
    word_->setText(word);
    caption_->setText(selectedCaption);
    caption_->setVisible(selected);
    // The tile itself carries the spoken name, code and word together, so that it reads as one
    // item.
    setSpokenName(this, code_->text() + QLatin1Char(' ') + word);
    // The chosen side is selected and described by its caption, as it shows.
    setSpokenDescription(this, selected ? selectedCaption : QString());
    setSpokenSelected(this, selected);
    // Showing the same selection again leaves a running animation alone.
    if (selected != selected_) {
        selected_ = selected;
        animation_.stop();
        // Starts from the emphasis as it stands, not from 0 or 1: a tile deselected at 0.6 fades
        // from 0.6 to 0 without a jump.
        animation_.setStartValue(emphasis_);
        animation_.setEndValue(selected ? 1.0 : 0.0);
        animation_.start();
    }
}

void SignalTile::paintEvent(QPaintEvent*)
{
    // Selected: fill 22 %, border 85 % and 2 px; otherwise fill 8 %, border 28 % and 1 px.
    const qreal fill = 0.08 + (0.22 - 0.08) * emphasis_;
    // Halfway, at an emphasis of 0.5, the border's opacity is 0.28 + 0.285 = 0.565, the fill's
    // 0.15 and the pen 1.5 px wide.
    const qreal border = 0.28 + (0.85 - 0.28) * emphasis_;
    const qreal width = 1.0 + emphasis_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = colors().*color_;
    painter.setPen(QPen(withAlpha(color, border), width));
    painter.setBrush(withAlpha(color, fill));
    // A pen is centred on the outline, so the rectangle is drawn in by half its width; otherwise
    // the widget's edge would cut off the outer half.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 16, 16);
}

SignalView::SignalView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signalView"));
    // Must exist before the first addLabel(), which adds to it. The order of the calls below is
    // the order on screen.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    heading_ = addLabel("signalHeading", "heading");
    note_ = addLabel("signalNote", "muted");
    tai_ = new SignalTile(outcomeCode(Outcome::Tai), &ThemeColors::primary, this);
    xiu_ = new SignalTile(outcomeCode(Outcome::Xiu), &ThemeColors::secondary, this);
    tiles_ = new QBoxLayout(QBoxLayout::LeftToRight);
    tiles_->addWidget(tai_, 1);
    tiles_->addWidget(xiu_, 1);
    layout->addLayout(tiles_);
    rawScoreHeading_ = addLabel("rawScoreHeading", "heading");
    rawScore_ = addLabel("rawScore", "headline");
    calibrationHeading_ = addLabel("calibrationHeading", "heading");
    percentages_ = addLabel("percentages", "headline");
    confidence_ = addLabel("confidence");
    calibrationNote_ = addLabel("calibrationNote", "muted");
    confidenceNote_ = addLabel("confidenceNote", "muted");
    noProbability_ = addLabel("noProbability");
    similarSamples_ = addLabel("similarSamples");
    totalSamples_ = addLabel("totalSamples");
}

QLabel* SignalView::addLabel(const char* name, const char* style)
{
    QLabel* label = makeLabel(this, name, style);
    // Selectable by mouse alone, which keeps the label out of the Tab order.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout()->addWidget(label);
    return label;
}

void SignalView::display(const PredictionResult& result, const AppLocalizations& t)
{
    const Language language = t.language();
    // Any signal other than Tai selects the second tile, so exactly one is selected.
    const bool tai = result.signal() == Outcome::Tai;
    heading_->setText(t(text::baseSignal));
    note_->setText(t(text::baseSignalNote));
    const QString caption = t(text::baseSignal);
    tai_->display(localizedOutcomeWord(language, Outcome::Tai), tai, caption);
    xiu_->display(localizedOutcomeWord(language, Outcome::Xiu), !tai, caption);
    rawScoreHeading_->setText(t(text::rawScore));
    rawScore_->setText(result.formattedRawScore());
    calibrationHeading_->setText(t(text::historicalCalibration));

    const bool historical = result.hasHistoricalProbability();
    for (QLabel* label : {percentages_, confidence_, calibrationNote_, confidenceNote_}) {
        label->setVisible(historical);
    }
    noProbability_->setVisible(!historical);
    if (historical) {
        // Both scores are dereferenced without a test of their own: hasHistoricalProbability() has
        // to be true only when both are there. The bare percent signs stay as text, since a place
        // marker needs a digit.
        percentages_->setText(QStringLiteral("TAI %1%      XIU %2%")
                                  .arg(fixedHalfAwayFromZero(*result.taiScore(), 1),
                                      fixedHalfAwayFromZero(*result.xiuScore(), 1)));
        confidence_->setText(
            t(text::historicalConfidence).arg(localizedConfidence(language, result.confidence())));
        calibrationNote_->setText(t(text::calibrationNote));
        confidenceNote_->setText(t(text::confidenceNote));
    } else {
        // Too few similar samples is said in unmuted text; the other reason is muted.
        const bool insufficient = result.insufficientSimilarSamples();
        noProbability_->setText(
            t(insufficient ? text::insufficientSimilar : text::probabilityAfter50));
        noProbability_->setProperty("muted", !insufficient);
        // A style sheet does not notice a changed property by itself; unpolishing and polishing
        // make it match its rules again. Without this the label would keep the look of the earlier
        // reason.
        noProbability_->style()->unpolish(noProbability_);
        noProbability_->style()->polish(noProbability_);
    }
    similarSamples_->setText(t(text::similarSamples).arg(result.similarSampleCount()));
    totalSamples_->setText(t(text::totalHistoricalSamples).arg(result.historicalSampleCount()));
}

// Tells the arrangement in force, not what the width would call for: before the first resize it is
// the constructor's, side by side.
bool SignalView::tilesSideBySide() const
{
    return tiles_->direction() == QBoxLayout::LeftToRight;
}

void SignalView::resizeEvent(QResizeEvent* event)
{
    const bool wide = event->size().width() >= kSideBySideWidth;
    // Only the direction changes; the tiles keep their order and their equal stretch.
    tiles_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    tiles_->setSpacing(wide ? 16 : 12);
    QWidget::resizeEvent(event);
}

}  // namespace orvane
