#include "widgets/dice_dropdown.h"

#include "widgets/dice_face.h"
#include "widgets/page_parts.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvane {

DiceDropdown::DiceDropdown(
    const QString& objectName, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent),
      label_(plainLabel(this)),
      combo_(new QComboBox(this)),
      onChanged_(std::move(onChanged))
{
    setObjectName(objectName);
    label_->setAlignment(Qt::AlignCenter);
    combo_->setObjectName(objectName + QStringLiteral("Combo"));
    combo_->setIconSize(QSize(28, 28));
    for (int value = 1; value <= 6; ++value) {
        combo_->addItem(
            QIcon(diceFacePixmap(value, 28, devicePixelRatioF())), QString::number(value), value);
    }
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = combo_->itemData(index);
        if (value.isValid()) {
            onChanged_(value.toInt());
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label_);
    layout->addWidget(combo_);
}

void DiceDropdown::display(const QString& label, std::optional<int> value, const QString& hint)
{
    label_->setText(label);
    combo_->setAccessibleName(label);
    combo_->setPlaceholderText(hint);
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(value ? combo_->findData(*value) : -1);
}

}  // namespace orvane
