#pragma once

#include "utils/errors.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Comma-separated values as RFC 4180 writes them: fields with a comma, quote or line break are
// quoted, a quote inside is doubled, records end with CRLF.

struct CsvField {
    std::string text;
    // Written in quotes. An unquoted empty field and a quoted empty one ("") differ: the first
    // is no value at all.
    bool quoted = false;
};

struct CsvRecord {
    qint64 line = 0;  // where the record starts, from 1
    std::vector<CsvField> fields;
};

// A file that breaks the format, or a value that does not fit its column. Line and column count
// from 1; the column's name when known.
class CsvError : public Error {
public:
    CsvError(qint64 line, qint64 column, const QString& columnName, const QString& problem);

    qint64 line() const { return line_; }
    qint64 column() const { return column_; }

private:
    qint64 line_;
    qint64 column_;
};

// Every record of `text` (UTF-8; a byte order mark in front is skipped). LF alone also ends a
// record; a last record may end without a line break. Throws CsvError for an unterminated
// quote, a quote inside an unquoted field, or text after a closing quote.
std::vector<CsvRecord> parseCsv(std::string_view text);

// Appends one field; `quote` quotes it even when nothing in it needs quoting.
void appendCsvField(std::string& out, std::string_view text, bool quote);

}  // namespace orvane
