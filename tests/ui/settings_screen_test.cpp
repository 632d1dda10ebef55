#include "screens/settings_screen.h"

#include "screens/history_screen.h"
#include "screens/statistics_screen.h"
#include "services/platform.h"
#include "support/session_records.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#ifndef Q_OS_WIN
#include "support/portal_stand_in.h"
#endif

namespace orvane {
namespace {

class SettingsScreenTest : public test::WindowFixture {
protected:
    // Clicks an action's button with `file` as the dialog's answer.
    void run(const char* action, const QString& file)
    {
        dialogs.file = file;
        find<QPushButton>(QString::fromLatin1(action))->click();
        settle();
        QCoreApplication::processEvents();
    }

    int historyRows() const
    {
        return find<QListView>(QStringLiteral("historyList"))->model()->rowCount();
    }
};

// Export, import, back up and restore from the buttons, each saying what it did; the history
// and the statistics show the data that came in.
TEST_F(SettingsScreenTest, DataGoesOutAndComesBackThroughTheButtons)
{
    open();
    for (int i = 0; i < 3; ++i) {
        elsewhere().insert(test::analysedSession("42", 1, 2, 3, test::minute(i)));
    }
    select(1);
    select(3);
    const QDir out(folder.path());
    const QString csv = out.filePath(QStringLiteral("sessions.csv"));
    const QString backup = out.filePath(QStringLiteral("backup.db"));

    auto* restore = find<QPushButton>(QStringLiteral("restoreDatabase"));
    EXPECT_EQ(restore->accessibleName(), QStringLiteral("Restore database…"));
    run("exportCsv", csv);
    EXPECT_EQ(label("dataTransferOutcome"),
        QStringLiteral("Exported 3 sessions to %1.").arg(QDir::toNativeSeparators(csv)));
    const QString workbook = out.filePath(QStringLiteral("sessions.xlsx"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("exportWorkbook"))->accessibleName(),
        QStringLiteral("Export workbook…"));
    run("exportWorkbook", workbook);
    EXPECT_EQ(label("dataTransferOutcome"),
        QStringLiteral("Exported 3 sessions to %1.").arg(QDir::toNativeSeparators(workbook)));
    EXPECT_TRUE(QFileInfo::exists(workbook));
    run("backUpDatabase", backup);
    EXPECT_EQ(label("dataTransferOutcome"),
        QStringLiteral("Backed up the database to %1.").arg(QDir::toNativeSeparators(backup)));

    // A copy emptied of its sessions takes the three back from the file.
    elsewhere().insert(test::analysedSession("43", 4, 5, 6, test::minute(9)));
    const QStringList& questions = dialogs.questions;
    dialogs.answer = [&](const QString&) {
        return questions.size() > 1;  // the first is cancelled
    };
    run("restoreDatabase", backup);
    EXPECT_EQ(storedHistory().size(), 4u);
    run("restoreDatabase", backup);
    EXPECT_EQ(storedHistory().size(), 3u);
    EXPECT_TRUE(label("dataTransferOutcome")
                    .startsWith(QStringLiteral("Restored the database from %1. The previous one "
                                               "was kept as ")
                                    .arg(QDir::toNativeSeparators(backup))));
    select(1);
    EXPECT_EQ(historyRows(), 3);

    elsewhere().insert(test::analysedSession("44", 4, 5, 6, test::minute(10)));
    select(3);
    run("importCsv", csv);
    EXPECT_EQ(label("dataTransferOutcome"),
        QStringLiteral("Imported 0 sessions. 3 sessions already stored were skipped."));

    // A failure is shown in the interface language, and follows a switch.
    QFile broken(csv);
    ASSERT_TRUE(broken.open(QIODevice::Append));
    broken.write("1,\"open\r\n");
    broken.close();
    run("importCsv", csv);
    EXPECT_TRUE(
        label("dataTransferOutcome").startsWith(QStringLiteral("Import failed: Line 5, column 2")))
        << label("dataTransferOutcome").toStdString();
    switchTo("vi");
    EXPECT_EQ(label("dataTransferOutcome"),
        QStringLiteral("Nhập thất bại: Tệp CSV sai định dạng ở dòng 5, cột 2."));
    EXPECT_EQ(restore->text(), QStringLiteral("Khôi phục cơ sở dữ liệu…"));
    EXPECT_EQ(restore->accessibleName(), restore->text());  // the name in the language shown
}

// A transfer that lasts shows its progress with a Cancel button; cancelled, it changes nothing
// and says so. (Another program holds the history, so the import waits its turn.)
TEST_F(SettingsScreenTest, ALongTransferCanBeCancelled)
{
    open();
    for (int i = 0; i < 3; ++i) {
        elsewhere().insert(test::analysedSession("42", 1, 2, 3, test::minute(i)));
    }
    select(3);
    const QString csv = QDir(folder.path()).filePath(QStringLiteral("sessions.csv"));
    run("exportCsv", csv);
    elsewhere().insert(test::analysedSession("43", 4, 5, 6, test::minute(9)));
    const std::size_t before = storedHistory().size();
    {
        const auto held = holdHistory();
        dialogs.file = csv;
        find<QPushButton>(QStringLiteral("importCsv"))->click();
        QProgressDialog* progress = nullptr;
        waitUntil([&] {
            progress = find<QProgressDialog>(QStringLiteral("transferProgress"));
            return progress != nullptr && progress->isVisible();  // after half a second
        });
        ASSERT_NE(progress, nullptr);
        ASSERT_TRUE(progress->isVisible());
        // One transfer at a time: another asked for meanwhile starts nothing.
        find<QPushButton>(QStringLiteral("exportCsv"))->click();
        EXPECT_EQ(app->window().findChildren<QProgressDialog*>().size(), 1);
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
    }
    waitUntil([&] { return !label("dataTransferOutcome").startsWith(QLatin1String("Exported")); });
    EXPECT_EQ(label("dataTransferOutcome"), QStringLiteral("Cancelled; nothing was changed."));
    EXPECT_EQ(storedHistory().size(), before);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("exportCsv"))->isEnabled());
}

