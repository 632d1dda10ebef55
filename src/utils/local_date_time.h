#pragma once

#include <QString>

#include <compare>
#include <optional>
#include <string_view>

namespace orvane {

// A local wall-clock time with microseconds and no zone. QDateTime stops at milliseconds, and
// stored times written by earlier versions carry microseconds that must survive a round trip.
class LocalDateTime {
public:
    LocalDateTime() = default;
    // Throws InvalidArgument when a field is out of range (month 13, February 30, ...).
    LocalDateTime(
        int year, int month, int day, int hour, int minute, int second, int microsecond = 0);

    // ISO-8601 local form: "2025-03-14T09:26:53.058" plus three more digits only when the
    // microsecond part is not zero ("2025-03-14T09:26:53.058412").
    QString toIsoString() const;

    // Reads "YYYY-MM-DD", "T" or a space, "HH:MM:SS" and an optional fraction of 1 to 6
    // digits. Texts with a zone designator, out-of-range fields or anything else give absent.
    static std::optional<LocalDateTime> parse(QStringView text);
    static std::optional<LocalDateTime> parse(std::string_view utf8Text);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    int microsecond() const { return microsecond_; }

    auto operator<=>(const LocalDateTime&) const = default;

private:
    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    int microsecond_ = 0;
};

}  // namespace orvane
