#pragma once

#include <QSizeF>
#include <QWidget>

class QPainter;

namespace orvane {

class AppLocalizations;

// Draws one die face: an ivory rounded square with 1 to 6 near-black pips.
class DiceFacePainter {
public:
    explicit DiceFacePainter(int pips) : pips_(pips) { }

    // Corner radius, outline and pip radius follow the shorter side; pip centres spread with
    // the width and the height separately. Counts outside 1-5 use the six-pip layout.
    void paint(QPainter& painter, const QSizeF& area) const;
    int pips() const { return pips_; }

private:
    int pips_;
};

// A die face of `size` x `size` logical pixels showing `value` clamped into 1-6, labelled for
// screen readers with the unclamped value in the catalogue's language ("Die 9").
class DiceFace : public QWidget {
    Q_OBJECT

public:
    DiceFace(int value, qreal size, const AppLocalizations& t, QWidget* parent = nullptr);

    int value() const { return value_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_;
    qreal size_;
    DiceFacePainter painter_;
};

// A rendered face for use as an item icon.
QPixmap diceFacePixmap(int value, int size, qreal devicePixelRatio = 1.0);

}  // namespace orvane
