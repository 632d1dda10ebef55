/*
 * Opens the program window and checks what its pages say and show as stored sessions, remote
 * configuration, language and window size change. Most tests prepare stored data, settings or a
 * served configuration, show a page by its index, and then read widgets looked up by object name.
 * What the startup must see, such as a served configuration or a settings file, is put in place
 * before open(). Sessions written through elsewhere() send no signal, so a later analyze() or a
 * return to the page has to bring them in. Expected figures are worked out from the seeded
 * sessions.
 */
#include "screens/about_screen.h"
#include "screens/shell_screen.h"
#include "screens/statistics_screen.h"
#include "widgets/accuracy_chart.h"
#include "widgets/outcome_road.h"
#include "widgets/reliability_diagram.h"
#include "widgets/streak_road.h"
#include "widgets/totals_chart.h"

#include "support/layout_checks.h"
#include "support/printers.h"
#include "support/session_records.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QMessageBox>
#include <QPushButton>

namespace orvane {
namespace {

using PagesTest = test::WindowFixture;

// Three sessions inserted from elsewhere and one analysed here make four predictions. Three of
// them then get actual results while the statistics page stays open, so the cards, the verdict,
// the road and the chart must change without the page being selected again.
TEST_F(PagesTest, StatisticsFollowTheStoredData)
{
    open();
    for (int i = 0; i < 3; ++i) {
        elsewhere().insert(test::analysedSession("42", 1, 2, 3, test::minute(i)));
    }
    analyze(SessionInput(QStringLiteral("43"), 6, 6, 6));  // notifies
    select(2);
    auto* screen = find<StatisticsScreen>(QStringLiteral("statisticsScreen"));
    auto cards = screen->cards();
    ASSERT_EQ(cards.size(), 11);
    EXPECT_EQ(cards[0], qMakePair(QStringLiteral("Total Predictions"), QStringLiteral("4")));
    EXPECT_EQ(cards[1].second, QStringLiteral("0"));
    // A figure that cannot be computed yet reads "Insufficient Data" instead of 0. Rows 4 and 7
    // are looked at again below: three completed sessions are enough for the first to become a
    // percentage, but not for the second.
    for (const int row : {4, 7, 8, 9, 10}) {
        EXPECT_EQ(cards[row].second, QStringLiteral("Insufficient Data")) << row;
    }

    // These copies are taken before any result is saved, so they serve to name the sessions to
    // complete. They do not gain the results themselves, which is why the first is read from the
    // store again below.
    const std::vector<SessionRecord> records = storedHistory();
    saveActualResult(6, 6, 6, records[0]);
    saveActualResult(1, 1, 1, records[1]);
    saveActualResult(1, 1, 1, records[2]);
    cards = screen->cards();
    EXPECT_EQ(cards[1].second, QStringLiteral("3"));
    const SessionRecord first = *test::await(root().store().record(*records[0].id()));
    // The expected count is computed because it depends on what was predicted. Comparing the
    // optional with true counts an unknown answer as 0. The other two sessions were both completed
    // with 1, 1, 1, a XIU, and were made from the same input, so records[1] speaks for records[2]
    // and counts twice.
    const int correct
        = (first.isCorrect() == true) + 2 * (records[1].predictedResult() == QStringLiteral("XIU"));
    EXPECT_EQ(cards[2].second, QString::number(correct));
    EXPECT_TRUE(cards[4].second.endsWith(QLatin1Char('%')));
    EXPECT_EQ(cards[7].second, QStringLiteral("Insufficient Data"));
    // Beside the accuracy: its interval and a verdict against chance; none for the last 100.
    auto* verdict = find<QLabel>(QStringLiteral("accuracyVerdict"));
    EXPECT_TRUE(verdict->isVisible());
    EXPECT_TRUE(verdict->text().startsWith(QLatin1String("95% interval ")));
    EXPECT_TRUE(verdict->text().endsWith(
        QLatin1String(": too few completed predictions to judge yet (under 30). About 378 more "
                      "labelled sessions would tell a 55% accuracy from chance.")))
        << verdict->text().toStdString();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("last100Verdict"))->isVisible());
    // Below the cards: the road of the three outcomes, and no chart before 50 predictions.
    auto* road = find<OutcomeRoad>(QStringLiteral("outcomeRoad"));
    EXPECT_EQ(road->beads().size(), 3u);
    // The 18 was saved first, yet it is the newest bead: the road follows the order of the
    // sessions, not the order in which their results were entered.
    EXPECT_EQ(road->beads().back().total, 18);
    EXPECT_TRUE(road->accessibleDescription().startsWith(
        QLatin1String("Last 3 outcomes, newest first: TAI 18")))
        << road->accessibleDescription().toStdString();
    auto* chart = find<AccuracyChart>(QStringLiteral("accuracyChart"));
    EXPECT_TRUE(chart->series().empty());
    EXPECT_EQ(chart->accessibleDescription(),
        QStringLiteral("The chart appears after 50 completed predictions (3 so far)."));

