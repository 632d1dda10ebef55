#pragma once

#include <QString>
#include <QtGlobal>

namespace orvane::test {

// Makes `path` the system temporary folder of this process and the processes it starts
// (TMPDIR on Unix; TMP and TEMP on Windows).
inline void setTemporaryFolder(const QString& path)
{
#ifdef Q_OS_WIN
    qputenv("TMP", path.toUtf8());
    qputenv("TEMP", path.toUtf8());
#else
    qputenv("TMPDIR", path.toUtf8());
#endif
}

}  // namespace orvane::test
