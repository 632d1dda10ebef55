#pragma once

#include <QString>

#include <boost/json/object.hpp>

namespace orvane {

// The download address and SHA-256 digest of one platform's update package.
struct PlatformPackageConfig {
    QString url {};
    QString sha256 {};

    // An object's "url" and "sha256" by the text rule (a non-text value is a TypeError); any
    // other value, or none, is the empty package.
    static PlatformPackageConfig fromJson(const boost::json::value* value);
    boost::json::object toJson() const;

    bool operator==(const PlatformPackageConfig&) const = default;
};

// The configuration published on the remote page. Every field is always present: reading is
// lenient about flags and the delay and fills in defaults, but a text field holding anything
// other than a text (or null) is a TypeError and no record is made.
struct RemoteConfig {
    static constexpr int kDefaultDelayMs = 700;
    static constexpr int kMaxDelayMs = 5000;

    QString appId {};
    QString version = QStringLiteral("0.0.0");
    QString minimumVersion = QStringLiteral("0.0.0");
    bool updateEnabled = false;
    bool forceUpdate = false;
    bool openBlogOnStartup = true;
    int openBlogDelayMs = kDefaultDelayMs;
    QString blogUrl {};
    QString guideUrl {};
    QString downloadUrl {};
    PlatformPackageConfig windows {};
    PlatformPackageConfig android {};
    QString releaseNotes {};
    // The maker's base64 Ed25519 signature of the other entries, when the page carries one.
    QString signature {};

    static RemoteConfig fromJson(const boost::json::object& object);
    // The thirteen keys in a fixed order (never the signature, which covers exactly these);
    // fromJson(toJson()) gives an equal record when there is no signature.
    boost::json::object toJson() const;
    // toJson() with the signature beside the thirteen keys when there is one: what is cached.
    boost::json::object toCachedJson() const;

    bool operator==(const RemoteConfig&) const = default;
};

}  // namespace orvane