    // The pointers found above are used again after the switch, so the open page must translate
    // its widgets in place instead of building new ones. No session changes here, so new text can
    // come from the language alone.
    switchTo("vi");
    EXPECT_EQ(screen->cards()[0].first, QStringLiteral("Tổng số dự đoán"));
    EXPECT_EQ(screen->cards()[7].second, QStringLiteral("Không đủ dữ liệu"));
    EXPECT_TRUE(verdict->text().contains(QStringLiteral("quá ít dự đoán đã hoàn tất")));
    EXPECT_TRUE(road->accessibleDescription().startsWith(
        QStringLiteral("3 kết quả gần nhất, mới nhất trước: TAI 18")));
    EXPECT_EQ(chart->accessibleDescription(),
        QStringLiteral("Biểu đồ xuất hiện sau 50 dự đoán đã hoàn tất (hiện có 3)."));
}

// Another program's writes reach the figures when the page is shown again.
TEST_F(PagesTest, StatisticsReadAgainWhenShown)
{
    open();
    select(2);
    auto* screen = find<StatisticsScreen>(QStringLiteral("statisticsScreen"));
    EXPECT_EQ(screen->cards()[0].second, QStringLiteral("0"));
    elsewhere().insert(test::analysedSession("42", 1, 2, 3, test::minute(0)));  // no signal
    // Nothing tells the statistics page about the insert. Going to another page and back is what
    // makes it read the store, and settle() gives that read time to finish before the card is
    // checked.
    select(1);
    select(2);
    settle();
    EXPECT_EQ(screen->cards()[0].second, QStringLiteral("1"));
}

