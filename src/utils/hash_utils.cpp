#include "utils/hash_utils.h"

#include "utils/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace orvane {

QString HashUtils::sha256File(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        throw IoError(QStringLiteral("Cannot read %1: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool HashUtils::equalsHex(const QString& expected, const QString& actual)
{
    auto normalize
        = [](const QString& text) { return text.trimmed().toLower().remove(QLatin1Char(' ')); };
    const QString a = normalize(expected);
    const QString b = normalize(actual);
    if (a.size() != b.size() || a.isEmpty()) {
        return false;
    }
    char16_t difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= a[i].unicode() ^ b[i].unicode();
    }
    return difference == 0;
}

}  // namespace orvane
