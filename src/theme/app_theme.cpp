#include "theme/app_theme.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>

namespace orvane {

namespace {

QString rgb(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

}  // namespace

AppTheme AppTheme::dark()
{
    AppTheme theme;
    QPalette& p = theme.palette;
    p.setColor(QPalette::Window, colors::page);
    p.setColor(QPalette::WindowText, colors::mainText);
    p.setColor(QPalette::Base, colors::navigation);
    p.setColor(QPalette::AlternateBase, colors::card);
    p.setColor(QPalette::Text, colors::mainText);
    p.setColor(QPalette::PlaceholderText, colors::mutedText);
    p.setColor(QPalette::Button, colors::card);
    p.setColor(QPalette::ButtonText, colors::mainText);
    p.setColor(QPalette::Highlight, colors::primary);
    p.setColor(QPalette::HighlightedText, colors::page);
    p.setColor(QPalette::ToolTipBase, colors::card);
    p.setColor(QPalette::ToolTipText, colors::mainText);
    p.setColor(QPalette::Link, colors::primary);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, colors::mutedText);
    }

    // "Segoe UI" first; Noto Sans carries the Vietnamese glyphs where Segoe UI is missing.
    theme.font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans")});
    theme.font.setPointSize(10);

    theme.styleSheet = QStringLiteral(R"(
QMainWindow, #page, #topBar, QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }
QWidget { color: %2; }
#topBar { border: none; }
#appTitle, #detailTitle { font-size: 20px; font-weight: 600; }
#navRail, #bottomBar { background: %3; }
QToolButton[nav="true"] { color: %4; border: none; border-radius: 12px; padding: 6px 10px; }
#bottomBar QToolButton[nav="true"] { padding: 6px 2px; }
QToolButton[nav="true"]:checked { color: %5; background: rgba(91, 141, 239, 46); }
QFrame[card="true"] { background: %6; border: 1px solid %7; border-radius: 16px; }
QFrame[card="true"] QLabel { background: transparent; border: none; }
QLineEdit, QComboBox { background: %3; border: 1px solid %9; border-radius: 12px; padding: 8px 10px; }
QLineEdit:focus, QComboBox:focus { border: 2px solid %5; }
QComboBox::drop-down { border: none; width: 28px; }
QComboBox QAbstractItemView { background: %6; border: 1px solid %7; border-radius: 10px; selection-background-color: rgba(91, 141, 239, 46); }
QPushButton[filled="true"] { background: %5; color: %1; border: none; border-radius: 18px; padding: 10px 28px; font-weight: 600; }
QPushButton[filled="true"]:disabled { background: %7; color: %4; }
QPushButton[flat="true"] { background: transparent; color: %5; border: none; padding: 8px 16px; }
QDialogButtonBox QPushButton, QMessageBox QPushButton { background: %6; color: %5; border: 1px solid %7; border-radius: 18px; padding: 8px 20px; font-weight: 600; }
QDialogButtonBox QPushButton:hover, QMessageBox QPushButton:hover, QDialogButtonBox QPushButton:focus, QMessageBox QPushButton:focus { border-color: %5; }
QToolButton#backButton { border: none; border-radius: 20px; padding: 6px; }
QToolButton#backButton:hover { background: rgba(91, 141, 239, 46); }
QPushButton[filled="true"]:focus { border: 2px solid %2; padding: 8px 26px; }
QPushButton[flat="true"]:focus { border: 2px solid %5; border-radius: 12px; padding: 6px 14px; }
QToolButton#backButton:focus { border: 2px solid %5; padding: 4px; }
QToolButton[nav="true"]:focus { border: 2px solid %5; padding: 4px 8px; }
#bottomBar QToolButton[nav="true"]:focus { padding: 4px 0px; }
QScrollArea#statisticsScroll:focus { border: 2px solid %5; border-radius: 12px; }
QScrollBar:vertical { background: transparent; width: 12px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0; }
QScrollBar::handle { background: %4; border-radius: 3px; }
QScrollBar::handle:vertical { min-height: 32px; margin: 2px 3px; }
QScrollBar::handle:horizontal { min-width: 32px; margin: 3px 2px; }
QScrollBar:hover::handle:vertical { margin: 2px 1px; border-radius: 5px; }
QScrollBar:hover::handle:horizontal { margin: 1px 2px; border-radius: 5px; }
QScrollBar::handle:hover { background: %2; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QLabel[muted="true"] { color: %4; }
QLabel[headline="true"] { font-size: 26px; font-weight: 700; }
QLabel[heading="true"] { font-size: 16px; font-weight: 600; }
QLabel[error="true"] { color: %8; }
QFrame[card="true"] QLabel[error="true"] { color: %10; }
#messageBar { background: %2; color: %1; border-radius: 8px; padding: 12px 16px; }
)")
                           .arg(rgb(colors::page), rgb(colors::mainText), rgb(colors::navigation),
                               rgb(colors::mutedText), rgb(colors::primary), rgb(colors::card),
                               rgb(colors::outline), rgb(colors::error))
                           .arg(rgb(colors::fieldOutline), rgb(colors::errorOnCard));
    return theme;
}

void AppTheme::apply(QApplication& application) const
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    application.setStyleSheet(styleSheet);
}

void paintCard(QPainter& painter, const QRect& area, qreal radius)
{
    painter.setPen(QPen(colors::outline, 1));
    painter.setBrush(colors::card);
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace orvane
