/*
 * Reads version texts into three numbers and orders versions by them.
 */
#include "utils/version_utils.h"

#include "utils/ascii_digits.h"
#include "utils/errors.h"

#include <QList>

namespace orvane {

VersionUtils::Version VersionUtils::parse(const QString& text)
{
    QStringView rest = QStringView(text).trimmed();
    // The build part goes first, so a "-" inside it cannot matter: "1.4.2-rc1+5" becomes
    // "1.4.2-rc1" and then "1.4.2".
    rest = rest.left(rest.indexOf(QLatin1Char('+')));  // left(-1) keeps everything
    rest = rest.left(rest.indexOf(QLatin1Char('-')));
    const QList<QStringView> parts = rest.split(QLatin1Char('.'));

    // Missing parts stay 0 and parts after the third are ignored: "2.1" gives {2, 1, 0}.
    Version version {0, 0, 0};
    for (qsizetype i = 0; i < 3 && i < parts.size(); ++i) {
        const QStringView part = parts[i].trimmed();
        qsizetype digits = 0;
        // Only leading digits count, so "3rc1" reads as 3.
        while (digits < part.size() && isAsciiDigit(part[digits])) {
            ++digits;
        }
        if (digits == 0) {
            continue;
        }
        bool ok = false;
        version[static_cast<std::size_t>(i)] = part.left(digits).toLongLong(&ok, 10);
        if (!ok) {
            throw FormatError(
                QStringLiteral("Version part is too large: %1").arg(part.left(digits)));
        }
    }
    return version;
}

int VersionUtils::compare(const QString& a, const QString& b)
{
    const Version left = parse(a);
    const Version right = parse(b);
    // Arrays compare from the first element on as numbers, which puts 1.10.0 above 1.9.9.
    return left < right ? -1 : (left == right ? 0 : 1);
}

bool VersionUtils::isOlder(const QString& a, const QString& b)
{
    return compare(a, b) == -1;
}

}  // namespace orvane
