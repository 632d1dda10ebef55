/*
 * Converts a feature vector to JSON and back, with kKeys as the table that both directions follow.
 * Reading has two front ends, a parsed object and raw text; both feed a FieldCollector with
 * select() followed by a value call, then finish() builds the vector or throws. The order matters,
 * because a value goes to whichever key was selected last. For raw text, the parser's callbacks
 * track nesting so that only members of the outermost object can fill a feature.
 */
#include "models/feature_vector.h"

#include "utils/errors.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/serialize.hpp>

#include <array>
#include <cmath>
#include <variant>

namespace orvane {

namespace {

using Fields = FeatureVector::Fields;
using Member = std::variant<QString Fields::*, qint64 Fields::*>;

// Ties a JSON name to a field by pointer to member; which alternative the variant holds also
// decides whether the field takes a text or a number.
struct Key {
    std::string_view name;
    Member member;
};

// The one place that fixes key names and their order, for writing and reading alike.
constexpr std::array<Key, 25> kKeys {{
    {"sessionId", &Fields::sessionId},
    {"digitSum", &Fields::digitSum},
    {"lastDigit", &Fields::lastDigit},
    {"last2Digits", &Fields::last2Digits},
    {"last3Digits", &Fields::last3Digits},
    {"mod2", &Fields::mod2},
    {"mod3", &Fields::mod3},
    {"mod5", &Fields::mod5},
    {"mod6", &Fields::mod6},
    {"mod7", &Fields::mod7},
    {"mod9", &Fields::mod9},
    {"mod10", &Fields::mod10},
    {"d1", &Fields::d1},
    {"d2", &Fields::d2},
    {"d3", &Fields::d3},
    {"diceTotal", &Fields::diceTotal},
    {"weightedDice", &Fields::weightedDice},
    {"difference12", &Fields::difference12},
    {"difference23", &Fields::difference23},
    {"diceParityPattern", &Fields::diceParityPattern},
    {"orderedDiceCode", &Fields::orderedDiceCode},
    {"interactD1Mod6", &Fields::interactD1Mod6},
    {"interactD2Mod6", &Fields::interactD2Mod6},
    {"interactD3Mod6", &Fields::interactD3Mod6},
    {"interactTotalMod9", &Fields::interactTotalMod9},
}};

QString keyText(std::string_view key)
{
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// Gathers the members of one stored object (the last of repeated keys wins) and builds the
// vector once all are seen, so the DOM and the streaming reader apply the same rules.
class FieldCollector {
public:
    // Every field starts as missing, so a key that never comes is reported by finish() without a
    // separate check.
    FieldCollector() { problems_.fill(Problem::missing); }

    // Directs the next value to `key`; keys that are not features are ignored.
    void select(std::string_view key)
    {
        // Stored objects list the keys in field order, so try the next one first.
        const std::size_t next = current_ + 1;
        // Before the first key and after an ignored one, current_ is kIgnored, and adding 1 wraps
        // it to 0, so the guess is then the first field.
        if (next < kKeys.size() && kKeys[next].name == key) {
            current_ = next;
            return;
        }
        // Set before the search, so that a name without a match leaves the following value to be
        // dropped.
        current_ = kIgnored;
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            if (kKeys[i].name == key) {
                current_ = i;
                return;
            }
        }
    }

    void integer(qint64 value) { setNumber(value, Problem::none); }
    void real(double value)
    {
        // 2^63 is exact as a double; a value at or beyond it cannot be held (and converting it
        // would be undefined behaviour).
        constexpr double kLimit = 9223372036854775808.0;
        // The parser reads a zero with a huge exponent ("0E999") as 0 x infinity = NaN.
        const double truncated = std::isnan(value) ? 0.0 : std::trunc(value);
        // The lower bound is included and the upper is not, since -2^63 fits in a qint64 and 2^63
        // does not. Fractions are cut towards zero: 3.9 is stored as 3 and -3.9 as -3. Infinities
        // fail the test.
        const bool fits = truncated >= -kLimit && truncated < kLimit;
        setNumber(
            fits ? static_cast<qint64>(truncated) : 0, fits ? Problem::none : Problem::outOfRange);
    }
    // The parser reports only integers above the signed range as unsigned.
    void unsignedInteger() { setNumber(0, Problem::outOfRange); }
    void text(std::string_view utf8)
    {
        if (current_ == kIgnored) {
            return;
        }
        if (const auto* member = std::get_if<QString Fields::*>(&kKeys[current_].member)) {
            // `member` points into the table at a pointer to member: the inner star reads the
            // table entry, and `.*` applies it to fields_.
            fields_.** member = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
            problems_[current_] = Problem::none;
        } else {
            problems_[current_] = Problem::notNumber;
        }
    }
    // Null counts as absent, and it also cancels a good value from an earlier repeat of the same
    // key.
    void null()
    {
        if (current_ != kIgnored) {
            problems_[current_] = Problem::missing;
        }
    }
    // A boolean, an array or an object.
    void other()
    {
        if (current_ != kIgnored) {
            problems_[current_] = isText() ? Problem::notText : Problem::notNumber;
        }
    }

    // The first field in field order that is missing or of the wrong kind is a TypeError.
    FeatureVector finish()
    {
        // Walks the table, not the input, so with several bad fields the error names the same one
        // however the stored keys were ordered.
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            const QString key = keyText(kKeys[i].name);
            switch (problems_[i]) {
            case Problem::none:
                continue;
            case Problem::missing:
                throw TypeError(QStringLiteral("Feature \"%1\" is missing").arg(key));
            case Problem::notText:
                throw TypeError(QStringLiteral("Feature \"%1\" must be a text").arg(key));
            case Problem::notNumber:
                throw TypeError(QStringLiteral("Feature \"%1\" must be a number").arg(key));
            case Problem::outOfRange:
                throw TypeError(
                    QStringLiteral("Feature \"%1\" must be a number within the 64-bit range")
                        .arg(key));
            }
        }
        // The fields are moved out, so a collector can be finished only once.
        return FeatureVector(std::move(fields_));
    }

private:
    enum class Problem { none, missing, notText, notNumber, outOfRange };
    // The largest size_t, which select() relies on: adding 1 to it gives index 0.
    static constexpr std::size_t kIgnored = std::size_t(-1);

