// How long the real window goes without processing events: from launch until the history's
// index is ready, then while Settings imports a CSV file. A timer asks for a beat every 5 ms;
// the longest gap between two beats is the longest the window could not have answered.
//   orvane_responsiveness <csv to import>   (LOCALAPPDATA names the user-data folder's parent)
#include "app/app_options.h"
#include "app/app_root.h"
#include "app/preferences.h"
#include "app/session_store.h"
#include "database/database_service.h"
#include "orvane_app.h"
#include "screens/dialogs.h"
#include "screens/shell_screen.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <QCoroTask>

namespace {

using namespace orvane;

// The longest time between two beats since the last reset.
class Heartbeat {
public:
    Heartbeat()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
        clock_.start();
        timer_.start();
    }
    void reset()
    {
        last_ = clock_.elapsed();
        longest_ = 0;
    }
    qint64 longest() const { return std::max(longest_, clock_.elapsed() - last_); }
    qint64 now() const { return clock_.elapsed(); }

private:
    void beat()
    {
        const qint64 now = clock_.elapsed();
        if (now - last_ > 20) {
            QTextStream(stderr) << "stall of " << now - last_ << " ms ending at " << now << " ms\n";
        }
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Every file dialog answers with the file to import; nothing else is asked.
class ImportDialogs final : public Dialogs {
public:
    explicit ImportDialogs(QString file) : file_(std::move(file)) { }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return file_;
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    bool confirm(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
    void inform(QWidget*, const QString&, const QString&, const QString&) override { }

private:
    QString file_;
};

void waitFor(const std::function<bool()>& done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: orvane_responsiveness <csv to import>\n";
        return 2;
    }
    const QString csv = QString::fromLocal8Bit(argv[1]);
    AppTheme::dark().apply(application);
    DatabaseService::initializeFactory();
    Heartbeat heartbeat;

    QTemporaryDir preferences;
    AppOptions options;
    options.configPageUrl = QStringLiteral("http://127.0.0.1:1/");  // offline
    options.openPreferences = [&preferences] {
        return std::make_unique<QSettings>(
            preferences.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
    };
    options.openUrl = [](const QUrl&) { return true; };
    AppRoot root(options);
    root.preferences().preloadLocale();
    ImportDialogs dialogs(csv);
    OrvaneApp app(root, dialogs);
    app.window().resize(1000, 700);
    app.show();
    QCoro::connect(root.bootstrap(), &root, [] {});
    waitFor([&] { return root.store().indexLoaded(); });
    QTextStream out(stdout);
    out << "index ready after " << heartbeat.now() << " ms; longest stall " << heartbeat.longest()
        << " ms" << Qt::endl;

    // The import, as the user runs it from Settings.
    app.window().findChild<ShellScreen*>(QStringLiteral("shell"))->select(3);
    auto* outcome = app.window().findChild<QLabel*>(QStringLiteral("dataTransferOutcome"));
    auto* import = app.window().findChild<QPushButton*>(QStringLiteral("importCsv"));
    if (outcome == nullptr || import == nullptr) {
        QTextStream(stderr) << "The settings screen was not found\n";
        return 1;
    }
    heartbeat.reset();
    const qint64 started = heartbeat.now();
    import->click();
    waitFor([&] { return !outcome->text().isEmpty(); });
    out << "import: " << outcome->text() << " in " << heartbeat.now() - started
        << " ms; longest stall " << heartbeat.longest() << " ms" << Qt::endl;
    return 0;
}
