/*
 * Checks where the program's folders and files are placed under LOCALAPPDATA, and what is left
 * behind when that fails. A path object has no root until initialize() runs; a blank variable
 * leaves it without one, whereas a folder that cannot be created does not. The tests change the
 * environment of the whole process and do not restore it, so each one that initializes sets its
 * own value first.
 */
#include "services/app_paths.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(AppPaths, AccessorsFailBeforeInitialize)
{
    const AppPaths paths;
    EXPECT_EQ(paths.rootOrAbsent(), std::nullopt);
    // Pointers to members let one loop cover the four accessors; they must share a signature to
    // fit in one list.
    for (const auto accessor :
        {&AppPaths::root, &AppPaths::logsDir, &AppPaths::settingsFile, &AppPaths::databaseFile}) {
        try {
            (paths.*accessor)();
            ADD_FAILURE() << "no error";
        } catch (const StateError& error) {
            EXPECT_STREQ(error.what(), "AppPaths.initialize() has not been called.");
        }
    }
}

TEST(AppPaths, LayoutUnderLocalAppData)
{
    QTemporaryDir folder;
    const QString base = folder.filePath(QStringLiteral("deeper/local"));  // parents created too
    qputenv("LOCALAPPDATA", base.toUtf8());
    AppPaths paths;
    paths.initialize();
    const QString root = QDir(base).filePath(QStringLiteral("Orvane"));
    EXPECT_EQ(paths.root(), root);
    EXPECT_EQ(paths.logsDir(), root + QStringLiteral("/logs"));
    EXPECT_EQ(paths.settingsFile(), root + QStringLiteral("/settings.json"));
    EXPECT_EQ(paths.databaseFile(), root + QStringLiteral("/history.db"));
    EXPECT_TRUE(QFileInfo(paths.logsDir()).isDir());
    paths.initialize();  // existing folders are fine
}

TEST(AppPaths, BlankLocalAppDataIsNotSet)
{
    for (const char* value : {"", "   ", "\t"}) {
        qputenv("LOCALAPPDATA", value);
        AppPaths paths;
        try {
            paths.initialize();
            ADD_FAILURE() << "no error for '" << value << "'";
        } catch (const StateError& error) {
            EXPECT_STREQ(error.what(), "LOCALAPPDATA is not set.");
        }
        // The variable is rejected before any root is set.
        EXPECT_EQ(paths.rootOrAbsent(), std::nullopt);
    }
}

TEST(AppPaths, RootIsKeptWhenTheFolderCannotBeCreated)
{
    QTemporaryDir folder;
    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No folder can be made beneath a regular file, so creation fails.
    qputenv("LOCALAPPDATA", blocker.fileName().toUtf8());  // a regular file, not a folder
    AppPaths paths;
    EXPECT_THROW(paths.initialize(), IoError);
    // The root is set before the folders are created, so it survives the exception.
    EXPECT_EQ(paths.root(), blocker.fileName() + QStringLiteral("/Orvane"));
}

}  // namespace
}  // namespace orvane
