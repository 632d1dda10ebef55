/*
 * Converts the configuration between JSON and RemoteConfig. Reading sends every entry through a
 * reader for its kind: texts are strict and may throw, while flags and the delay fall back or are
 * clamped. Writing emits the keys in a fixed order, and toCachedJson() adds the signature on top
 * of toJson(), so fromJson() can load a cached copy the same way as a fetched one.
 */
#include "models/remote_config.h"

#include "utils/errors.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace orvane {

namespace {

QString fromUtf8(boost::json::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The byte array has to stay alive until the JSON string has copied the bytes, hence the named
// local instead of a view of a temporary.
boost::json::string toJsonText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(boost::json::string_view(utf8.constData(), utf8.size()));
}

// Absent or null: the default. A text: trimmed (an empty result stays empty). Else a TypeError.
QString readText(const boost::json::object& object, std::string_view key, const QString& fallback)
{
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    if (!value->is_string()) {
        throw TypeError(QStringLiteral("Remote configuration \"%1\" must be a text")
                            .arg(QLatin1String(key.data(), static_cast<qsizetype>(key.size()))));
    }
    return fromUtf8(value->get_string()).trimmed();
}

// True only for a real JSON boolean equal to `expected`. A missing key, null, 1 or "true" gives
// false, so the caller chooses `expected` to decide which way a malformed flag falls.
bool isBoolean(const boost::json::object& object, std::string_view key, bool expected)
{
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool() == expected;
}

// Clamps while still a double, because casting a double outside the int range is undefined: 1e300
// becomes 5000 and -20 becomes 0. NaN would pass through the clamp, so the caller has to filter it
// out first.
int clampDelay(double value)
{
    return static_cast<int>(std::clamp(value, 0.0, double(RemoteConfig::kMaxDelayMs)));
}

// Integers are clamped, reals rounded (halves away from zero) first, texts read as a signed
// decimal integer; anything else, or a text that does not read, is the default.
int readDelay(const boost::json::value* value)
{
    if (value == nullptr) {
        return RemoteConfig::kDefaultDelayMs;
    }
    switch (value->kind()) {
    case boost::json::kind::int64:
        return clampDelay(static_cast<double>(value->get_int64()));
    case boost::json::kind::uint64:
        // The parser uses this kind only for integers too large for int64, which are far above the
        // maximum.
        return RemoteConfig::kMaxDelayMs;
    case boost::json::kind::double_: {
        // The parser turns a zero with a huge exponent ("0E999") into 0 x infinity = NaN; the
        // number written is zero.
        const double real = value->get_double();
        return std::isnan(real) ? 0 : clampDelay(std::round(real));
    }
    case boost::json::kind::string: {
        bool ok = false;
        const qint64 parsed = fromUtf8(value->get_string()).toLongLong(&ok, 10);
        // A text too large for 64 bits fails to read and gives the default: "99999999999999999999"
        // in quotes is 700, while the same number unquoted is clamped to 5000.
        return ok ? clampDelay(static_cast<double>(parsed)) : RemoteConfig::kDefaultDelayMs;
    }
    default:
        return RemoteConfig::kDefaultDelayMs;
    }
}

}  // namespace

PlatformPackageConfig PlatformPackageConfig::fromJson(const boost::json::value* value)
{
    if (value == nullptr || !value->is_object()) {
        return {};
    }
    const boost::json::object& object = value->get_object();
    return {readText(object, "url", QString()), readText(object, "sha256", QString())};
}

boost::json::object PlatformPackageConfig::toJson() const
{
    boost::json::object object;
    object.emplace("url", toJsonText(url));
    object.emplace("sha256", toJsonText(sha256));
    return object;
}

// A TypeError from a text entry leaves the function at once, so the partly filled record is
// dropped and the caller never sees it.
RemoteConfig RemoteConfig::fromJson(const boost::json::object& object)
{
    const RemoteConfig defaults;
    RemoteConfig config;
    config.appId = readText(object, "appId", defaults.appId);
    config.version = readText(object, "version", defaults.version);
    config.minimumVersion = readText(object, "minimumVersion", defaults.minimumVersion);
    // The first two flags need an explicit true to turn on, and openBlogOnStartup needs an
    // explicit false to turn off. Anything malformed therefore lands on the defaults declared in
    // the struct.
    config.updateEnabled = isBoolean(object, "updateEnabled", true);
    config.forceUpdate = isBoolean(object, "forceUpdate", true);
    config.openBlogOnStartup = !isBoolean(object, "openBlogOnStartup", false);
    config.openBlogDelayMs = readDelay(object.if_contains("openBlogDelayMs"));
    config.blogUrl = readText(object, "blogUrl", defaults.blogUrl);
    config.guideUrl = readText(object, "guideUrl", defaults.guideUrl);
    config.downloadUrl = readText(object, "downloadUrl", defaults.downloadUrl);
    config.windows = PlatformPackageConfig::fromJson(object.if_contains("windows"));
    config.android = PlatformPackageConfig::fromJson(object.if_contains("android"));
    config.releaseNotes = readText(object, "releaseNotes", defaults.releaseNotes);
    config.signature = readText(object, "signature", QString());
    return config;
}

boost::json::object RemoteConfig::toJson() const
{
    // The object keeps insertion order, so moving or adding a line here changes the serialized
    // text.
    boost::json::object object;
    object.emplace("appId", toJsonText(appId));
    object.emplace("version", toJsonText(version));
    object.emplace("minimumVersion", toJsonText(minimumVersion));
    object.emplace("updateEnabled", updateEnabled);
    object.emplace("forceUpdate", forceUpdate);
    object.emplace("openBlogOnStartup", openBlogOnStartup);
    object.emplace("openBlogDelayMs", openBlogDelayMs);
    object.emplace("blogUrl", toJsonText(blogUrl));
    object.emplace("guideUrl", toJsonText(guideUrl));
    object.emplace("downloadUrl", toJsonText(downloadUrl));
    object.emplace("windows", windows.toJson());
    object.emplace("android", android.toJson());
    object.emplace("releaseNotes", toJsonText(releaseNotes));
    return object;
}

boost::json::object RemoteConfig::toCachedJson() const
{
    boost::json::object object = toJson();
    // An empty signature writes no key, and fromJson() reads the missing key back as empty.
    if (!signature.isEmpty()) {
        object.emplace("signature", toJsonText(signature));
    }
    return object;
}

}  // namespace orvane
