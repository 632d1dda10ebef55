#pragma once

#include "l10n/app_texts.h"
#include "widgets/app_scope.h"

#include <QWidget>

class QLabel;

namespace orvane {

// A page that shows only its title, for destinations whose screens are not built yet.
class TitledPage : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    TitledPage(const QString& objectName, const Phrase& title, QWidget* parent);
    void rebuild() override;

private:
    const Phrase& title_;
    QLabel* label_;
};

}  // namespace orvane
