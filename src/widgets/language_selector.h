#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace orvane {

class Preferences;
class Catalogue;

// "Language" and a drop-down of the two interface languages; choosing one switches at once.
class LanguageSelector : public QWidget {
    Q_OBJECT

public:
    LanguageSelector(Preferences& preferences, const Catalogue& catalogue, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();

    const Preferences& preferences_;
    const Catalogue& catalogue_;
    QLabel* label_;
    QComboBox* combo_;
};

}  // namespace orvane
