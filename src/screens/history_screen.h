#pragma once

#include "models/history_page.h"
#include "models/session_record.h"
#include "screens/stored_data_page.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QListView;

namespace orvane {

class Catalogue;

// The stored records as list rows, read a page at a time as the list scrolls down; texts are
// made on demand, only for the rows on screen.
class HistoryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { SummaryRole = Qt::UserRole + 1, RecordIdRole };
    // The page after an end (the first without one); the task throws what reading throws.
    using PageReader = std::function<QCoro::Task<HistoryPage>(std::optional<HistoryPageEnd> after)>;

    // Rows are written in the catalogue's language, and again when it changes.
    HistoryListModel(const Catalogue& catalogue, PageReader readPage, QObject* parent);

    // The first page, as read, in place of every row.
    void show(HistoryPage first);
    bool canFetchMore(const QModelIndex& parent) const override;
    // Reads the next page on the store thread and appends it when it arrives; a page that fails
    // to read ends the fetching and is told by pageFailed.
    void fetchMore(const QModelIndex& parent) override;
    // A new record stands first.
    void prepend(const SessionRecord& record);
    // The row of the record with the same id shows `record` instead; false when none is listed.
    bool replace(const SessionRecord& record);
    // Takes out the row of this record; false when the list does not hold it.
    bool remove(const SessionRecord& record);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "Session ID 42" and the summary line, its pieces parted by three spaces.
    static QString title(const SessionRecord& record, const AppLocalizations& t);
    static QString summary(const SessionRecord& record, const AppLocalizations& t);

Q_SIGNALS:
    void pageFailed(const orvane::ErrorReport& error);

private:
    // The row holding the record with the id of `record`; end() when none does.
    std::vector<SessionRecord>::iterator listed(const SessionRecord& record);

    std::vector<SessionRecord> records_;
    std::optional<HistoryPageEnd> next_;
    bool fetching_ = false;
    bool changing_ = false;  // a change is being announced
    int generation_ = 0;  // grows with every show, so a page read for the rows before is dropped
    const Catalogue& catalogue_;
    PageReader readPage_;
};

// Paints each row as a card: title, summary, chevron. The summary wraps between its parts
// ("Previous Dice 1-2-3", "Prediction TAI", …), so a narrow list shows every part on more lines
// instead of cutting the end off; a row is as tall as its lines at the list's width.
class HistoryTileDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The summary's parts packed into lines no wider than `width` where they fit; a part is
    // never split or cut.
    static QStringList summaryLines(const QString& summary, const QFontMetrics& metrics, int width);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Every stored analysis, newest first; a row opens the session detail page.
class HistoryScreen : public StoredDataPage {
    Q_OBJECT

public:
    HistoryScreen(SessionStore& store, const Catalogue& catalogue, QWidget* parent);

    QListView* list() const { return list_; }
    HistoryListModel* model() const { return model_; }
    void openRecord(qint64 id);

protected:
    // End reads the pages not read yet and goes to the true last row.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void goToEnd();
    QCoro::Task<std::function<void()>> load() override;
    std::optional<QString> render(const AppLocalizations& t) override;

private:
    QListView* list_;
    HistoryListModel* model_;
    bool goingToEnd_ = false;  // End was pressed while pages were still to be read
    bool followingEnd_ = false;  // kept at the end while the rows read are laid out
};

}  // namespace orvane