// Twelve sessions of three sixes: the faces can be judged (and are far from fair), the totals
// need 1080 sessions.
TEST_F(PagesTest, FairnessCheckReadsTheRecordedDice)
{
    open();
    select(2);
    // With nothing completed, the number still needed is the whole threshold. Ten sessions are 30
    // dice, which is 5 expected of each face.
    EXPECT_EQ(label("facesVerdict"),
        QStringLiteral("Faces 1–6: 10 more completed sessions are needed to judge."));
    EXPECT_EQ(label("facesDetail"), QStringLiteral("(hidden)"));
    EXPECT_FALSE(find<TotalsChart>(QStringLiteral("totalsChart"))->isVisible());

    // The input dice 1, 2, 3 differ from the actual 6, 6, 6 on purpose: if the check counted the
    // input, faces 1 to 3 would show up in the observed figures below.
    for (int i = 0; i < 12; ++i) {
        elsewhere().insert(test::analysedSession("7", 1, 2, 3, test::minute(i))
                               .copyWith({6, 6, 6, 18, QStringLiteral("TAI"), test::minute(i)}));
    }
    // This thirteenth session has no actual result. It makes the open page read again but leaves
    // the count of completed sessions at 12.
    analyze(SessionInput(QStringLiteral("8"), 1, 1, 1));  // notifies
    settle();
    EXPECT_EQ(label("fairnessBasis"),
        QStringLiteral("From the actual dice of 12 completed sessions, against what fair dice "
                       "would give."));
    EXPECT_TRUE(label("facesVerdict")
                    .startsWith(QStringLiteral("Faces 1–6: unlikely with fair dice (p = ")));
    // 36 sixes where 6 of each face were expected: (5 × 36 + 30²) / 6.
    EXPECT_TRUE(
        label("facesDetail")
            .startsWith(QStringLiteral("Chi-square 180.00 with 5 degrees of freedom, p = ")));
    // Twelve sessions of three dice are 36 throws, so fair dice would give 36 / 6 = 6.0 of each
    // face.
    EXPECT_TRUE(label("facesDetail")
                    .endsWith(QStringLiteral("Observed (expected): 1: 0 (6.0), 2: 0 (6.0), 3: 0 "
                                             "(6.0), 4: 0 (6.0), 5: 0 (6.0), 6: 36 "
                                             "(6.0)")));
    // 1080 - 12 = 1068. The rarest totals, 3 and 18, each have one chance in 216, so 1080 sessions
    // are what it takes to expect 5 of them.
    EXPECT_EQ(label("totalsVerdict"),
        QStringLiteral("Totals 3–18: 1068 more completed sessions are needed to judge."));
    const auto* chart = find<TotalsChart>(QStringLiteral("totalsChart"));
    EXPECT_TRUE(chart->isVisible());
    // Expected counts for 12 sessions: a 17 can fall in 3 of 216 ways, 12 × 3 / 216 = 0.17, shown
    // as 0.2; an 18 in 1 of 216, 0.06, shown as 0.1.
    EXPECT_TRUE(
        chart->accessibleDescription().endsWith(QStringLiteral("17: 0 (0.2), 18: 12 (0.1)")))
        << chart->accessibleDescription().toStdString();

    switchTo("vi");
    EXPECT_TRUE(label("facesVerdict")
                    .startsWith(QStringLiteral("Mặt 1–6: khó xảy ra với xúc xắc công bằng (p = ")));
    EXPECT_EQ(label("totalsVerdict"),
        QStringLiteral("Tổng 3–18: cần thêm 1068 phiên đã hoàn tất để đánh giá."));
    EXPECT_TRUE(chart->accessibleDescription().startsWith(QStringLiteral("Cột: ")));
}

