/*
 * Writes a JSON value as indented text by recursion, leaving scalars, keys and empty containers to
 * Boost's serializer.
 */
#include "utils/json_text.h"

#include <boost/json/serialize.hpp>

#include <string>

namespace orvane {

namespace {

void write(std::string& out, const boost::json::value& value, int depth)
{
    // Members are indented one level deeper than the closing bracket: at depth 1, four spaces
    // against two. The opening bracket gets no indent, because the caller has already written the
    // start of its line.
    const std::string inner(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    const std::string outer(static_cast<std::size_t>(2 * depth), ' ');
    if (value.is_object() && !value.get_object().empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& member : value.get_object()) {
            out += first ? "" : ",\n";
            first = false;
            // The key is serialized as a JSON string, which adds the quotes and the escapes.
            out += inner + boost::json::serialize(boost::json::value(member.key())) + ": ";
            write(out, member.value(), depth + 1);
        }
        out += "\n" + outer + "}";
    } else if (value.is_array() && !value.get_array().empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& element : value.get_array()) {
            out += first ? "" : ",\n";
            first = false;
            out += inner;
            write(out, element, depth + 1);
        }
        out += "\n" + outer + "]";
    } else {
        // Empty objects and arrays come here as well and stay on one line, as {} or [].
        out += boost::json::serialize(value);
    }
}

}  // namespace

QByteArray indentedJson(const boost::json::value& value)
{
    std::string out;
    write(out, value, 0);
    return QByteArray::fromStdString(out);
}

}  // namespace orvane
