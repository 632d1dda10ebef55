#include "utils/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace orvane {

QString shortestDecimal(double value)
{
    std::array<char, 32> buffer {};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    Q_ASSERT(ec == std::errc {});
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString fixedHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return shortestDecimal(value);
    }
    // Every finite double has a terminating decimal expansion of at most 1074 fractional
    // digits, so this precision writes it exactly; the rounding below then sees the true value.
    constexpr int kExactPrecision = 1080;
    std::array<char, 320 + kExactPrecision> buffer {};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
        std::fabs(value), std::chars_format::fixed, kExactPrecision);
    Q_ASSERT(ec == std::errc {});
    std::string exact(buffer.data(), end);

    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point + 1 + decimals);
    if (decimals == 0) {
        kept.pop_back();  // no decimal point
    }
    if (exact[point + 1 + decimals] >= '5') {
        // The dropped part is at least one half: round the magnitude up, carrying leftwards.
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '.') {
                continue;
            }
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        }
    }
    if (value < 0) {
        kept.insert(kept.begin(), '-');
    }
    return QString::fromLatin1(kept);
}

}  // namespace orvane
