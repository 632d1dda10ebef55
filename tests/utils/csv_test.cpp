#include "utils/csv.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Every record of `text`, read from a source that hands out at most `piece` bytes at a time, so
// a record, a quote or a CRLF may be split anywhere.
std::vector<CsvRecord> readInPieces(std::string_view text, qint64 piece)
{
    CsvReader reader([&text, piece](char* data, qint64 size) {
        const auto n = std::min({static_cast<std::size_t>(size), static_cast<std::size_t>(piece),
            text.size()});
        std::copy_n(text.data(), n, data);
        text.remove_prefix(n);
        return static_cast<qint64>(n);
    });
    std::vector<CsvRecord> records;
    while (std::optional<CsvRecord> record = reader.next()) {
        records.push_back(std::move(*record));
    }
    return records;
}

// The records as text: fields joined by "|", a quoted field in <>. The same whatever the pieces
// the text arrives in.
std::vector<std::string> shown(std::string_view text)
{
    std::vector<std::string> lines;
    const std::vector<CsvRecord> records = parseCsv(text);
    for (const qint64 piece : {1, 2, 3, 7}) {
        const std::vector<CsvRecord> again = readInPieces(text, piece);
        EXPECT_EQ(again.size(), records.size()) << "in pieces of " << piece;
        for (std::size_t r = 0; r < std::min(again.size(), records.size()); ++r) {
            EXPECT_EQ(again[r].line, records[r].line);
            EXPECT_EQ(again[r].fields.size(), records[r].fields.size());
            for (std::size_t f = 0;
                 f < std::min(again[r].fields.size(), records[r].fields.size()); ++f) {
                EXPECT_EQ(again[r].fields[f].text, records[r].fields[f].text);
                EXPECT_EQ(again[r].fields[f].quoted, records[r].fields[f].quoted);
            }
        }
    }
    for (const CsvRecord& record : records) {
        std::string line = std::to_string(record.line) + ':';
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            const CsvField& f = record.fields[i];
            line += (i > 0 ? "|" : "") + (f.quoted ? '<' + f.text + '>' : f.text);
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(Csv, ReadsWhatRfc4180Writes)
{
    using Lines = std::vector<std::string>;
    const std::pair<std::string_view, Lines> cases[] = {
        {"a,b\r\n1,2\r\n", {"1:a|b", "2:1|2"}},
        {"a,b\n1,2", {"1:a|b", "2:1|2"}},  // LF alone, no break at the end
        {"\xEF\xBB\xBF"
         "a\r\n",
            {"1:a"}},  // a spreadsheet's byte order mark
        {"x,,\"\"\r\n", {"1:x||<>"}},  // no value, and an empty text
        {"\"a, \"\"b\"\"\",c\r\n", {"1:<a, \"b\">|c"}},
        // A line break inside quotes belongs to the field; the next record starts on line 3.
        {"\"two\r\nlines\",1\r\nnext,2\r\n", {"1:<two\r\nlines>|1", "3:next|2"}},
        {"\"Phiên \xC4\x91\xE1\xBA\xB7\x63 bi\xE1\xBB\x87t\"\r\n", {"1:<Phiên đặc biệt>"}},
        // Semicolons when the first line has more of them than commas: a decimal comma stays
        // in its field.
        {"a;b;c\r\n1,5;\"x;y\";2\r\n", {"1:a|b|c", "2:1,5|<x;y>|2"}},
        {"a,b\r\n1;5,2\r\n", {"1:a|b", "2:1;5|2"}},
        // UTF-16 with its byte order mark, either way round.
        {std::string_view("\xFF\xFE" "a\0,\0b\0\r\0\n\0" "1\0,\0\xEA\0", 18), {"1:a|b", "2:1|ê"}},
        {std::string_view("\xFE\xFF" "\0a\0,\0b", 8), {"1:a|b"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(shown(text), lines) << text;
    }

    std::string written;
    appendCsvField(written, "plain", false);
    written += ',';
    appendCsvField(written, "a, \"b\"\r\n", false);
    written += ',';
    appendCsvField(written, "", true);
    EXPECT_EQ(written, "plain,\"a, \"\"b\"\"\r\n\",\"\"");
    EXPECT_EQ(shown(written), Lines({"1:plain|<a, \"b\"\r\n>|<>"}));
}

TEST(Csv, MalformedTextNamesItsLineAndColumn)
{
    struct Case {
        std::string_view text;
        qint64 line;
        qint64 column;
    };
    const Case cases[] = {
        {"a,b\r\n1,\"open\r\n2,3\r\n", 2, 2},  // unterminated: where the quote opened
        {"a,b\r\n1,x\"y\r\n", 2, 2},  // a quote inside an unquoted field
        {"a,b\r\n\"1\"x,2\r\n", 2, 1},  // text after a closing quote
        {"a,b\r\n1,Phi\xEAn\r\n", 2, 2},  // Windows-1258, not UTF-8
    };
    for (const Case& c : cases) {
        try {
            parseCsv(c.text);
            ADD_FAILURE() << c.text;
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_EQ(error.column(), c.column) << c.text;
            EXPECT_EQ(error.code(), ErrorCode::MalformedCsv);
            EXPECT_EQ(error.detail(), QStringLiteral("%1\n%2").arg(c.line).arg(c.column));
        }
    }
}

}  // namespace
}  // namespace orvane
