/*
 * Looks up a fixed table of edit-menu texts by exact match and returns the Vietnamese, or a null
 * string for anything else.
 */
#include "l10n/qt_texts_vi.h"

#include <cstring>

namespace orvane {

QString QtTextsVi::translate(const char* context, const char* sourceText, const char*, int) const
{
    struct Entry {
        const char* en;
        const char* vi;
    };
    static constexpr Entry kEntries[] = {
        {"&Undo", "&Hoàn tác"},
        {"&Redo", "&Làm lại"},
        {"Cu&t", "&Cắt"},
        {"&Copy", "&Sao chép"},
        {"&Paste", "&Dán"},
        {"Delete", "Xóa"},
        {"Select All", "Chọn tất cả"},
    };
    // Other contexts are refused even when their text matches, so a "Delete" elsewhere is left
    // alone.
    if (context == nullptr || sourceText == nullptr
        || (std::strcmp(context, "QLineEdit") != 0
            && std::strcmp(context, "QWidgetTextControl") != 0)) {
        return {};
    }
    for (const Entry& entry : kEntries) {
        // The "&" shortcut marks are part of the match.
        if (std::strcmp(sourceText, entry.en) == 0) {
            return QString::fromUtf8(entry.vi);
        }
    }
    return {};
}

}  // namespace orvane
