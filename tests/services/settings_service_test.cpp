/*
 * Tests how the settings service keeps two stores in step: settings.json, and a preferences store
 * from which the language and theme can be read before the file. The fixture puts both in a
 * temporary folder; the service opens the preferences through the opener from store(), while the
 * tests read and write the same file beside it. Most tests prepare the stores, call load or save,
 * and compare the settings, the file's text or the mirrored preference. Loading also writes: it
 * merges the stores, saves the result and replaces a damaged file.
 */
#include "services/settings_service.h"

#include "services/app_paths.h"
#include "services/logging_service.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

class SettingsServiceTest : public ::testing::Test {
protected:
    SettingsServiceTest()
    {
        qputenv("LOCALAPPDATA", folder.path().toUtf8());
        // The service member is already built when this body runs, so it was given paths that are
        // filled in only now. Nothing may be loaded or saved through it earlier.
        paths.initialize();
    }

    // A preferences store of the test's own, never the real one.
    SettingsService::PreferencesOpener store()
    {
        // The lambda reads preferencesPath at each call, not when it is made, so a test can move
        // the store by assigning the member.
        return
            [this] { return std::make_unique<QSettings>(preferencesPath, QSettings::IniFormat); };
    }

    std::optional<QString> preference(const QString& key) const
    {
        const QSettings settings(preferencesPath, QSettings::IniFormat);
        return settings.contains(key) ? std::optional(settings.value(key).toString())
                                      : std::nullopt;
    }

    void setPreference(const QString& key, const QString& value) const
    {
        // The destructor of QSettings writes the value out, so the store is up to date when the
        // function returns.
        QSettings settings(preferencesPath, QSettings::IniFormat);
        settings.setValue(key, value);
    }

