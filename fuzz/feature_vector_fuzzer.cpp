// Arbitrary text as a stored feature object.

#include "fuzz_support.h"

#include "models/feature_vector.h"
#include "utils/errors.h"

using namespace orvane;

// Text that cannot be decoded ends in one of the two listed errors. The round trip compares
// decoded values and not text, so the input's spacing need not be reproduced.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::allowing<FormatError, TypeError>([&] {
        const FeatureVector features = FeatureVector::fromJsonString(fuzz::bytesOf(data, size));
        fuzz::require(FeatureVector::fromJsonString(features.toJsonString()) == features,
            "decoded features survive their own JSON form");
    });
    return 0;
}
