#include "screens/history_screen.h"
#include "screens/session_detail_screen.h"

#include "support/printers.h"
#include "support/session_records.h"
#include "support/window_fixture.h"
#include "widgets/page_stack.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace orvane {
namespace {

class HistoryScreenTest : public test::WindowFixture {
protected:
    HistoryScreen* history() const { return find<HistoryScreen>(QStringLiteral("historyScreen")); }
    QStringList rows(int role = HistoryListModel::SummaryRole) const
    {
        QStringList texts;
        const HistoryListModel* model = history()->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            texts << model->index(i).data(role).toString();
        }
        return texts;
    }
    void showHistory() { select(1); }
    // The history screen is built when first chosen; this builds it and goes back.
    void buildHistoryBehind()
    {
        select(1);
        select(0);
    }

    // `count` analyses of sessions 1000, 1001, … a minute apart, written in one transaction by
    // another connection, then `afterwards` (SQL) in the same transaction.
    void storeSessions(int count, const char* afterwards = nullptr)
    {
        SQLite::Database file(userFile("history.db").toStdString(), SQLite::OPEN_READWRITE);
        SqliteSessionRepository writer(file);
        SQLite::Transaction transaction(file);
        for (int i = 0; i < count; ++i) {
            writer.insert(test::analysedSession(
                QByteArray::number(1000 + i).constData(), 1, 2, 3, test::minute(i)));
        }
        if (afterwards != nullptr) {
            file.exec(afterwards);
        }
        transaction.commit();
    }
};

TEST_F(HistoryScreenTest, ListsRecordsNewestFirstWithTheirSummary)
{
    open();
    showHistory();
    EXPECT_EQ(find<QLabel>(QStringLiteral("historyMessage"))->text(),
        QStringLiteral("No predictions have been saved yet."));

    // Two at the same moment (the higher id first), one without a prediction.
    auto& repository = elsewhere();
    repository.insert(test::analysedSession("101", 1, 2, 3, test::minute(5)));
    repository.insert(test::analysedSession("102", 1, 2, 3, test::minute(5)));
    SessionRecord::Fields unpredicted
        = test::analysedSession("100", 4, 4, 4, test::minute(1)).fields();
    unpredicted.predictedResult.reset();
    const qint64 old = repository.insert(SessionRecord(unpredicted));
    saveActualResult(6, 6, 6, *repository.findById(old));  // notifies

    EXPECT_EQ(rows(Qt::DisplayRole),
        QStringList({QStringLiteral("Session ID 102"), QStringLiteral("Session ID 101"),
            QStringLiteral("Session ID 100")}));
    const QString prediction = *repository.findById(1)->predictedResult();
    EXPECT_EQ(rows()[0],
        QStringLiteral("Previous Dice 1-2-3   Prediction %1   Probability —   "
                       "Actual —   Pending   3/14/2025 09:05")
            .arg(prediction));
    EXPECT_EQ(rows()[2],
        QStringLiteral("Previous Dice 4-4-4   Prediction Insufficient Data   Probability —   "
                       "Actual TAI   Pending   3/14/2025 09:01"));

    auto* selector = find<QComboBox>(QStringLiteral("languageSelector"));
    Q_EMIT selector->activated(1);
    EXPECT_EQ(rows(Qt::DisplayRole)[0], QStringLiteral("Mã phiên 102"));
    EXPECT_EQ(rows()[2],
        QStringLiteral("Xúc xắc trước 4-4-4   Dự đoán Không đủ dữ liệu   Xác suất —   "
                       "Thực tế TAI   Chờ kết quả   14/3/2025 09:01"));
}

// A narrow list shows every part of a summary on more lines instead of cutting the date, the
// status or a percentage off, and its rows grow to hold them.
TEST_F(HistoryScreenTest, NarrowRowsWrapTheirSummary)
{
    open();
    elsewhere().insert(test::analysedSession("101", 1, 2, 3, test::minute(5)));
    analyze(SessionInput(QStringLiteral("102"), 6, 5, 4));
    showHistory();
    QListView* list = history()->list();
    for (const int language : {0, 1}) {
        Q_EMIT find<QComboBox>(QStringLiteral("languageSelector"))->activated(language);
        QMap<int, int> heights;
        for (const int width : {1000, 700, 420}) {
            SCOPED_TRACE(std::to_string(language) + " at " + std::to_string(width));
            app->window().resize(width, 700);
            settle();
            const QString summary = rows().value(0);
            const QFontMetrics metrics(list->font());
            const int textWidth = list->viewport()->width() - 68;
            const QStringList lines
                = HistoryTileDelegate::summaryLines(summary, metrics, textWidth);
            EXPECT_EQ(lines.join(QStringLiteral("   ")), summary);
            for (const QString& line : lines) {
                EXPECT_LE(metrics.horizontalAdvance(line), textWidth) << line.toStdString();
            }
            heights[width] = list->visualRect(list->model()->index(0, 0)).height();
        }
        EXPECT_GT(heights[420], heights[1000]);
    }
}

