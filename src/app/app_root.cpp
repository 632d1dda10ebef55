/*
 * Constructs the application's services, takes them through start-up and begins their shutdown.
 * bootstrap() is a coroutine that prepares paths, logging, preferences and the cached
 * configuration, then waits twice: for the store to open and for the website delay. An exception
 * in one of these steps skips the rest and is logged.
 */
#include "app/app_root.h"

#include "app/app_options.h"
#include "app/data_transfers.h"
#include "app/preferences.h"
#include "app/session_store.h"
#include "app/update_centre.h"
#include "services/app_paths.h"
#include "services/link_service.h"
#include "services/log.h"
#include "services/logging_service.h"
#include "services/startup_service.h"
#include "services/while_alive.h"

#include <QDir>

namespace orvane {

// Members are initialised in the order the class declares them, whatever the order here. Several
// take a reference to an earlier one, so moving a declaration can hand out a piece that does not
// exist yet.
AppRoot::AppRoot(const AppOptions& options)
    : clock_(*options.clock),
      logger_(std::make_unique<LoggingService>(clock_)),
      paths_(std::make_unique<AppPaths>()),
      preferences_(std::make_unique<Preferences>(*paths_, options.openPreferences)),
      store_(std::make_unique<SessionStore>(*paths_, clock_)),
      transfers_(std::make_unique<DataTransfers>(*store_)),
      updates_(std::make_unique<UpdateCentre>(*preferences_, options)),
      startup_(std::make_unique<StartupService>(updates_->links()))
{
}

AppRoot::~AppRoot()
{
    // Runs while every piece still exists; the members are destroyed only after this body.
    updates_->cancel();
}

void AppRoot::interfaceShown()
{
    qCDebug(lcStartup, "%s", qUtf8Printable(QStringLiteral("First frame shown")));
    store_->interfaceShown();
}

QCoro::Task<void> AppRoot::bootstrap()
{
    // Taken before any work, so that time spent starting up counts towards the website delay.
    const std::chrono::milliseconds startedAt = clock_.steadyNow();
    qCInfo(lcStartup, "%s", qUtf8Printable(QStringLiteral("Application startup")));
    try {
        paths_->initialize();
        logger_->initialize(*paths_);
        qCInfo(lcStartup, "%s",
            qUtf8Printable(QStringLiteral("User data directory: %1")
                               .arg(QDir::toNativeSeparators(paths_->root()))));

        preferences_->load();
        updates_->useCachedConfig();
        // The code after each wait uses members of this object, so both waits are tied to its
        // lifetime through whileAlive.
        co_await whileAlive(this, store_->open());
        // Runs beside the website delay, owned by the update centre, which catches every
        // failure itself.
        updates_->startFetch();

        // With a delay of 5000 ms and 1200 ms already spent, 3800 ms remain. The result is
        // negative when start-up took longer than the delay.
        const std::chrono::milliseconds remaining
            = std::chrono::milliseconds(StartupService::resolveDelayMs(updates_->remoteConfig()))
            - (clock_.steadyNow() - startedAt);
        co_await whileAlive(this, sleepFor(clock_, remaining));
        // Reads the configuration again after the wait, as the fetch may have replaced the one the
        // delay came from.
        startup_->openWebsiteIfNeeded(updates_->remoteConfig());
    } catch (const std::exception& error) {
        logError(
            lcStartup(), QStringLiteral("Startup failed safely"), error, "at AppRoot::bootstrap");
    }
}

}  // namespace orvane
