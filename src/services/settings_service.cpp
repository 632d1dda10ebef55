/*
 * Keeps one AppSettings value in step with two stores, settings.json and the platform preferences.
 * The early loaders read just the language and the theme from the preferences, so settings() can
 * hold them before load() runs. load() then replaces the whole value from the file, lets a known
 * language in the preferences override it, and ends in save(), which writes both stores. Changes
 * to the preferences are made on a store opened for that step and have to end in sync().
 */
#include "services/settings_service.h"

#include "models/language.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "utils/errors.h"
#include "utils/json_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <boost/json/parse.hpp>

namespace orvane {

namespace {

const QString kLocaleKey = QStringLiteral("app_locale");
const QString kThemeKey = QStringLiteral("app_theme");

std::optional<QString> storedLocale(const QSettings& store)
{
    const QVariant value = store.value(kLocaleKey);
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

AppSettings readSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw IoError(QStringLiteral("Cannot read %1: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    const QByteArray text = file.readAll();
    boost::system::error_code error;
    // The view points into text without copying, so text has to live through the parse. With the
    // error code passed in, bad syntax is reported there and leaves as FormatError, not as a Boost
    // exception.
    const boost::json::value value
        = boost::json::parse(boost::json::string_view(text.constData(), text.size()), error);
    if (error) {
        throw FormatError(QStringLiteral("settings.json is not valid JSON: %1")
                              .arg(QString::fromStdString(error.message())));
    }
    // Valid JSON need not be an object: [] parses without error but stops here. get_object() does
    // not check the kind itself, so this test has to come first.
    if (!value.is_object()) {
        throw TypeError(QStringLiteral("settings.json must hold a JSON object"));
    }
    return AppSettings::fromJson(value.get_object());
}

}  // namespace

std::unique_ptr<QSettings> SettingsService::openPlatformPreferences()
{
    return std::make_unique<QSettings>(QStringLiteral("Orvane"), QStringLiteral("Orvane"));
}

SettingsService::SettingsService(const AppPaths& paths, PreferencesOpener openPreferences)
    : paths_(paths), openPreferences_(std::move(openPreferences))
{
}

std::unique_ptr<QSettings> SettingsService::preferences() const
{
    std::unique_ptr<QSettings> store = openPreferences_();
    if (store->status() != QSettings::NoError) {
        throw IoError(QStringLiteral("The preferences store cannot be read: %1")
                          .arg(QDir::toNativeSeparators(store->fileName())));
    }
    return store;
}

void SettingsService::clearUnownedLock(const QString& storeFile)
{
    const QString lock = storeFile + QStringLiteral(".lock");
    qint64 pid = 0;
    QString host;
    QString application;
    // The isFile() test comes first because getLockInfo() also fails when there is no lock file.
    // For a store named a.conf the file looked at is a.conf.lock.
    if (QFileInfo(lock).isFile() && !QLockFile(lock).getLockInfo(&pid, &host, &application)) {
        QFile::remove(lock);
    }
}

void SettingsService::sync(QSettings& store) const
{
    // The lock has to be cleared before sync(), which takes it to write. setValue() and remove()
    // change the store in memory, and a failed write shows in status() afterwards.
    clearUnownedLock(store.fileName());
    store.sync();
    if (store.status() != QSettings::NoError) {
        throw IoError(QStringLiteral("The preferences store cannot be written: %1")
                          .arg(QDir::toNativeSeparators(store.fileName())));
    }
}

void SettingsService::removeObsoleteKeys(QSettings& store) const
{
    store.remove(QStringLiteral("openWebsiteOnStartup"));
    store.remove(QStringLiteral("startupWebsiteDelayMs"));
}

Language SettingsService::loadPersistedLocale()
{
    try {
        const Language language
            = languageFromCode(storedLocale(*preferences())).value_or(Language::English);
        settings_ = settings_.copyWith(std::nullopt, language);
        return language;
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Failed to load locale from preferences store"), error,
            "at SettingsService::loadPersistedLocale");
        return Language::English;
    }
}

ThemeChoice SettingsService::loadPersistedTheme()
{
    try {
        const ThemeChoice theme = themeChoiceFromCode(preferences()->value(kThemeKey).toString())
                                      .value_or(ThemeChoice::dark);
        settings_ = settings_.withTheme(theme);
        return theme;
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Failed to load theme from preferences store"), error,
            "at SettingsService::loadPersistedTheme");
        return ThemeChoice::dark;
    }
}

void SettingsService::load()
{
    try {
        const QString path = paths_.settingsFile();
        // A missing file gives the defaults without a logged failure. The assignment replaces the
        // whole value, including what the early loaders set; the next step brings back the store's
        // language, while the theme now comes from here.
        settings_ = QFile::exists(path) ? readSettingsFile(path) : AppSettings {};
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Failed to load settings.json"), error,
            "at SettingsService::load");
        settings_ = AppSettings {};
    }

    try {
        const std::unique_ptr<QSettings> store = preferences();
        const std::optional<QString> stored = storedLocale(*store);
        // The store wins when its code is known: with English there and another language in
        // settings.json, English stays and save() below writes it to the file. Otherwise the
        // file's language goes the other way, into the store.
        if (const std::optional<Language> language = languageFromCode(stored)) {
            settings_ = settings_.copyWith(std::nullopt, *language);
        } else {
            store->setValue(kLocaleKey, languageCode(settings_.language));
            sync(*store);
        }
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Failed to apply locale from preferences store"),
            error, "at SettingsService::load");
    }

    try {
        // save() removes these keys too, but it throws before reaching the store when
        // settings.json cannot be written, so they get a step of their own.
        const std::unique_ptr<QSettings> store = preferences();
        removeObsoleteKeys(*store);
        sync(*store);
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Failed to remove obsolete startup preference keys"),
            error, "at SettingsService::load");
    }

    try {
        save(settings_);
    } catch (const std::exception& error) {
        logError(lcStartup(), QStringLiteral("Failed to persist merged settings"), error,
            "at SettingsService::load");
    }
}

void SettingsService::save(const AppSettings& settings)
{
    // Assigned before any writing, so settings() returns the new value even when this method
    // throws. load() passes settings_ itself, which makes this a self-assignment.
    settings_ = settings;
    try {
        // Written to a temporary file and renamed over the old one: a crash mid-write never
        // leaves a half-written settings.json.
        const QString path = paths_.settingsFile();
        QSaveFile file(path);
        const QByteArray text = indentedJson(settings.toJson());
        // The tests stop at the first failure. A short write or -1 differs from the text size, so
        // commit() is not reached and QSaveFile drops its temporary file when it is destroyed.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            throw IoError(QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
        }
    } catch (const std::exception& error) {
        logError(lcInterface(), QStringLiteral("Failed to save settings.json"), error,
            "at SettingsService::save");
        throw;
    }

    try {
        // A failure from here on is logged and not thrown, because settings.json already holds the
        // new values.
        const std::unique_ptr<QSettings> store = preferences();
        removeObsoleteKeys(*store);
        store->setValue(kLocaleKey, languageCode(settings.language));
        store->setValue(kThemeKey, themeChoiceCode(settings.theme));
        sync(*store);
    } catch (const std::exception& error) {
        qCWarning(lcInterface, "%s",
            qUtf8Printable(QStringLiteral("Failed to mirror settings to preferences store: %1")
                               .arg(QString::fromUtf8(error.what()))));
        logError(lcInterface(), QStringLiteral("Preferences store error"), error,
            "at SettingsService::save");
    }
}

}  // namespace orvane
