#pragma once

// Every fixed text of the interface, English beside Vietnamese, so each pair can be reviewed
// at a glance. Screens read them through their active AppLocalizations.

namespace orvane {

struct Phrase {
    const char* en;
    const char* vi;
};

namespace text {

// Shell and language selector
inline constexpr Phrase analyzer {"Analyzer", "Phân tích"};
inline constexpr Phrase history {"History", "Lịch sử"};
inline constexpr Phrase statistics {"Statistics", "Thống kê"};
inline constexpr Phrase settings {"Settings", "Cài đặt"};
inline constexpr Phrase about {"About", "Giới thiệu"};
inline constexpr Phrase language {"Language", "Ngôn ngữ"};
inline constexpr Phrase english {"English", "English"};
inline constexpr Phrase vietnamese {"Vietnamese", "Tiếng Việt"};
inline constexpr Phrase die {"Die ", "Xúc xắc "};

// Analyzer
inline constexpr Phrase analyzerSubtitle {
    "Experimental three-dice pattern analysis. Results are estimates, not guarantees.",
    "Phân tích mẫu ba xúc xắc thử nghiệm. Kết quả chỉ là ước tính, không phải đảm bảo."};
inline constexpr Phrase sessionId {"Session ID", "Mã phiên"};
inline constexpr Phrase enterSessionId {"Enter session ID", "Nhập mã phiên"};
inline constexpr Phrase previousDice {"Previous Dice", "Xúc xắc phiên trước"};
inline constexpr Phrase previousTotalPrefix {"Previous Total: ", "Tổng phiên trước: "};
inline constexpr Phrase previousResultPrefix {"Previous Result: ", "Kết quả phiên trước: "};
inline constexpr Phrase analyze {"ANALYZE", "PHÂN TÍCH"};
inline constexpr Phrase analyzing {"ANALYZING…", "ĐANG PHÂN TÍCH…"};
inline constexpr Phrase readingHistory {"Reading your history for the historical probability… %1%",
    "Đang đọc lịch sử cho xác suất lịch sử… %1%"};
inline constexpr Phrase analyzeFailedPrefix {
    "Unable to analyze this session: ", "Không thể phân tích phiên này: "};
inline constexpr Phrase unsavedDice {
    "The actual dice are not saved. Press Ctrl+S to save them, or Esc again to leave without "
    "them.",
    "Xúc xắc thực tế chưa được lưu. Nhấn Ctrl+S để lưu, hoặc nhấn Esc lần nữa để rời đi mà "
    "không lưu."};
inline constexpr Phrase diceMissing {
    "Choose %1 of the previous session first.", "Hãy chọn %1 của phiên trước."};
// The session just played, recorded from the dice typed for the next (quick rounds).
inline constexpr Phrase roundRecorded {
    "Session %1 recorded: %2 · %3 · %4 — %5", "Đã ghi phiên %1: %2 · %3 · %4 — %5"};
inline constexpr Phrase roundUndone {
    "Session %1 is waiting for its result again.", "Phiên %1 lại đang chờ kết quả."};
inline constexpr Phrase roundChanged {
    "Session %1 changed since it was recorded; nothing was undone.",
    "Phiên %1 đã thay đổi sau khi được ghi; không có gì được hoàn tác."};
inline constexpr Phrase undo {"Undo", "Hoàn tác"};
inline constexpr Phrase undoFailedPrefix {"Unable to undo: ", "Không thể hoàn tác: "};
inline constexpr Phrase resultPlaceholder {
    "Enter a session ID and previous dice, then choose Analyze to generate an experimental "
    "signal.",
    "Nhập mã phiên và xúc xắc phiên trước, rồi chọn Phân tích để tạo tín hiệu thử nghiệm."};
inline constexpr Phrase selectDie {"Select", "Chọn"};

// Signal view
inline constexpr Phrase baseSignal {"Base Signal", "Tín hiệu cơ sở"};
inline constexpr Phrase baseSignalNote {
    "Experimental directional signal. This is not a statistically proven probability.",
    "Tín hiệu hướng thử nghiệm. Đây không phải xác suất đã được chứng minh thống kê."};
inline constexpr Phrase rawScore {"Raw Score", "Điểm thô"};
inline constexpr Phrase historicalCalibration {"Historical Calibration", "Hiệu chỉnh lịch sử"};
inline constexpr Phrase historicalConfidencePrefix {
    "Historical confidence: ", "Độ tin cậy lịch sử: "};
inline constexpr Phrase calibrationNote {
    "Calibrated from actual outcomes of similar FeatureEngine states using weighted nearest "
    "neighbors and Laplace smoothing. This is not a global TAI/XIU frequency, and not a "
    "guarantee.",
    "Hiệu chỉnh từ kết quả thực tế của các trạng thái FeatureEngine tương tự, dùng láng giềng "
    "gần nhất có trọng số và làm mượt Laplace. Đây không phải tần suất TAI/XIU toàn cục, và "
    "không phải đảm bảo."};
inline constexpr Phrase confidenceNote {
    "Confidence refers only to the amount of historical evidence. It does not imply guaranteed "
    "prediction accuracy.",
    "Độ tin cậy chỉ phản ánh lượng bằng chứng lịch sử. Không đồng nghĩa với độ chính xác được "
    "đảm bảo."};
inline constexpr Phrase insufficientSimilar {
    "Insufficient similar historical samples.", "Không đủ mẫu lịch sử tương tự."};
inline constexpr Phrase probabilityAfter50 {
    "Historical probability available after 50 completed sessions.",
    "Xác suất lịch sử khả dụng sau 50 phiên đã hoàn tất."};
inline constexpr Phrase similarSamplesPrefix {"Similar Samples: ", "Mẫu tương tự: "};
inline constexpr Phrase totalHistoricalSamplesPrefix {
    "Total Historical Samples: ", "Tổng mẫu lịch sử: "};

// Shared by several screens
inline constexpr Phrase insufficientData {"Insufficient Data", "Không đủ dữ liệu"};

// History
inline constexpr Phrase historyTitle {"Prediction History", "Lịch sử dự đoán"};
inline constexpr Phrase historySubtitle {
    "Newest sessions appear first. Open a record to enter the actual dice.",
    "Phiên mới nhất hiện trước. Mở một bản ghi để nhập xúc xắc thực tế."};
inline constexpr Phrase historyInitializing {
    "History is still initializing.", "Lịch sử đang được khởi tạo."};
inline constexpr Phrase historyLoadFailedPrefix {
    "Unable to load history: ", "Không thể tải lịch sử: "};
inline constexpr Phrase historyEmpty {
    "No predictions have been saved yet.", "Chưa có dự đoán nào được lưu."};
inline constexpr Phrase historyTitlePrefix {"Session ID ", "Mã phiên "};
inline constexpr Phrase historyPreviousDice {"Previous Dice ", "Xúc xắc trước "};
inline constexpr Phrase historyPrediction {"   Prediction ", "   Dự đoán "};
inline constexpr Phrase historyTai {"   TAI ", "   TAI "};
inline constexpr Phrase historyXiu {"%   XIU ", "%   XIU "};
// A row without a historical probability: one dash, not two empty percentages.
inline constexpr Phrase historyNoProbability {"   Probability —", "   Xác suất —"};
inline constexpr Phrase historyActual {"   Actual ", "   Thực tế "};
inline constexpr Phrase historyGap {"   ", "   "};
inline constexpr Phrase statusPending {"Pending", "Chờ kết quả"};
inline constexpr Phrase statusCorrect {"Correct", "Đúng"};
inline constexpr Phrase statusIncorrect {"Incorrect", "Sai"};

// Session detail (its "Session ID", "Previous Dice" and "Raw Score" rows use the entries above)
inline constexpr Phrase sessionDetails {"Session Details", "Chi tiết phiên"};
inline constexpr Phrase recordLoadFailedPrefix {
    "Unable to load record: ", "Không thể tải bản ghi: "};
inline constexpr Phrase detailPreviousTotal {"Previous Total", "Tổng phiên trước"};
inline constexpr Phrase detailPreviousResult {"Previous Result", "Kết quả phiên trước"};
inline constexpr Phrase detailPrediction {"Prediction", "Dự đoán"};
inline constexpr Phrase detailTaiPercent {"TAI %", "TAI %"};
inline constexpr Phrase detailXiuPercent {"XIU %", "XIU %"};
inline constexpr Phrase detailEngine {"Engine", "Công cụ"};
inline constexpr Phrase detailCreated {"Created", "Thời gian tạo"};
inline constexpr Phrase recordActualResult {"Record the Actual Result", "Ghi kết quả thực tế"};
inline constexpr Phrase recordActualExplanation {
    "After the analyzed session has finished, enter the actual dice. This labeled data improves "
    "later experimental estimates.",
    "Sau khi phiên đã phân tích kết thúc, hãy nhập xúc xắc thực tế. Dữ liệu gắn nhãn này sẽ cải "
    "thiện các ước tính thử nghiệm sau này."};
inline constexpr Phrase actualD1 {"Actual D1", "Thực tế D1"};
inline constexpr Phrase actualD2 {"Actual D2", "Thực tế D2"};
inline constexpr Phrase actualD3 {"Actual D3", "Thực tế D3"};
inline constexpr Phrase actualTotalPrefix {"Actual Total: ", "Tổng thực tế: "};
inline constexpr Phrase actualResultPrefix {"Actual Result: ", "Kết quả thực tế: "};
inline constexpr Phrase saveActualResult {"SAVE ACTUAL RESULT", "LƯU KẾT QUẢ THỰC TẾ"};
inline constexpr Phrase saving {"SAVING…", "ĐANG LƯU…"};
inline constexpr Phrase actualResultSaved {"Actual result saved.", "Đã lưu kết quả thực tế."};
inline constexpr Phrase saveFailedPrefix {
    "Unable to save actual result: ", "Không thể lưu kết quả thực tế: "};

// Statistics
inline constexpr Phrase statisticsSubtitle {
    "Accuracy is shown only when completed, labeled predictions exist.",
    "Độ chính xác chỉ được hiển thị khi có các dự đoán đã hoàn tất và gắn nhãn."};
inline constexpr Phrase statisticsInitializing {
    "Statistics are still initializing.", "Thống kê đang được khởi tạo."};
inline constexpr Phrase statisticsLoadFailedPrefix {
    "Unable to load statistics: ", "Không thể tải thống kê: "};
inline constexpr Phrase totalPredictions {"Total Predictions", "Tổng số dự đoán"};
inline constexpr Phrase completedPredictions {"Completed Predictions", "Dự đoán đã hoàn tất"};
inline constexpr Phrase correctPredictions {"Correct Predictions", "Dự đoán đúng"};
inline constexpr Phrase incorrectPredictions {"Incorrect Predictions", "Dự đoán sai"};
inline constexpr Phrase accuracy {"Accuracy", "Độ chính xác"};
inline constexpr Phrase taiPredictions {"TAI Predictions", "Dự đoán TAI"};
inline constexpr Phrase xiuPredictions {"XIU Predictions", "Dự đoán XIU"};
inline constexpr Phrase last100Accuracy {"Last 100 Accuracy", "Độ chính xác 100 phiên gần nhất"};
inline constexpr Phrase last500Accuracy {"Last 500 Accuracy", "Độ chính xác 500 phiên gần nhất"};
inline constexpr Phrase maxCorrectStreak {"Maximum Correct Streak", "Chuỗi đúng dài nhất"};
inline constexpr Phrase maxIncorrectStreak {"Maximum Incorrect Streak", "Chuỗi sai dài nhất"};
// Under an accuracy: its 95 % interval against chance (50 %), and how far from telling 55 %.
inline constexpr Phrase accuracyInterval {"95% interval %1–%2%: ", "Khoảng tin cậy 95% %1–%2%: "};
inline constexpr Phrase betterThanChance {"better than chance", "tốt hơn ngẫu nhiên"};
inline constexpr Phrase worseThanChance {"worse than chance", "kém hơn ngẫu nhiên"};
inline constexpr Phrase noDifferentFromChance {
    "no different from chance so far", "chưa khác biệt so với ngẫu nhiên"};
inline constexpr Phrase tooFewToJudge {"too few completed predictions to judge yet (under 30)",
    "quá ít dự đoán đã hoàn tất để đánh giá (dưới 30)"};
inline constexpr Phrase moreNeededFor55 {
    "About %1 more labelled sessions would tell a 55% accuracy from chance.",
    "Cần thêm khoảng %1 phiên có kết quả để phân biệt độ chính xác 55% với ngẫu nhiên."};

// The outcome road and the rolling accuracy under the cards.
inline constexpr Phrase outcomeRoad {"Outcome road", "Cầu kết quả"};
inline constexpr Phrase outcomeRoadEmpty {
    "No completed sessions yet. Record the actual dice of an analysis to start the road.",
    "Chưa có phiên hoàn tất. Hãy ghi xúc xắc thực tế của một phân tích để bắt đầu cầu."};
inline constexpr Phrase outcomeRoadDescription {
    "Last %1 outcomes, newest first: %2.", "%1 kết quả gần nhất, mới nhất trước: %2."};
inline constexpr Phrase correctMark {"correct", "đúng"};
inline constexpr Phrase wrongMark {"wrong", "sai"};
inline constexpr Phrase rollingAccuracy {
    "Rolling accuracy (50 predictions)", "Độ chính xác trượt (50 dự đoán)"};
inline constexpr Phrase rollingAccuracyEmpty {
    "The chart appears after 50 completed predictions (%1 so far).",
    "Biểu đồ xuất hiện sau 50 dự đoán đã hoàn tất (hiện có %1)."};
inline constexpr Phrase rollingAccuracyDescription {
    "Rolling accuracy over 50 predictions: now %1%, lowest %2%, highest %3%. The dashed line is "
    "50%, chance.",
    "Độ chính xác trượt qua 50 dự đoán: hiện tại %1%, thấp nhất %2%, cao nhất %3%. Đường nét "
    "đứt là 50%, mức ngẫu nhiên."};
inline constexpr Phrase fairnessHeading {"Are the dice fair?", "Xúc xắc có công bằng không?"};
inline constexpr Phrase fairnessBasis {
    "From the actual dice of %1 completed sessions, against what fair dice would give.",
    "Từ xúc xắc thực tế của %1 phiên đã hoàn tất, so với kết quả của xúc xắc công bằng."};
inline constexpr Phrase fairnessFaces {"Faces 1–6: %1", "Mặt 1–6: %1"};
inline constexpr Phrase fairnessTotals {"Totals 3–18: %1", "Tổng 3–18: %1"};
inline constexpr Phrase consistentWithFairDice {
    "consistent with fair dice", "phù hợp với xúc xắc công bằng"};
inline constexpr Phrase unlikelyWithFairDice {
    "unlikely with fair dice (p = %1)", "khó xảy ra với xúc xắc công bằng (p = %1)"};
inline constexpr Phrase fairnessMoreNeeded {"%1 more completed sessions are needed to judge.",
    "cần thêm %1 phiên đã hoàn tất để đánh giá."};
inline constexpr Phrase fairnessStatistic {"Chi-square %1 with %2 degrees of freedom, p = %3.",
    "Chi bình phương %1 với %2 bậc tự do, p = %3."};
inline constexpr Phrase observedExpected {"Observed (expected): %1", "Thực tế (kỳ vọng): %1"};
// The workbook's Summary sheet
inline constexpr Phrase workbookFace {"Face", "Mặt"};
inline constexpr Phrase workbookTotal {"Total", "Tổng"};
inline constexpr Phrase workbookObserved {"Observed", "Thực tế"};
inline constexpr Phrase workbookExpected {"Expected", "Kỳ vọng"};
inline constexpr Phrase workbookChiSquare {"Chi-square", "Chi bình phương"};
inline constexpr Phrase workbookDegreesOfFreedom {"Degrees of freedom", "Bậc tự do"};
inline constexpr Phrase workbookPValue {"p-value", "Giá trị p"};
inline constexpr Phrase totalsChartLegend {
    "Bars: how often each total from 3 to 18 came up; marks: what fair dice would give.",
    "Cột: số lần mỗi tổng từ 3 đến 18 xuất hiện; vạch: kết quả của xúc xắc công bằng."};

// Settings
inline constexpr Phrase userDataFolder {"User Data Folder", "Thư mục dữ liệu người dùng"};
inline constexpr Phrase initializing {"Initializing…", "Đang khởi tạo…"};
inline constexpr Phrase rounds {"Rounds", "Ván chơi"};
inline constexpr Phrase quickRounds {"Quick rounds", "Ván nhanh"};
inline constexpr Phrase quickRoundsExplanation {
    "Record the session just played from the dice I type, and offer the next session ID.",
    "Ghi kết quả phiên vừa chơi từ xúc xắc tôi nhập, và đề xuất mã phiên tiếp theo."};
inline constexpr Phrase yourData {"Your Data", "Dữ liệu của bạn"};
inline constexpr Phrase yourDataExplanation {
    "Take your history to a spreadsheet or another computer, and bring it back.",
    "Đưa lịch sử sang bảng tính hoặc máy tính khác, và đưa trở lại."};
inline constexpr Phrase exportCsv {"Export CSV…", "Xuất CSV…"};
inline constexpr Phrase exportWorkbook {"Export workbook…", "Xuất sổ làm việc…"};
inline constexpr Phrase importCsv {"Import CSV…", "Nhập CSV…"};
inline constexpr Phrase backUpDatabase {"Back up database…", "Sao lưu cơ sở dữ liệu…"};
inline constexpr Phrase restoreDatabase {"Restore database…", "Khôi phục cơ sở dữ liệu…"};
inline constexpr Phrase csvFiles {"CSV files (*.csv)", "Tệp CSV (*.csv)"};
inline constexpr Phrase workbookFiles {"Excel workbooks (*.xlsx)", "Sổ làm việc Excel (*.xlsx)"};
inline constexpr Phrase databaseFiles {"Databases (*.db)", "Cơ sở dữ liệu (*.db)"};
inline constexpr Phrase exported {"Exported %1 sessions to %2.", "Đã xuất %1 phiên ra %2."};
inline constexpr Phrase imported {"Imported %1 sessions; %2 already stored were skipped.",
    "Đã nhập %1 phiên; bỏ qua %2 phiên đã có."};
inline constexpr Phrase backedUp {
    "Backed up the database to %1.", "Đã sao lưu cơ sở dữ liệu vào %1."};
inline constexpr Phrase restored {"Restored the database from %1. The previous one was kept as %2.",
    "Đã khôi phục cơ sở dữ liệu từ %1. Bản trước được giữ lại tại %2."};
inline constexpr Phrase restoreQuestion {
    "Replace your history with the sessions in %1? The current database is kept beside it "
    "first.",
    "Thay lịch sử của bạn bằng các phiên trong %1? Cơ sở dữ liệu hiện tại sẽ được giữ lại bên "
    "cạnh trước."};
inline constexpr Phrase restoreAction {"Restore", "Khôi phục"};
inline constexpr Phrase cancel {"Cancel", "Hủy"};
inline constexpr Phrase exportFailedPrefix {"Export failed: ", "Xuất thất bại: "};
inline constexpr Phrase importFailedPrefix {"Import failed: ", "Nhập thất bại: "};
inline constexpr Phrase backupFailedPrefix {"Backup failed: ", "Sao lưu thất bại: "};
inline constexpr Phrase restoreFailedPrefix {"Restore failed: ", "Khôi phục thất bại: "};

// About
inline constexpr Phrase versionLabel {"Version:\n", "Phiên bản:\n"};
inline constexpr Phrase currentVersionPrefix {"Current Version: ", "Phiên bản hiện tại: "};
inline constexpr Phrase remoteVersionPrefix {"Remote Version: ", "Phiên bản từ xa: "};
inline constexpr Phrase officialWebsite {"Official Website", "Trang web chính thức"};
inline constexpr Phrase userGuide {"User Guide", "Hướng dẫn sử dụng"};
inline constexpr Phrase checkForUpdates {"Check for Updates", "Kiểm tra cập nhật"};
inline constexpr Phrase checking {"CHECKING…", "ĐANG KIỂM TRA…"};
inline constexpr Phrase releaseNotes {"Release Notes", "Ghi chú phát hành"};
inline constexpr Phrase noReleaseNotes {
    "No release notes are available yet.", "Chưa có ghi chú phát hành."};
inline constexpr Phrase optionalUpdatePrefix {"Optional update ", "Cập nhật tùy chọn "};
inline constexpr Phrase optionalUpdateSubtitle {
    "You can continue using the analyzer while this update is available.",
    "Bạn vẫn có thể dùng trình phân tích trong khi bản cập nhật này khả dụng."};
inline constexpr Phrase update {"Update", "Cập nhật"};
inline constexpr Phrase close {"Close", "Đóng"};
inline constexpr Phrase keyboardShortcuts {"Keyboard Shortcuts", "Phím tắt"};
inline constexpr Phrase shortcutsList {
    "Ctrl+1 … Ctrl+5: Analyzer, History, Statistics, Settings, About\n"
    "Enter or Space presses the focused button\n"
    "Analyzer: Tab goes from the session ID to the dice and ANALYZE; 1–6 set the focused die "
    "and move on; Enter analyzes. With quick rounds, the next round is the three dice of the "
    "session just played and Enter\n"
    "History: Enter opens a session; Home and End go to the ends\n"
    "Session details: 1–6 set the actual dice in turn; Ctrl+S saves; Esc goes back\n"
    "Statistics: the arrows, PageUp, PageDown, Home and End scroll\n"
    "Alt+F4 quits (Ctrl+Q on Linux)",
    "Ctrl+1 … Ctrl+5: Phân tích, Lịch sử, Thống kê, Cài đặt, Giới thiệu\n"
    "Enter hoặc Space nhấn nút đang chọn\n"
    "Phân tích: Tab đi từ mã phiên sang các xúc xắc và nút PHÂN TÍCH; 1–6 chọn xúc xắc đang "
    "chọn rồi chuyển tiếp; Enter để phân tích. Với ván nhanh, ván tiếp theo là ba xúc xắc của "
    "phiên vừa chơi và Enter\n"
    "Lịch sử: Enter mở một phiên; Home và End đến đầu và cuối danh sách\n"
    "Chi tiết phiên: 1–6 lần lượt chọn xúc xắc thực tế; Ctrl+S để lưu; Esc để quay lại\n"
    "Thống kê: các phím mũi tên, PageUp, PageDown, Home và End để cuộn\n"
    "Alt+F4 để thoát (Ctrl+Q trên Linux)"};

// Update required
inline constexpr Phrase updateRequiredTitle {"Update Required", "Bắt buộc cập nhật"};
// A history that would not open at start-up, and a backup offered in its place.
inline constexpr Phrase recoveryTitle {"Your History Could Not Be Opened", "Không mở được lịch sử"};
inline constexpr Phrase recoveryQuestion {
    "Your history could not be opened or failed its check. A backup taken %1 (%2) passes its "
    "check. Restore it? The damaged file is kept beside it.",
    "Không mở được lịch sử của bạn hoặc lịch sử không vượt qua kiểm tra. Bản sao lưu lúc %1 "
    "(%2) vượt qua kiểm tra. Khôi phục bản này? Tệp bị hỏng được giữ lại bên cạnh."};
inline constexpr Phrase recoveryQuestionMissing {
    "Your history file is missing. A backup taken %1 (%2) passes its check. Restore it?",
    "Không tìm thấy tệp lịch sử của bạn. Bản sao lưu lúc %1 (%2) vượt qua kiểm tra. Khôi phục "
    "bản này?"};
inline constexpr Phrase underAnHourAgo {"less than an hour ago", "chưa đến một giờ trước"};
inline constexpr Phrase hoursAgo {"%1 hours ago", "%1 giờ trước"};
inline constexpr Phrase daysAgo {"%1 days ago", "%1 ngày trước"};
inline constexpr Phrase restoreBackupAction {"Restore Backup", "Khôi phục bản sao lưu"};
inline constexpr Phrase notNow {"Not Now", "Để sau"};
inline constexpr Phrase recovered {
    "Your history was restored from the backup. The damaged file was kept as %1.",
    "Lịch sử đã được khôi phục từ bản sao lưu. Tệp bị hỏng được giữ lại tại %1."};
inline constexpr Phrase recoveredMissing {
    "Your history was restored from the backup.", "Lịch sử đã được khôi phục từ bản sao lưu."};

// A start that found another Orvane on the history which neither answered nor ended.
inline constexpr Phrase stillClosing {
    "Orvane is already open on your history, or still closing, and does not answer. Try again in "
    "a moment.",
    "Orvane đang mở lịch sử của bạn hoặc vẫn đang đóng và không phản hồi. Hãy thử lại sau giây "
    "lát."};

inline constexpr Phrase updateFailedTitle {"Update Failed", "Cập nhật không thành công"};
inline constexpr Phrase updateFailedNotice {
    "The update could not be installed. Orvane is unchanged and works as before.",
    "Không thể cài đặt bản cập nhật. Orvane không thay đổi và vẫn hoạt động như trước."};
// "{installed}" and "{target}" are replaced: target is " to 2.0.0" / " lên 2.0.0", or empty.
inline constexpr Phrase updateRequiredSentence {
    "Installed version {installed} must be updated{target} before the analyzer can be used.",
    "Phiên bản đã cài {installed} phải được cập nhật{target} trước khi có thể dùng trình phân "
    "tích."};
inline constexpr Phrase updateTargetPrefix {" to ", " lên "};
inline constexpr Phrase downloadAndInstall {
    "Download and Install Update", "Tải và cài bản cập nhật"};

}  // namespace text
}  // namespace orvane
