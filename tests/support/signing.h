#pragma once

#include "models/config_signature.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace orvane::test {

// A maker's key pair made for the test run, and configurations signed with it.
struct Signer {
    ConfigSignature::KeyPair keys = ConfigSignature::generateKeyPair();

    // The configuration written as JSON, as orvane_sign prints it: with its "signature".
    QByteArray sign(const char* json) const
    {
        RemoteConfig config = RemoteConfig::fromJson(boost::json::parse(json).as_object());
        config.signature = ConfigSignature::sign(config, keys.secretKey);
        return QByteArray::fromStdString(boost::json::serialize(config.toCachedJson()));
    }
};

}  // namespace orvane::test
