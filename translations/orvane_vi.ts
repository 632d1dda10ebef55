<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN" sourcelanguage="en">
<context>
    <name>Orvane</name>
    <message>
        <source>Analyzer</source>
        <translation>Phân tích</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Lịch sử</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Thống kê</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Giới thiệu</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Ngôn ngữ</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Tiếng Việt</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Xúc xắc %1</translation>
    </message>
    <message>
        <source>Experimental three-dice pattern analysis. Results are estimates, not guarantees.</source>
        <translation>Phân tích mẫu ba xúc xắc thử nghiệm. Kết quả chỉ là ước tính, không phải đảm bảo.</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>Mã phiên</translation>
    </message>
    <message>
        <source>Enter session ID</source>
        <translation>Nhập mã phiên</translation>
    </message>
    <message>
        <source>Previous Dice</source>
        <translation>Xúc xắc phiên trước</translation>
    </message>
    <message>
        <source>Previous Total: %1</source>
        <translation>Tổng phiên trước: %1</translation>
    </message>
    <message>
        <source>Previous Result: %1</source>
        <translation>Kết quả phiên trước: %1</translation>
    </message>
    <message>
        <source>ANALYZE</source>
        <translation>PHÂN TÍCH</translation>
    </message>
    <message>
        <source>ANALYZING…</source>
        <translation>ĐANG PHÂN TÍCH…</translation>
    </message>
    <message>
        <source>Reading your history for the historical probability… %1%</source>
        <translation>Đang đọc dữ liệu đã lưu để tính xác suất lịch sử… %1%</translation>
    </message>
    <message>
        <source>Unable to analyze this session: %1</source>
        <translation>Không thể phân tích phiên này: %1</translation>
    </message>
    <message>
        <source>This analysis was not saved: %1</source>
        <translation>Phân tích này chưa được lưu: %1</translation>
    </message>
    <message>
        <source>The actual dice are not saved. Press Ctrl+S to save them, or Esc again to leave without them.</source>
        <translation>Xúc xắc thực tế chưa được lưu. Nhấn Ctrl+S để lưu, hoặc nhấn Esc lần nữa để rời đi mà không lưu.</translation>
    </message>
    <message>
        <source>Choose %1 of the previous session first.</source>
        <translation>Hãy chọn %1 của phiên trước.</translation>
    </message>
    <message>
        <source>Session %1 recorded: %2 · %3 · %4 — %5</source>
        <translation>Đã ghi phiên %1: %2 · %3 · %4 — %5</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Hoàn tác</translation>
    </message>
    <message>
        <source>Unable to undo: %1</source>
        <translation>Không thể hoàn tác: %1</translation>
    </message>
    <message>
        <source>Enter a session ID and previous dice, then choose Analyze to generate an experimental signal.</source>
        <translation>Nhập mã phiên và xúc xắc phiên trước, rồi chọn Phân tích để tạo tín hiệu thử nghiệm.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Chọn</translation>
    </message>
    <message>
        <source>Base Signal</source>
        <translation>Tín hiệu cơ sở</translation>
    </message>
    <message>
        <source>Experimental directional signal. This is not a statistically proven probability.</source>
        <translation>Tín hiệu hướng thử nghiệm. Đây không phải xác suất đã được chứng minh thống kê.</translation>
    </message>
    <message>
        <source>Raw Score</source>
        <translation>Điểm thô</translation>
    </message>
    <message>
        <source>Historical Calibration</source>
        <translation>Hiệu chỉnh lịch sử</translation>
    </message>
    <message>
        <source>Historical confidence: %1</source>
        <translation>Độ tin cậy lịch sử: %1</translation>
    </message>
    <message>
        <source>Calibrated from actual outcomes of similar FeatureEngine states using weighted nearest neighbors and Laplace smoothing. This is not a global TAI/XIU frequency, and not a guarantee.</source>
        <translation>Hiệu chỉnh từ kết quả thực tế của các trạng thái FeatureEngine tương tự, dùng láng giềng gần nhất có trọng số và làm mượt Laplace. Đây không phải tần suất TAI/XIU toàn cục, và không phải đảm bảo.</translation>
    </message>
    <message>
        <source>Confidence refers only to the amount of historical evidence. It does not imply guaranteed prediction accuracy.</source>
        <translation>Độ tin cậy chỉ phản ánh lượng bằng chứng lịch sử. Không đồng nghĩa với độ chính xác được đảm bảo.</translation>
    </message>
    <message>
        <source>Insufficient similar historical samples.</source>
        <translation>Không đủ mẫu lịch sử tương tự.</translation>
    </message>
    <message>
        <source>Historical probability available after 50 completed sessions.</source>
        <translation>Xác suất lịch sử khả dụng sau 50 phiên đã hoàn tất.</translation>
    </message>
    <message>
        <source>Similar Samples: %1</source>
        <translation>Mẫu tương tự: %1</translation>
    </message>
    <message>
        <source>Total Historical Samples: %1</source>
        <translation>Tổng mẫu lịch sử: %1</translation>
    </message>
    <message>
        <source>Insufficient Data</source>
        <translation>Không đủ dữ liệu</translation>
    </message>
    <message>
        <source>Prediction History</source>
        <translation>Lịch sử dự đoán</translation>
    </message>
    <message>
        <source>Newest sessions appear first. Open a record to enter the actual dice.</source>
        <translation>Phiên mới nhất hiện trước. Mở một bản ghi để nhập xúc xắc thực tế.</translation>
    </message>
    <message>
        <source>History is still initializing.</source>
        <translation>Lịch sử đang được khởi tạo.</translation>
    </message>
    <message>
        <source>Unable to load history: %1</source>
        <translation>Không thể tải lịch sử: %1</translation>
    </message>
    <message>
        <source>No predictions have been saved yet.</source>
        <translation>Chưa có dự đoán nào được lưu.</translation>
    </message>
    <message>
        <source>Session ID %1</source>
        <translation>Mã phiên %1</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Chờ kết quả</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Đúng</translation>
    </message>
    <message>
        <source>Incorrect</source>
        <translation>Sai</translation>
    </message>
    <message>
        <source>Session Details</source>
        <translation>Chi tiết phiên</translation>
    </message>
    <message>
        <source>Unable to load record: %1</source>
        <translation>Không thể tải bản ghi: %1</translation>
    </message>
    <message>
        <source>Previous Total</source>
        <translation>Tổng phiên trước</translation>
    </message>
    <message>
        <source>Previous Result</source>
        <translation>Kết quả phiên trước</translation>
    </message>
    <message>
        <source>Prediction</source>
        <translation>Dự đoán</translation>
    </message>
    <message>
        <source>TAI %</source>
        <translation>TAI %</translation>
    </message>
    <message>
        <source>XIU %</source>
        <translation>XIU %</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Công cụ</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Thời gian tạo</translation>
    </message>
    <message>
        <source>Record the Actual Result</source>
        <translation>Ghi kết quả thực tế</translation>
    </message>
    <message>
        <source>After the analyzed session has finished, enter the actual dice. This labeled data improves later experimental estimates.</source>
        <translation>Sau khi phiên đã phân tích kết thúc, hãy nhập xúc xắc thực tế. Dữ liệu gắn nhãn này sẽ cải thiện các ước tính thử nghiệm sau này.</translation>
    </message>
    <message>
        <source>Actual D1</source>
        <translation>Thực tế D1</translation>
    </message>
    <message>
        <source>Actual D2</source>
        <translation>Thực tế D2</translation>
    </message>
    <message>
        <source>Actual D3</source>
        <translation>Thực tế D3</translation>
    </message>
    <message>
        <source>Actual Total: %1</source>
        <translation>Tổng thực tế: %1</translation>
    </message>
    <message>
        <source>Actual Result: %1</source>
        <translation>Kết quả thực tế: %1</translation>
    </message>
    <message>
        <source>SAVE ACTUAL RESULT</source>
        <translation>LƯU KẾT QUẢ THỰC TẾ</translation>
    </message>
    <message>
        <source>SAVING…</source>
        <translation>ĐANG LƯU…</translation>
    </message>
    <message>
        <source>Actual result saved.</source>
        <translation>Đã lưu kết quả thực tế.</translation>
    </message>
    <message>
        <source>Unable to save actual result: %1</source>
        <translation>Không thể lưu kết quả thực tế: %1</translation>
    </message>
    <message>
        <source>Accuracy is shown only when completed, labeled predictions exist.</source>
        <translation>Độ chính xác chỉ được hiển thị khi có các dự đoán đã hoàn tất và gắn nhãn.</translation>
    </message>
    <message>
        <source>Statistics are still initializing.</source>
        <translation>Thống kê đang được khởi tạo.</translation>
    </message>
    <message>
        <source>Unable to load statistics: %1</source>
        <translation>Không thể tải thống kê: %1</translation>
    </message>
    <message>
        <source>Total Predictions</source>
        <translation>Tổng số dự đoán</translation>
    </message>
    <message>
        <source>Completed Predictions</source>
        <translation>Dự đoán đã hoàn tất</translation>
    </message>
    <message>
        <source>Correct Predictions</source>
        <translation>Dự đoán đúng</translation>
    </message>
    <message>
        <source>Incorrect Predictions</source>
        <translation>Dự đoán sai</translation>
    </message>
    <message>
        <source>Accuracy</source>
        <translation>Độ chính xác</translation>
    </message>
    <message>
        <source>TAI Predictions</source>
        <translation>Dự đoán TAI</translation>
    </message>
    <message>
        <source>XIU Predictions</source>
        <translation>Dự đoán XIU</translation>
    </message>
    <message>
        <source>Last 100 Accuracy</source>
        <translation>Độ chính xác 100 phiên gần nhất</translation>
    </message>
    <message>
        <source>Last 500 Accuracy</source>
        <translation>Độ chính xác 500 phiên gần nhất</translation>
    </message>
    <message>
        <source>Maximum Correct Streak</source>
        <translation>Chuỗi đúng dài nhất</translation>
    </message>
    <message>
        <source>Maximum Incorrect Streak</source>
        <translation>Chuỗi sai dài nhất</translation>
    </message>
    <message numerus="yes">
        <source>About %n more labelled sessions would tell a 55% accuracy from chance.</source>
        <translation>
            <numerusform>Cần thêm khoảng %n phiên có kết quả để phân biệt độ chính xác 55% với ngẫu nhiên.</numerusform>
        </translation>
    </message>
    <message>
        <source>Outcome road</source>
        <translation>Cầu kết quả</translation>
    </message>
    <message>
        <source>No completed sessions yet. Record the actual dice of an analysis to start the road.</source>
        <translation>Chưa có phiên hoàn tất. Hãy ghi xúc xắc thực tế của một phân tích để bắt đầu cầu.</translation>
    </message>
    <message numerus="yes">
        <source>Last %n outcomes, newest first: %1.</source>
        <translation>
            <numerusform>%n kết quả gần nhất, mới nhất trước: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>correct</source>
        <translation>đúng</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>sai</translation>
    </message>
    <message>
        <source>Rolling accuracy (50 predictions)</source>
        <translation>Độ chính xác trượt (50 dự đoán)</translation>
    </message>
    <message numerus="yes">
        <source>The chart appears after 50 completed predictions (%n so far).</source>
        <translation>
            <numerusform>Biểu đồ xuất hiện sau 50 dự đoán đã hoàn tất (hiện có %n).</numerusform>
        </translation>
    </message>
    <message>
        <source>Rolling accuracy over 50 predictions: now %1%, lowest %2%, highest %3%. The dashed line is 50%, chance.</source>
        <translation>Độ chính xác trượt qua 50 dự đoán: hiện tại %1%, thấp nhất %2%, cao nhất %3%. Đường nét đứt là 50%, mức ngẫu nhiên.</translation>
    </message>
    <message>
        <source>Are the dice fair?</source>
        <translation>Xúc xắc có công bằng không?</translation>
    </message>
    <message numerus="yes">
        <source>From the actual dice of %n completed sessions, against what fair dice would give.</source>
        <translation>
            <numerusform>Từ xúc xắc thực tế của %n phiên đã hoàn tất, so với kết quả của xúc xắc công bằng.</numerusform>
        </translation>
    </message>
    <message>
        <source>Faces 1–6: %1</source>
        <translation>Mặt 1–6: %1</translation>
    </message>
    <message>
        <source>Totals 3–18: %1</source>
        <translation>Tổng 3–18: %1</translation>
    </message>
    <message>
        <source>consistent with fair dice</source>
        <translation>phù hợp với xúc xắc công bằng</translation>
    </message>
    <message>
        <source>unlikely with fair dice (p = %1)</source>
        <translation>khó xảy ra với xúc xắc công bằng (p = %1)</translation>
    </message>
    <message numerus="yes">
        <source>%n more completed sessions are needed to judge.</source>
        <translation>
            <numerusform>cần thêm %n phiên đã hoàn tất để đánh giá.</numerusform>
        </translation>
    </message>
    <message>
        <source>Chi-square %1 with %2 degrees of freedom, p = %3.</source>
        <translation>Chi bình phương %1 với %2 bậc tự do, p = %3.</translation>
    </message>
    <message>
        <source>Observed (expected): %1</source>
        <translation>Thực tế (kỳ vọng): %1</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Mặt</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Tổng</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Thực tế</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Kỳ vọng</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Chi bình phương</translation>
    </message>
    <message>
        <source>Degrees of freedom</source>
        <translation>Bậc tự do</translation>
    </message>
    <message>
        <source>p-value</source>
        <translation>Giá trị p</translation>
    </message>
    <message>
        <source>Bars: how often each total from 3 to 18 came up; marks: what fair dice would give.</source>
        <translation>Cột: số lần mỗi tổng từ 3 đến 18 xuất hiện; vạch: kết quả của xúc xắc công bằng.</translation>
    </message>
    <message>
        <source>User Data Folder</source>
        <translation>Thư mục dữ liệu người dùng</translation>
    </message>
    <message>
        <source>Initializing…</source>
        <translation>Đang khởi tạo…</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Giao diện</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Chủ đề</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Tối</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Sáng</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Theo hệ thống</translation>
    </message>
    <message>
        <source>Rounds</source>
        <translation>Lượt chơi</translation>
    </message>
    <message>
        <source>Quick rounds</source>
        <translation>Lượt nhanh</translation>
    </message>
    <message>
        <source>Record the session just played from the dice I type, and offer the next session ID.</source>
        <translation>Ghi kết quả phiên vừa chơi từ xúc xắc tôi nhập, và đề xuất mã phiên tiếp theo.</translation>
    </message>
    <message>
        <source>Your Data</source>
        <translation>Dữ liệu của bạn</translation>
    </message>
    <message>
        <source>Take your history to a spreadsheet or another computer, and bring it back.</source>
        <translation>Chuyển lịch sử sang bảng tính hoặc máy tính khác, rồi nhập lại khi cần.</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Xuất CSV…</translation>
    </message>
    <message>
        <source>Export workbook…</source>
        <translation>Xuất sổ làm việc…</translation>
    </message>
    <message>
        <source>Import CSV…</source>
        <translation>Nhập CSV…</translation>
    </message>
    <message>
        <source>Back up database…</source>
        <translation>Sao lưu cơ sở dữ liệu…</translation>
    </message>
    <message>
        <source>Restore database…</source>
        <translation>Khôi phục cơ sở dữ liệu…</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Tệp CSV (*.csv)</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Sổ làm việc Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Databases (*.db)</source>
        <translation>Cơ sở dữ liệu (*.db)</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n sessions to %1.</source>
        <translation>
            <numerusform>Đã xuất %n phiên ra %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Backed up the database to %1.</source>
        <translation>Đã sao lưu cơ sở dữ liệu vào %1.</translation>
    </message>
    <message>
        <source>Restored the database from %1. The previous one was kept as %2.</source>
        <translation>Đã khôi phục cơ sở dữ liệu từ %1. Bản trước được giữ lại tại %2.</translation>
    </message>
    <message>
        <source>Replace your history with the sessions in %1? The current database is kept beside it first.</source>
        <translation>Thay lịch sử của bạn bằng các phiên trong %1? Trước đó, một bản của cơ sở dữ liệu hiện tại sẽ được giữ lại bên cạnh.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Khôi phục</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>Xuất thất bại: %1</translation>
    </message>
    <message>
        <source>Import failed: %1</source>
        <translation>Nhập thất bại: %1</translation>
    </message>
    <message>
        <source>Backup failed: %1</source>
        <translation>Sao lưu thất bại: %1</translation>
    </message>
    <message>
        <source>Restore failed: %1</source>
        <translation>Khôi phục thất bại: %1</translation>
    </message>
    <message>
        <source>Current Version: %1</source>
        <translation>Phiên bản hiện tại: %1</translation>
    </message>
    <message>
        <source>Remote Version: %1</source>
        <translation>Phiên bản từ xa: %1</translation>
    </message>
    <message>
        <source>Official Website</source>
        <translation>Trang web chính thức</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Hướng dẫn sử dụng</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Kiểm tra cập nhật</translation>
    </message>
    <message>
        <source>CHECKING…</source>
        <translation>ĐANG KIỂM TRA…</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Ghi chú phát hành</translation>
    </message>
    <message>
        <source>No release notes are available yet.</source>
        <translation>Chưa có ghi chú phát hành.</translation>
    </message>
    <message>
        <source>Optional update %1</source>
        <translation>Cập nhật tùy chọn %1</translation>
    </message>
    <message>
        <source>You can continue using the analyzer while this update is available.</source>
        <translation>Bạn vẫn có thể dùng trình phân tích trong khi bản cập nhật này khả dụng.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Cập nhật</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Phím tắt</translation>
    </message>
    <message>
        <source>Update Required</source>
        <translation>Bắt buộc cập nhật</translation>
    </message>
    <message>
        <source>Your History Could Not Be Opened</source>
        <translation>Không mở được lịch sử</translation>
    </message>
    <message>
        <source>Your history could not be opened or failed its check. A backup taken %1 (%2) passes its check. Restore it? The damaged file is kept beside it.</source>
        <translation>Không mở được lịch sử của bạn hoặc lịch sử không vượt qua kiểm tra. Bản sao lưu lúc %1 (%2) vượt qua kiểm tra. Khôi phục bản này? Tệp bị hỏng được giữ lại bên cạnh.</translation>
    </message>
    <message>
        <source>Your history file is missing. A backup taken %1 (%2) passes its check. Restore it?</source>
        <translation>Không tìm thấy tệp lịch sử của bạn. Bản sao lưu lúc %1 (%2) vượt qua kiểm tra. Khôi phục bản này?</translation>
    </message>
    <message>
        <source>less than an hour ago</source>
        <translation>chưa đến một giờ trước</translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago</source>
        <translation>
            <numerusform>%n giờ trước</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>%n ngày trước</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Khôi phục bản sao lưu</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Your history was restored from the backup. The damaged file was kept as %1.</source>
        <translation>Lịch sử đã được khôi phục từ bản sao lưu. Tệp bị hỏng được giữ lại tại %1.</translation>
    </message>
    <message>
        <source>Your history was restored from the backup.</source>
        <translation>Lịch sử đã được khôi phục từ bản sao lưu.</translation>
    </message>
    <message>
        <source>Orvane is already open on your history, or still closing, and does not answer. Try again in a moment.</source>
        <translation>Orvane đang mở lịch sử của bạn hoặc vẫn đang đóng và không phản hồi. Hãy thử lại sau giây lát.</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>Cập nhật không thành công</translation>
    </message>
    <message>
        <source>The update could not be installed. Orvane is unchanged and works as before.</source>
        <translation>Không thể cài đặt bản cập nhật. Orvane không thay đổi và vẫn hoạt động như trước.</translation>
    </message>
    <message>
        <source>Download and Install Update</source>
        <translation>Tải và cài bản cập nhật</translation>
    </message>
    <message>
        <source>A newer version is available, but the download package is not available yet.</source>
        <translation>Đã có phiên bản mới, nhưng gói cập nhật hiện chưa sẵn sàng.</translation>
    </message>
    <message>
        <source>The update package could not be validated because the checksum is missing.</source>
        <translation>Không thể xác minh gói cập nhật vì thiếu mã kiểm tra.</translation>
    </message>
    <message>
        <source>BIG</source>
        <translation>LỚN</translation>
    </message>
    <message>
        <source>SMALL</source>
        <translation>NHỎ</translation>
    </message>
    <message>
        <source>Session ID is required.</source>
        <translation>Cần nhập mã phiên.</translation>
    </message>
    <message>
        <source>Session ID must contain digits only.</source>
        <translation>Mã phiên chỉ được chứa chữ số.</translation>
    </message>
    <message>
        <source>Session ID is too long.</source>
        <translation>Mã phiên quá dài.</translation>
    </message>
    <message>
        <source>Session ID is invalid.</source>
        <translation>Mã phiên không hợp lệ.</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Thấp</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Trung bình</translation>
    </message>
    <message>
        <source>Good sample</source>
        <translation>Mẫu tốt</translation>
    </message>
    <message>
        <source>High sample confidence</source>
        <translation>Độ tin cậy mẫu cao</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>Chưa có</translation>
    </message>
    <message>
        <source>Unable to check for updates. You can continue using the app offline.</source>
        <translation>Không thể kiểm tra cập nhật. Bạn vẫn có thể dùng ứng dụng ngoại tuyến.</translation>
    </message>
    <message>
        <source>A newer version (%1) is available.</source>
        <translation>Đã có phiên bản mới hơn (%1).</translation>
    </message>
    <message>
        <source>A required update (%1) is available.</source>
        <translation>Cần cập nhật bắt buộc (%1).</translation>
    </message>
    <message>
        <source>Automatic updates are disabled by remote configuration.</source>
        <translation>Cập nhật tự động đang bị tắt bởi cấu hình từ xa.</translation>
    </message>
    <message>
        <source>You are using the latest version.</source>
        <translation>Bạn đang sử dụng phiên bản mới nhất.</translation>
    </message>
    <message>
        <source>The update file failed checksum verification and was discarded.</source>
        <translation>Tệp cập nhật không khớp mã kiểm tra và đã bị loại bỏ.</translation>
    </message>
    <message>
        <source>The update package is larger than allowed and was not downloaded.</source>
        <translation>Gói cập nhật lớn hơn mức cho phép và đã không được tải về.</translation>
    </message>
    <message>
        <source>The update package could not be downloaded.</source>
        <translation>Không thể tải gói cập nhật.</translation>
    </message>
    <message>
        <source>The input is not valid.</source>
        <translation>Dữ liệu nhập không hợp lệ.</translation>
    </message>
    <message>
        <source>The application is not ready yet.</source>
        <translation>Ứng dụng chưa sẵn sàng.</translation>
    </message>
    <message>
        <source>The data is not in the expected format.</source>
        <translation>Dữ liệu không đúng định dạng mong đợi.</translation>
    </message>
    <message>
        <source>The CSV file is malformed at line %1, column %2.</source>
        <translation>Tệp CSV sai định dạng ở dòng %1, cột %2.</translation>
    </message>
    <message>
        <source>The file is not an Orvane history (schema version 1 or 2).</source>
        <translation>Tệp không phải lịch sử Orvane (lược đồ phiên bản 1 hoặc 2).</translation>
    </message>
    <message>
        <source>A stored record is damaged (column &quot;%1&quot;).</source>
        <translation>Một bản ghi đã lưu bị hỏng (cột &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>A file could not be read or written.</source>
        <translation>Không thể đọc hoặc ghi một tệp.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Không thể kết nối tới máy chủ.</translation>
    </message>
    <message>
        <source>Another program is using the history; try again in a moment.</source>
        <translation>Một chương trình khác đang dùng lịch sử; hãy thử lại sau giây lát.</translation>
    </message>
    <message>
        <source>%1 is a file Orvane is using; choose another file.</source>
        <translation>%1 là tệp Orvane đang sử dụng; hãy chọn tệp khác.</translation>
    </message>
    <message>
        <source>This session was changed or removed elsewhere since it was opened.</source>
        <translation>Phiên này đã bị thay đổi hoặc xóa ở nơi khác từ khi mở.</translation>
    </message>
    <message>
        <source>Cancelled; nothing was changed.</source>
        <translation>Đã hủy; không có gì thay đổi.</translation>
    </message>
    <message>
        <source>The database cannot be written.</source>
        <translation>Không thể ghi vào cơ sở dữ liệu.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Ổ đĩa đã đầy.</translation>
    </message>
    <message>
        <source>The database file is damaged.</source>
        <translation>Tệp cơ sở dữ liệu bị hỏng.</translation>
    </message>
    <message>
        <source>The database reported an error.</source>
        <translation>Cơ sở dữ liệu báo lỗi.</translation>
    </message>
    <message>
        <source>%1 was not found beside the application.</source>
        <translation>Không tìm thấy %1 bên cạnh ứng dụng.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Đã xảy ra lỗi không mong đợi.</translation>
    </message>
    <message>
        <source>Round undone: session %1 is waiting for its result again and the analysis of %2 is withdrawn.</source>
        <translation>Đã hoàn tác lượt: phiên %1 lại chờ kết quả và phân tích phiên %2 đã được rút lại.</translation>
    </message>
    <message>
        <source>Session %1 or %2 changed since the round; nothing was undone.</source>
        <translation>Phiên %1 hoặc %2 đã thay đổi sau lượt này; không có gì được hoàn tác.</translation>
    </message>
    <message>
        <source>Session %1 comes before the newest, %2. The next session is %3; press Enter again to analyze %1 anyway, and %2 keeps waiting for its result.</source>
        <translation>Phiên %1 đứng trước phiên mới nhất, %2. Phiên tiếp theo là %3; nhấn Enter lần nữa để vẫn phân tích %1, và %2 tiếp tục chờ kết quả.</translation>
    </message>
    <message>
        <source>Session %1 is already stored and waits for its result. The next session is %2; press Enter again to analyze %1 once more.</source>
        <translation>Phiên %1 đã được lưu và đang chờ kết quả. Phiên tiếp theo là %2; nhấn Enter lần nữa để phân tích %1 thêm một lần.</translation>
    </message>
    <message>
        <source>Session %1 is not the next one: that is %2. Press Enter again to analyze %1 anyway, and %3 keeps waiting for its result.</source>
        <translation>Phiên %1 không phải phiên tiếp theo: phiên tiếp theo là %2. Nhấn Enter lần nữa để vẫn phân tích %1, và %3 tiếp tục chờ kết quả.</translation>
    </message>
    <message>
        <source>Session IDs are digits only</source>
        <translation>Mã phiên chỉ gồm chữ số</translation>
    </message>
    <message>
        <source>Dice show 1 to 6</source>
        <translation>Xúc xắc chỉ có mặt 1 đến 6</translation>
    </message>
    <message>
        <source>Ctrl+1 … Ctrl+5: Analyzer, History, Statistics, Settings, About
Enter or Space presses the focused button
Analyzer: Tab goes from the session ID to the dice and ANALYZE; 1–6 set the focused die and move on; Enter analyzes. With quick rounds, the next round is the three dice of the session just played and Enter; Ctrl+Z takes the last round back
History: Enter opens a session; Home and End go to the ends
Session details: 1–6 set the actual dice in turn; Ctrl+S saves; Esc goes back
Statistics: the arrows, PageUp, PageDown, Home and End scroll
Alt+F4 quits (Ctrl+Q on Linux)</source>
        <translation>Ctrl+1 … Ctrl+5: Phân tích, Lịch sử, Thống kê, Cài đặt, Giới thiệu
Enter hoặc Space nhấn nút đang có tiêu điểm
Phân tích: Tab đi từ mã phiên sang các xúc xắc và nút PHÂN TÍCH; 1–6 đặt giá trị cho xúc xắc đang có tiêu điểm rồi chuyển sang xúc xắc tiếp theo; Enter để phân tích. Với lượt nhanh, lượt tiếp theo là ba xúc xắc của phiên vừa chơi và Enter; Ctrl+Z hoàn tác lượt vừa rồi
Lịch sử: Enter mở một phiên; Home và End đến đầu và cuối danh sách
Chi tiết phiên: 1–6 lần lượt chọn xúc xắc thực tế; Ctrl+S để lưu; Esc để quay lại
Thống kê: các phím mũi tên, PageUp, PageDown, Home và End để cuộn
Alt+F4 để thoát (Ctrl+Q trên Linux)</translation>
    </message>
    <message>
        <source>Brier score</source>
        <translation>Điểm Brier</translation>
    </message>
    <message>
        <source>Brier score of 50/50</source>
        <translation>Điểm Brier của 50/50</translation>
    </message>
    <message>
        <source>Brier skill</source>
        <translation>Mức hơn 50/50 theo Brier</translation>
    </message>
    <message>
        <source>Calibration difference</source>
        <translation>Chênh lệch so với 50/50</translation>
    </message>
    <message>
        <source>Calibration interval low</source>
        <translation>Cận dưới khoảng chênh lệch</translation>
    </message>
    <message>
        <source>Calibration interval high</source>
        <translation>Cận trên khoảng chênh lệch</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Số chuỗi</translation>
    </message>
    <message>
        <source>Expected runs</source>
        <translation>Số chuỗi kỳ vọng</translation>
    </message>
    <message>
        <source>Runs z</source>
        <translation>z của số chuỗi</translation>
    </message>
    <message>
        <source>Runs p</source>
        <translation>p của số chuỗi</translation>
    </message>
    <message>
        <source>Longest streak</source>
        <translation>Chuỗi dài nhất</translation>
    </message>
    <message>
        <source>Chance of a streak this long</source>
        <translation>Xác suất có chuỗi dài như vậy</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Phần trăm</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Số phiên</translation>
    </message>
    <message>
        <source>Mean percentage</source>
        <translation>Phần trăm trung bình</translation>
    </message>
    <message>
        <source>TAI share %</source>
        <translation>Tỷ lệ TAI %</translation>
    </message>
    <message>
        <source>Interval low %</source>
        <translation>Cận dưới %</translation>
    </message>
    <message>
        <source>Interval high %</source>
        <translation>Cận trên %</translation>
    </message>
    <message>
        <source>Are the historical percentages right?</source>
        <translation>Tỷ lệ lịch sử có đúng không?</translation>
    </message>
    <message numerus="yes">
        <source>From %n completed sessions that were given a historical percentage, scored against always saying 50/50.</source>
        <translation>
            <numerusform>Từ %n phiên đã hoàn tất có tỷ lệ lịch sử, so với việc luôn nói 50/50.</numerusform>
        </translation>
    </message>
    <message>
        <source>The historical percentages do better than saying 50/50.</source>
        <translation>Tỷ lệ lịch sử tốt hơn việc nói 50/50.</translation>
    </message>
    <message>
        <source>The historical percentages do worse than saying 50/50.</source>
        <translation>Tỷ lệ lịch sử kém hơn việc nói 50/50.</translation>
    </message>
    <message>
        <source>The historical percentages do no better than 50/50 so far.</source>
        <translation>Đến nay tỷ lệ lịch sử chưa tốt hơn 50/50.</translation>
    </message>
    <message numerus="yes">
        <source>%n more completed sessions with a historical percentage are needed to judge.</source>
        <translation>
            <numerusform>Cần thêm %n phiên đã hoàn tất có tỷ lệ lịch sử để đánh giá.</numerusform>
        </translation>
    </message>
    <message>
        <source>Brier score %1 against %2 for always saying 50/50 (lower is better); skill %3.</source>
        <translation>Điểm Brier %1, so với %2 nếu luôn nói 50/50 (càng thấp càng tốt); mức hơn 50/50: %3.</translation>
    </message>
    <message>
        <source>Average gain per session over 50/50: %1 (95% interval %2 to %3); above 0 is better.</source>
        <translation>Mức lợi trung bình mỗi phiên so với 50/50: %1 (khoảng tin cậy 95% từ %2 đến %3); trên 0 là tốt hơn.</translation>
    </message>
    <message numerus="yes">
        <source>%n sessions given %1–%2% came out TAI %3% of the time (95% interval %4–%5%).</source>
        <translation>
            <numerusform>Trong %n phiên được cho %1–%2%, TAI ra %3% số lần (khoảng tin cậy 95% %4–%5%).</numerusform>
        </translation>
    </message>
    <message>
        <source>Given TAI %</source>
        <translation>Tỷ lệ TAI đã cho %</translation>
    </message>
    <message>
        <source>Came out TAI %</source>
        <translation>TAI thực tế ra %</translation>
    </message>
    <message>
        <source>No completed session has a historical percentage yet. It is given once 50 sessions are completed and enough of them are similar.</source>
        <translation>Chưa có phiên đã hoàn tất nào có tỷ lệ lịch sử. Tỷ lệ này có khi đã hoàn tất 50 phiên và đủ phiên tương tự.</translation>
    </message>
    <message>
        <source>Each dot is one band of percentages, with its 95% interval. On the dashed diagonal the percentages came true as often as they said.</source>
        <translation>Mỗi chấm là một khoảng tỷ lệ, kèm khoảng tin cậy 95%. Trên đường chéo nét đứt, tỷ lệ thực tế bằng đúng tỷ lệ đã cho.</translation>
    </message>
    <message>
        <source>Are the streaks real?</source>
        <translation>Các chuỗi có thật không?</translation>
    </message>
    <message numerus="yes">
        <source>From the actual results of %n completed sessions in the order they were completed, against fair dice.</source>
        <translation>
            <numerusform>Từ kết quả thực tế của %n phiên đã hoàn tất theo thứ tự hoàn tất, so với xúc xắc công bằng.</numerusform>
        </translation>
    </message>
    <message>
        <source>The streaks are longer than chance makes them (p = %1).</source>
        <translation>Các chuỗi dài hơn mức ngẫu nhiên (p = %1).</translation>
    </message>
    <message>
        <source>TAI and XIU alternate more than chance makes them (p = %1).</source>
        <translation>TAI và XIU xen kẽ nhiều hơn mức ngẫu nhiên (p = %1).</translation>
    </message>
    <message>
        <source>The streaks look like chance (p = %1).</source>
        <translation>Các chuỗi giống như ngẫu nhiên (p = %1).</translation>
    </message>
    <message>
        <source>The streaks are judged once TAI and XIU have 10 sessions each (now TAI %1, XIU %2).</source>
        <translation>Các chuỗi được đánh giá khi TAI và XIU mỗi bên có 10 phiên (hiện TAI %1, XIU %2).</translation>
    </message>
    <message numerus="yes">
        <source>%n streaks, where fair dice would give about %1 (z = %2).</source>
        <translation>
            <numerusform>%n chuỗi, trong khi xúc xắc công bằng cho khoảng %1 (z = %2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The longest streak is %n sessions.</source>
        <translation>
            <numerusform>Chuỗi dài nhất có %n phiên.</numerusform>
        </translation>
    </message>
    <message>
        <source>Fair dice give a streak at least this long in %1% of histories this long.</source>
        <translation>Với cùng số phiên, xúc xắc công bằng cho một chuỗi dài ít nhất như vậy trong %1% trường hợp.</translation>
    </message>
    <message>
        <source>Streak road</source>
        <translation>Cầu chuỗi</translation>
    </message>
    <message numerus="yes">
        <source>Last %n streaks, newest first: %1.</source>
        <translation>
            <numerusform>%n chuỗi gần nhất, mới nhất trước: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n sessions.</source>
        <translation>
            <numerusform>Đã nhập %n phiên.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sessions already stored were skipped.</source>
        <translation>
            <numerusform>Bỏ qua %n phiên đã có.</numerusform>
        </translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Quay lại</translation>
    </message>
    <message>
        <source>Totals observed against fair dice</source>
        <translation>Các tổng quan sát được so với xúc xắc công bằng</translation>
    </message>
    <message>
        <source>95% interval %1–%2%: better than chance.</source>
        <translation>Khoảng tin cậy 95% %1–%2%: tốt hơn ngẫu nhiên.</translation>
    </message>
    <message>
        <source>95% interval %1–%2%: worse than chance.</source>
        <translation>Khoảng tin cậy 95% %1–%2%: kém hơn ngẫu nhiên.</translation>
    </message>
    <message>
        <source>95% interval %1–%2%: no different from chance so far.</source>
        <translation>Khoảng tin cậy 95% %1–%2%: chưa khác biệt so với ngẫu nhiên.</translation>
    </message>
    <message>
        <source>95% interval %1–%2%: too few completed predictions to judge yet (under 30).</source>
        <translation>Khoảng tin cậy 95% %1–%2%: quá ít dự đoán đã hoàn tất để đánh giá (dưới 30).</translation>
    </message>
    <message>
        <source>Version:
%1</source>
        <translation>Phiên bản:
%1</translation>
    </message>
    <message>
        <source>Previous Dice %1   Prediction %2   TAI %3%   XIU %4%   Actual %5   %6   %7</source>
        <extracomment>Keep three spaces between the pieces: a narrow list breaks its lines there.</extracomment>
        <translation>Xúc xắc trước %1   Dự đoán %2   TAI %3%   XIU %4%   Thực tế %5   %6   %7</translation>
    </message>
    <message>
        <source>Previous Dice %1   Prediction %2   Probability —   Actual %3   %4   %5</source>
        <extracomment>Keep three spaces between the pieces: a narrow list breaks its lines there.</extracomment>
        <translation>Xúc xắc trước %1   Dự đoán %2   Xác suất —   Thực tế %3   %4   %5</translation>
    </message>
    <message>
        <source>Installed version %1 must be updated to %2 before the analyzer can be used.</source>
        <translation>Phiên bản đã cài %1 phải được cập nhật lên %2 trước khi có thể dùng trình phân tích.</translation>
    </message>
    <message>
        <source>Installed version %1 must be updated before the analyzer can be used.</source>
        <translation>Phiên bản đã cài %1 phải được cập nhật trước khi có thể dùng trình phân tích.</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Đang tải: %1</translation>
    </message>
    <message>
        <source>Downloading: %1% (%2 of %3)</source>
        <translation>Đang tải: %1% (%2 / %3)</translation>
    </message>
    <message>
        <source>Base signal %1, raw score %2.</source>
        <translation>Tín hiệu cơ sở %1, điểm thô %2.</translation>
    </message>
    <message>
        <source>Historical probability: TAI %1%, XIU %2%. Confidence: %3.</source>
        <translation>Xác suất lịch sử: TAI %1%, XIU %2%. Độ tin cậy: %3.</translation>
    </message>
</context>
</TS>
