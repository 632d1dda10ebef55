/*
 * Shows the stored sessions as a list of cards that grows page by page as the view needs rows.
 * load() fetches the first page and hands it to the model, whose fetchMore() then reads on from
 * where the last page ended. The delegate measures and paints each card from the texts the model
 * builds. Signals from the store edit single rows in place, or mark the whole list stale when it
 * can no longer be trusted to match. Opening a row pushes a detail page on the page stack, and End
 * reads all remaining pages before it jumps to the last row.
 */
#include "screens/history_screen.h"

#include "app/session_store.h"
#include "app/settled.h"
#include "screens/session_detail_screen.h"
#include "services/while_alive.h"
#include "theme/app_theme.h"
#include "utils/number_format.h"
#include "widgets/catalogue.h"
#include "widgets/page_stack.h"

#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace orvane {

namespace {

// The least height of a card; the gap below it comes on top, so a row is at least 80 high.
constexpr int kTileHeight = 72;
constexpr int kGap = 8;
// Inside a card: text margins left and right (the chevron's room), top and bottom.
constexpr int kTextLeft = 20;
constexpr int kTextRight = 48;
constexpr int kTextTopBottom = 12;
// Between the parts of a summary, as the texts write it.
const QString kPartSeparator = QStringLiteral("   ");

int textWidth(const QStyleOptionViewItem& option)
{
    // A size hint is asked for before the row has its place, so the width comes from the viewport,
    // with the option's own rectangle as fallback. A viewport 400 wide leaves 400 - 20 - 48 = 332
    // for text; the floor of 1 keeps a very narrow list from giving zero or less.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int rowWidth = view != nullptr ? view->viewport()->width() : option.rect.width();
    return std::max(1, rowWidth - kTextLeft - kTextRight);
}
const QString kDash = QStringLiteral("—");

QString percentOrDash(const std::optional<double>& value)
{
    return value ? fixedHalfAwayFromZero(*value, 1) : kDash;
}

}  // namespace

HistoryListModel::HistoryListModel(const Catalogue& catalogue, PageReader readPage, QObject* parent)
    : QAbstractListModel(parent), catalogue_(catalogue), readPage_(std::move(readPage))
{
    // data() builds its texts from the catalogue on every call, so a language change needs no new
    // records, just a signal that makes the view ask again. An empty list has no first and last
    // row to name.
    connect(&catalogue, &Catalogue::languageChanged, this, [this] {
        if (!records_.empty()) {
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        }
    });
}

void HistoryListModel::show(HistoryPage first)
{
    // A page still being read for the old rows carries the old generation number and is dropped
    // when it arrives. That is why fetching_ can be cleared here at once: the new list may start
    // its own read without waiting for the old one.
    ++generation_;
    fetching_ = false;
    // Resetting the model makes views ask for rows straight away; changing_ turns those requests
    // down until the reset is complete. The other methods that add or remove rows set it for the
    // same reason.
    changing_ = true;
    beginResetModel();
    records_ = std::move(first.records);
    next_ = std::move(first.end);
    endResetModel();
    changing_ = false;
}

bool HistoryListModel::canFetchMore(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no rows to fetch. An empty next_ means that nothing
    // has been shown yet, the last page was read, or a read failed.
    return !parent.isValid() && next_.has_value();
}

void HistoryListModel::fetchMore(const QModelIndex& parent)
{
    // Not for a listener while a change is announced: the view asks again once it has laid
    // the change out, if it still needs rows.
    if (!canFetchMore(parent) || fetching_ || changing_) {
        return;
    }
    // Set before the read starts, so that further requests while it runs do not read the same page
    // twice.
    fetching_ = true;
    QCoro::connect(settled(readPage_(next_)), this,
        [this, generation = generation_](Settled<HistoryPage> read) {
            // Checked before anything is touched: if show() raised the generation from 3 to 4
            // meanwhile, fetching_ and next_ already belong to the new rows.
            if (generation != generation_) {
                return;  // the rows were replaced meanwhile
            }
            fetching_ = false;
            if (read.error) {
                // Without an end to read on from, canFetchMore() turns false and the view stops
                // asking, instead of repeating a failing read. The rows already listed stay, and
                // show() makes fetching possible again.
                next_.reset();
                Q_EMIT pageFailed(*read.error);
                return;
            }
            HistoryPage& page = *read.value;
            next_ = std::move(page.end);
            // beginInsertRows() needs at least one row: an empty page would give a last row before
            // the first.
            if (page.records.empty()) {
                return;
            }
            // Taken before the insertion, as the announced range is in final row numbers: 50 rows
            // and a page of 20 announce rows 50 to 69.
            const int first = rowCount();
            changing_ = true;
            beginInsertRows({}, first, first + static_cast<int>(page.records.size()) - 1);
            records_.insert(records_.end(), std::make_move_iterator(page.records.begin()),
                std::make_move_iterator(page.records.end()));
            endInsertRows();
            changing_ = false;
        });
}

