/*
 * Checks which ISO texts parse as a local date and time and how they are written back. Texts in
 * the canonical form must come back character for character, and both parse overloads, for QString
 * and for std::string_view, must agree on what they accept and reject.
 */
#include "utils/local_date_time.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(LocalDateTime, StoredTextsRoundTripUnchanged)
{
    for (const char* text :
        {"2025-03-14T09:26:53.058", "2025-03-14T09:26:53.058412", "2025-03-14T09:26:53.000001",
            "0001-01-01T00:00:00.000", "2024-02-29T23:59:59.999999"}) {
        const QString stored = QString::fromLatin1(text);
        const std::optional<LocalDateTime> parsed = LocalDateTime::parse(stored);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->toIsoString(), stored);
        EXPECT_EQ(LocalDateTime::parse(std::string_view(text)), parsed);
    }
    // The last argument is microseconds. 58000 is a whole number of milliseconds, so three
    // decimals suffice: 19 characters, a point and 3 digits make 23. 58412 needs all six, hence
    // 26.
    EXPECT_EQ(LocalDateTime(2025, 3, 14, 9, 26, 53, 58000).toIsoString().size(), 23);
    EXPECT_EQ(LocalDateTime(2025, 3, 14, 9, 26, 53, 58412).toIsoString().size(), 26);
}

TEST(LocalDateTime, ReadsOtherIsoFormsAndRejectsTheRest)
{
    // A short fraction is padded on the right, not read as a count: .5 is 500 ms, and .12345
    // becomes 123450 microseconds.
    const std::pair<const char*, const char*> accepted[] = {
        {"2025-03-14 09:26:53", "2025-03-14T09:26:53.000"},
        {"2025-03-14T09:26:53.5", "2025-03-14T09:26:53.500"},
        {"2025-03-14T09:26:53.12345", "2025-03-14T09:26:53.123450"},
    };
    for (const auto& [text, canonical] : accepted) {
        const auto parsed = LocalDateTime::parse(QString::fromLatin1(text));
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->toIsoString(), QString::fromLatin1(canonical));
    }
    for (const char* text : {"", "2025-03-14", "2025-03-14T09:26", "2025-03-14T09:26:53.",
             "2025-03-14T09:26:53.1234567", "2025-03-14T09:26:53.058Z", "2025-03-14T09:26:53+07:00",
             "2025-13-01T00:00:00.000", "2025-02-29T00:00:00.000", "2025-03-14T24:00:00.000",
             "2025-03-14T09:60:00.000", "2025/03/14T09:26:53.058", "2025-03-14X09:26:53.058",
             "20a5-03-14T09:26:53.058", "2025-03-14T09:26:53.05a"}) {
        EXPECT_FALSE(LocalDateTime::parse(QString::fromLatin1(text))) << text;
        EXPECT_FALSE(LocalDateTime::parse(std::string_view(text))) << text;
    }
}

}  // namespace
}  // namespace orvane
