#pragma once

#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace orvane::test {

// Every visible widget below `root` that a user would see cut or pushed aside: a label whose text
// needs more room than it has (taller for a word-wrapped one, wider for any other), a button
// smaller than its caption, and a horizontal scroll bar that is shown.
inline QStringList cutWidgets(const QWidget& root)
{
    QStringList found;
    const auto name = [](const QWidget* w) {
        return QStringLiteral("%1 %2").arg(
            QString::fromLatin1(w->metaObject()->className()), w->objectName());
    };
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root) || !w->isVisible()) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            const bool cut = label->wordWrap()
                ? label->heightForWidth(label->width()) > label->height()
                : label->sizeHint().width() > label->width()
                    || label->sizeHint().height() > label->height();
            if (cut) {
                found << QStringLiteral("%1 \"%2\" %3x%4 needs %5x%6")
                             .arg(name(label), label->text())
                             .arg(label->width())
                             .arg(label->height())
                             .arg(label->sizeHint().width())
                             .arg(label->wordWrap() ? label->heightForWidth(label->width())
                                                    : label->sizeHint().height());
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            const QSize hint = button->sizeHint();
            if (hint.width() > button->width() || hint.height() > button->height()) {
                found << QStringLiteral("%1 \"%2\" %3x%4 needs %5x%6")
                             .arg(name(button), button->text())
                             .arg(button->width())
                             .arg(button->height())
                             .arg(hint.width())
                             .arg(hint.height());
            }
        } else if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w); area
                   && area->horizontalScrollBar()->isVisible()
                   // A road scrolls sideways rather than shrink its totals below reading.
                   && !area->inherits("orvane::RoadStrip")) {
            found << name(area) + QStringLiteral(" scrolls sideways");
        }
    }
    return found;
}

// Every visible text below `root` that still has a plain English word in it while a
// pseudo-language that accents every letter is shown: a text that bypassed the translations.
// The names that are never translated (the outcome codes, the program's name) are not words,
// and the widgets named in `data` show the user's data (a folder, release notes), not texts.
inline QStringList untranslatedTexts(const QWidget& root, const QStringList& data = {})
{
    // A whole word of three or more letters, none of them accented.
    static const QRegularExpression word(QStringLiteral("(?<!\\p{L})[A-Za-z]{3,}(?!\\p{L})"));
    static const QStringList names {
        QStringLiteral("TAI"), QStringLiteral("XIU"), QStringLiteral("Orvane")};
    QStringList found;
    const auto check = [&](const QWidget* w, const QString& text) {
        for (auto match = word.globalMatch(text); match.hasNext();) {
            if (!names.contains(match.next().captured())) {
                found << QStringLiteral("%1 %2 \"%3\"")
                             .arg(QString::fromLatin1(w->metaObject()->className()),
                                 w->objectName(), text);
                return;
            }
        }
    };
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root) || !w->isVisible() || data.contains(w->objectName())) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            check(w, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            check(w, button->text());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(w)) {
            check(w, field->placeholderText());
        }
    }
    return found;
}

// Whether the fonts the theme asks for are installed: measured layouts hold for them (Wine's
// offscreen tests here have DejaVu Sans only, wider than either).
inline bool themeFontsInstalled()
{
    const QString family = QFontInfo(AppTheme::dark().font).family();
    return family == QStringLiteral("Segoe UI") || family == QStringLiteral("Noto Sans");
}

}  // namespace orvane::test
