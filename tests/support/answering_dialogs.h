#pragma once

#include "screens/dialogs.h"

#include <QStringList>

#include <functional>

namespace orvane::test {

// Dialogs answered by the test, without a window: every file dialog gives `file`, every question
// `answer`'s reply, and what was asked and told is kept.
class AnsweringDialogs final : public Dialogs {
public:
    QString openFile(QWidget*, const QString& title, const QString& start, const QString&) override
    {
        asked << title;
        startingAt << start;
        return file;
    }
    QString saveFile(QWidget*, const QString& title, const QString& start, const QString&) override
    {
        asked << title;
        startingAt << start;
        return file;
    }
    bool confirm(
        QWidget*, const QString&, const QString& question, const QString&, const QString&) override
    {
        questions << question;
        return answer(question);
    }
    void inform(
        QWidget*, const QString& title, const QString& message, const QString& close) override
    {
        notices << title + QLatin1Char('|') + message + QLatin1Char('|') + close;
    }

    QString file;
    std::function<bool(const QString& question)> answer = [](const QString&) { return true; };
    QStringList asked;
    QStringList startingAt;  // what each file dialog was opened on
    QStringList questions;
    QStringList notices;  // "title|message|close"
};

}  // namespace orvane::test
