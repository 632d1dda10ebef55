#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The interface languages: exactly "en" and "vi".
class AppLocales {
public:
    AppLocales() = delete;

    static inline const QString kEnglish = QStringLiteral("en");
    static inline const QString kVietnamese = QStringLiteral("vi");

    // Case-sensitive; an absent code is not supported.
    static bool isSupported(const std::optional<QString>& code);
    // "vi" for exactly "vi", "en" for anything else (absent included).
    static QString normalize(const std::optional<QString>& code);
};

}  // namespace orvane
