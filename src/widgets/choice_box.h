#pragma once

#include <QComboBox>

namespace orvane {

// A drop-down whose choice takes effect at once (the language, the theme): it changes only on a
// choice in its open list. Closed, it opens with Space, F4 or Alt+Down and passes Tab on; the
// keys that would step through it (arrows, PageUp, PageDown, Home, End, letters) and the wheel
// change nothing. Reached by Tab only: a click opens its list and leaves the focus where it was.
class ChoiceBox : public QComboBox {
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace orvane
