/*
 * Lets a face be chosen in two ways: from the list, through the combo box's activated signal, or
 * by a digit key, caught in an event filter before the combo box sees it. Both end in the same
 * callback, but only the key moves the focus on. The caller sets the shown state through
 * display(), which does not run the callback.
 */
#include "widgets/dice_dropdown.h"

#include "widgets/accessibility.h"
#include "widgets/dice_face.h"
#include "widgets/page_parts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvane {

std::optional<int> faceOfKey(const QKeyEvent& event)
{
    // Qt's digit key codes are consecutive, so Key_4 gives 4, while 0 and 7 to 9 fall outside the
    // range tested next.
    const int face = event.key() - Qt::Key_0;
    if (face < 1 || face > 6 || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return std::nullopt;
    }
    return face;
}

DiceDropdown::DiceDropdown(
    const QString& objectName, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent),
      label_(plainLabel(this)),
      combo_(new QComboBox(this)),
      onChanged_(std::move(onChanged))
{
    setObjectName(objectName);
    label_->setAlignment(Qt::AlignCenter);
    // Read as the drop-down's label: on Linux Qt names a drop-down by its value alone.
    label_->setBuddy(combo_);
    combo_->setObjectName(objectName + QStringLiteral("Combo"));
    combo_->setIconSize(QSize(28, 28));
    for (int value = 1; value <= 6; ++value) {
        combo_->addItem(QString::number(value), value);
    }
    drawFaces();
    // activated comes only from a user's choice, not from setCurrentIndex(), so display() and the
    // key path do not set it off.
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = combo_->itemData(index);
        if (value.isValid()) {
            onChanged_(value.toInt());
        }
    });

    // Key presses go to the focused combo box, not to this widget, so they have to be caught
    // there.
    combo_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label_);
    layout->addWidget(combo_);
}

void DiceDropdown::drawFaces()
{
    for (int index = 0; index < combo_->count(); ++index) {
        // The icons are finished pixmaps with the theme's colours and the pixel ratio already in
        // them, which is why a style change has to draw them anew.
        combo_->setItemIcon(
            index, QIcon(diceFacePixmap(combo_->itemData(index).toInt(), 28, devicePixelRatioF())));
    }
}

void DiceDropdown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        drawFaces();
    }
    QWidget::changeEvent(event);
}

bool DiceDropdown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<int> face = faceOfKey(*key)) {
            // Selecting by code emits no activated signal, so the callback is run by hand, before
            // the focus leaves.
            combo_->setCurrentIndex(combo_->findData(*face));
            onChanged_(*face);
            if (advance_) {
                advance_();
            } else {
                focusNextChild();
            }
            return true;
        }
        // Any other character (a 7, a letter) is no face: said, not searched for in the list.
        const bool character = !key->text().isEmpty() && key->text().at(0).isPrint()
            && key->key() != Qt::Key_Space
            && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                == Qt::NoModifier;
        if (character) {
            Q_EMIT keyRefused();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DiceDropdown::display(const QString& label, std::optional<int> value, const QString& hint)
{
    label_->setText(label);
    setSpokenName(combo_, label);
    combo_->setPlaceholderText(hint);
    // Keeps anyone connected to the combo box from taking a redisplay for a change. Without a
    // value the index is -1, which lets the placeholder show.
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(value ? combo_->findData(*value) : -1);
}

}  // namespace orvane
