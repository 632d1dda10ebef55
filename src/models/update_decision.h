#pragma once

#include "utils/errors.h"

#include <QString>

#include <optional>
#include <variant>

namespace orvane {

enum class UpdateKind { none, optional, mandatory };

// Why an update could not be applied, for the cases the interface names.
enum class UpdateError {
    PackageUnavailable,
    ChecksumUnavailable,
    DownloadFailed,
    ChecksumMismatch,
    PackageTooLarge,
};

// The last failure of an update: one of the named cases, or another error.
using UpdateFailure = std::variant<UpdateError, ErrorReport>;

enum class UpdateDecisionCode {
    current,
    newerInstalled,
    disabled,
    packageUnavailable,
    checksumUnavailable,
    optional,
    mandatory,
};

// Whether an update exists for the installed version, and what can be done about it.
struct UpdateDecision {
    UpdateKind kind = UpdateKind::none;
    UpdateDecisionCode code = UpdateDecisionCode::current;
    QString version {};
    std::optional<QString> packageUrl {};
    std::optional<QString> sha256 {};
    QString releaseNotes {};

    // An offered update whose address and digest are both non-blank.
    bool canDownload() const;

    bool operator==(const UpdateDecision&) const = default;
};

}  // namespace orvane
