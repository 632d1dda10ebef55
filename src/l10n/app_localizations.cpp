#include "l10n/app_localizations.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace orvane {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString time(const LocalDateTime& t, bool withSeconds)
{
    QString text = twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute());
    if (withSeconds) {
        text += QLatin1Char(':') + twoDigits(t.second());
    }
    return text;
}

}  // namespace

AppLocalizations::AppLocalizations(Language language) : language_(std::move(language))
{
    // English's catalogue holds only the forms of the counted texts; every other English text is
    // its source.
    translation_ = std::make_unique<QTranslator>();
    const QString file = QStringLiteral(":/i18n/orvane_%1.qm").arg(language_.code());
    if (!translation_->load(file)) {
        // Listed from the built-in files: only a damaged one fails, and English still reads.
        qWarning("Unreadable translation %s", qPrintable(file));
    }
}

const AppLocalizations& AppLocalizations::of(const Language& language)
{
    // Made once, on first use, for every language the program carries; read from any thread.
    static const std::vector<std::unique_ptr<const AppLocalizations>> catalogues = [] {
        std::vector<std::unique_ptr<const AppLocalizations>> all;
        for (const Language& available : Language::available()) {
            all.push_back(std::unique_ptr<const AppLocalizations>(new AppLocalizations(available)));
        }
        return all;
    }();
    for (const auto& catalogue : catalogues) {
        if (catalogue->language() == language) {
            return *catalogue;
        }
    }
    return *catalogues.front();  // English
}

QString AppLocalizations::operator()(const Text& text) const
{
    return translated(text, -1);
}

QString AppLocalizations::operator()(const Text& text, qint64 count) const
{
    return translated(text, static_cast<int>(std::min<qint64>(count, INT_MAX)))
        .replace(QLatin1String("%n"), QString::number(count));
}

QString AppLocalizations::translated(const Text& text, int count) const
{
    if (translation_) {
        QString translated = translation_->translate(kTextContext, text.source, nullptr, count);
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    return QString::fromUtf8(text.source);
}

QString AppLocalizations::dieValue(int value) const
{
    return (*this)(text::die).arg(value);
}

QString AppLocalizations::formatDateTime(const LocalDateTime& t, bool withSeconds) const
{
    // English writes the month first; the other languages, as most of the world, the day.
    const bool monthFirst = language_ == Language::English;
    return QStringLiteral("%1/%2/%3 ")
               .arg(monthFirst ? t.month() : t.day())
               .arg(monthFirst ? t.day() : t.month())
               .arg(t.year())
        + time(t, withSeconds);
}

}  // namespace orvane
