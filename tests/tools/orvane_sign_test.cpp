/*
 * Runs the signing tool as a child process and checks it against the program's own code. The
 * public key that keygen prints is used twice: by the tool's verify-config and by
 * RemoteConfigService::parseHtml(), so both must agree on what is accepted and what is refused.
 * Keys and configurations live in a temporary folder, and each step builds on the files and output
 * of the one before.
 */
#include "models/config_signature.h"
#include "services/remote_config_service.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun sign(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORVANE_SIGN_PATH), arguments);
    process.waitForFinished(30000);
    // A crash gives -1, which matches neither the 0 nor the 1 the test expects. Trimming removes
    // the final line break, so output can be compared and embedded directly.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput().trimmed(), process.readAllStandardError().trimmed()};
}

// A failed ASSERT_TRUE leaves only this helper, not the calling test. The file is closed, and so
// flushed, when the helper returns, before the tool reads it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What a maker does for a release, with the real tool: the program accepts what it signs, and
// one changed byte is refused.
TEST(OrvaneSign, KeygenSignAndVerifyRoundTrip)
{
    QTemporaryDir folder;
    const ToolRun keygen = sign({QStringLiteral("keygen"), folder.path()});
    ASSERT_EQ(keygen.exitCode, 0) << keygen.err.toStdString();
    const std::optional<QByteArray> publicKey
        = ConfigSignature::decodePublicKey(QString::fromLatin1(keygen.out));
    ASSERT_TRUE(publicKey.has_value());
    const QString secret = folder.filePath(QStringLiteral("orvane-update.key"));
#ifndef Q_OS_WIN
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    // The mask ignores the owner's bits: mode 0600 passes, 0640 fails.
    EXPECT_EQ(QFile::permissions(secret) & others, QFileDevice::Permissions());
#endif
    EXPECT_EQ(sign({QStringLiteral("keygen"), folder.path()}).exitCode, 1);  // never replaced
    // Deriving the same public key again also shows that the refused second keygen left the first
    // secret in place.
    EXPECT_EQ(sign({QStringLiteral("public-key"), secret}).out, keygen.out);

    const QString config = folder.filePath(QStringLiteral("config.json"));
    writeFile(config,
        R"({"appId":"orvane","version":"2.0.0","updateEnabled":true,
        "windows":{"url":"https://orvane.app/Orvane-2.0.0.zip","sha256":""},
        "releaseNotes":"Nhanh hơn"})");
    // Has the length of a SHA-256 in hex; no archive is hashed here. The tool must put this
    // argument into the configuration it signs, which the check on windows.sha256 confirms.
    const QString digest(64, QLatin1Char('a'));
    const ToolRun signedRun = sign({QStringLiteral("sign-config"), secret, config, digest});
    ASSERT_EQ(signedRun.exitCode, 0) << signedRun.err.toStdString();

    const QString page
        = QStringLiteral("<div class='post-body'>APP_CONFIG_START%1APP_CONFIG_END</div>");
    const RemoteConfig accepted
        = RemoteConfigService::parseHtml(page.arg(QString::fromUtf8(signedRun.out)), *publicKey);
    EXPECT_EQ(accepted.windows.sha256, digest);
    // The accented letter shows that UTF-8 survives the tool, its output and the page.
    EXPECT_EQ(accepted.releaseNotes, QStringLiteral("Nhanh hơn"));

    const QString signedFile = folder.filePath(QStringLiteral("signed.json"));
    writeFile(signedFile, signedRun.out);
    const QString publicText = QString::fromLatin1(keygen.out);
    EXPECT_EQ(sign({QStringLiteral("verify-config"), publicText, signedFile}).exitCode, 0);

    QByteArray changed = signedRun.out;
    // Alters every occurrence, not just the first. The text stays well-formed JSON, so the
    // refusals below come from the signature and not from parsing.
    changed.replace("2.0.0", "2.0.1");
    writeFile(signedFile, changed);
    const ToolRun refused = sign({QStringLiteral("verify-config"), publicText, signedFile});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "The signature does not verify.");
    EXPECT_THROW(RemoteConfigService::parseHtml(page.arg(QString::fromUtf8(changed)), *publicKey),
        RemoteConfigException);
}

}  // namespace
}  // namespace orvane
