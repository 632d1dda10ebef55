/*
 * Hangs the controller and the text catalogue on a widget tree: the scope stores itself as a
 * dynamic property of the root, and a lookup climbs the parents until it meets that property. A
 * widget must therefore already have its parent when it asks. Asking for the controller also ties
 * a Rebuildable to the controller's changed signal.
 */
#include "widgets/app_scope.h"

#include "app_controller.h"
#include "utils/errors.h"

#include <QWidget>

namespace orvane {

namespace {
constexpr const char* kScopeProperty = "orvaneAppScope";
}

AppScope::AppScope(AppController& controller, QWidget& root)
    : QObject(&root),
      controller_(controller),
      localizations_(AppLocalizationsDelegate::load(controller.locale()))
{
    root.setProperty(kScopeProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

AppScope* AppScope::find(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* scope = qobject_cast<AppScope*>(w->property(kScopeProperty).value<QObject*>())) {
            return scope;
        }
    }
    throw StateError(QStringLiteral("No AppScope found above the caller."));
}

AppController& AppScope::of(QWidget* widget)
{
    AppScope* scope = find(widget);
    if (auto* rebuildable = dynamic_cast<Rebuildable*>(widget);
        rebuildable != nullptr && !scope->subscribers_.contains(widget)) {
        // Remembered so that a repeated call, such as one from within rebuild(), adds no second
        // connection. The entry goes when the widget is destroyed, or a later widget at the same
        // address would pass for subscribed.
        scope->subscribers_.insert(widget);
        QObject::connect(widget, &QObject::destroyed, scope,
            [scope, widget] { scope->subscribers_.remove(widget); });
        QObject::connect(&scope->controller_, &AppController::changed, widget,
            [rebuildable] { rebuildable->rebuild(); });
    }
    return scope->controller_;
}

const AppLocalizations& AppScope::localizations(const QWidget* widget)
{
    return *find(widget)->localizations_;
}

void AppScope::syncLanguage()
{
    if (localizations_->language() != controller_.localeCode()) {
        // The old catalogue is destroyed here, so a reference got from localizations() must not be
        // kept across a language change.
        localizations_ = AppLocalizationsDelegate::load(controller_.locale());
    }
}

}  // namespace orvane
