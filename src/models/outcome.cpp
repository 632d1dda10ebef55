/*
 * Turns an Outcome into its code and back, with each spelling held in one constant so that writing
 * and both reading overloads cannot disagree.
 */
#include "models/outcome.h"

#include <QLatin1StringView>

namespace orvane {

namespace {

constexpr std::string_view kTai = "TAI";
constexpr std::string_view kXiu = "XIU";

QLatin1StringView latin1(std::string_view code)
{
    return QLatin1StringView(code.data(), static_cast<qsizetype>(code.size()));
}

}  // namespace

QString outcomeCode(Outcome outcome)
{
    return latin1(outcome == Outcome::Tai ? kTai : kXiu);
}

// The match is exact and case-sensitive: "tai" or "TAI " gives none.
std::optional<Outcome> outcomeFromCode(QStringView code)
{
    if (code == latin1(kTai)) {
        return Outcome::Tai;
    }
    if (code == latin1(kXiu)) {
        return Outcome::Xiu;
    }
    return std::nullopt;
}

std::optional<Outcome> outcomeFromCode(std::string_view utf8Code)
{
    if (utf8Code == kTai) {
        return Outcome::Tai;
    }
    if (utf8Code == kXiu) {
        return Outcome::Xiu;
    }
    return std::nullopt;
}

}  // namespace orvane
