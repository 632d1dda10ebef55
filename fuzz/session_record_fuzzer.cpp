// Arbitrary stored rows. One line per column, in column order, tagged by its first character:
// "n" null, "i" integer, "r" real, "t" text, "b" blob (the rest of the line is the value);
// missing lines are null and an untagged line is a text.

#include "fuzz_support.h"

#include "models/session_record.h"
#include "utils/errors.h"

#include <QByteArray>
#include <QList>

#include <cstring>
#include <optional>

using namespace orvane;

namespace {

SqlValue valueOf(const QByteArray& line)
{
    const QByteArray rest = line.mid(1);
    switch (line.isEmpty() ? 'n' : line.front()) {
    case 'n':
        return std::monostate {};
    case 'i':
        return qint64 {rest.toLongLong()};
    case 'r':
        return rest.toDouble();
    case 't':
        return QString::fromUtf8(rest);
    case 'b':
        return rest;
    default:
        return QString::fromUtf8(line);
    }
}

// Equal values, a real compared bit for bit so that NaN equals itself.
bool sameRow(const SessionRow& a, const SessionRow& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto* x = std::get_if<double>(&a[i]);
        const auto* y = std::get_if<double>(&b[i]);
        if (x != nullptr && y != nullptr ? std::memcmp(x, y, sizeof(double)) != 0 : a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> lines
        = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\n');
    SessionRow row;
    for (std::size_t i = 0; i < row.size() && i < static_cast<std::size_t>(lines.size()); ++i) {
        row[i] = valueOf(lines[static_cast<qsizetype>(i)]);
    }

    std::optional<SessionRecord> record;
    fuzz::allowing<TypeError>([&] { record = SessionRecord::fromMap(row); });
    if (record) {
        // A row that reads must write back to a row that reads the same.
        const SessionRow written = record->toMap();
        fuzz::require(sameRow(SessionRecord::fromMap(written).toMap(), written),
            "a stored record survives being written again");
    }
    return 0;
}
