#include "utils/csv.h"

namespace orvane {

CsvError::CsvError(qint64 line, qint64 column, const QString& columnName, const QString& problem)
    : Error(ErrorCode::MalformedCsv,
        QStringLiteral("Line %1, column %2%3: %4")
            .arg(line)
            .arg(column)
            .arg(columnName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(columnName),
                problem),
        QStringLiteral("%1\n%2").arg(line).arg(column)),
      line_(line),
      column_(column)
{
}

std::vector<CsvRecord> parseCsv(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<CsvRecord> records;
    qint64 line = 1;
    std::size_t at = 0;
    const std::size_t end = text.size();
    auto atLineEnd = [&](std::size_t i) {
        return i < end
            && (text[i] == '\n' || (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n'));
    };
    auto skipLineEnd = [&](std::size_t& i) {
        i += text[i] == '\r' ? 2 : 1;
        ++line;
    };
    while (at < end) {
        CsvRecord record {.line = line, .fields = {}};
        for (;;) {
            CsvField field;
            const qint64 column = static_cast<qint64>(record.fields.size()) + 1;
            if (at < end && text[at] == '"') {
                field.quoted = true;
                const qint64 opened = line;
                ++at;
                for (;;) {
                    if (at >= end) {
                        throw CsvError(opened, column, {}, QStringLiteral("a quote is not closed"));
                    }
                    if (text[at] == '"') {
                        if (at + 1 < end && text[at + 1] == '"') {
                            field.text += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    if (text[at] == '\n') {
                        ++line;
                    }
                    field.text += text[at++];
                }
                if (at < end && text[at] != ',' && !atLineEnd(at)) {
                    throw CsvError(
                        line, column, {}, QStringLiteral("text follows a closing quote"));
                }
            } else {
                const std::size_t start = at;
                while (at < end && text[at] != ',' && !atLineEnd(at)) {
                    if (text[at] == '"') {
                        throw CsvError(line, column, {},
                            QStringLiteral("a quote inside a field that is not quoted"));
                    }
                    ++at;
                }
                field.text.assign(text.substr(start, at - start));
            }
            record.fields.push_back(std::move(field));
            if (at < end && text[at] == ',') {
                ++at;
                continue;
            }
            if (at < end) {
                skipLineEnd(at);
            }
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

void appendCsvField(std::string& out, std::string_view text, bool quote)
{
    quote = quote || text.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

}  // namespace orvane
