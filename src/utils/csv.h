#pragma once

#include "utils/errors.h"

#include <QStringDecoder>

#include <functional>
#include <optional>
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

// Reads records one at a time from a source of bytes, so a file of any length takes the memory
// of one record. The text is UTF-8 (a byte order mark in front is skipped) or UTF-16 with its
// byte order mark; every field must be valid text. The separator is decided by the first line:
// a semicolon when it separates more fields there than a comma does (what spreadsheets write
// where the decimal mark is a comma), else a comma. LF alone also ends a record; a last record
// may end without a line break. Throws CsvError for an unterminated quote, a quote inside an
// unquoted field, text after a closing quote, or bytes that are not text.
class CsvReader {
public:
    // Copies up to `size` bytes to `data` and returns how many; 0 at the end, -1 on failure.
    using Source = std::function<qint64(char* data, qint64 size)>;

    explicit CsvReader(Source source);

    std::optional<CsvRecord> next();

    // Known once the first record was read.
    char separator() const { return separator_; }
    // How many bytes of the source were taken so far.
    qint64 consumed() const { return consumed_; }

private:
    struct NeedMore { };

    bool fill();
    void decideEncoding();
    void decideSeparator();
    char at(std::size_t i);
    bool atLineEnd(std::size_t i);
    CsvRecord parseRecord(std::size_t& i, qint64& line);

    Source source_;
    std::string buffer_;
    std::size_t start_ = 0;
    qint64 line_ = 1;
    qint64 consumed_ = 0;
    bool ended_ = false;
    bool encodingKnown_ = false;
    std::optional<QStringDecoder> utf16_;
    char separator_ = 0;
};

// Every record of `text` (see CsvReader).
std::vector<CsvRecord> parseCsv(std::string_view text);

// Appends one field; `quote` quotes it even when nothing in it needs quoting.
void appendCsvField(std::string& out, std::string_view text, bool quote);

}  // namespace orvane
