#pragma once

#include <QString>

#include <algorithm>

namespace orvane {

// Only "0" to "9": session IDs admit no other digit scripts, signs or spaces.
inline bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

inline bool isAsciiDigitString(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

}  // namespace orvane
