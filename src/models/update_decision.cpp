/*
 * Tells whether an offered update can be downloaded, counting an absent or whitespace-only address
 * or digest as blank.
 */
#include "models/update_decision.h"

namespace orvane {

bool UpdateDecision::canDownload() const
{
    return (code == UpdateDecisionCode::optional || code == UpdateDecisionCode::mandatory)
        && !packageUrl.value_or(QString()).trimmed().isEmpty()
        && !sha256.value_or(QString()).trimmed().isEmpty();
}

}  // namespace orvane
