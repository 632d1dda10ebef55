#pragma once

#include "models/remote_config.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvane {

// Ed25519 signatures of the remote configuration. A signature covers the record, not the page's
// text: the bytes signed are RemoteConfig::toJson() serialised compactly by Boost.JSON, keys in
// toJson()'s order, UTF-8 (so spacing, HTML entities and unknown entries on the page do not
// matter, and every entry the program reads is covered). Keys and signatures travel as base64.
class ConfigSignature {
public:
    static constexpr qsizetype kPublicKeyBytes = 32;
    static constexpr qsizetype kSecretKeyBytes = 64;

    // The key this build was configured with; none for a build without one.
    static std::optional<QByteArray> builtInPublicKey();
    // 32 bytes from base64, or none when the text is not a key.
    static std::optional<QByteArray> decodePublicKey(const QString& base64);

    static QByteArray signedBytes(const RemoteConfig& config);
    // True when `config.signature` is a valid signature of the record by `publicKey`.
    static bool verifies(const RemoteConfig& config, const QByteArray& publicKey);
    // The base64 signature of the record.
    static QString sign(const RemoteConfig& config, const QByteArray& secretKey);

    struct KeyPair {
        QByteArray publicKey;
        QByteArray secretKey;
    };
    static KeyPair generateKeyPair();
    // The public half of a secret key.
    static QByteArray publicKeyOf(const QByteArray& secretKey);
};

}  // namespace orvane
