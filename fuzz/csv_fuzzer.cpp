// Arbitrary bytes as a CSV file: parsed or refused with a CsvError; what parses, written again,
// parses to the same fields.

#include "fuzz_support.h"

#include "utils/csv.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::allowing<CsvError>([&] {
        const std::vector<CsvRecord> records = parseCsv(fuzz::bytesOf(data, size));
        std::string written;
        qint64 line = 0;
        for (const CsvRecord& record : records) {
            // Line numbers may skip but must not repeat or go back. Starting from 0 also makes the
            // first record's line at least 1.
            fuzz::require(record.line > line, "records start on later lines");
            fuzz::require(!record.fields.empty(), "a record has a field");
            line = record.line;
            for (std::size_t i = 0; i < record.fields.size(); ++i) {
                // A comma goes before each field except the first, so fields a and b come out as
                // a,b with no trailing comma that would read as another field.
                written += i > 0 ? "," : "";
                appendCsvField(written, record.fields[i].text, true);
            }
            // The last record gets its line end too, which must not be read back as an extra
            // record.
            written += "\r\n";
        }
        const std::vector<CsvRecord> again = parseCsv(written);
        // The counts are checked before the texts because require() aborts on a mismatch, which
        // keeps the indexing into the second result within bounds.
        fuzz::require(again.size() == records.size(), "written again, as many records");
        for (std::size_t r = 0; r < records.size(); ++r) {
            fuzz::require(again[r].fields.size() == records[r].fields.size(),
                "written again, as many fields");
            for (std::size_t f = 0; f < records[r].fields.size(); ++f) {
                fuzz::require(again[r].fields[f].text == records[r].fields[f].text,
                    "written again, the same text");
            }
        }
    });
    return 0;
}