// Back from a detail page the list is where the user left it. A new analysis stands first: shown
// there when the list was at its top, else out of the way of the rows the user reads and of the
// selected one.
TEST_F(HistoryScreenTest, NewRecordIsShownAtTheTopOnlyFromTheTop)
{
    open(QSize(1000, 600));
    for (int i = 0; i < 40; ++i) {
        elsewhere().insert(test::analysedSession(
            QByteArray::number(100 + i).constData(), 1, 2, 3, test::minute(i)));
    }
    buildHistoryBehind();
    // Every insertion and change below is checked against the model contract.
    const QAbstractItemModelTester tester(
        history()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    analyze(SessionInput(QStringLiteral("200"), 2, 2, 2));  // notifies
    showHistory();
    QListView* list = history()->list();
    list->scrollToBottom();
    settle();
    const int bottom = list->verticalScrollBar()->value();
    ASSERT_GT(bottom, 0);

    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    const qint64 lastId = list->model()->data(last, HistoryListModel::RecordIdRole).toLongLong();
    history()->openRecord(lastId);
    settle();
    saveActualResult(1, 1, 1, *test::await(root().store().record(lastId)));
    find<QToolButton>(QStringLiteral("backButton"))->click();
    settle();
    EXPECT_EQ(list->verticalScrollBar()->value(), bottom);

    // Scrolled down: the rows in view and the selected one stay where they are.
    const auto seen = [list] {
        const QModelIndex top = list->indexAt(QPoint(0, 0));
        return std::pair(
            top.data(HistoryListModel::RecordIdRole).toLongLong(), list->visualRect(top).top());
    };
    const auto seenBefore = seen();
    select(0);
    analyze(SessionInput(QStringLiteral("201"), 3, 3, 3));
    showHistory();
    settle();
    EXPECT_EQ(seen(), seenBefore);
    EXPECT_EQ(list->currentIndex().data(HistoryListModel::RecordIdRole).toLongLong(), lastId);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));

    // At the top, the new one is shown there.
    list->scrollToTop();
    settle();
    select(0);
    analyze(SessionInput(QStringLiteral("202"), 3, 3, 3));
    showHistory();
    settle();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(rows(Qt::DisplayRole).value(0), QStringLiteral("Session ID 202"));
    switchTo("vi");
    EXPECT_EQ(rows(Qt::DisplayRole).value(0), QStringLiteral("Mã phiên 202"));
}

TEST_F(HistoryScreenTest, DetailPageRecordsTheActualResult)
{
    open();
    analyze(SessionInput(QStringLiteral("777"), 2, 2, 2));
    showHistory();
    ASSERT_EQ(history()->model()->rowCount(), 1);
    const QString predicted = *storedHistory()[0].predictedResult();
    history()->openRecord(*storedHistory()[0].id());
    settle();
    auto* detail = find<SessionDetailScreen>(QStringLiteral("sessionDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("detailValue1"))->text(), QStringLiteral("777"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("detailValue2"))->text(), QStringLiteral("2-2-2"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("detailValue7"))->text(), QStringLiteral("—"));
    EXPECT_EQ(
        find<QLabel>(QStringLiteral("actualTotal"))->text(), QStringLiteral("Actual Total: —"));
    auto* save = find<QPushButton>(QStringLiteral("saveActualResult"));
    EXPECT_FALSE(save->isEnabled());

    // The prediction comes true.
    const int die = predicted == QLatin1String("TAI") ? 6 : 1;
    for (int i = 1; i <= 3; ++i) {
        auto* combo = find<QComboBox>(QStringLiteral("actualD%1Combo").arg(i));
        combo->setCurrentIndex(combo->findData(die));
        Q_EMIT combo->activated(combo->currentIndex());
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("actualTotal"))->text(),
        QStringLiteral("Actual Total: %1").arg(3 * die));
    ASSERT_TRUE(save->isEnabled());
    {
        const auto held = holdHistory();  // so that the save waits for the file
        save->click();
        EXPECT_EQ(save->text(), QStringLiteral("SAVING…"));
        EXPECT_FALSE(save->isEnabled());
    }
    settle();
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("messageBar"))->text(),
        QStringLiteral("Actual result saved."));
    EXPECT_EQ(detail->record()->actualTotal(), 3 * die);

    find<QToolButton>(QStringLiteral("backButton"))->click();
    settle();
    EXPECT_EQ(find<SessionDetailScreen>(QStringLiteral("sessionDetail")), nullptr);
    EXPECT_TRUE(rows()[0].contains(QStringLiteral("   Correct   ")));
}

