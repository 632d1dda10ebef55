#pragma once

#include <QString>

class QWidget;

namespace orvane {

// The questions and notices a screen puts to the user in a window of their own: the program
// shows the platform's dialogs (SystemDialogs), tests answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A file to read, or to write (starting from `suggested`); empty when the user cancels.
    virtual QString openFile(
        QWidget* parent, const QString& title, const QString& folder, const QString& filter)
        = 0;
    virtual QString saveFile(
        QWidget* parent, const QString& title, const QString& suggested, const QString& filter)
        = 0;
    // True when the user takes `accept`.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& question,
        const QString& accept, const QString& reject)
        = 0;
    // A notice with one button that closes it.
    virtual void inform(
        QWidget* parent, const QString& title, const QString& message, const QString& close)
        = 0;
};

class SystemDialogs final : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder,
        const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
        const QString& filter) override;
    bool confirm(QWidget* parent, const QString& title, const QString& question,
        const QString& accept, const QString& reject) override;
    void inform(QWidget* parent, const QString& title, const QString& message,
        const QString& close) override;
};

}  // namespace orvane
