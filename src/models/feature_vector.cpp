#include "models/feature_vector.h"

#include "utils/errors.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <array>
#include <cmath>
#include <variant>

namespace orvane {

namespace {

using Fields = FeatureVector::Fields;
using Member = std::variant<QString Fields::*, qint64 Fields::*>;

struct Key {
    std::string_view name;
    Member member;
};

// The one place that fixes key names and their order, for writing and reading alike.
constexpr std::array<Key, 25> kKeys {{
    {"sessionId", &Fields::sessionId},
    {"digitSum", &Fields::digitSum},
    {"lastDigit", &Fields::lastDigit},
    {"last2Digits", &Fields::last2Digits},
    {"last3Digits", &Fields::last3Digits},
    {"mod2", &Fields::mod2},
    {"mod3", &Fields::mod3},
    {"mod5", &Fields::mod5},
    {"mod6", &Fields::mod6},
    {"mod7", &Fields::mod7},
    {"mod9", &Fields::mod9},
    {"mod10", &Fields::mod10},
    {"d1", &Fields::d1},
    {"d2", &Fields::d2},
    {"d3", &Fields::d3},
    {"diceTotal", &Fields::diceTotal},
    {"weightedDice", &Fields::weightedDice},
    {"difference12", &Fields::difference12},
    {"difference23", &Fields::difference23},
    {"diceParityPattern", &Fields::diceParityPattern},
    {"orderedDiceCode", &Fields::orderedDiceCode},
    {"interactD1Mod6", &Fields::interactD1Mod6},
    {"interactD2Mod6", &Fields::interactD2Mod6},
    {"interactD3Mod6", &Fields::interactD3Mod6},
    {"interactTotalMod9", &Fields::interactTotalMod9},
}};

QString keyText(std::string_view key)
{
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

TypeError wrongKind(std::string_view key, const char* expected)
{
    return TypeError(
        QStringLiteral("Feature \"%1\" must be %2").arg(keyText(key), QLatin1String(expected)));
}

QString readText(std::string_view key, const boost::json::value& value)
{
    if (!value.is_string()) {
        throw wrongKind(key, "a text");
    }
    const boost::json::string& text = value.get_string();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

qint64 readInteger(std::string_view key, const boost::json::value& value)
{
    switch (value.kind()) {
    case boost::json::kind::int64:
        return value.get_int64();
    case boost::json::kind::uint64:
        // Only integers above the signed range are stored as uint64 by the parser.
        throw wrongKind(key, "a number within the 64-bit range");
    case boost::json::kind::double_: {
        const double truncated = std::trunc(value.get_double());
        // 2^63 is exact as a double; anything at or beyond it cannot be held (and converting it
        // would be undefined behaviour).
        constexpr double kLimit = 9223372036854775808.0;
        if (!(truncated >= -kLimit && truncated < kLimit)) {
            throw wrongKind(key, "a number within the 64-bit range");
        }
        return static_cast<qint64>(truncated);
    }
    default:
        throw wrongKind(key, "a number");
    }
}

}  // namespace

boost::json::object FeatureVector::toJson() const
{
    boost::json::object object;
    object.reserve(kKeys.size());
    for (const Key& key : kKeys) {
        if (const auto* text = std::get_if<QString Fields::*>(&key.member)) {
            object.emplace(key.name, (f_.**text).toStdString());
        } else {
            object.emplace(key.name, f_.*std::get<qint64 Fields::*>(key.member));
        }
    }
    return object;
}

std::string FeatureVector::toJsonString() const
{
    return boost::json::serialize(toJson());
}

FeatureVector FeatureVector::fromJson(const boost::json::object& object)
{
    Fields fields;
    for (const Key& key : kKeys) {
        const boost::json::value* value = object.if_contains(key.name);
        if (value == nullptr || value->is_null()) {
            throw TypeError(QStringLiteral("Feature \"%1\" is missing").arg(keyText(key.name)));
        }
        if (const auto* text = std::get_if<QString Fields::*>(&key.member)) {
            fields.** text = readText(key.name, *value);
        } else {
            fields.*std::get<qint64 Fields::*>(key.member) = readInteger(key.name, *value);
        }
    }
    return FeatureVector(std::move(fields));
}

FeatureVector FeatureVector::fromJsonString(std::string_view text)
{
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(text, error);
    if (error) {
        throw FormatError(QStringLiteral("Invalid feature JSON: %1")
                              .arg(QString::fromStdString(error.message())));
    }
    if (!value.is_object()) {
        throw TypeError(QStringLiteral("Feature JSON must be an object"));
    }
    return fromJson(value.get_object());
}

}  // namespace orvane
