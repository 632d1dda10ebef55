/*
 * Turns HTML into plain text and cuts post bodies out of a page. stripTags rewrites the tags and
 * passes the rest to decodeEntities, which runs decodeNumeric for hexadecimal and then decimal
 * references before it replaces the named ones. postBodies works apart from them: its
 * ForwardSearch objects move over the same page from start to end, and the bodies it returns still
 * contain their HTML.
 */
#include "utils/html_utils.h"

#include "utils/errors.h"

#include <QRegularExpression>
#include <QStringList>

namespace orvane {

namespace {

// The first occurrence of a text at or after a position, ignoring case, for positions that
// never decrease: each stretch of the page is searched at most once.
class ForwardSearch {
public:
    // Keeps a reference to the text, which must outlive the search and stay unchanged.
    ForwardSearch(const QString& text, QLatin1StringView needle) : text_(text), needle_(needle) { }

    // -1 when there is none.
    qsizetype next(qsizetype from)
    {
        // A hit still at or after `from` is returned without searching: one at 50 answers both 10
        // and 40, and 51 searches on. `exhausted_` stops a failed search from running to the end
        // of the page again. A position lower than an earlier one could miss a hit.
        if (found_ < from && !exhausted_) {
            found_ = text_.indexOf(needle_, from, Qt::CaseInsensitive);
            exhausted_ = found_ < 0;
        }
        return found_ >= from ? found_ : -1;
    }

private:
    const QString& text_;
    QLatin1StringView needle_;
    qsizetype found_ = -1;
    bool exhausted_ = false;
};

// Replaces every match of `pattern` (group 1: the digits) by the character of that code.
QString decodeNumeric(const QString& text, const QRegularExpression& pattern, int base)
{
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        bool ok = false;
        const QStringView digits = match.capturedView(1);
        const qulonglong code = digits.toULongLong(&ok, base);
        // Digits too long for 64 bits clear `ok`. The range is checked before the cast below,
        // which would cut a large code down to a different character.
        if (!ok || code > 0x10FFFF) {
            throw FormatError(
                QStringLiteral("Invalid character reference: %1").arg(match.capturedView(0)));
        }
        result += QStringView(text).mid(copied, match.capturedStart(0) - copied);
        const char32_t character = static_cast<char32_t>(code);
        // A code above U+FFFF becomes two UTF-16 units, so the result is built from UCS-4 and not
        // from one QChar.
        result += QString::fromUcs4(&character, 1);
        copied = match.capturedEnd(0);
    }
    // A match is at least four characters long, so `copied` is still 0 only when nothing matched.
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
    // These three replacements must come before the general tag pattern, which matches the same
    // tags and would remove them without a line feed.
    result.replace(lineBreak, QStringLiteral("\n"));
    result.replace(paragraphEnd, QStringLiteral("\n"));
    result.replace(divisionEnd, QStringLiteral("\n"));
    result.remove(tag);
    // Decoding comes last so that an escaped "&lt;b&gt;" ends as the visible text "<b>" and is not
    // removed as a tag.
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
    // The named form becomes an ordinary space, while the numeric &#160; has already become U+00A0
    // above.
    result.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    result.replace(QLatin1String("&amp;"), QLatin1String("&"));
    result.replace(QLatin1String("&lt;"), QLatin1String("<"));
    result.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return result;
}

QStringList HtmlUtils::postBodies(const QString& html)
{
    ForwardSearch divOpen(html, QLatin1StringView("<div"));
    ForwardSearch tagEnd(html, QLatin1StringView(">"));
    ForwardSearch classAttribute(html, QLatin1StringView("class="));
    ForwardSearch singleQuote(html, QLatin1StringView("'"));
    ForwardSearch doubleQuote(html, QLatin1StringView("\""));
    ForwardSearch postBody(html, QLatin1StringView("post-body"));
    // Searches for the same ">" as `tagEnd` but runs ahead of it, past the attribute's closing
    // quote. One shared object would be asked for decreasing positions.
    ForwardSearch attributeTagEnd(html, QLatin1StringView(">"));
    ForwardSearch divClose(html, QLatin1StringView("</div>"));

    // Where the contents run when `class=` at `c` starts a post-body attribute; called with
    // increasing `c`.
    struct Contents {
        qsizetype from;
        qsizetype to;  // the closing </div>
    };
    auto contentsFrom = [&](qsizetype c) -> std::optional<Contents> {
        // Skips the six characters of "class=" to reach the opening quote.
        const qsizetype open = c + 6;
        if (open >= html.size()
            || (html[open] != QLatin1Char('\'') && html[open] != QLatin1Char('"'))) {
            return std::nullopt;
        }
        const qsizetype single = singleQuote.next(open + 1);
        const qsizetype dbl = doubleQuote.next(open + 1);
        // The nearer quote of either kind closes the attribute, even when it differs from the
        // opening one, as in the pattern.
        const qsizetype close = single < 0 ? dbl : dbl < 0 ? single : std::min(single, dbl);
        if (close < 0) {
            return std::nullopt;
        }
        const qsizetype name = postBody.next(open + 1);
        // "post-body" is 9 characters long and has to end at or before the closing quote.
        if (name < 0 || name + 9 > close) {
            return std::nullopt;
        }
        const qsizetype end = attributeTagEnd.next(close + 1);
        // The first </div> after the tag ends the contents, including that of a nested division.
        const qsizetype closing = end < 0 ? -1 : divClose.next(end + 1);
        if (closing < 0) {
            return std::nullopt;
        }
        return Contents {end + 1, closing};
    };

    QStringList bodies;
    // The attribute the longest `<div[^>]*` reaches wins: the last working `class=` before the
    // tag's first ">".
    std::optional<std::pair<qsizetype, Contents>> lastWorking;
    qsizetype nextClass = classAttribute.next(0);
    qsizetype from = 0;
    for (qsizetype div = divOpen.next(from); div >= 0; div = divOpen.next(from)) {
        const qsizetype firstEnd = tagEnd.next(div + 4);
        const qsizetype limit = firstEnd < 0 ? html.size() : firstEnd;
        // `nextClass` carries over from one division to the next, so a `class=` is examined once.
        // Those lying before this division are consumed here too and are ruled out by the position
        // test below.
        for (; nextClass >= 0 && nextClass < limit;
             nextClass = classAttribute.next(nextClass + 1)) {
            // In `<div class="post-body">text</div>`, `class=` is at 5, the quotes at 11 and 21,
            // and ">" at 22. The contents run from 23 to 27, and the search goes on at 33.
            if (const std::optional<Contents> contents = contentsFrom(nextClass)) {
                lastWorking.emplace(nextClass, *contents);
            }
        }
        if (lastWorking && lastWorking->first >= div + 4) {
            const Contents& contents = lastWorking->second;
            bodies << html.mid(contents.from, contents.to - contents.from);
            // Continues behind the six characters of "</div>", so divisions opened inside a
            // captured body yield no body of their own.
            from = contents.to + 6;
        } else {
            // Moves one character on, so a "<div" inside this same unfinished tag is still tried.
            from = div + 1;
        }
    }
    return bodies;
}

}  // namespace orvane
