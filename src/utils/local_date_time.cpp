/*
 * Checks, writes and reads date-times that have no zone. The constructor and the parser share one
 * range check, but the constructor throws on a bad field where the parser returns absent. Both
 * parse overloads feed one template, so UTF-16 and UTF-8 texts follow the same rules.
 */
#include "utils/local_date_time.h"

#include "utils/errors.h"

#include <cstdio>

namespace orvane {

namespace {

bool isLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    // The month indexes this table, so callers must have checked that it is 1 to 12.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool inRange(int year, int month, int day, int hour, int minute, int second, int microsecond)
{
    // The month is tested before daysInMonth is called, and the short circuit keeps a bad month
    // away from its table. A leap second, written as :60, is out of range.
    return year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
        && day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59
        && second >= 0 && second <= 59 && microsecond >= 0 && microsecond <= 999999;
}

char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    // Going through unsigned char keeps a byte such as 0xC3 at 0x00C3; where char is signed, it
    // would otherwise widen to 0xFFC3.
    return static_cast<unsigned char>(c);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Reads `count` ASCII digits at `pos`; -1 when any is missing or not a digit.
template <typename View> int readNumber(View text, qsizetype pos, qsizetype count)
{
    if (pos + count > static_cast<qsizetype>(text.size())) {
        return -1;
    }
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char16_t c = unit(text[i]);
        if (!isDigit(c)) {
            return -1;
        }
        // Callers ask for at most six digits, so the value fits an int.
        value = value * 10 + (c - u'0');
    }
    return value;
}

// One reader for UTF-16 and UTF-8 texts: every accepted character is ASCII.
template <typename View> std::optional<LocalDateTime> parseIso(View text)
{
    const auto size = static_cast<qsizetype>(text.size());
    auto at = [&](qsizetype i) { return unit(text[i]); };
    // Fixed positions: YYYY-MM-DDTHH:MM:SS at 0..18, then an optional ".f{1,6}".
    if (size < 19 || at(4) != u'-' || at(7) != u'-' || (at(10) != u'T' && at(10) != u' ')
        || at(13) != u':' || at(16) != u':') {
        return std::nullopt;
    }
    // A field that cannot be read comes back as -1, which inRange rejects below, so these reads
    // need no checks of their own.
    const int year = readNumber(text, 0, 4);
    const int month = readNumber(text, 5, 2);
    const int day = readNumber(text, 8, 2);
    const int hour = readNumber(text, 11, 2);
    const int minute = readNumber(text, 14, 2);
    const int second = readNumber(text, 17, 2);
    int microsecond = 0;
    if (size > 19) {
        // The fraction's digits start at 20, behind the point at 19: a text of 23 characters has
        // 3. A bare point has none and is refused.
        const qsizetype digits = size - 20;
        if (at(19) != u'.' || digits < 1 || digits > 6) {
            return std::nullopt;
        }
        microsecond = readNumber(text, 20, digits);
        if (microsecond < 0) {
            return std::nullopt;
        }
        // Scales the fraction to six places: ".058" reads as 58 and becomes 58000, and ".5"
        // becomes 500000.
        for (qsizetype i = digits; i < 6; ++i) {
            microsecond *= 10;
        }
    }
    if (!inRange(year, month, day, hour, minute, second, microsecond)) {
        return std::nullopt;
    }
    return LocalDateTime(year, month, day, hour, minute, second, microsecond);
}

}  // namespace

LocalDateTime::LocalDateTime(
    int year, int month, int day, int hour, int minute, int second, int microsecond)
    : year_(year),
      month_(month),
      day_(day),
      hour_(hour),
      minute_(minute),
      second_(second),
      microsecond_(microsecond)
{
    if (!inRange(year, month, day, hour, minute, second, microsecond)) {
        throw InvalidArgument(QStringLiteral("Date-time field out of range"));
    }
}

QString LocalDateTime::toIsoString() const
{
    // Written digit by digit: an import writes two of these per row.
    char text[48];
    // Milliseconds are cut, not rounded, because the rest follows below: 58412 gives ".058" here
    // and then "412".
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year_,
        month_, day_, hour_, minute_, second_, microsecond_ / 1000);
    QString iso = QString::fromLatin1(text, length);
    // `iso` holds its own copy of the characters, so the buffer can be used again.
    if (microsecond_ % 1000 != 0) {
        std::snprintf(text, sizeof text, "%03d", microsecond_ % 1000);
        iso += QLatin1StringView(text, 3);
    }
    return iso;
}

std::optional<LocalDateTime> LocalDateTime::parse(QStringView text)
{
    return parseIso(text);
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view utf8Text)
{
    // Bytes of multi-byte characters are >= 0x80 and never match an accepted ASCII character.
    return parseIso(utf8Text);
}

}  // namespace orvane