// Forty sessions given 80 % or 20 %, each group right four times in five, completed in order:
// T3 X1 T4 X1 T4 X1 T4 X1 T1 X3 T1 X4 T1 X4 T1 X4 T1 X1.
TEST_F(PagesTest, StreaksAndCalibrationReadTheCompletedSessions)
{
    open();
    select(2);
    EXPECT_EQ(label("calibrationVerdict"),
        QStringLiteral("30 more completed sessions with a historical percentage are needed to "
                       "judge."));
    EXPECT_FALSE(find<ReliabilityDiagram>(QStringLiteral("reliabilityDiagram"))->isVisible());
    EXPECT_EQ(label("streaksVerdict"),
        QStringLiteral("The streaks are judged once TAI and XIU have 10 sessions each (now TAI 0, "
                       "XIU 0)."));

    // The outcome is TAI when a high percentage was right or a low one was wrong. For example, i =
    // 3 is high and wrong, so XIU; i = 23 is low and wrong, so TAI. Each group of 20 has 4 wrong,
    // which gives 16 + 4 = 20 TAI and 20 XIU in all.
    for (int i = 0; i < 40; ++i) {
        const bool high = i < 20;
        const bool right = i % 5 != 3;
        elsewhere().insert(test::historicalSession(QByteArray::number(500 + i).constData(),
            high ? 80.0 : 20.0, high == right, test::minute(i)));
    }
    // The session analysed here is not completed, so the figures below still rest on the forty.
    analyze(SessionInput(QStringLiteral("8"), 1, 1, 1));  // notifies
    settle();
    EXPECT_EQ(label("calibrationVerdict"),
        QStringLiteral("The historical percentages do better than saying 50/50."));
    // A right session scores 0.2² = 0.04 and a wrong one 0.8² = 0.64, so the mean is 0.8 × 0.04 +
    // 0.2 × 0.64 = 0.160. Skill is 1 - 0.160 / 0.250 = 0.360. The gain over 0.25 is 0.21 in 32
    // sessions and -0.39 in 8: mean 0.090, standard deviation about 0.243, and 1.96 × 0.243 / √40
    // = 0.075 to either side.
    EXPECT_EQ(label("calibrationScores"),
        QStringLiteral("Brier score 0.160 against 0.250 for always saying 50/50 (lower is better); "
                       "skill 0.360. Average gain per session over 50/50: 0.090 (95% interval "
                       "0.015 to 0.165); above 0 is better."));
    // A percentage on a boundary belongs to the band it opens: 20 goes to 20–30 and 80 to 80–90.
    // TAI came out 4 times in 20 and 16 times in 20, and the intervals are Wilson's, which are not
    // symmetric about the share.
    EXPECT_EQ(label("calibrationBands"),
        QStringLiteral("20 sessions given 20–30% came out TAI 20% of the time (95% interval "
                       "8–42%).\n20 sessions given 80–90% came out TAI 80% of the time (95% "
                       "interval 58–92%)."));
    const auto* diagram = find<ReliabilityDiagram>(QStringLiteral("reliabilityDiagram"));
    EXPECT_TRUE(diagram->isVisible());
    ASSERT_EQ(diagram->bins().size(), 2u);
    EXPECT_TRUE(
        diagram->accessibleDescription().endsWith(QStringLiteral("(95% interval 58–92%).")));

    EXPECT_TRUE(
        label("streaksVerdict").startsWith(QStringLiteral("The streaks look like chance (p = 0.3")))
        << label("streaksVerdict").toStdString();
    // For 20 TAI and 20 XIU the runs test expects 2 × 20 × 20 / 40 + 1 = 21 streaks with a
    // standard deviation of about 3.12, so z = (18 - 21) / 3.12 = -0.96.
    EXPECT_EQ(label("streaksRuns"),
        QStringLiteral("18 streaks, where fair dice would give about 21.0 (z = -0.96)."));
    EXPECT_TRUE(
        label("streaksLongest").startsWith(QStringLiteral("The longest streak is 4 sessions.")));
    const auto* road = find<StreakRoad>(QStringLiteral("streakRoad"));
    ASSERT_EQ(road->streaks().size(), 18u);
    // The road holds all 18 streaks with the oldest in front, while its description runs the other
    // way and stops after 12. That is why the description ends at the second TAI 4 and never
    // reaches this opening TAI 3.
    EXPECT_EQ(road->streaks().front(), (Streak {Outcome::Tai, 3}));
    EXPECT_EQ(road->accessibleDescription(),
        QStringLiteral("Last 12 streaks, newest first: XIU 1, TAI 1, XIU 4, TAI 1, XIU 4, TAI 1, "
                       "XIU 4, TAI 1, XIU 3, TAI 1, XIU 1, TAI 4."));

    switchTo("vi");
    EXPECT_EQ(label("calibrationVerdict"), QStringLiteral("Tỷ lệ lịch sử tốt hơn việc nói 50/50."));
    EXPECT_TRUE(label("calibrationBands")
                    .endsWith(QStringLiteral("Trong 20 phiên được cho 80–90%, TAI ra 80% số lần "
                                             "(khoảng tin cậy 95% 58–92%).")));
    EXPECT_TRUE(
        label("streaksVerdict").startsWith(QStringLiteral("Các chuỗi giống như ngẫu nhiên")));
    EXPECT_TRUE(road->accessibleDescription().startsWith(
        QStringLiteral("12 chuỗi gần nhất, mới nhất trước: XIU 1, TAI 1")));
    EXPECT_EQ(road->accessibleName(), QStringLiteral("Cầu chuỗi"));
}