void HistoryListModel::prepend(const SessionRecord& record)
{
    changing_ = true;
    beginInsertRows({}, 0, 0);
    records_.insert(records_.begin(), record);
    endInsertRows();
    changing_ = false;
}

std::vector<SessionRecord>::iterator HistoryListModel::listed(const SessionRecord& record)
{
    return std::find_if(records_.begin(), records_.end(),
        [&](const SessionRecord& r) { return r.id() == record.id(); });
}

bool HistoryListModel::replace(const SessionRecord& record)
{
    const auto listed = this->listed(record);
    if (listed == records_.end()) {
        return false;
    }
    *listed = record;
    // The row keeps its place, so one dataChanged is enough and selection and scroll position are
    // not disturbed.
    const QModelIndex changed = index(static_cast<int>(listed - records_.begin()));
    Q_EMIT dataChanged(changed, changed);
    return true;
}

bool HistoryListModel::remove(const SessionRecord& record)
{
    const auto listed = this->listed(record);
    if (listed == records_.end()) {
        return false;
    }
    // The row number is worked out before erase(), which invalidates the iterator.
    const int row = static_cast<int>(listed - records_.begin());
    changing_ = true;
    beginRemoveRows({}, row, row);
    records_.erase(listed);
    endRemoveRows();
    changing_ = false;
    return true;
}

int HistoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const SessionRecord& record = records_[static_cast<std::size_t>(index.row())];
    const AppLocalizations& t = catalogue_.texts();
    switch (role) {
    case Qt::DisplayRole:
        return title(record, t);
    case SummaryRole:
        return summary(record, t);
    case Qt::AccessibleTextRole:
        // A screen reader gets the whole card as one text, since the delegate's painting is
        // invisible to it.
        return title(record, t) + QLatin1Char('\n') + summary(record, t);
    case RecordIdRole:
        return record.id() ? QVariant(*record.id()) : QVariant();
    default:
        return {};
    }
}

QString HistoryListModel::title(const SessionRecord& record, const AppLocalizations& t)
{
    return t(text::historyRowTitle).arg(record.sessionId());
}

QString HistoryListModel::summary(const SessionRecord& record, const AppLocalizations& t)
{
    // Three states: no value is pending, otherwise true or false tells whether the prediction came
    // out right.
    const std::optional<bool> correct = record.isCorrect();
    const QString status = !correct
        ? t(text::statusPending)
        : (*correct ? t(text::statusCorrect) : t(text::statusIncorrect));
    const std::optional<double>& tai = record.predictedTaiProbability();
    const std::optional<double>& xiu = record.predictedXiuProbability();
    const QString dice = record.previousDiceLabel();
    const QString prediction = record.predictedResult().value_or(t(text::insufficientData));
    const QString actual = record.actualResult().value_or(kDash);
    const QString created = t.formatDateTime(record.createdAt(), false);
    // The shorter text is for records with neither percentage. When just one is missing, the full
    // text is used with a dash in its place.
    if (!tai && !xiu) {
        return t(text::historySummaryNoProbability).arg(dice, prediction, actual, status, created);
    }
    // All values go into one arg() call, so a percent sign followed by a digit inside one value is
    // not taken for a placeholder of the next.
    return t(text::historySummary)
        .arg(dice, prediction, percentOrDash(tai), percentOrDash(xiu), actual, status, created);
}

void HistoryTileDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The row's bottom 8 pixels stay unpainted as the gap between cards. The half pixels put the
    // outline, 1 wide, on pixel centres, where it stays sharp under antialiasing.
    const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -kGap - 0.5);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool focused = option.state & QStyle::State_HasFocus;
    QPainterPath path;
    path.addRoundedRect(card, 16, 16);
    painter->fillPath(path, colors().card);
    if (hovered) {
        painter->fillPath(path, colors().selection);  // a light card cannot get lighter
    }
    painter->strokePath(path, QPen(focused ? colors().primary : colors().outline, 1));
    // On a solid selection (high contrast) the text takes the colour made for it.
    const std::optional<QColor> onSelection
        = hovered ? colors().selectedText : std::optional<QColor>();

    const QRect text
        = card.toRect().adjusted(kTextLeft, kTextTopBottom, -kTextRight, -kTextTopBottom);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(onSelection.value_or(colors().mainText));
    const int titleHeight = painter->fontMetrics().lineSpacing();
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->setFont(option.font);
    painter->setPen(onSelection.value_or(colors().mutedText));
    // Wrapped with the same function and the same plain font as in sizeHint(), which reserved the
    // height for these lines. A change to the fonts or spacing here has to be made there too.
    const QStringList lines = summaryLines(
        index.data(HistoryListModel::SummaryRole).toString(), painter->fontMetrics(), text.width());
    painter->drawText(text.adjusted(0, titleHeight + 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
        lines.join(QLatin1Char('\n')));

    // Chevron pointing right.
    painter->setPen(QPen(
        onSelection.value_or(colors().mutedText), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow spans from 28 to 21 pixels off the card's right edge, inside the 48 that the text
    // leaves free.
    const QPointF c(card.right() - 24, card.center().y());
    painter->drawPolyline(QPolygonF({c + QPointF(-4, -7), c + QPointF(3, 0), c + QPointF(-4, 7)}));
    painter->restore();
}

QSize HistoryTileDelegate::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics metrics(option.font);
    const qsizetype lines = summaryLines(
        index.data(HistoryListModel::SummaryRole).toString(), metrics, textWidth(option))
                                .size();
    // Padding, bold title, 4 pixels between, then the summary lines, in the order paint() draws
    // them. With both line spacings at 16, two lines need 24 + 16 + 4 + 32 = 76, so the row is 84
    // high; one line needs 60, is raised to 72 and makes a row of 80.
    const int height = 2 * kTextTopBottom + QFontMetrics(bold).lineSpacing() + 4
        + static_cast<int>(lines) * metrics.lineSpacing();
    return QSize(0, std::max(kTileHeight, height) + kGap);  // as wide as the list
}

QStringList HistoryTileDelegate::summaryLines(
    const QString& summary, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    // Fills each line greedily and breaks between parts, never inside one. If A and B fit together
    // but C does not, the result is "A   B" and "C". A part wider than the whole width still gets
    // a line to itself, uncut.
    for (const QString& part : summary.split(kPartSeparator, Qt::SkipEmptyParts)) {
        const QString joined = lines.isEmpty() ? QString() : lines.last() + kPartSeparator + part;
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width) {
            lines.last() = joined;
        } else {
            lines << part;
        }
    }
    return lines;
}

HistoryScreen::HistoryScreen(SessionStore& store, const Catalogue& catalogue, QWidget* parent)
    : StoredDataPage(QStringLiteral("historyScreen"), QStringLiteral("historyMessage"),
        {text::historyTitle, text::historySubtitle, text::historyInitializing,
            text::historyLoadFailed},
        store, catalogue, parent),
      list_(new QListView),
      model_(new HistoryListModel(
          catalogue,
          [&store](std::optional<HistoryPageEnd> after) { return store.historyPage(after); }, this))
{
    list_->setObjectName(QStringLiteral("historyList"));
    list_->setModel(model_);
    // The view does not take ownership of a delegate, so the list is made its parent.
    list_->setItemDelegate(new HistoryTileDelegate(list_));
    // Rows are as tall as their summary at the list's width, laid out again on every resize.
    list_->setResizeMode(QListView::Adjust);
    // Rows are laid out in batches from the event loop, so the scroll range can go on growing
    // after rows were inserted. goToEnd() has to allow for that.
    list_->setLayoutMode(QListView::Batched);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // A click or Enter opens a row. Not `activated` as well: a double click would open twice.
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        openRecord(index.data(HistoryListModel::RecordIdRole).toLongLong());
    });
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The shortcut works while the list itself has the focus, so Enter elsewhere on the page
        // is left alone. Return and the keypad's Enter are separate keys in Qt.
        auto* enter = new QShortcut(QKeySequence(key), list_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            if (list_->currentIndex().isValid()) {
                openRecord(list_->currentIndex().data(HistoryListModel::RecordIdRole).toLongLong());
            }
        });
    }
    setContent(list_);
    setFocusProxy(list_);
    // Keys arrive at the list, but wheel and mouse events at its viewport, so both are watched.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        // Each batch of laid out rows moves the maximum, and the view moves with it until the user
        // presses a key, turns the wheel or clicks.
        if (followingEnd_) {
            list_->verticalScrollBar()->setValue(maximum);
        }
    });
    // Queued: the model reads no page while it announces the rows of the last one.
    connect(
        model_, &QAbstractItemModel::rowsInserted, this,
        [this] {
            if (goingToEnd_) {
                goToEnd();
            }
        },
        Qt::QueuedConnection);
    // Once read, the list follows the program's own writes row by row: a new record stands
    // first, shown there when the list was at its top, else out of the way of the rows the user
    // reads; a completed one changes in place and the list stays where the user left it.
    connect(&store, &SessionStore::recordInserted, this, [this](const SessionRecord& r) {
        if (isLoaded()) {
            QScrollBar* bar = list_->verticalScrollBar();
            // Everything about the old position is read before prepend() changes it. The
            // persistent index follows its record from row n to n + 1, where a plain one would
            // then point at the wrong record.
            const bool atTop = model_->rowCount() == 0 || bar->value() == 0;
            const QPersistentModelIndex firstSeen = list_->indexAt(QPoint(0, 0));
            const int seenAt = list_->visualRect(firstSeen).top();
            model_->prepend(r);
            if (atTop) {
                list_->scrollToTop();
            } else if (firstSeen.isValid()) {
                // The new row must be laid out before its effect can be measured. If the first
                // visible row was at -10 and now stands at 70, the bar moves by 70 - (-10) = 80
                // and the rows stay still on screen.
                list_->doItemsLayout();
                bar->setValue(bar->value() + list_->visualRect(firstSeen).top() - seenAt);
            }
            showLoaded();
        }
    });
    connect(&store, &SessionStore::recordWithdrawn, this, [this](const SessionRecord& r) {
        // One on a page not read yet is gone before it is read.
        if (isLoaded()) {
            model_->remove(r);
            showLoaded();
        }
    });
    connect(&store, &SessionStore::recordUpdated, this, [this](const SessionRecord& r) {
        // A record the list does not hold, though every page was read, was written by someone
        // else: read the list again. One on a page not read yet shows when it is.
        if (isLoaded() && !model_->replace(r) && !model_->canFetchMore({})) {
            markStale();
        }
    });
    connect(&store, &SessionStore::storedDataReplaced, this, &HistoryScreen::markStale);
    connect(model_, &HistoryListModel::pageFailed, this, [this](const ErrorReport& error) {
        // Ends the walk to the last row. Left set, it would resume on the next inserted row, and a
        // prepended record counts as one.
        goingToEnd_ = false;
        loadFailed(error);
    });
}

