/*
 * Compares two digests as texts once both are in the same form.
 */
#include "utils/hash_utils.h"

namespace orvane {

bool HashUtils::equalsHex(const QString& expected, const QString& actual)
{
    auto normalize
        = [](const QString& text) { return text.trimmed().toLower().remove(QLatin1Char(' ')); };
    const QString a = normalize(expected);
    const QString b = normalize(actual);
    // Equal sizes keep b[i] in bounds below.
    if (a.size() != b.size() || a.isEmpty()) {
        return false;
    }
    char16_t difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // A bit once set stays set, so zero at the end means no position differed.
        difference |= a[i].unicode() ^ b[i].unicode();
    }
    return difference == 0;
}

}  // namespace orvane
