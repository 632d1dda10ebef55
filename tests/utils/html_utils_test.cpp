/*
 * Pins down how HTML becomes plain text: which character references are decoded and in what order,
 * and which tags turn into line breaks.
 */
#include "utils/html_utils.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(HtmlUtils, DecodesReferencesInOrder)
{
    // The order shows in the doubly escaped cases: &amp;lt; ends as <, so &amp; is decoded before
    // &lt;, while &amp;quot; stops at &quot;, so &quot; was handled earlier.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("&#x41;&#66;&quot;&apos;&#39;&nbsp;&amp;"), QStringLiteral("AB\"'' &")},
        {QStringLiteral("&amp;lt;b&amp;gt;"), QStringLiteral("<b>")},  // escaped twice
        {QStringLiteral("&amp;quot;"), QStringLiteral("&quot;")},
        {QStringLiteral("&#X41;&#x;&copy;"), QStringLiteral("&#X41;&#x;&copy;")},
        {QStringLiteral("&#x1F3B2;"), QString::fromUcs4(U"\U0001F3B2", 1)},
        {QStringLiteral("&#7897;"), QStringLiteral("ộ")},
    };
    for (const auto& [html, text] : cases) {
        EXPECT_EQ(HtmlUtils::decodeEntities(html), text) << html.toStdString();
    }
    // One past the last Unicode code point, 10FFFF, then a number too large for an integer: both
    // throw instead of staying as text.
    for (const char* invalid : {"&#x110000;", "&#99999999999999999999999;"}) {
        EXPECT_THROW(HtmlUtils::decodeEntities(QString::fromLatin1(invalid)), FormatError);
    }
}

TEST(HtmlUtils, StripsTagsIntoLines)
{
    EXPECT_EQ(HtmlUtils::stripTags(QStringLiteral(
                  "<p class=\"x\">{&quot;a&quot;:<BR/>1}</P><div>2</Div><span>3</span><br >")),
        QStringLiteral("{\"a\":\n1}\n2\n3\n"));
    // Tags go before references are decoded; the other way round, this escaped <b> would be
    // removed as a tag.
    EXPECT_EQ(HtmlUtils::stripTags(QStringLiteral("&lt;b&gt;kept&lt;/b&gt;")),
        QStringLiteral("<b>kept</b>"));
}

}  // namespace
}  // namespace orvane
