#pragma once

#include <QString>

namespace orvane {

class HashUtils {
public:
    HashUtils() = delete;

    // Digests compared after trimming, lower-casing and removing every space; empty texts never
    // match. Every position is compared, whatever differs first.
    static bool equalsHex(const QString& expected, const QString& actual);
};

}  // namespace orvane
