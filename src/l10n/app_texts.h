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
inline constexpr Phrase analyzeFailedPrefix {
    "Unable to analyze this session: ", "Không thể phân tích phiên này: "};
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

// Pages that are still simple titled pages
inline constexpr Phrase historyTitle {"Prediction History", "Lịch sử dự đoán"};
inline constexpr Phrase updateRequiredTitle {"Update Required", "Bắt buộc cập nhật"};

}  // namespace text
}  // namespace orvane
