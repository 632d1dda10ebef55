#include "services/remote_config_service.h"

#include "models/config_signature.h"
#include "services/http_get.h"
#include "services/log.h"

#include "utils/errors.h"
#include "utils/html_utils.h"
#include <QNetworkReply>

#include <QRegularExpression>
#include <QStringDecoder>

#include <boost/json/parse.hpp>

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

const QString kStartMarker = QStringLiteral("APP_CONFIG_START");
const QString kEndMarker = QStringLiteral("APP_CONFIG_END");

std::optional<boost::json::value> decodeJson(const QString& text, boost::system::error_code& error)
{
    const QByteArray utf8 = text.toUtf8();
    boost::json::value value
        = boost::json::parse(boost::json::string_view(utf8.constData(), utf8.size()), error);
    if (error) {
        return std::nullopt;
    }
    return value;
}

// The text between each end marker and the last start marker before it, the last end marker
// first, at most `limit` of them: sections that share a start marker overlap, so taking every
// one of a page full of end markers would copy the page once per marker.
QStringList markedSections(const QString& html, qsizetype limit)
{
    QStringList sections;
    for (qsizetype end = html.lastIndexOf(kEndMarker); end >= 0 && sections.size() < limit;
         end = end == 0 ? -1 : html.lastIndexOf(kEndMarker, end - 1)) {
        const qsizetype start = html.lastIndexOf(kStartMarker, end);
        if (start < 0) {
            break;  // no earlier end marker has a start marker before it either
        }
        const qsizetype from = start + kStartMarker.size();
        sections << html.mid(from, end - from);
    }
    return sections;
}

// From the first "{" through the last "}", braces not balanced.
std::optional<QString> firstJsonObject(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || open >= close) {
        return std::nullopt;
    }
    return text.mid(open, close - open + 1);
}

QString requireJsonObject(const QString& section)
{
    const QString text = HtmlUtils::stripTags(section).trimmed();
    if (text.isEmpty()) {
        throw RemoteConfigException(QStringLiteral("Remote configuration section is empty."));
    }
    if (auto object = firstJsonObject(text)) {
        return *object;
    }
    throw RemoteConfigException(QStringLiteral("Remote configuration JSON object is missing."));
}

// The "}" that closes a "{", skipping braces and escaped quotes inside strings, for every "{"
// of a text. Scanning forward from each "{" would cost the length of the text per key found;
// instead one backward pass records, for every position and for both string states, where a
// scan from there would meet its first unmatched "}".
class BraceMatcher {
public:
    explicit BraceMatcher(const QString& text)
        : outside_(static_cast<std::size_t>(text.size()) + 2, -1),
          inside_(static_cast<std::size_t>(text.size()) + 2, -1)
    {
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar c = text[i];
            const auto at = static_cast<std::size_t>(i);
            if (c == QLatin1Char('\\')) {
                inside_[at] = inside_[at + 2];  // the next character is escaped
            } else if (c == QLatin1Char('"')) {
                inside_[at] = outside_[at + 1];
            } else {
                inside_[at] = inside_[at + 1];
            }

            if (c == QLatin1Char('"')) {
                outside_[at] = inside_[at + 1];
            } else if (c == QLatin1Char('{')) {
                const qsizetype close = outside_[at + 1];
                outside_[at] = close < 0 ? -1 : outside_[static_cast<std::size_t>(close) + 1];
            } else if (c == QLatin1Char('}')) {
                outside_[at] = i;
            } else {
                outside_[at] = outside_[at + 1];
            }
        }
    }

    // For the "{" at `open`.
    std::optional<qsizetype> close(qsizetype open) const
    {
        const qsizetype close = outside_[static_cast<std::size_t>(open) + 1];
        return close < 0 ? std::nullopt : std::optional<qsizetype>(close);
    }

private:
    std::vector<qsizetype> outside_;  // scanning outside a string
    std::vector<qsizetype> inside_;  // scanning inside a string
};

