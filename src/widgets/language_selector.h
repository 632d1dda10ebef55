#pragma once

#include <QWidget>

class QLabel;

namespace orvane {

class Preferences;
class Catalogue;
class ChoiceBox;

// "Language" and a drop-down of the two interface languages; choosing one switches at once.
class LanguageSelector : public QWidget {
    Q_OBJECT

public:
    LanguageSelector(Preferences& preferences, const Catalogue& catalogue, QWidget* parent);

private:
    void retranslate();

    const Preferences& preferences_;
    const Catalogue& catalogue_;
    QLabel* label_;
    ChoiceBox* combo_;
};

}  // namespace orvane
