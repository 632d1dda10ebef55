#pragma once

#include <QString>

#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace orvane::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline QString textOf(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input when it is a JSON object; other inputs are of no use to the targets that take one.
inline std::optional<boost::json::object> jsonObjectOf(const std::uint8_t* data, std::size_t size)
{
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(bytesOf(data, size), error);
    if (error || !value.is_object()) {
        return std::nullopt;
    }
    return std::move(value.get_object());
}

// Runs `run`, letting only the listed error types end it quietly; any other exception escapes
// the fuzz target and libFuzzer reports it as a crash.
template <typename Error, typename... More, typename Run> void allowing(Run&& run)
{
    try {
        if constexpr (sizeof...(More) == 0) {
            run();
        } else {
            allowing<More...>(run);
        }
    } catch (const Error&) {
    }
}

// A broken property is a finding: stop with a message so the input is kept.
inline void require(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "Property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace orvane::fuzz
