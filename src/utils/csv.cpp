/*
 * Reads CSV by pulling chunks from a source into one UTF-8 buffer and cutting records off its
 * front; it also writes single fields. CsvReader::next() settles the encoding, then the separator,
 * then parses. When parsing reaches the end of the buffered bytes, at() throws NeedMore, and
 * next() fetches another chunk and parses the same record again from its start. That works because
 * the reader's position moves only once a record is complete.
 */
#include "utils/csv.h"

#include <QByteArrayView>

namespace orvane {

namespace {

constexpr qint64 kChunk = 256 * 1024;

}  // namespace

// The column name and the problem go into one arg() call, so a "%4" inside a column name is not
// taken for a placeholder.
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

CsvReader::CsvReader(Source source) : source_(std::move(source))
{
}

// Returns false only at the end, after which the source is not called again. True means bytes were
// taken, not that the buffer grew: half a UTF-16 unit stays in the decoder until the next chunk.
bool CsvReader::fill()
{
    if (ended_) {
        return false;
    }
    std::string chunk(static_cast<std::size_t>(kChunk), '\0');
    const qint64 got = source_(chunk.data(), kChunk);
    if (got < 0) {
        throw IoError(QStringLiteral("The file cannot be read to its end"));
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    consumed_ += got;
    chunk.resize(static_cast<std::size_t>(got));
    if (utf16_) {
        const QString text = (*utf16_)(QByteArrayView(chunk));
        if (utf16_->hasError()) {
            // The line given is where the current record starts.
            throw CsvError(line_, 1, {}, QStringLiteral("the UTF-16 text is damaged"));
        }
        buffer_ += text.toStdString();
    } else {
        buffer_ += chunk;
    }
    return true;
}

void CsvReader::decideEncoding()
{
    // A source may return a single byte per call, so this repeats until the longest mark fits or
    // the input ends.
    while (buffer_.size() < 3 && fill()) {
    }
    encodingKnown_ = true;
    const std::string_view head(buffer_);
    if (head.starts_with("\xEF\xBB\xBF")) {
        start_ = 3;
    } else if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
        utf16_.emplace(head.starts_with("\xFF\xFE") ? QStringConverter::Utf16LE
                                                    : QStringConverter::Utf16BE);
        // These bytes were buffered raw, before a decoder existed, so they are decoded here. Later
        // chunks pass through the same decoder in fill(), which joins a unit split between them.
        const std::string rest = buffer_.substr(2);
        buffer_.clear();
        const QString text = (*utf16_)(QByteArrayView(rest));
        if (utf16_->hasError()) {
            throw CsvError(1, 1, {}, QStringLiteral("the UTF-16 text is damaged"));
        }
        buffer_ = text.toStdString();
    }
}

void CsvReader::decideSeparator()
{
    // Counted outside quotes, over the whole first record.
    for (;;) {
        // Each pass counts again from the start of the record. A doubled quote flips the state
        // twice and so changes nothing; a;b;"1,5" counts two semicolons and no comma.
        qint64 commas = 0;
        qint64 semicolons = 0;
        bool quoted = false;
        std::size_t i = start_;
        for (; i < buffer_.size(); ++i) {
            const char c = buffer_[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == '\n') {
                break;
            } else if (!quoted) {
                commas += c == ',';
                semicolons += c == ';';
            }
        }
        if (i < buffer_.size() || !fill()) {
            separator_ = semicolons > commas ? ';' : ',';
            return;
        }
    }
}

// A '\0' can be data or the end, so callers also compare the index with the buffer's size.
char CsvReader::at(std::size_t i)
{
    if (i < buffer_.size()) {
        return buffer_[i];
    }
    if (ended_) {
        return '\0';
    }
    throw NeedMore {};
}

bool CsvReader::atLineEnd(std::size_t i)
{
    const char c = at(i);
    if (i >= buffer_.size()) {
        return false;
    }
    // A CR that is last in the buffer makes at(i + 1) ask for more, so a CRLF split between chunks
    // is still recognised. A CR without LF is ordinary text.
    return c == '\n' || (c == '\r' && at(i + 1) == '\n' && i + 1 < buffer_.size());
}

CsvRecord CsvReader::parseRecord(std::size_t& i, qint64& line)
{
    const auto inside = [&](std::size_t at) { return at < buffer_.size(); };
    CsvRecord record {.line = line, .fields = {}};
    for (;;) {
        CsvField field;
        const qint64 column = static_cast<qint64>(record.fields.size()) + 1;
        const qint64 startLine = line;
        // Calling at() first matters: it throws while more input may come, so a false inside()
        // afterwards means the real end.
        if (at(i) == '"' && inside(i)) {
            field.quoted = true;
            ++i;
            for (;;) {
                const char c = at(i);
                if (!inside(i)) {
                    throw CsvError(startLine, column, {}, QStringLiteral("a quote is not closed"));
                }
                if (c == '"') {
                    if (at(i + 1) == '"' && inside(i + 1)) {
                        field.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == '\n') {
                    ++line;
                }
                field.text += c;
                ++i;
            }
            if (at(i) != separator_ && inside(i) && !atLineEnd(i)) {
                throw CsvError(line, column, {}, QStringLiteral("text follows a closing quote"));
            }
        } else {
            const std::size_t start = i;
            for (char c = at(i); inside(i) && c != separator_ && !atLineEnd(i); c = at(++i)) {
                if (c == '"') {
                    throw CsvError(line, column, {},
                        QStringLiteral("a quote inside a field that is not quoted"));
                }
            }
            field.text.assign(buffer_, start, i - start);
        }
        // Checked on the whole field, so a character split between chunks is not mistaken for
        // damage.
        if (!QByteArrayView(field.text).isValidUtf8()) {
            throw CsvError(startLine, column, {},
                QStringLiteral("the text is not UTF-8; save the file as CSV UTF-8"));
        }
        record.fields.push_back(std::move(field));
        // A separator promises another field, even an empty one: "a," gives two fields. A blank
        // line gives one empty field.
        if (inside(i) && buffer_[i] == separator_) {
            ++i;
            continue;
        }
        if (inside(i)) {
            i += buffer_[i] == '\r' ? 2 : 1;
            ++line;
        }
        return record;
    }
}

std::optional<CsvRecord> CsvReader::next()
{
    if (!encodingKnown_) {
        decideEncoding();
    }
    if (separator_ == 0) {
        decideSeparator();
    }
    for (;;) {
        // Input that ends with a line break stops here, without an extra empty record.
        if (start_ >= buffer_.size()) {
            if (!fill()) {
                return std::nullopt;
            }
            continue;
        }
        // Parsed bytes are dropped only once a chunk's worth has gathered, which avoids moving the
        // buffer for each record.
        if (start_ >= static_cast<std::size_t>(kChunk)) {
            buffer_.erase(0, start_);
            start_ = 0;
        }
        std::size_t i = start_;
        qint64 line = line_;
        try {
            CsvRecord record = parseRecord(i, line);
            start_ = i;
            line_ = line;
            return record;
        } catch (const NeedMore&) {
            // The result can be ignored: at the end, ended_ is set and the retry sees '\0' instead
            // of throwing NeedMore.
            fill();
        }
    }
}

std::vector<CsvRecord> parseCsv(std::string_view text)
{
    // The lambda advances its own copy of the view; an empty rest returns 0, which is the end.
    CsvReader reader([text](char* data, qint64 size) mutable {
        const auto n = std::min(static_cast<std::size_t>(size), text.size());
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

void appendCsvField(std::string& out, std::string_view text, bool quote)
{
    // A semicolon forces quotes too, as the reader may pick it as separator. The text a"b is
    // written as "a""b".
    quote = quote || text.find_first_of(",;\"\r\n") != std::string_view::npos;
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
