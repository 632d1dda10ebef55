// Renders the window offscreen to PNG files: both languages, wide, narrow and small, the analyzer
// empty, with a base-formula result and with a historical result; then, wide, the history of a
// few hundred sessions, the statistics, the settings, the about screen offering an optional
// update and the update-required screen; the statistics and the history at 420 px, and a button
// with the keyboard's focus; the statistics scrolled to the roads, the streaks against chance,
// the calibration and the fairness check, wide and at 420 px, the first three in both themes;
// and every screen, wide, in the light theme.
//
//   orvane_screenshots <output folder>

#include "app/app_options.h"
#include "app/app_root.h"
#include "app/preferences.h"
#include "app/update_centre.h"
#include "database/database_service.h"
#include "database/session_repository.h"
#include "models/dice_rules.h"
#include "orvane_app.h"
#include "prediction/base_formula_engine.h"
#include "prediction/historical_pattern_engine.h"
#include "screens/dialogs.h"
#include "screens/shell_screen.h"
#include "services/app_paths.h"
#include "services/link_service.h"
#include "support/http_test_server.h"
#include "theme/app_theme.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <random>

#include <QCoroTask>

namespace {

using namespace orvane;

void settle(int milliseconds = 150)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Sixty completed sessions like the one analysed below, so it gets a historical probability,
// and a few hundred more, some completed, for the history and the statistics.
void storeHistory()
{
    AppPaths paths;
    paths.initialize();
    DatabaseService database(paths);
    database.initialize();
    SqliteSessionRepository repository(database.database());
    for (int i = 0; i < 300; ++i) {
        const SessionInput input(
            QString::number(310000 + i * 7), 1 + i % 6, 1 + i / 6 % 6, 1 + i / 36 % 6);
        SessionRecord record = SessionRecord::ofPrediction(input,
            BaseFormulaEngine().predict(input), LocalDateTime(2026, 12, 13, 8 + i / 60, i % 60, 0));
        if (i % 4 != 0) {
            const int a = 1 + i * 5 % 6;
            record = record.copyWith({a, 3, 4, a + 7, DiceRules::codeFromDice(a, 3, 4),
                LocalDateTime(2026, 12, 13, 14, i % 60, 0)});
        }
        repository.insert(record);
    }
    for (int i = 0; i < 60; ++i) {
        const SessionInput input(QStringLiteral("20261215%1").arg(i % 7), 3, 5, 6);
        const PredictionResult result = BaseFormulaEngine().predict(input);
        const int a = 1 + i % 6;
        repository.insert(
            SessionRecord::ofPrediction(input, result, LocalDateTime(2026, 12, 14, 9, i, 0))
                .copyWith({a, 2, 4, a + 6, DiceRules::codeFromDice(a, 2, 4),
                    LocalDateTime(2026, 12, 14, 10, i, 0)}));
    }
    // A hundred and twenty given a historical percentage, coming out TAI about as often as it
    // said, for the calibration; a fixed generator, so every run draws the same.
    std::minstd_rand draw(20261218);
    for (int i = 0; i < 120; ++i) {
        const SessionInput input(QString::number(410000 + i), 2, 4, 5);
        const double tai = 12.0 + static_cast<double>(draw() % 7600) / 100.0;
        PredictionResult::Fields fields {.signal = tai >= 50.0 ? Outcome::Tai : Outcome::Xiu,
            .taiScore = tai,
            .xiuScore = 100.0 - tai,
            .confidence = ConfidenceLevel::moderate,
            .historicalSampleCount = 300,
            .similarSampleCount = 40,
            .engineName = HistoricalPatternEngine::kEngineName,
            .hasHistoricalProbability = true};
        const bool cameOutTai = static_cast<double>(draw() % 100) < tai;
        const int a = cameOutTai ? 5 : 1;
        repository.insert(SessionRecord::ofPrediction(
            input, PredictionResult(fields), LocalDateTime(2026, 12, 14, 11 + i / 60, i % 60, 0))
                              .copyWith({a, 3, 4, a + 7, DiceRules::codeFromDice(a, 3, 4),
                                  LocalDateTime(2026, 12, 14, 12 + i / 60, i % 60, 0)}));
    }
}

// The window as a display at `ratio` × 100 % scale shows it: the same layout in logical pixels,
// painted at `ratio` device pixels each.
QImage scaledGrab(QWidget& window, qreal ratio)
{
    QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window.render(&image);
    return image;
}

void analyze(OrvaneApp& app, const QString& sessionId, int d1, int d2, int d3)
{
    QMainWindow& window = app.window();
    int i = 1;
    for (const int value : {d1, d2, d3}) {
        auto* combo = window.findChild<QComboBox*>(QStringLiteral("previousD%1Combo").arg(i++));
        combo->setCurrentIndex(combo->findData(value));
        Q_EMIT combo->activated(combo->currentIndex());
    }
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("sessionIdField"));
    field->setText(sessionId);
    Q_EMIT field->textEdited(sessionId);
    window.findChild<QPushButton*>(QStringLiteral("analyzeButton"))->click();
    settle();
    // Scrolled down so the result, not the form, fills the picture.
    auto* scroll = window.findChild<QScrollArea*>();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2 || (argc < 3 && QByteArray(argv[1]) == "--icons")) {
        QTextStream(stderr) << "usage: orvane_screenshots <output folder>\n"
                               "       orvane_screenshots --icons <output folder>\n";
        return 2;
    }
    // The packages' icon files: orvane-<size>.png at the sizes desktops ask for.
    if (QByteArray(argv[1]) == "--icons") {
        const QDir output(QString::fromLocal8Bit(argv[2]));
        QDir().mkpath(output.path());
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            if (!applicationIconPixmap(size).save(
                    output.filePath(QStringLiteral("orvane-%1.png").arg(size)))) {
                return 1;
            }
        }
        return 0;
    }
    AppTheme::dark().apply(application);
    SystemDialogs dialogs;  // none is opened here
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(output.path());

    QTemporaryDir userData;
    qputenv("LOCALAPPDATA", userData.path().toUtf8());
    DatabaseService::initializeFactory();
    storeHistory();

    int written = 0;
    for (const Language& language : {Language::English, Language::Vietnamese}) {
        AppOptions options;
        options.configPageUrl = QStringLiteral("http://127.0.0.1:1/");  // no page: offline
        options.openPreferences = [&userData] {
            return std::make_unique<QSettings>(
                userData.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        };
        options.openUrl = [](const QUrl&) { return true; };
        const auto controller = std::make_unique<AppRoot>(options);
        controller->preferences().preloadLocale();
        QCoro::waitFor(controller->bootstrap());
        settle(300);
        controller->preferences().setLanguage(language);
        // Single analyses of unrelated sessions, not rounds: nothing to hold back or record.
        controller->preferences().setQuickRounds(false);

        for (const auto& [name, size] : {std::pair {QStringLiteral("wide"), QSize(1280, 800)},
                 std::pair {QStringLiteral("narrow"), QSize(700, 900)},
                 std::pair {QStringLiteral("small"), QSize(420, 900)}}) {
            OrvaneApp app(*controller, dialogs);
            app.window().resize(size);
            app.show();
            settle();
            const QString width = name;  // a structured binding cannot be captured (C++20)
            auto save = [&](const QString& state) {
                const QString file
                    = output.filePath(QStringLiteral("analyzer-%1-%2-%3.png")
                                          .arg(languageCode(language), width, state));
                written += app.window().grab().save(file) ? 1 : 0;
            };
            save(QStringLiteral("empty"));
            analyze(app, QStringLiteral("98765432109876543210"), 2, 5, 3);
            save(QStringLiteral("base"));
            analyze(app, QStringLiteral("202612153"), 3, 5, 6);
            save(QStringLiteral("historical"));
            if (width == QStringLiteral("wide")) {
                written += scaledGrab(app.window(), 1.5)
                               .save(output.filePath(
                                   QStringLiteral("analyzer-%1-wide-historical-150.png")
                                       .arg(languageCode(language))))
                    ? 1
                    : 0;
            }
        }
    }
    // The other destinations, wide, with an optional update offered and then a mandatory one.
    test::HttpTestServer server;
    auto page = [](const char* json) {
        return test::HttpTestServer::Response {
            .body = QByteArray("APP_CONFIG_START") + json + "APP_CONFIG_END"};
    };
    for (const Language& language : {Language::English, Language::Vietnamese}) {
        AppOptions options;
        options.configPageUrl = server.url("/config").toString();
        options.openPreferences = [&userData] {
            return std::make_unique<QSettings>(
                userData.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        };
        options.openUrl = [](const QUrl&) { return true; };
        server.serve("/config", page(R"({"appId":"orvane","version":"1.1.0","updateEnabled":true,
            "releaseNotes":"Faster history and clearer statistics.","guideUrl":"https://orvane.app/guide",
            "windows":{"url":"https://orvane.app/Orvane-1.1.0.zip","sha256":"ab12"}})"));
        const auto controller = std::make_unique<AppRoot>(options);
        controller->preferences().preloadLocale();
        QCoro::waitFor(controller->bootstrap());
        controller->preferences().setQuickRounds(true);  // as a user finds it
        settle(500);
        controller->preferences().setLanguage(language);

        OrvaneApp app(*controller, dialogs);
        app.window().resize(1280, 800);
        app.show();
        settle();
        auto* shell = app.window().findChild<ShellScreen*>();
        auto save = [&](const QString& screen, const QString& width = QStringLiteral("wide")) {
            const QString file = output.filePath(
                QStringLiteral("%1-%2-%3.png").arg(screen, languageCode(language), width));
            written += app.window().grab().save(file) ? 1 : 0;
        };
        for (const auto& [index, screen] :
            {std::pair {1, QStringLiteral("history")}, std::pair {2, QStringLiteral("statistics")},
                std::pair {3, QStringLiteral("settings")},
                std::pair {4, QStringLiteral("about")}}) {
            shell->select(index);
            settle();
            save(screen);
        }
        // The road, the chart and the fairness check sit below the cards: the statistics
        // scrolled to the heading of each.
        auto saveSection = [&](const QString& screen, const char* heading, const QString& width) {
            auto* statistics = app.window().findChild<QWidget*>(QStringLiteral("statisticsScreen"));
            auto* scroll = statistics->findChild<QScrollArea*>();
            const QWidget* top = statistics->findChild<QWidget*>(QString::fromLatin1(heading));
            scroll->verticalScrollBar()->setValue(top->mapTo(scroll->widget(), QPoint()).y() - 8);
            settle();
            save(screen, width);
            scroll->verticalScrollBar()->setValue(0);
        };
        shell->select(2);
        settle();
        written
            += scaledGrab(app.window(), 1.5)
                   .save(output.filePath(
                       QStringLiteral("statistics-%1-wide-150.png").arg(languageCode(language))))
            ? 1
            : 0;
        for (const QString& width : {QStringLiteral("wide"), QStringLiteral("small")}) {
            if (width == QStringLiteral("small")) {
                app.window().resize(420, 900);
                settle();
                save(QStringLiteral("statistics"), width);
                shell->select(1);
                settle();
                save(QStringLiteral("history"), width);
                // A button as the keyboard reaches it: the focus ring of the theme.
                shell->select(3);
                app.window().activateWindow();
                QApplication::setActiveWindow(&app.window());
                app.window()
                    .findChild<QPushButton*>(QStringLiteral("exportCsv"))
                    ->setFocus(Qt::TabFocusReason);
                settle();
                save(QStringLiteral("settings-focus"), width);
                shell->select(2);
                settle();
            }
            for (const ThemeChoice theme : {ThemeChoice::dark, ThemeChoice::light}) {
                controller->preferences().setTheme(theme);
                const QString suffix
                    = theme == ThemeChoice::light ? width + QStringLiteral("-light") : width;
                saveSection(QStringLiteral("statistics-road"), "outcomeRoadHeading", suffix);
                saveSection(QStringLiteral("statistics-streaks"), "streaksHeading", suffix);
                saveSection(QStringLiteral("statistics-calibration"), "calibrationHeading", suffix);
            }
            controller->preferences().setTheme(ThemeChoice::dark);
            saveSection(QStringLiteral("statistics-fairness"), "fairnessHeading", width);
        }
        app.window().resize(1280, 800);
        // Every screen again in the light theme.
        controller->preferences().setTheme(ThemeChoice::light);
        for (const auto& [index, screen] :
            {std::pair {0, QStringLiteral("analyzer")}, std::pair {1, QStringLiteral("history")},
                std::pair {2, QStringLiteral("statistics")},
                std::pair {3, QStringLiteral("settings")},
                std::pair {4, QStringLiteral("about")}}) {
            shell->select(index);
            settle();
            save(screen, QStringLiteral("wide-light"));
        }
        controller->preferences().setTheme(ThemeChoice::dark);
        server.serve("/config", page(R"({"appId":"orvane","version":"2.0.0","updateEnabled":true,
            "forceUpdate":true,"releaseNotes":"A required security update.",
            "windows":{"url":"https://orvane.app/Orvane-2.0.0.zip","sha256":"cd34"}})"));
        QCoro::waitFor(controller->updates().checkForUpdatesNow());
        shell->select(0);
        settle();
        save(QStringLiteral("update-required"));
    }

    QTextStream(stdout) << written << " screenshots in " << output.path() << '\n';
    return written == 76 ? 0 : 1;
}