QCoro::Task<std::function<void()>> HistoryScreen::load()
{
    HistoryPage first = co_await whileAlive(this, store_.historyPage(std::nullopt));
    // The page is read first and put on screen later, when the returned function is called. That
    // function is not mutable, so show() gets a copy of the page and moves the records out of the
    // copy.
    co_return [this, first = std::move(first)] {
        model_->show(first);
        list_->scrollToTop();
    };
}

std::optional<QString> HistoryScreen::render(const AppLocalizations& t)
{
    if (model_->rowCount() == 0) {
        return t(text::historyEmpty);
    }
    return std::nullopt;
}

bool HistoryScreen::eventFilter(QObject* watched, QEvent* event)
{
    const bool byTheUser = event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel
        || event->type() == QEvent::MouseButtonPress;
    if ((watched == list_ || watched == list_->viewport()) && byTheUser) {
        // Cleared before End is looked at below, so pressing End can start following afresh.
        followingEnd_ = false;  // the user moves on
    }
    // End is taken over while pages are unread, because the list would stop at the last row read
    // so far. Once all are read, the event goes on as usual.
    if (watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_End && model_->canFetchMore({})) {
        goingToEnd_ = true;
        goToEnd();
        return true;
    }
    return StoredDataPage::eventFilter(watched, event);
}

void HistoryScreen::goToEnd()
{
    if (model_->canFetchMore({})) {
        // Reads one page per call: with two pages left, the third call finds nothing more to fetch
        // and goes on to select the last row. If a read is already running this request does
        // nothing, and the rows of that read continue the walk.
        model_->fetchMore({});  // its rows arriving call this again
        return;
    }
    goingToEnd_ = false;
    const QModelIndex last = model_->index(model_->rowCount() - 1, 0);
    list_->setCurrentIndex(last);
    // The rows just read are laid out in batches: the view follows the end until they are.
    followingEnd_ = true;
    list_->scrollToBottom();
}

void HistoryScreen::openRecord(qint64 id)
{
    PageStack& pages = PageStack::of(this);
    // The list's own page counts as one, so a second Enter or click while a detail page is open
    // adds nothing.
    if (pages.count() > 1) {
        return;  // one detail page at a time
    }
    // Back from the page, the focus returns to this row.
    for (int row = 0; row < model_->rowCount(); ++row) {
        // Searched by id, since rows shift as records come and go. If the record is not listed,
        // the current row stays as it was and the page opens all the same.
        const QModelIndex index = model_->index(row, 0);
        if (index.data(HistoryListModel::RecordIdRole).toLongLong() == id) {
            list_->setCurrentIndex(index);
            break;
        }
    }
    pages.push(new SessionDetailScreen(id, store_, catalogue_, &pages));
}

}  // namespace orvane
