#pragma once

#include <QString>

#include <array>

namespace orvane {

// Versions as major.minor.patch numbers; build ("+...") and pre-release ("-...") parts are
// dropped and unreadable parts count as 0.
class VersionUtils {
public:
    VersionUtils() = delete;

    using Version = std::array<qint64, 3>;

    // Throws FormatError only for a run of digits too long for a 64-bit signed integer.
    static Version parse(const QString& text);
    // -1, 0 or 1 as a is lower than, equal to or higher than b.
    static int compare(const QString& a, const QString& b);
    static bool isOlder(const QString& a, const QString& b);
};

}  // namespace orvane
