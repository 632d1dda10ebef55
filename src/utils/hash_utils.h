#pragma once

#include <QString>

namespace orvane {

class HashUtils {
public:
    HashUtils() = delete;

    // The SHA-256 of the file's contents as 64 lower-case hex digits, read in a stream.
    // Throws IoError when the file cannot be read.
    static QString sha256File(const QString& path);

    // Digests compared after trimming, lower-casing and removing every space; empty texts never
    // match. Every position is compared, whatever differs first.
    static bool equalsHex(const QString& expected, const QString& actual);
};

}  // namespace orvane