    void writeFile(const QByteArray& text) const
    {
        QFile file(paths.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray fileText() const
    {
        QFile file(paths.settingsFile());
        // A file that cannot be opened reads as empty, which fails the comparisons made with it.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The filter finds the text anywhere in a line, so the time stamp need not be cut off.
    bool logged(const QString& text) const { return logger.pendingLines().filter(text).size() > 0; }

    QTemporaryDir folder;
    // Members are built in the order they are declared: folder has to stand before this one, and
    // paths before service.
    QString preferencesPath = folder.filePath(QStringLiteral("preferences.ini"));
    AppPaths paths;
    LoggingService logger;
    SettingsService service {paths, store()};
};

TEST_F(SettingsServiceTest, FirstRunWritesTheDefaults)
{
    EXPECT_EQ(service.loadPersistedLocale(), Language::English);
    service.load();
    EXPECT_EQ(service.settings(), AppSettings {});
    // Compared byte for byte, so the order of the keys, the indent of two blanks and the missing
    // final line break are part of the format.
    EXPECT_EQ(fileText(),
        "{\n  \"cachedRemoteConfig\": null,\n  \"localeCode\": \"en\",\n  \"quickRounds\": "
        "true,\n  \"theme\": \"dark\",\n  \"lastFolders\": {}\n}");
    EXPECT_EQ(preference(QStringLiteral("app_locale")), QStringLiteral("en"));
    EXPECT_TRUE(logger.pendingLines().isEmpty());
}

TEST_F(SettingsServiceTest, WhichStoreDecidesTheLanguage)
{
    struct Case {
        const char* file;
        std::optional<QString> preference;
        const char* early;  // before the first frame
        const char* merged;
    };
    // A language in the store beats the file's: "vi" in the file and "en" in the store give "en".
    // "fr" does not count as one, so the early answer is "en" and the merge keeps the file's "vi".
    // With an empty store the early answer is "en" as well, since the file is read only by load.
    const Case cases[] = {
        {R"({"localeCode":"vi"})", std::nullopt, "en", "vi"},
        {R"({"localeCode":"vi"})", QStringLiteral("en"), "en", "en"},
        {R"({"localeCode":"en"})", QStringLiteral("vi"), "vi", "vi"},
        {R"({"localeCode":"vi"})", QStringLiteral("fr"), "en", "vi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile::remove(preferencesPath);
        if (c.preference) {
            setPreference(QStringLiteral("app_locale"), *c.preference);
        }
        writeFile(c.file);
        // A new service for each case, so that nothing remembered from the case before can decide
        // the result.
        SettingsService fresh(paths, store());
        EXPECT_EQ(languageCode(fresh.loadPersistedLocale()), QString::fromLatin1(c.early));
        fresh.load();
        const QString merged = QString::fromLatin1(c.merged);
        EXPECT_EQ(languageCode(fresh.settings().language), merged);
        // The merged language goes back to both stores, whichever of them it came from.
        EXPECT_EQ(preference(QStringLiteral("app_locale")), merged);
        EXPECT_TRUE(fileText().endsWith("\"localeCode\": \"" + merged.toLatin1()
            + "\",\n  \"quickRounds\": true,\n  \"theme\": \"dark\",\n  \"lastFolders\": {}\n}"));
    }
}

// The theme is known before the first frame from the store, which every save keeps in step with
// settings.json; what the store holds beyond the three codes is dark.
TEST_F(SettingsServiceTest, TheThemeIsKnownBeforeTheFileIsRead)
{
    const struct {
        std::optional<const char*> stored;
        ThemeChoice read;
    } cases[] = {{"light", ThemeChoice::light}, {"system", ThemeChoice::system},
        {"dark", ThemeChoice::dark}, {"Light", ThemeChoice::dark},
        {std::nullopt, ThemeChoice::dark}};
    // The codes are matched exactly: "Light" is not "light" and reads as dark.
    for (const auto& c : cases) {
        SettingsService fresh(paths, store());
        if (c.stored) {
            setPreference(QStringLiteral("app_theme"), QString::fromLatin1(*c.stored));
        } else {
            // The cases share one store, so the value left by the case before ("Light") has to be
            // removed to get a store without a theme.
            QSettings(preferencesPath, QSettings::IniFormat).remove(QStringLiteral("app_theme"));
        }
        EXPECT_EQ(fresh.loadPersistedTheme(), c.read) << c.stored.value_or("(none)");
    }
    service.save(AppSettings {}.withTheme(ThemeChoice::system));
    EXPECT_EQ(preference(QStringLiteral("app_theme")), QStringLiteral("system"));
    EXPECT_TRUE(fileText().contains("\"theme\": \"system\""));
}

TEST_F(SettingsServiceTest, DamagedFileIsReplacedAndObsoleteKeysGo)
{
    setPreference(QStringLiteral("openWebsiteOnStartup"), QStringLiteral("true"));
    setPreference(QStringLiteral("startupWebsiteDelayMs"), QStringLiteral("10"));
    // Three kinds of damage: valid JSON that is not an object, JSON that breaks off, and an object
    // with a field of the wrong type. Each must give the defaults and a whole file again.
    for (const QByteArray& damaged : {QByteArray("[1, 2]"), QByteArray("{\"localeCode\": "),
             QByteArray("{\"cachedRemoteConfig\": \"text\"}")}) {
        SCOPED_TRACE(damaged.toStdString());
        writeFile(damaged);
        service.load();
        EXPECT_EQ(service.settings(), AppSettings {});
        EXPECT_EQ(fileText(),
            "{\n  \"cachedRemoteConfig\": null,\n  \"localeCode\": \"en\",\n  \"quickRounds\": "
            "true,\n  \"theme\": \"dark\",\n  \"lastFolders\": {}\n}");
    }
    EXPECT_TRUE(logged(QStringLiteral("[ERROR] Failed to load settings.json")));
    // nullopt means that the key itself is gone; a key left with an empty value would give an
    // empty string.
    EXPECT_EQ(preference(QStringLiteral("openWebsiteOnStartup")), std::nullopt);
    EXPECT_EQ(preference(QStringLiteral("startupWebsiteDelayMs")), std::nullopt);
}

TEST_F(SettingsServiceTest, SaveKeepsTheCachedConfiguration)
{
    service.load();
    const AppSettings cached = service.settings().copyWith(
        boost::json::object {{"version", "1.1.0"}}, Language::Vietnamese);
    service.save(cached);
    // A second service reads the saved state back, so the match cannot come from what the first
    // one still holds in memory.
    SettingsService reread(paths, store());
    reread.load();
    EXPECT_EQ(reread.settings(), cached);
}

// A writer killed while it held the store's lock, before writing its name into it, does not make
// the next write wait for the lock to age; a lock whose owner still runs is respected.
TEST_F(SettingsServiceTest, LockOfAKilledWriterDoesNotHoldUpTheNextWrite)
{
    const QString lock = preferencesPath + QStringLiteral(".lock");
    QProcess writer;
    writer.start(QStringLiteral(ORVANE_TEST_CHILD_PATH), {QStringLiteral("lock"), lock});
    // The child's first output is awaited, for up to 10 seconds, so that it is not killed before
    // it has made the lock file. Being killed, it cannot remove the file itself.
    ASSERT_TRUE(writer.waitForReadyRead(10000));
    writer.kill();
    writer.waitForFinished();
    ASSERT_TRUE(QFile::exists(lock));

    service.load();
    service.save(service.settings().copyWith(std::nullopt, Language::Vietnamese));
    EXPECT_EQ(preference(QStringLiteral("app_locale")), QStringLiteral("vi"));
    // The abandoned lock is cleared, and the write leaves no lock of its own behind.
    EXPECT_FALSE(QFile::exists(lock));

    QLockFile held(lock);
    // This process now owns the lock and is running, so clearUnownedLock must leave the file where
    // it is.
    ASSERT_TRUE(held.tryLock(0));
    SettingsService::clearUnownedLock(preferencesPath);
    EXPECT_TRUE(QFile::exists(lock));
}

TEST_F(SettingsServiceTest, UnwritableFileFailsTheSaveButNotTheLanguage)
{
    ASSERT_TRUE(QDir().mkpath(paths.settingsFile()));  // a folder where the file belongs
    const AppSettings vietnamese = service.settings().copyWith(std::nullopt, Language::Vietnamese);
    // The new settings are taken over although the file cannot be written: the caller gets the
    // exception, and the chosen language still holds for this run.
    EXPECT_ANY_THROW(service.save(vietnamese));
    EXPECT_EQ(service.settings(), vietnamese);
    EXPECT_TRUE(logged(QStringLiteral("[ERROR] Failed to save settings.json")));

    // Unlike save, load lets no exception out when writing the merged settings fails.
    service.load();  // logs, and completes
    EXPECT_TRUE(logged(QStringLiteral("[ERROR] Failed to persist merged settings")));
}

TEST_F(SettingsServiceTest, UnavailablePreferencesStoreLeavesTheFileLanguage)
{
    // The service exists already, but its opener reads this member at each call and so meets the
    // folder.
    preferencesPath = folder.path();  // a folder: the store can be neither read nor written
    writeFile(R"({"localeCode":"vi"})");
    EXPECT_EQ(service.loadPersistedLocale(), Language::English);
    EXPECT_TRUE(logged(QStringLiteral("[ERROR] Failed to load locale from preferences store")));
    // Each step that needs the store fails and is logged by itself, and the load goes on: the
    // file's "vi" is used and the file is written back complete.
    service.load();
    EXPECT_EQ(service.settings().language, Language::Vietnamese);
    for (const char* line : {"[ERROR] Failed to apply locale from preferences store",
             "[ERROR] Failed to remove obsolete startup preference keys",
             "[WARN] Failed to mirror settings to preferences store: ",
             "[ERROR] Preferences store error"}) {
        EXPECT_TRUE(logged(QString::fromLatin1(line))) << line;
    }
    EXPECT_TRUE(fileText().endsWith("\"localeCode\": \"vi\",\n  \"quickRounds\": true,\n  "
                                    "\"theme\": \"dark\",\n  \"lastFolders\": {}\n}"));
}

}  // namespace
}  // namespace orvane
