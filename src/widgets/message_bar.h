#pragma once

#include <QLabel>

class QTimer;

namespace orvane {

// A brief message at the bottom of its parent that hides itself after a few seconds.
class MessageBar : public QLabel {
    Q_OBJECT

public:
    explicit MessageBar(QWidget* parent);
    // Shows `message` for a while and says it, or `said` when given (the message with what led
    // to it), to a screen reader.
    void showMessage(const QString& message, const QString& said = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QTimer* timer_;
};

}  // namespace orvane
