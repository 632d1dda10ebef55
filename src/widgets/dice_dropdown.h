#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace orvane {

// A die picker: a centred label over a drop-down of the faces 1 to 6. It keeps no value of its
// own beyond what the caller last gave it.
class DiceDropdown : public QWidget {
    Q_OBJECT

public:
    DiceDropdown(
        const QString& objectName, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    // Sets the label, the value (none shows the hint) and the hint text.
    void display(const QString& label, std::optional<int> value, const QString& hint);

    QComboBox* comboBox() const { return combo_; }

private:
    QLabel* label_;
    QComboBox* combo_;
    std::function<void(int)> onChanged_;
};

}  // namespace orvane
