#include "models/outcome.h"

namespace orvane {

namespace {
constexpr QStringView kTai = u"TAI";
constexpr QStringView kXiu = u"XIU";
}  // namespace

QString outcomeCode(Outcome outcome)
{
    return (outcome == Outcome::Tai ? kTai : kXiu).toString();
}

std::optional<Outcome> outcomeFromCode(QStringView code)
{
    if (code == kTai) {
        return Outcome::Tai;
    }
    if (code == kXiu) {
        return Outcome::Xiu;
    }
    return std::nullopt;
}

std::optional<Outcome> outcomeFromCode(std::string_view utf8Code)
{
    if (utf8Code == "TAI") {
        return Outcome::Tai;
    }
    if (utf8Code == "XIU") {
        return Outcome::Xiu;
    }
    return std::nullopt;
}

}  // namespace orvane