// Every object in the text that holds a non-null "appId", in text order, found from the nearest
// "{" before each occurrence of the key.
QStringList jsonObjectsContainingAppId(const QString& text)
{
    static const QString key = QStringLiteral("\"appId\"");
    QStringList result;
    std::optional<BraceMatcher> braces;
    qsizetype open = -1;  // the last "{" before the current key
    qsizetype scanned = 0;
    qsizetype lastOpen = -1;
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + key.size())) {
        for (; scanned <= at; ++scanned) {
            if (text[scanned] == QLatin1Char('{')) {
                open = scanned;
            }
        }
        if (open < 0 || open == lastOpen) {
            continue;  // no object, or the same one as for the previous key
        }
        lastOpen = open;
        if (!braces) {
            braces.emplace(text);
        }
        const std::optional<qsizetype> close = braces->close(open);
        if (!close) {
            continue;
        }
        const QString candidate = text.mid(open, *close - open + 1);
        boost::system::error_code error;
        const std::optional<boost::json::value> value = decodeJson(candidate, error);
        if (!value || !value->is_object()) {
            continue;
        }
        const boost::json::value* appId = value->get_object().if_contains("appId");
        if (appId != nullptr && !appId->is_null()) {
            result << candidate;
        }
    }
    return result;
}

// The post bodies last-first, then the whole page.
QStringList embeddingPlaces(const QString& html)
{
    QStringList places = HtmlUtils::postBodies(html);
    std::reverse(places.begin(), places.end());
    places.append(html);
    return places;
}

std::optional<QString> extractEmbeddedJsonObject(const QString& html)
{
    for (const QString& place : embeddingPlaces(html)) {
        const QStringList objects = jsonObjectsContainingAppId(HtmlUtils::stripTags(place));
        if (!objects.isEmpty()) {
            return objects.last();
        }
    }
    return std::nullopt;
}

// Every text that could be the configuration object, most preferred first: the marked sections
// last-first, then the objects with an "appId" of each post body (last-first) and of the page.
QStringList configurationCandidates(const QString& html)
{
    QStringList candidates;
    // A real page has the maker's section and perhaps a few copies in comments.
    constexpr qsizetype kMostSectionsTried = 32;
    for (const QString& section : markedSections(html, kMostSectionsTried)) {
        try {
            candidates << requireJsonObject(section);
        } catch (const RemoteConfigException&) {
            // an empty section is no candidate
        }
    }
    for (const QString& place : embeddingPlaces(html)) {
        QStringList objects = jsonObjectsContainingAppId(HtmlUtils::stripTags(place));
        std::reverse(objects.begin(), objects.end());
        candidates << objects;
    }
    return candidates;
}

// By the charset of the content type; without one Latin-1, or UTF-8 for JSON.
QString decodeBody(const QByteArray& body, const QByteArray& contentType)
{
    static const QRegularExpression charsetPattern(
        QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch charset = charsetPattern.match(QString::fromLatin1(contentType));
    std::optional<QStringDecoder> decoder;
    if (charset.hasMatch()) {
        decoder.emplace(charset.captured(1).toLatin1().constData());
    } else if (contentType.trimmed().toLower().startsWith("application/json")) {
        decoder.emplace(QStringDecoder::Utf8);
    }
    if (!decoder || !decoder->isValid()) {
        return QString::fromLatin1(body);
    }
    QString text = decoder->decode(body);
    if (decoder->hasError()) {
        throw FormatError(QStringLiteral("The response is not valid %1 text.")
                              .arg(QString::fromLatin1(decoder->name())));
    }
    return text;
}

QString errorText(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const RemoteConfigException*>(&error)) {
        return own->text();
    }
    return QString::fromUtf8(error.what());
}

}  // namespace

RemoteConfigException::RemoteConfigException(
    QString message, std::optional<int> statusCode, std::exception_ptr cause)
    : message_(std::move(message)),
      statusCode_(statusCode),
      cause_(std::move(cause)),
      what_(text().toStdString())
{
}

QString RemoteConfigException::text() const
{
    return statusCode_ ? QStringLiteral("%1 (HTTP %2)").arg(message_).arg(*statusCode_) : message_;
}

RemoteConfigService::RemoteConfigService(std::chrono::milliseconds timeout, QString pageUrl,
    std::optional<QByteArray> publicKey, const Clock& clock)
    : timeout_(timeout),
      clock_(clock),
      pageUrl_(std::move(pageUrl)),
      publicKey_(std::move(publicKey))
{
}

