#pragma once

#include <QTranslator>

namespace orvane {

// Vietnamese for the standard texts of Qt's own controls that a user meets (the edit menu of
// text fields), installed while Vietnamese is active.
class QtTextsVi : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
        int n) const override;
};

}  // namespace orvane
