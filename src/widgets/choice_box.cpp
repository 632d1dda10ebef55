#include "widgets/choice_box.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace orvane {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent)
{
    // A click opens the list without taking the focus, so the keys go on where they were.
    setFocusPolicy(Qt::TabFocus);
}

void ChoiceBox::keyPressEvent(QKeyEvent* event)
{
    const bool opens = event->key() == Qt::Key_Space || event->key() == Qt::Key_F4
        || ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
            && (event->modifiers() & Qt::AltModifier));
    // Return, Escape and shortcuts are not the box's to take: they go on to the window.
    const bool stepsThrough = !opens
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
            || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown
            || event->key() == Qt::Key_Home || event->key() == Qt::Key_End
            || (!event->text().isEmpty() && event->text().at(0).isPrint()));
    if (stepsThrough) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ChoiceBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();  // the page under it scrolls instead
}

}  // namespace orvane
