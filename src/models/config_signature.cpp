/*
 * Signs and verifies a configuration with libsodium. Signing and verifying both take their message
 * from signedBytes(), so the two sides agree only while it yields identical bytes for the same
 * record. Each method that calls libsodium runs requireSodium() first. A malformed key or
 * signature makes verification answer false, while a secret key of the wrong size throws
 * FormatError.
 */
#include "models/config_signature.h"

#include "utils/errors.h"

#include <boost/json/serialize.hpp>

#include <sodium.h>

namespace orvane {

namespace {

// The static runs sodium_init() once, on the first call, even with several threads. It returns 1
// when the library was already initialised, hence >= 0; a failure is remembered, so later calls
// throw too.
void requireSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw StateError(QStringLiteral("The signature library could not be initialised."));
    }
}

// The pointer is borrowed: it holds only while the array lives and is not modified.
const auto* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

}  // namespace

std::optional<QByteArray> ConfigSignature::builtInPublicKey()
{
#ifdef ORVANE_UPDATE_PUBLIC_KEY
    // A configured text that does not decode to a key gives none, the same answer as a build
    // without one.
    return decodePublicKey(QStringLiteral(ORVANE_UPDATE_PUBLIC_KEY));
#else
    return std::nullopt;
#endif
}

std::optional<QByteArray> ConfigSignature::decodePublicKey(const QString& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kPublicKeyBytes) {
        return std::nullopt;
    }
    return decoded.decoded;
}

// Changing what toJson() emits, even the order of its keys, invalidates signatures made earlier.
QByteArray ConfigSignature::signedBytes(const RemoteConfig& config)
{
    return QByteArray::fromStdString(boost::json::serialize(config.toJson()));
}

bool ConfigSignature::verifies(const RemoteConfig& config, const QByteArray& publicKey)
{
    requireSodium();
    const auto signature = QByteArray::fromBase64Encoding(
        config.signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The sizes are checked first because libsodium takes bare pointers for both and would read
    // past a shorter array.
    if (!signature || signature.decoded.size() != crypto_sign_BYTES
        || publicKey.size() != crypto_sign_PUBLICKEYBYTES) {
        return false;
    }
    const QByteArray message = signedBytes(config);
    return crypto_sign_verify_detached(bytes(signature.decoded), bytes(message),
               static_cast<unsigned long long>(message.size()), bytes(publicKey))
        == 0;
}

QString ConfigSignature::sign(const RemoteConfig& config, const QByteArray& secretKey)
{
    requireSodium();
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        throw FormatError(QStringLiteral("Not an Ed25519 secret key."));
    }
    const QByteArray message = signedBytes(config);
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    // The null argument declines the signature's length, which is fixed at crypto_sign_BYTES for
    // Ed25519.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
        bytes(message), static_cast<unsigned long long>(message.size()), bytes(secretKey));
    return QString::fromLatin1(signature.toBase64());
}

ConfigSignature::KeyPair ConfigSignature::generateKeyPair()
{
    requireSodium();
    KeyPair pair {QByteArray(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized),
        QByteArray(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized)};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray ConfigSignature::publicKeyOf(const QByteArray& secretKey)
{
    requireSodium();
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        throw FormatError(QStringLiteral("Not an Ed25519 secret key."));
    }
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    // A libsodium secret key carries its public key, so this copies it out without computing a new
    // one.
    crypto_sign_ed25519_sk_to_pk(
        reinterpret_cast<unsigned char*>(publicKey.data()), bytes(secretKey));
    return publicKey;
}

}  // namespace orvane
