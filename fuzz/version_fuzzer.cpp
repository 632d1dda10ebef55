// Two arbitrary version texts, separated by the first line feed.

#include "fuzz_support.h"

#include "utils/errors.h"
#include "utils/version_utils.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fuzz::textOf(data, size);
    const qsizetype split = input.indexOf(QLatin1Char('\n'));
    // Only the first line feed splits, so later ones stay in b. Without one, the whole input is a
    // and b is empty.
    const QString a = split < 0 ? input : input.left(split);
    const QString b = split < 0 ? QString() : input.mid(split + 1);

    fuzz::allowing<FormatError>([&] {
        // An a that does not parse ends the run here, before b is compared.
        const VersionUtils::Version parsed = VersionUtils::parse(a);
        for (const qint64 part : parsed) {
            fuzz::require(part >= 0, "version numbers are never negative");
        }
        fuzz::require(VersionUtils::compare(a, a) == 0, "a version equals itself");
        const int ab = VersionUtils::compare(a, b);
        // Stricter than opposite signs: the two results must be exact negatives, such as -1 and 1.
        fuzz::require(ab == -VersionUtils::compare(b, a), "comparison is antisymmetric");
        fuzz::require(VersionUtils::isOlder(a, b) == (ab < 0), "older means lower");
    });
    return 0;
}
