#include "services/remote_config_service.h"

#include "services/http_get.h"
#include "services/logging_service.h"
#include "utils/errors.h"
#include "utils/html_utils.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <boost/json/parse.hpp>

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

std::optional<QString> markedSection(const QString& html)
{
    const qsizetype end = html.lastIndexOf(kEndMarker);
    if (end < 0) {
        return std::nullopt;
    }
    const qsizetype start = html.lastIndexOf(kStartMarker, end);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype from = start + kStartMarker.size();
    return html.mid(from, end - from);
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

// The "}" that closes the "{" at `start`, skipping braces and escaped quotes inside strings.
std::optional<qsizetype> matchingBrace(const QString& text, qsizetype start)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == QLatin1Char('\\')) {
                escaped = true;
            } else if (c == QLatin1Char('"')) {
                inString = false;
            }
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}') && --depth == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// The last object in the text that holds a non-null "appId", found from the nearest "{" before
// each occurrence of the key.
std::optional<QString> jsonObjectContainingAppId(const QString& text)
{
    static const QString key = QStringLiteral("\"appId\"");
    std::optional<QString> result;
    qsizetype lastOpen = -1;
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + key.size())) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('{'), at);
        if (open < 0 || open == lastOpen) {
            continue;  // no object, or the same one as for the previous key
        }
        lastOpen = open;
        const std::optional<qsizetype> close = matchingBrace(text, open);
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
            result = candidate;
        }
    }
    return result;
}

std::optional<QString> extractEmbeddedJsonObject(const QString& html)
{
    static const QRegularExpression postBody(
        QStringLiteral(R"(<div[^>]*class=['"][^'"]*post-body[^'"]*['"][^>]*>([\s\S]*?)</div>)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList candidates;
    for (const QRegularExpressionMatch& match : postBody.globalMatch(html)) {
        candidates.prepend(match.captured(1));
    }
    candidates.append(html);
    for (const QString& candidate : candidates) {
        if (auto object = jsonObjectContainingAppId(HtmlUtils::stripTags(candidate))) {
            return object;
        }
    }
    return std::nullopt;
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

RemoteConfigService::RemoteConfigService(
    LoggingService& logger, std::chrono::milliseconds timeout, QString pageUrl)
    : logger_(logger), timeout_(timeout), pageUrl_(std::move(pageUrl))
{
}

QString RemoteConfigService::extractJsonPayload(const QString& html)
{
    if (const std::optional<QString> section = markedSection(html)) {
        return requireJsonObject(*section);
    }
    if (auto object = extractEmbeddedJsonObject(html)) {
        return *object;
    }
    throw RemoteConfigException(QStringLiteral(
        "Missing APP_CONFIG_START / APP_CONFIG_END markers and no configuration JSON object was "
        "found."));
}

RemoteConfig RemoteConfigService::parseHtml(const QString& html)
{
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

QCoro::Task<RemoteConfig> RemoteConfigService::fetch()
{
    logger_.info(QStringLiteral("Remote config URL: %1").arg(pageUrl_));
    std::optional<int> status;
    std::exception_ptr failure;
    try {
        const HttpResponse response = co_await httpGet(client_, QUrl(pageUrl_), timeout_, kMaxPageBytes);
        status = response.status;
        if (response.status != 200) {
            throw RemoteConfigException(
                QStringLiteral("Remote configuration request failed with HTTP %1.")
                    .arg(response.status),
                response.status);
        }
        co_return parseHtml(decodeBody(response.body, response.contentType));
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
        logger_.error(QStringLiteral("Remote config fetch failed: %1").arg(withStatus.text()),
            withStatus.text(), QStringLiteral("at RemoteConfigService::fetch"));
        logger_.error(QStringLiteral("HTTP status code: %1")
                          .arg(withStatus.statusCode() ? QString::number(*withStatus.statusCode())
                                                       : QStringLiteral("none")));
        throw withStatus;
    } catch (const std::exception& error) {
        const QString text = errorText(error);
        logger_.error(QStringLiteral("Remote config fetch failed: %1").arg(text), text,
            QStringLiteral("at RemoteConfigService::fetch"));
        logger_.error(QStringLiteral("HTTP status code: none"));
        throw RemoteConfigException(
            QStringLiteral("Remote configuration request failed: %1").arg(text), status, failure);
    }
}

}  // namespace orvane
