#pragma once

#include "models/session_record.h"
#include "widgets/app_scope.h"

#include <QWidget>

#include <array>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvane {

class DiceDropdown;
class MessageBar;

// One stored session in full, where the user records its actual dice.
class SessionDetailScreen : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    SessionDetailScreen(qint64 recordId, QWidget* parent);
    void rebuild() override;

    const std::optional<SessionRecord>& record() const { return record_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void save();

    qint64 recordId_;
    std::optional<SessionRecord> record_;
    std::optional<QString> error_;
    std::array<std::optional<int>, 3> dice_ {};
    bool saving_ = false;
    bool loaded_ = false;

    QLabel* title_;
    QStackedWidget* body_;
    QLabel* message_;
    std::array<QLabel*, 10> rowLabels_ {};
    std::array<QLabel*, 10> rowValues_ {};
    QLabel* actualHeading_;
    QLabel* actualExplanation_;
    std::array<DiceDropdown*, 3> pickers_ {};
    QLabel* actualTotal_;
    QLabel* actualResult_;
    QPushButton* saveButton_;
    MessageBar* messageBar_;
};

}  // namespace orvane
