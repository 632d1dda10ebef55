#include "database/error_report.h"

#include "utils/errors.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace orvane {

ErrorReport reportOf(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Error*>(&error)) {
        return {ours->code(), QString::fromUtf8(error.what()), ours->detail()};
    }
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error);
    if (sqlite == nullptr) {
        return {ErrorCode::Unexpected, QString::fromUtf8(error.what()), {}};
    }
    const auto code = [&] {
        switch (sqlite->getErrorCode()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ErrorCode::DatabaseBusy;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return ErrorCode::DatabaseReadOnly;
        case SQLITE_FULL:
            return ErrorCode::DatabaseFull;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return ErrorCode::DatabaseDamaged;
        case SQLITE_INTERRUPT:  // only ever a stop asked for
            return ErrorCode::Cancelled;
        default:
            return ErrorCode::DatabaseFailure;
        }
    }();
    // SQLite's own "database is locked" tells the user nothing they can do, and "database or
    // disk is full" leaves them to guess which.
    const QString message = code == ErrorCode::DatabaseBusy ? BusyError().text()
        : code == ErrorCode::DatabaseFull                   ? QStringLiteral("The disk is full.")
                                                            : QString::fromUtf8(error.what());
    return {code, message, {}};
}

}  // namespace orvane
