#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;

namespace orvane {

// The face 1 to 6 a key press names (the digit keys, on the keypad too, without Ctrl, Alt or
// Shift); none for any other key.
std::optional<int> faceOfKey(const QKeyEvent& event);

// A die picker: a centred label over a drop-down of the faces 1 to 6. It keeps no value of its
// own beyond what the caller last gave it. With the drop-down focused, the keys 1 to 6 choose
// that face and move the focus on (to the next widget, or where setAdvance says), so three dice
// are three key presses.
class DiceDropdown : public QWidget {
    Q_OBJECT

public:
    DiceDropdown(
        const QString& objectName, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    // Sets the label, the value (none shows the hint) and the hint text.
    void display(const QString& label, std::optional<int> value, const QString& hint);

    QComboBox* comboBox() const { return combo_; }
    // Where the focus goes after a face was typed, instead of the next widget.
    void setAdvance(std::function<void()> advance) { advance_ = std::move(advance); }

Q_SIGNALS:
    // A character that names no face was typed on it.
    void keyRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new theme draws the faces again in its colours.
    void changeEvent(QEvent* event) override;

private:
    void drawFaces();
    QLabel* label_;
    QComboBox* combo_;
    std::function<void(int)> onChanged_;
    std::function<void()> advance_;
};

}  // namespace orvane
