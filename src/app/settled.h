#pragma once

#include "database/error_report.h"
#include "services/log.h"
#include "services/while_alive.h"
#include "utils/errors.h"

#include <QObject>

#include <QCoroTask>

#include <optional>
#include <type_traits>

namespace orvane {

// What a task settled on: its value, or the report of what it threw. A screen hands the task to
// QCoro::connect wrapped in this, so that neither the value nor the failure is lost.
template <typename T> struct Settled {
    std::optional<T> value;
    std::optional<ErrorReport> error;
};
template <> struct Settled<void> {
    std::optional<ErrorReport> error;
};

template <typename T> QCoro::Task<Settled<T>> settled(QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return Settled<void> {};
        } else {
            // Not awaited inside a braced initializer: GCC 12 destroys that value twice.
            T value = co_await task;
            Settled<T> done;
            done.value.emplace(std::move(value));
            co_return done;
        }
    } catch (const std::exception& error) {
        if constexpr (std::is_void_v<T>) {
            co_return Settled<void> {reportOf(error)};
        } else {
            co_return Settled<T> {std::nullopt, reportOf(error)};
        }
    } catch (const OwnerGone&) {
        const ErrorReport gone = reportOf(StateError(QStringLiteral("Closed while it waited.")));
        if constexpr (std::is_void_v<T>) {
            co_return Settled<void> {gone};
        } else {
            co_return Settled<T> {std::nullopt, gone};
        }
    }
}

// Runs `task` for `context`: nothing of it runs on once the context is gone, and a failure is
// logged as "<what> failed", never lost. For tasks nobody waits for.
template <typename T> void attach(QCoro::Task<T> task, const QObject* context, QString what)
{
    QCoro::connect(settled(std::move(task)), context, [what](const Settled<T>& done) {
        if (done.error) {
            qCWarning(lcInterface, "%s",
                qUtf8Printable(QStringLiteral("%1 failed: %2").arg(what, done.error->message)));
        }
    });
}

}  // namespace orvane
