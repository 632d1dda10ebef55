#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace orvane {

// A die picker: a centred label over a drop-down of the faces 1 to 6. It keeps no value of its
// own beyond what the caller last gave it. With the drop-down focused, the keys 1 to 6 choose
// that face and move the focus on, so three dice are three key presses.
class DiceDropdown : public QWidget {
    Q_OBJECT

public:
    DiceDropdown(
        const QString& objectName, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    // Sets the label, the value (none shows the hint) and the hint text.
    void display(const QString& label, std::optional<int> value, const QString& hint);

    QComboBox* comboBox() const { return combo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
    QComboBox* combo_;
    std::function<void(int)> onChanged_;
};

}  // namespace orvane