    // Indexes the table with current_, so callers must have ruled out kIgnored first.
    bool isText() const
    {
        return std::holds_alternative<QString Fields::*>(kKeys[current_].member);
    }

    // A number for a text field is a wrong kind even when it is also out of range. For an
    // out-of-range number the 0 stored here is never seen, because finish() throws on the recorded
    // problem.
    void setNumber(qint64 value, Problem problem)
    {
        if (current_ == kIgnored) {
            return;
        }
        if (isText()) {
            problems_[current_] = Problem::notText;
            return;
        }
        fields_.*std::get<qint64 Fields::*>(kKeys[current_].member) = value;
        problems_[current_] = problem;
    }

    std::size_t current_ = kIgnored;
    Fields fields_;
    std::array<Problem, kKeys.size()> problems_;
};

// Streams the text into a FieldCollector without building a JSON document: the historical
// engine decodes one stored object per completed session on every analysis.
class StreamingHandler {
public:
    // Boost.JSON's basic_parser reads these four limits from its handler; the largest value leaves
    // sizes effectively unlimited.
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);

    using error_code = boost::json::error_code;
    using string_view = boost::json::string_view;

    FieldCollector collector;
    bool topIsObject = false;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) { return beginContainer(true); }
    bool on_object_end(std::size_t, error_code&) { return endContainer(); }
    bool on_array_begin(error_code&) { return beginContainer(false); }
    bool on_array_end(std::size_t, error_code&) { return endContainer(); }
    bool on_key_part(string_view s, std::size_t, error_code&)
    {
        part(s);
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code&)
    {
        // Depth 1 is directly inside the outermost container. A nested object may repeat a
        // feature's name, such as "d1", and must not redirect the next value.
        if (depth_ == 1) {
            collector.select(whole(s));
        }
        // Cleared only after use, since whole() may have returned a view into this buffer; it must
        // be empty before the next key or text starts.
        buffer_.clear();
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&)
    {
        part(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&)
    {
        if (depth_ == 1) {
            collector.text(whole(s));
        }
        buffer_.clear();
        return true;
    }
    bool on_number_part(string_view, error_code&) { return true; }
    bool on_int64(std::int64_t i, string_view, error_code&)
    {
        return scalar([&] { collector.integer(i); });
    }
    bool on_uint64(std::uint64_t, string_view, error_code&)
    {
        return scalar([&] { collector.unsignedInteger(); });
    }
    bool on_double(double d, string_view, error_code&)
    {
        return scalar([&] { collector.real(d); });
    }
    bool on_bool(bool, error_code&)
    {
        return scalar([&] { collector.other(); });
    }
    bool on_null(error_code&)
    {
        return scalar([&] { collector.null(); });
    }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

private:
    bool beginContainer(bool isObject)
    {
        // Depth 0 is the document's own container. One that opens at depth 1 is the value of a
        // member, so it is reported as a wrong kind once, here, and its contents are then skipped
        // for being deeper.
        if (depth_ == 0) {
            topIsObject = isObject;
        } else if (depth_ == 1) {
            collector.other();
        }
        ++depth_;
        return true;
    }
    bool endContainer()
    {
        --depth_;
        return true;
    }
    // Passes on only values directly inside the outermost container. In a top-level array the
    // collector drops them, as no key was ever selected; a bare top-level value stays at depth 0
    // and is not passed on.
    template <typename Apply> bool scalar(Apply apply)
    {
        if (depth_ == 1) {
            apply();
        }
        return true;
    }
    void part(string_view s)
    {
        if (depth_ == 1) {
            buffer_.append(s.data(), s.size());
        }
    }
    // The last piece of a key or text, joined to the pieces before it when it came in several.
    std::string_view whole(string_view last)
    {
        // The usual case, a key or text in one piece, is returned without copying. The view is
        // into the parser's data, so it must be used before the callback returns.
        if (buffer_.empty()) {
            return {last.data(), last.size()};
        }
        buffer_.append(last.data(), last.size());
        return buffer_;
    }

    std::size_t depth_ = 0;
    std::string buffer_;
};

}  // namespace

