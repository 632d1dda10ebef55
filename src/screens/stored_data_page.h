#pragma once

#include "l10n/app_texts.h"
#include "widgets/app_scope.h"

#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;

namespace orvane {

class AppController;

// A page that shows stored data (history, statistics): a title, a subtitle, and a body that is
// either a centred message or the page's content. It queries only while shown and only when
// the stored data changed since its last successful load; a language switch re-renders what
// was loaded. A failed load counts as not loaded, so the next rebuild tries again.
class StoredDataPage : public QWidget, public Rebuildable {
    Q_OBJECT

public:
    struct Texts {
        const Phrase& title;
        const Phrase& subtitle;
        const Phrase& initializing;
        const Phrase& loadFailedPrefix;
    };

    void rebuild() final;

protected:
    StoredDataPage(
        const QString& objectName, const QString& messageName, const Texts& texts, QWidget* parent);

    // The widget shown when the data is loaded; call once from the constructor.
    void setContent(QWidget* content);
    // Reads the stored data; throws on failure.
    virtual void load(AppController& controller) = 0;
    // Shows the loaded data; returns a message to show in its place (say, "nothing yet").
    virtual std::optional<QString> render(const AppLocalizations& t) = 0;

    void showEvent(QShowEvent* event) override;

private:
    void showMessage(const QString& text);

    Texts texts_;
    QLabel* title_;
    QLabel* subtitle_;
    QStackedWidget* body_;
    QLabel* message_;
    QWidget* content_ = nullptr;
    std::optional<qint64> loadedRevision_;
};

}  // namespace orvane