// A file dialog opens where that kind of file was last chosen, kept across starts; the first
// time in Documents, and never in a folder that does not exist.
TEST_F(SettingsScreenTest, FileDialogsStartWhereThatKindOfFileWasLastChosen)
{
    qputenv("HOME", folder.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("home/.config")).toUtf8());
    QDir().mkpath(folder.filePath(QStringLiteral("home")));
    QDir().mkpath(folder.filePath(QStringLiteral("exports")));
    open();
    analyze(SessionInput(QStringLiteral("1"), 1, 2, 3));
    select(3);
    run("exportCsv", folder.filePath(QStringLiteral("exports/out.csv")));
    // Documents when there is one: the home made here has none at first; Windows' profile has
    // one whatever HOME says.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(dialogs.startingAt.last(),
        QDir(documents).exists() ? QDir(documents).filePath(QStringLiteral("orvane-sessions.csv"))
                                 : QStringLiteral("orvane-sessions.csv"));
    run("importCsv", QString());  // cancelled
    EXPECT_EQ(dialogs.startingAt.last(), folder.filePath(QStringLiteral("exports")));
    QDir().mkpath(documents);
    run("backUpDatabase", QString());
    EXPECT_EQ(dialogs.startingAt.last(),
        QDir(documents).filePath(QStringLiteral("orvane-history-backup.db")));
    EXPECT_TRUE(settingsFile().contains("\"csv\": \"" + folder.filePath("exports").toUtf8()));
    // A remembered folder that was removed since is not offered.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("exports"))).removeRecursively());
    run("importCsv", QString());
    EXPECT_EQ(dialogs.startingAt.last(), QDir::cleanPath(documents));
}

// The theme changes as soon as it is chosen, everything drawn again in it, and is kept.
TEST_F(SettingsScreenTest, TheThemeChangesAtOnceAndIsKept)
{
    open();
    select(3);
    auto* theme = find<QComboBox>(QStringLiteral("theme"));
    ASSERT_EQ(theme->currentText(), QStringLiteral("Dark"));
    const auto choose = [&](const QString& name) {
        const int index = theme->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        theme->setCurrentIndex(index);
        Q_EMIT theme->activated(index);
        settle();
    };
    const auto pageColour
        = [&] { return app->window().grab().toImage().pixelColor(app->window().width() / 2, 4); };
    EXPECT_EQ(pageColour(), ThemeColors::dark().page);

    choose(QStringLiteral("Light"));
    EXPECT_EQ(colors(), ThemeColors::light());
    EXPECT_EQ(pageColour(), ThemeColors::light().page);
    EXPECT_TRUE(settingsFile().contains("\"theme\": \"light\""));
    EXPECT_EQ(QSettings(preferencesPath, QSettings::IniFormat).value(QStringLiteral("app_theme")),
        QStringLiteral("light"));
    switchTo("vi");
    EXPECT_EQ(theme->currentText(), QStringLiteral("Sáng"));
    switchTo("en");

    // "As the system": what the system says, dark where it says nothing.
    choose(QStringLiteral("As the system"));
    const std::optional<Appearance> system = platform::systemAppearance();
    EXPECT_EQ(colors(), AppTheme::of(system.value_or(Appearance::dark)).colors);
    EXPECT_TRUE(settingsFile().contains("\"theme\": \"system\""));
}

#ifdef Q_OS_WIN
// With "As the system" the window takes Windows' app mode, and follows a change of it.
TEST_F(SettingsScreenTest, AsTheSystemFollowsWindowsAppMode)
{
    QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant before = personalize.value(QStringLiteral("AppsUseLightTheme"));
    personalize.setValue(QStringLiteral("AppsUseLightTheme"), 1);
    personalize.sync();
    open();
    root().preferences().setTheme(ThemeChoice::system);
    EXPECT_EQ(colors(), ThemeColors::light());

    personalize.setValue(QStringLiteral("AppsUseLightTheme"), 0);
    personalize.sync();
    QEvent changed(QEvent::ThemeChange);  // what Windows' WM_SETTINGCHANGE becomes
    QCoreApplication::sendEvent(&app->window(), &changed);
    EXPECT_EQ(colors(), ThemeColors::dark());

    if (before.isValid()) {
        personalize.setValue(QStringLiteral("AppsUseLightTheme"), before);
    } else {
        personalize.remove(QStringLiteral("AppsUseLightTheme"));
    }
}
#else
// With "As the system" the window takes the Linux desktop's colour scheme, and asks again when Qt
// reports that the platform's look changed.
TEST_F(SettingsScreenTest, AsTheSystemFollowsTheDesktopsColourScheme)
{
    test::PortalStandIn portal;
    if (!portal.offered()) {
        GTEST_SKIP() << "no dbus-daemon to hold a private bus";
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", portal.address().toUtf8());
    if (!portal.isOnSessionBus()) {
        GTEST_SKIP() << "this process opened its session bus before the test; run it alone";
    }
    portal.answer(2U);
    open();
    root().preferences().setTheme(ThemeChoice::system);
    EXPECT_EQ(colors(), ThemeColors::light());

    portal.answer(1U);
    QEvent changed(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&app->window(), &changed);
    EXPECT_EQ(colors(), ThemeColors::dark());
}
#endif

}  // namespace
}  // namespace orvane
