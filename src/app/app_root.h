#pragma once

#include "utils/errors.h"

#include <QObject>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace orvane {

struct AppOptions;
class AppPaths;
class Clock;
class DataTransfers;
class LoggingService;
class Preferences;
class SessionStore;
class StartupService;
class UpdateCentre;

// The composition root: builds the pieces, runs start-up in its order and owns shutdown. The
// pieces, and which thread each runs on:
// - Preferences (interface thread): the language and settings.json.
// - SessionStore: asked on the interface thread, works on the store thread, which alone holds
//   the history, its index and the historical engine.
// - DataTransfers: export, import, backup and restore, run as store jobs.
// - UpdateCentre (interface thread): the remote configuration, the decision, the update.
// A new piece of state goes into the piece whose concern it is, with its own change signal.
class AppRoot : public QObject {
    Q_OBJECT

public:
    explicit AppRoot(const AppOptions& options);
    // Shutdown: a fetch in flight is cancelled, a transfer stops, the store thread finishes
    // what it was asked and ends.
    ~AppRoot() override;

    // The start-up sequence; never fails outward (every failure is logged). The configuration
    // fetch it starts runs on (UpdateCentre::fetchingConfig) after it returns.
    QCoro::Task<void> bootstrap();
    // The window has drawn its first frame: what can wait until then starts now.
    void interfaceShown();

    Preferences& preferences() const { return *preferences_; }
    SessionStore& store() const { return *store_; }
    DataTransfers& transfers() const { return *transfers_; }
    UpdateCentre& updates() const { return *updates_; }

private:
    const Clock& clock_;
    // Destroyed in reverse order: the updates first (a fetch in flight ends), the transfers (a
    // running one is cancelled), then the store, which ends its thread; the log and the paths
    // last, as every piece uses them.
    std::unique_ptr<LoggingService> logger_;
    std::unique_ptr<AppPaths> paths_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<SessionStore> store_;
    std::unique_ptr<DataTransfers> transfers_;
    std::unique_ptr<UpdateCentre> updates_;
    std::unique_ptr<StartupService> startup_;
};

}  // namespace orvane
