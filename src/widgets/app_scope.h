#pragma once

#include "l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

class QWidget;

namespace orvane {

class AppController;

// A widget that re-reads everything it shows from the controller and the active catalogue.
class Rebuildable {
public:
    virtual ~Rebuildable() = default;
    virtual void rebuild() = 0;
};

// Carries the controller and the active text catalogue to every widget below the root window.
class AppScope : public QObject {
    Q_OBJECT

public:
    AppScope(AppController& controller, QWidget& root);

    // The controller of the scope above `widget`; a Rebuildable widget is subscribed (once) to
    // be rebuilt on every controller notification. Throws StateError without a scope above.
    static AppController& of(QWidget* widget);
    // The catalogue of the active language for `widget`; throws StateError without a scope.
    static const AppLocalizations& localizations(const QWidget* widget);

    // Follows the controller's language; called before any widget rebuilds.
    void syncLanguage();

private:
    static AppScope* find(const QWidget* widget);

    AppController& controller_;
    std::unique_ptr<AppLocalizations> localizations_;
    QSet<QObject*> subscribers_;
};

}  // namespace orvane
