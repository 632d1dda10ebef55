#pragma once

#include "l10n/app_localizations.h"
#include "utils/errors.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace orvane {

class Catalogue;
class SessionStore;

// A page that shows stored data (history, statistics): a title, a subtitle, and a body that is
// either a centred message or the page's content. It reads the data when first shown after the
// database opened, and again when shown after markStale(); a language switch re-renders what
// was read. A failed read counts as not read, so the next showing tries again. Reading runs on
// the store thread while the page stays live; what was read before stays shown meanwhile.
class StoredDataPage : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        const Text& title;
        const Text& subtitle;
        const Text& initializing;
        const Text& loadFailed;
    };

protected:
    StoredDataPage(const QString& objectName, const QString& messageName, const Texts& texts,
        SessionStore& store, const Catalogue& catalogue, QWidget* parent);

    // The widget shown when the data is loaded; call once from the constructor.
    void setContent(QWidget* content);
    // Reads the stored data (waiting through whileAlive): the task's value keeps what was read
    // in the page, called only when nothing changed meanwhile; the task throws on failure.
    virtual QCoro::Task<std::function<void()>> load() = 0;
    // Shows the loaded data; returns a message to show in its place (say, "nothing yet").
    virtual std::optional<QString> render(const AppLocalizations& t) = 0;

    bool isLoaded() const { return loaded_; }
    // The stored data changed in a way the page cannot follow row by row: read it again when
    // shown (at once when it is).
    void markStale();
    // Shows the loaded data again (after the page changed it in place).
    void showLoaded();
    // Reading failed (a part read after the rest): shows why; the next showing reads again.
    void loadFailed(const ErrorReport& error);

    void showEvent(QShowEvent* event) override;

    SessionStore& store_;
    const Catalogue& catalogue_;

private:
    void refresh();
    void startLoad();
    void showMessage(const QString& text);

    Texts texts_;
    QLabel* title_;
    QLabel* subtitle_;
    QStackedWidget* body_;
    QLabel* message_;
    QWidget* content_ = nullptr;
    bool loaded_ = false;
    bool loading_ = false;
    int generation_ = 0;  // grows with every markStale, so a read begun before is read again
};

}  // namespace orvane