QString RemoteConfigService::extractJsonPayload(const QString& html)
{
    if (const QStringList sections = markedSections(html, 1); !sections.isEmpty()) {
        return requireJsonObject(sections.first());
    }
    if (auto object = extractEmbeddedJsonObject(html)) {
        return *object;
    }
    throw RemoteConfigException(QStringLiteral(
        "Missing APP_CONFIG_START / APP_CONFIG_END markers and no configuration JSON object was "
        "found."));
}

RemoteConfig RemoteConfigService::parseHtml(
    const QString& html, const std::optional<QByteArray>& publicKey)
{
    if (publicKey) {
        return parseSignedHtml(html, *publicKey);
    }
    const QString payload = extractJsonPayload(html);
    boost::system::error_code error;
    const std::optional<boost::json::value> value = decodeJson(payload, error);
    if (!value) {
        throw RemoteConfigException(QStringLiteral("Invalid remote configuration JSON: %1")
                                        .arg(QString::fromStdString(error.message())));
    }
    if (!value->is_object()) {
        throw RemoteConfigException(QStringLiteral("Remote configuration JSON must be an object."));
    }
    return RemoteConfig::fromJson(value->get_object());
}

RemoteConfig RemoteConfigService::parseSignedHtml(const QString& html, const QByteArray& publicKey)
{
    for (const QString& candidate : configurationCandidates(html)) {
        boost::system::error_code error;
        const std::optional<boost::json::value> value = decodeJson(candidate, error);
        if (!value || !value->is_object()) {
            continue;
        }
        try {
            const RemoteConfig config = RemoteConfig::fromJson(value->get_object());
            if (ConfigSignature::verifies(config, publicKey)) {
                return config;
            }
        } catch (const TypeError&) {
            // a mistyped object is not the maker's
        }
    }
    throw RemoteConfigException(
        QStringLiteral("No configuration on the page carries a valid signature."));
}

void RemoteConfigService::abort()
{
    for (QNetworkReply* reply : client_.findChildren<QNetworkReply*>()) {
        reply->abort();
    }
}

QCoro::Task<RemoteConfig> RemoteConfigService::fetch()
{
    qCInfo(lcNetwork, "%s", qUtf8Printable(QStringLiteral("Remote config URL: %1").arg(pageUrl_)));
    std::optional<int> status;
    std::exception_ptr failure;
    try {
        const HttpResponse response
            = co_await httpGet(client_, QUrl(pageUrl_), timeout_, clock_, kMaxPageBytes);
        status = response.status;
        if (response.status != 200) {
            throw RemoteConfigException(
                QStringLiteral("Remote configuration request failed with HTTP %1.")
                    .arg(response.status),
                response.status);
        }
        co_return parseHtml(decodeBody(response.body, response.contentType), publicKey_);
    } catch (...) {
        failure = std::current_exception();
    }

    // Every failure after a response carries its status; other errors are wrapped.
    try {
        std::rethrow_exception(failure);
    } catch (const RemoteConfigException& error) {
        const RemoteConfigException withStatus = error.statusCode() || !status
            ? error
            : RemoteConfigException(
                error.message(), status, error.cause() ? error.cause() : failure);
        logError(lcNetwork(),
            QStringLiteral("Remote config fetch failed: %1").arg(withStatus.text()),
            withStatus.text(), QStringLiteral("at RemoteConfigService::fetch"));
        logError(lcNetwork(),
            QStringLiteral("HTTP status code: %1")
                .arg(withStatus.statusCode() ? QString::number(*withStatus.statusCode())
                                             : QStringLiteral("none")));
        throw withStatus;
    } catch (const std::exception& error) {
        const QString text = errorText(error);
        logError(lcNetwork(), QStringLiteral("Remote config fetch failed: %1").arg(text), text,
            QStringLiteral("at RemoteConfigService::fetch"));
        logError(lcNetwork(), QStringLiteral("HTTP status code: none"));
        throw RemoteConfigException(
            QStringLiteral("Remote configuration request failed: %1").arg(text), status, failure);
    }
}

}  // namespace orvane