// Writes the keys in table order, which is also the order select() guesses first when the object
// is read back.
boost::json::object FeatureVector::toJson() const
{
    boost::json::object object;
    object.reserve(kKeys.size());
    for (const Key& key : kKeys) {
        if (const auto* text = std::get_if<QString Fields::*>(&key.member)) {
            object.emplace(key.name, (f_.**text).toStdString());
        } else {
            object.emplace(key.name, f_.*std::get<qint64 Fields::*>(key.member));
        }
    }
    return object;
}

std::string FeatureVector::toJsonString() const
{
    return boost::json::serialize(toJson());
}

FeatureVector FeatureVector::fromJson(const boost::json::object& object)
{
    FieldCollector collector;
    // Each member takes the same two steps as in the streaming reader: select the key, then report
    // its value by kind. Arrays, objects and booleans fall to the default case.
    for (const boost::json::key_value_pair& member : object) {
        collector.select({member.key().data(), member.key().size()});
        const boost::json::value& value = member.value();
        switch (value.kind()) {
        case boost::json::kind::int64:
            collector.integer(value.get_int64());
            break;
        case boost::json::kind::uint64:
            collector.unsignedInteger();
            break;
        case boost::json::kind::double_:
            collector.real(value.get_double());
            break;
        case boost::json::kind::string:
            collector.text({value.get_string().data(), value.get_string().size()});
            break;
        case boost::json::kind::null:
            collector.null();
            break;
        default:
            collector.other();
            break;
        }
    }
    return collector.finish();
}

FeatureVector FeatureVector::fromJsonString(std::string_view text)
{
    boost::json::basic_parser<StreamingHandler> parser(boost::json::parse_options {});
    boost::json::error_code error;
    // Passing false says that no more input follows, so a text cut short is an error here instead
    // of a wait for the rest.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    // The parser stops after one complete value without an error. For "{} x" it has used fewer
    // characters than were given, and the rest makes the text invalid.
    if (!error && used < text.size()) {
        error = boost::json::error::extra_data;
    }
    if (error) {
        throw FormatError(QStringLiteral("Invalid feature JSON: %1")
                              .arg(QString::fromStdString(error.message())));
    }
    // Arrays and bare values are valid JSON and get this far; topIsObject is still false for both.
    if (!parser.handler().topIsObject) {
        throw TypeError(QStringLiteral("Feature JSON must be an object"));
    }
    // Reached only with valid syntax, so a broken text gives a FormatError even when fields are
    // missing too.
    return parser.handler().collector.finish();
}

}  // namespace orvane