// A long history opens with its first page, reads the rest as the list scrolls, and follows a
// save on the last row without reading the list again.
TEST_F(HistoryScreenTest, LongHistoryIsReadAPageAtATime)
{
    open(QSize(1000, 600));
    const int stored = 2 * HistoryPage::kSize + 50;
    storeSessions(stored);
    buildHistoryBehind();
    HistoryListModel* model = history()->model();
    // The tester also fetches more, within its own handling of each change.
    const QAbstractItemModelTester tester(
        model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    showHistory();
    // The first page, and at most the one the tester asked for: not the whole list.
    EXPECT_LE(model->rowCount(), 2 * HistoryPage::kSize);
    EXPECT_TRUE(model->canFetchMore({}));

    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QListView* list = history()->list();
    for (int i = 0; i < 10 && model->canFetchMore({}); ++i) {
        list->scrollToBottom();
        settle();
    }
    EXPECT_EQ(model->rowCount(), stored);
    EXPECT_FALSE(model->canFetchMore({}));
    EXPECT_EQ(rows(Qt::DisplayRole).constLast(), QStringLiteral("Session ID 1000"));

    const qint64 lastId
        = model->index(stored - 1).data(HistoryListModel::RecordIdRole).toLongLong();
    history()->openRecord(lastId);
    settle();
    for (int i = 1; i <= 3; ++i) {
        auto* combo = find<QComboBox>(QStringLiteral("actualD%1Combo").arg(i));
        combo->setCurrentIndex(combo->findData(6));
        Q_EMIT combo->activated(combo->currentIndex());
    }
    find<QPushButton>(QStringLiteral("saveActualResult"))->click();
    settle();
    find<QToolButton>(QStringLiteral("backButton"))->click();
    settle();
    EXPECT_TRUE(rows().constLast().contains(QStringLiteral("Actual TAI")))
        << rows().constLast().toStdString();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model->rowCount(), stored);
}

// A damaged row further down fails the page that holds it, which shows the load failure; the
// next showing reads from the top again.
TEST_F(HistoryScreenTest, DamageOnALaterPageIsReportedWhenItIsRead)
{
    open(QSize(1000, 600));
    const int stored = HistoryPage::kSize + 10;
    storeSessions(stored, "UPDATE sessions SET prev_d1 = 'one' WHERE id = 1");  // the oldest
    showHistory();
    HistoryListModel* model = history()->model();
    EXPECT_EQ(model->rowCount(), HistoryPage::kSize);
    for (int i = 0; i < 5 && model->canFetchMore({}); ++i) {
        history()->list()->scrollToBottom();
        settle();
    }
    auto* message = find<QLabel>(QStringLiteral("historyMessage"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
        QStringLiteral("Unable to load history: Stored column \"prev_d1\" must hold an integer"));
}

// Both failures of the detail page speak the interface language; the causes come from another
// program holding the same file.
TEST_F(HistoryScreenTest, DetailPageFailuresSpeakVietnamese)
{
    open();
    switchTo("vi");
    analyze(SessionInput(QStringLiteral("777"), 2, 2, 2));
    analyze(SessionInput(QStringLiteral("778"), 3, 3, 3));
    showHistory();
    const std::vector<SessionRecord> stored = storedHistory();
    SQLite::Database other(userFile("history.db").toStdString(), SQLite::OPEN_READWRITE);

    other.exec("UPDATE sessions SET prev_d1 = 'two' WHERE session_id = '777'");
    history()->openRecord(*stored[1].id());
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("detailMessage"))->text(),
        QStringLiteral("Không thể tải bản ghi: Một bản ghi đã lưu bị hỏng (cột \"prev_d1\")."));
    find<QToolButton>(QStringLiteral("backButton"))->click();
    settle();

    history()->openRecord(*stored[0].id());
    settle();
    auto* detail = find<SessionDetailScreen>(QStringLiteral("sessionDetail"));
    for (int i = 1; i <= 3; ++i) {
        auto* combo = find<QComboBox>(QStringLiteral("actualD%1Combo").arg(i));
        combo->setCurrentIndex(combo->findData(4));
        Q_EMIT combo->activated(combo->currentIndex());
    }
    other.exec("BEGIN EXCLUSIVE");
    find<QPushButton>(QStringLiteral("saveActualResult"))->click();
    auto* bar = detail->findChild<QLabel*>(QStringLiteral("messageBar"));
    waitUntil([bar] { return !bar->text().isEmpty(); });  // the save waits for the lock first
    other.exec("ROLLBACK");
    EXPECT_EQ(bar->text(),
        QStringLiteral("Không thể lưu kết quả thực tế: Một chương trình khác đang dùng lịch sử; "
                       "hãy thử lại sau giây lát."));
    EXPECT_FALSE(detail->record()->isCompleted());
}

}  // namespace
}  // namespace orvane
