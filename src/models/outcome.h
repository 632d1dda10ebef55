#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace orvane {

// The two results of a round: TAI (big, totals 11-18) and XIU (small, 3-10).
enum class Outcome { Tai, Xiu };

// "TAI" / "XIU": the code stored in the database and shown untranslated.
QString outcomeCode(Outcome outcome);
// The outcome of exactly "TAI" or "XIU"; anything else is none.
std::optional<Outcome> outcomeFromCode(QStringView code);
std::optional<Outcome> outcomeFromCode(std::string_view utf8Code);

}  // namespace orvane
