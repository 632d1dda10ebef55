// The maker's signing tool for the remote configuration:
//   orvane_sign keygen DIR                       new key pair; the secret key goes to
//                                                DIR/orvane-update.key, the public key is printed
//   orvane_sign public-key SECRET                prints the public key of a secret key file
//   orvane_sign sign-config SECRET PAGE_JSON [WINDOWS_SHA256]
//                                                prints the signed configuration (the digest,
//                                                when given, replaces the Windows package's)
//   orvane_sign verify-config PUBLIC PAGE_JSON   PUBLIC is the base64 key
// Exit status: 0 done, 1 failed (one line on standard error), 2 bad arguments.

#include "models/config_signature.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace {

using namespace orvane;

const QString kSecretKeyFile = QStringLiteral("orvane-update.key");

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    return file.readAll();
}

QByteArray readSecretKey(const QString& path)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        readFile(path).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != ConfigSignature::kSecretKeyBytes) {
        throw FormatError(QStringLiteral("%1 is not an Orvane secret key file.").arg(path));
    }
    return decoded.decoded;
}

RemoteConfig readConfig(const QString& path)
{
    const QByteArray text = readFile(path);
    boost::system::error_code error;
    const boost::json::value value
        = boost::json::parse(boost::json::string_view(text.constData(), text.size()), error);
    if (error || !value.is_object()) {
        throw FormatError(QStringLiteral("%1 does not hold a JSON object.").arg(path));
    }
    return RemoteConfig::fromJson(value.get_object());
}

void keygen(const QString& folder)
{
    const QString path = QDir(folder).filePath(kSecretKeyFile);
    const ConfigSignature::KeyPair pair = ConfigSignature::generateKeyPair();
    QFile file(path);
    // Created readable by its owner only; an existing key is never replaced.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(pair.secretKey.toBase64() + '\n') < 0 || !file.flush()) {
        throw IoError(QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    }
    QTextStream(stdout) << pair.publicKey.toBase64() << '\n';
    QTextStream(stderr) << "Secret key written to " << QDir::toNativeSeparators(path) << '\n';
}

int run(const QStringList& arguments)
{
    const QString command = arguments.value(0);
    QTextStream out(stdout);
    if (command == QLatin1String("keygen") && arguments.size() == 2) {
        keygen(arguments[1]);
    } else if (command == QLatin1String("public-key") && arguments.size() == 2) {
        out << ConfigSignature::publicKeyOf(readSecretKey(arguments[1])).toBase64() << '\n';
    } else if (command == QLatin1String("sign-config")
        && (arguments.size() == 3 || arguments.size() == 4)) {
        const QByteArray secretKey = readSecretKey(arguments[1]);
        RemoteConfig config = readConfig(arguments[2]);
        if (arguments.size() == 4) {
            config.windows.sha256 = arguments[3].trimmed();
        }
        config.signature = ConfigSignature::sign(config, secretKey);
        out << QString::fromStdString(boost::json::serialize(config.toCachedJson())) << '\n';
    } else if (command == QLatin1String("verify-config") && arguments.size() == 3) {
        const std::optional<QByteArray> key = ConfigSignature::decodePublicKey(arguments[1]);
        if (!key) {
            throw FormatError(QStringLiteral("Not a base64 Ed25519 public key."));
        }
        if (!ConfigSignature::verifies(readConfig(arguments[2]), *key)) {
            throw FormatError(QStringLiteral("The signature does not verify."));
        }
        out << "The signature verifies.\n";
    } else {
        QTextStream(stderr) << "Usage: orvane_sign keygen DIR | public-key SECRET | sign-config "
                               "SECRET PAGE_JSON [WINDOWS_SHA256] | verify-config PUBLIC "
                               "PAGE_JSON\n";
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    try {
        return run(QCoreApplication::arguments().mid(1));
    } catch (const std::exception& error) {
        QTextStream(stderr) << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