// The window is built by hand instead of with open(), because the state to be seen lies between
// showing the window and finishing the bootstrap. Until then the folder is unknown and the label
// has to say so.
TEST_F(PagesTest, SettingsShowTheFolderOnceKnown)
{
    root().preferences().preloadLocale();
    app = std::make_unique<OrvaneApp>(root(), dialogs);
    app->show();
    select(3);
    EXPECT_EQ(label("userDataFolder"), QStringLiteral("Initializing…"));
    // The same label must change by itself once the bootstrap is done; the page is not selected
    // again.
    finish(root().bootstrap());
    finishStartupFetch();
    EXPECT_EQ(label("userDataFolder"),
        QDir::toNativeSeparators(QDir(local).filePath(QStringLiteral("Orvane"))));
}

TEST_F(PagesTest, UpdateRequiredSentenceAndFailedDownload)
{
    // The package address is port 1 on this machine, where no server is expected to answer, so the
    // download fails without leaving the computer.
    serveConfig(
        R"({"version":"2.0.0","updateEnabled":true,"forceUpdate":true,"releaseNotes":"Fixes",
                    "windows":{"url":"http://127.0.0.1:1/p.zip","sha256":"ab"}})");
    open();
    EXPECT_EQ(label("updateRequiredSentence"),
        QStringLiteral(
            "Installed version 1.0.0 must be updated to 2.0.0 before the analyzer can be used."));
    EXPECT_EQ(label("updateRequiredError"), QStringLiteral("(hidden)"));
    auto* download = find<QPushButton>(QStringLiteral("downloadAndInstall"));
    EXPECT_TRUE(download->isEnabled());
    download->click();
    // The error is recorded in the update centre first. Processing events afterwards lets the
    // screen take it up before its labels are read.
    waitUntil([this] { return root().updates().updateError().has_value(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(label("updateRequiredError").isEmpty());
    // A failed download must leave the button usable, as this screen stands in the way of the
    // analyzer until the update succeeds.
    EXPECT_TRUE(download->isEnabled());

    switchTo("vi");
    EXPECT_EQ(label("updateRequiredSentence"),
        QStringLiteral("Phiên bản đã cài 1.0.0 phải được cập nhật lên 2.0.0 trước khi có thể dùng "
                       "trình phân tích."));
}

// While the package downloads, and during the hand-off that follows, a line under the button
// says how far it has come, in the interface language.
TEST_F(PagesTest, UpdateRequiredShowsTheDownloadsProgress)
{
    // 11 bytes × 200000 = 2,200,000 bytes, which divided by 1024² is the 2.1 MB expected below.
    const QByteArray package = QByteArray("PK package ").repeated(200000);
    server.serve("/p.zip", {.body = package, .contentType = "application/zip"});
    // The digest is taken from the very bytes served, so the package passes the checksum and the
    // update goes on to the hand-off.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
    const QByteArray config = QStringLiteral(R"({"version":"2.0.0","updateEnabled":true,
        "forceUpdate":true,"windows":{"url":"%1","sha256":"%2"}})")
                                  .arg(server.url("/p.zip").toString(), digest)
                                  .toUtf8();
    serveConfig(config.constData());
    // The hand-off needs an updater in the program folder; this file takes that place.
    writeFile(folder.filePath(QStringLiteral("app/") + platform::updaterFileName()), "updater");
    open();
    EXPECT_EQ(label("updateRequiredProgress"), QStringLiteral("(hidden)"));
    find<QPushButton>(QStringLiteral("downloadAndInstall"))->click();
    // An exit code means the hand-off has been reached. The line is read after that, so it must
    // remain at its last figure instead of disappearing when the download ends.
    waitUntil([this] { return !exitCodes.isEmpty(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(
        label("updateRequiredProgress"), QStringLiteral("Downloading: 100% (2.1 MB of 2.1 MB)"));
    switchTo("vi");
    EXPECT_EQ(label("updateRequiredProgress"), QStringLiteral("Đang tải: 100% (2.1 MB / 2.1 MB)"));
}

// When the error line appears under the sentence the card grows to hold it: nothing is clipped,
// wide or narrow, in either language, and after a switch of language or a resize.
TEST_F(PagesTest, UpdateRequiredCardGrowsWithTheErrorLine)
{
    // Here the download itself succeeds, but 64 times "a" is not the digest of "package", so the
    // error comes from the checksum.
    server.serve("/p.zip", {.body = "package"});
    serveConfig(QStringLiteral(R"({"version":"2.0.0","updateEnabled":true,"forceUpdate":true,
        "windows":{"url":"%1","sha256":"%2"}})")
                    .arg(server.url("/p.zip").toString(), QString(64, QLatin1Char('a')))
                    .toUtf8()
                    .constData());
    open(QSize(1280, 800));
    find<QPushButton>(QStringLiteral("downloadAndInstall"))->click();
    waitUntil([this] { return root().updates().updateError().has_value(); });
    for (const char* language : {"en", "vi"}) {
        switchTo(language);
        // The width goes down and up again, so the card has to fit both after its text wraps onto
        // more lines and after it unwraps.
        for (const int width : {1280, 700, 1280}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(width));
            app->window().resize(width, 800);
            settle();
            // Without this the next check could pass merely because the error line was not there
            // to be cut.
            EXPECT_NE(label("updateRequiredError"), QStringLiteral("(hidden)"));
            EXPECT_EQ(
                test::cutWidgets(*find<QWidget>(QStringLiteral("updateRequired"))), QStringList());
        }
    }
}

// Restarted by the Updater after a failed update, the program says so once, in its language.
TEST_F(PagesTest, FailedUpdateNoticeSpeaksTheInterfaceLanguage)
{
    // The language has to be in the settings file before open(), since no switch follows: the
    // notice must pick it up from the start.
    writeSettings(R"({"cachedRemoteConfig":null,"localeCode":"vi"})");
    open();
    app->showUpdateFailedNotice();
    auto* notice = find<QMessageBox>(QStringLiteral("updateFailedNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Cập nhật không thành công"));
    EXPECT_EQ(notice->text(),
        QStringLiteral(
            "Không thể cài đặt bản cập nhật. Orvane không thay đổi và vẫn hoạt động như trước."));
    notice->buttons().value(0)->click();
    QCoreApplication::processEvents();
    // Once dismissed, the notice must be gone from the window's objects, not just hidden, or the
    // search by name would still find it.
    EXPECT_EQ(find<QMessageBox>(QStringLiteral("updateFailedNotice")), nullptr);
}

// Text from outside (release notes, errors) is never markup: every label in the program shows
// its text as it is, so a tag neither formats, nor loads an image, nor becomes a link.
TEST_F(PagesTest, EveryLabelShowsItsTextAsItIs)
{
    const QString notes
        = QStringLiteral("Required fix <i>now</i> <img src='http://127.0.0.1:1/x.png'> "
                         "<a href='https://evil.example'>here</a>");
    // On the page (HTML) the tags are written as references; the configuration holds them.
    const auto page = [&](const char* json) {
        // The bytes come back as a temporary, so a constData() pointer taken from them is good
        // only until the end of the full expression. Both uses therefore pass it straight into
        // serveConfig().
        return QString::fromLatin1(json)
            .arg(notes.toHtmlEscaped().replace(QStringLiteral("&#39;"), QStringLiteral("'")))
            .toUtf8();
    };
    serveConfig(page(R"({"version":"1.0.0","releaseNotes":"%1"})").constData());
    open();
    // Each destination is shown before the labels are gathered, so that text a page fills in on
    // being shown is checked too.
    for (int i = 0; i < ShellScreen::kDestinations; ++i) {
        select(i);
    }
    EXPECT_EQ(label("releaseNotes"), notes);
    const auto expectEveryLabelPlain = [this] {
        // findChildren() searches the whole tree, so labels on pages not in front are included.
        const QList<QLabel*> labels = app->window().findChildren<QLabel*>();
        for (const QLabel* l : labels) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText)
                << l->objectName().toStdString() << ": " << l->text().toStdString();
        }
        return labels.size();
    };
    // The count guards against an empty search, in which the loop would check nothing and the test
    // would still pass.
    EXPECT_GT(expectEveryLabelPlain(), 40);
    // The update-required screen, with the same notes and an error from outside.
    serveConfig(page(R"({"version":"2.0.0","updateEnabled":true,"forceUpdate":true,
        "releaseNotes":"%1","windows":{"url":"http://127.0.0.1:1/p.zip","sha256":"ab"}})")
                    .constData());
    // The program is already running, so the new configuration has to be fetched by an explicit
    // check. It must have arrived before the update-required screen is looked for.
    ASSERT_TRUE(test::await(root().updates().checkForUpdatesNow()));
    select(0);
    auto* download = find<QPushButton>(QStringLiteral("downloadAndInstall"));
    ASSERT_NE(download, nullptr);
    download->click();
    waitUntil([this] { return root().updates().updateError().has_value(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(label("updateRequiredNotes"), notes);
    EXPECT_GT(expectEveryLabelPlain(), 5);
}

TEST_F(PagesTest, AboutChecksForUpdates)
{
    // With the configuration answered by 404, the page has nothing remote to show and must fall
    // back to its placeholders.
    server.serve("/config", {.status = 404});
    open();
    select(4);
    EXPECT_EQ(label("remoteVersion"), QStringLiteral("Remote Version: —"));
    EXPECT_EQ(label("releaseNotes"), QStringLiteral("No release notes are available yet."));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("userGuide"))->isEnabled());
    EXPECT_EQ(label("optionalUpdateCard"), QStringLiteral("(none)"));

    serveConfig(R"({"version":"1.1.0","updateEnabled":true,"releaseNotes":"Faster history",
                    "guideUrl":"https://guide.example","windows":{"url":"https://x/p.zip","sha256":"ab"}})");
    auto* check = find<QPushButton>(QStringLiteral("checkForUpdates"));
    check->click();
    // The answer cannot be handled until events are processed in the wait below, so the button is
    // seen here in its busy state.
    EXPECT_EQ(check->text(), QStringLiteral("CHECKING…"));
    EXPECT_FALSE(check->isEnabled());
    waitUntil([&] { return !dialogs.notices.isEmpty(); });
    // A recorded notice reads title|text|button.
    EXPECT_EQ(dialogs.notices,
        QStringList(
            {QStringLiteral("Check for Updates|A newer version (1.1.0) is available.|Close")}));
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(label("remoteVersion"), QStringLiteral("Remote Version: 1.1.0"));
    EXPECT_EQ(label("releaseNotes"), QStringLiteral("Faster history"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("userGuide"))->isEnabled());
    // Version 1.1.0 is newer than the installed 1.0.0 and updateEnabled is set, but forceUpdate is
    // not, so the update is offered on a card and the pages stay in reach.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("optionalUpdateCard"))->isVisible());
}

// The check belongs to the update centre; a window closed while it runs is not touched when the
// answer comes, and the answer still becomes the update centre's state.
TEST_F(PagesTest, ClosingTheWindowDuringACheckIsSafe)
{
    open();
    select(4);
    serveConfig(R"({"version":"1.2.0"})");
    find<QPushButton>(QStringLiteral("checkForUpdates"))->click();
    // Had the check already ended, closing the window would prove nothing, so the test stops here
    // in that case.
    ASSERT_TRUE(root().updates().checkingForUpdates());
    // This destroys the window while root(), which owns the update centre, lives on to receive the
    // answer.
    app.reset();
    waitUntil([&] { return !root().updates().checkingForUpdates(); });
    // The message about the result belongs to the closed window, so none may appear, although the
    // version below shows that the answer was taken in.
    EXPECT_TRUE(dialogs.notices.isEmpty());
    EXPECT_EQ(root().updates().remoteConfig()->version, QStringLiteral("1.2.0"));
}

}  // namespace
}  // namespace orvane
