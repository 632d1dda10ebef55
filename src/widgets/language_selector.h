#pragma once

#include "widgets/app_scope.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace orvane {

// "Language" and a drop-down of the two interface languages; choosing one switches at once.
class LanguageSelector : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    explicit LanguageSelector(QWidget* parent);
    void rebuild() override;

private:
    QLabel* label_;
    QComboBox* combo_;
};

}  // namespace orvane
