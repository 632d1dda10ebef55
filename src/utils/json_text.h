#pragma once

#include <QByteArray>

#include <boost/json/value.hpp>

namespace orvane {

// JSON text indented by two spaces per level, members in their order, "key": value, and no
// line feed after the last line.
QByteArray indentedJson(const boost::json::value& value);

}  // namespace orvane
