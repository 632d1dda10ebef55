#include "utils/html_utils.h"

#include "utils/errors.h"

#include <QRegularExpression>

namespace orvane {

namespace {

// Replaces every match of `pattern` (group 1: the digits) by the character of that code.
QString decodeNumeric(const QString& text, const QRegularExpression& pattern, int base)
{
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        bool ok = false;
        const QStringView digits = match.capturedView(1);
        const qulonglong code = digits.toULongLong(&ok, base);
        if (!ok || code > 0x10FFFF) {
            throw FormatError(
                QStringLiteral("Invalid character reference: %1").arg(match.capturedView(0)));
        }
        result += QStringView(text).mid(copied, match.capturedStart(0) - copied);
        const char32_t character = static_cast<char32_t>(code);
        result += QString::fromUcs4(&character, 1);
        copied = match.capturedEnd(0);
    }
    if (copied == 0) {
        return text;
    }
    result += QStringView(text).mid(copied);
    return result;
}

}  // namespace

QString HtmlUtils::stripTags(const QString& text)
{
    static const QRegularExpression lineBreak(
        QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraphEnd(
        QStringLiteral("</p>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression divisionEnd(
        QStringLiteral("</div>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));

    QString result = text;
    result.replace(lineBreak, QStringLiteral("\n"));
    result.replace(paragraphEnd, QStringLiteral("\n"));
    result.replace(divisionEnd, QStringLiteral("\n"));
    result.remove(tag);
    return decodeEntities(result);
}

QString HtmlUtils::decodeEntities(const QString& text)
{
    static const QRegularExpression hexadecimal(QStringLiteral("&#x([0-9a-fA-F]+);"));
    static const QRegularExpression decimal(QStringLiteral("&#([0-9]+);"));

    QString result = decodeNumeric(text, hexadecimal, 16);
    result = decodeNumeric(result, decimal, 10);
    result.replace(QLatin1String("&quot;"), QLatin1String("\""));
    result.replace(QLatin1String("&apos;"), QLatin1String("'"));
    result.replace(QLatin1String("&#39;"), QLatin1String("'"));
    result.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    result.replace(QLatin1String("&amp;"), QLatin1String("&"));
    result.replace(QLatin1String("&lt;"), QLatin1String("<"));
    result.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return result;
}

}  // namespace orvane
