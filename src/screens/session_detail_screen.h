#pragma once

#include "models/session_record.h"
#include "utils/errors.h"

#include <QWidget>

#include <array>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvane {

class Catalogue;
class SessionStore;

class DiceDropdown;
class MessageBar;

// One stored session in full, where the user records its actual dice.
class SessionDetailScreen : public QWidget {
    Q_OBJECT

public:
    SessionDetailScreen(
        qint64 recordId, SessionStore& store, const Catalogue& catalogue, QWidget* parent);

    const std::optional<SessionRecord>& record() const { return record_; }

protected:
    void showEvent(QShowEvent* event) override;
    // 1 to 6 set the actual dice in turn wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads the record on the store thread; shows it when it arrives.
    void load();
    // Dice picked that differ from the stored ones.
    bool hasUnsavedDice() const;
    void save();
    void showRecord();

    SessionStore& store_;
    const Catalogue& catalogue_;
    qint64 recordId_;
    std::optional<SessionRecord> record_;
    std::optional<ErrorReport> error_;
    std::array<std::optional<int>, 3> dice_ {};
    bool escapeWarned_ = false;  // Escape said once that the dice picked are not saved
    std::size_t nextDie_ = 0;  // the die the next key 1 to 6 sets
    bool loaded_ = false;
    bool saving_ = false;  // the button says so and takes no second press

    QToolButton* back_;
    QLabel* title_;
    QStackedWidget* body_;
    QLabel* message_;
    std::array<QLabel*, 10> rowLabels_ {};
    std::array<QLabel*, 10> rowValues_ {};
    QLabel* actualHeading_;
    QLabel* actualExplanation_;
    std::array<DiceDropdown*, 3> pickers_ {};
    QLabel* diceNotice_;  // why a key on a die was not taken
    bool diceKeyRefused_ = false;
    QLabel* actualTotal_;
    QLabel* actualResult_;
    QPushButton* saveButton_;
    MessageBar* messageBar_;
};

}  // namespace orvane
