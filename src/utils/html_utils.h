#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// Undoing the HTML around text written into a web page.
class HtmlUtils {
public:
    HtmlUtils() = delete;

    // Line breaks, paragraph and division ends become line feeds, other tags vanish, then the
    // character references are decoded.
    static QString stripTags(const QString& text);

    // Numeric references (&#x41; and &#65;), then &quot; &apos; &#39; &nbsp; &amp; &lt; &gt;
    // in that order. A numeric reference beyond U+10FFFF throws FormatError.
    static QString decodeEntities(const QString& text);

    // The contents of every post body, in page order: what the pattern
    //   <div[^>]*class=['"][^'"]*post-body[^'"]*['"][^>]*>([\s\S]*?)</div>
    // (ignoring case) captures in a global match, found in one pass. A backtracking matcher needs
    // time quadratic in the page for pages full of unclosed post-body tags.
    static QStringList postBodies(const QString& html);
};

}  // namespace orvane
