#include "l10n/app_localizations.h"

#include <algorithm>
#include <climits>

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

AppLocalizations::AppLocalizations(Language language) : language_(language)
{
    if (language == Language::English) {
        return;
    }
    translation_ = std::make_unique<QTranslator>();
    const QString file = QStringLiteral(":/i18n/orvane_%1.qm").arg(languageCode(language));
    if (!translation_->load(file)) {
        // Built into the program: only a broken build lacks it, and English still reads.
        qWarning("Missing translation %s", qPrintable(file));
    }
}

const AppLocalizations& AppLocalizations::of(Language language)
{
    static const AppLocalizations english(Language::English);
    static const AppLocalizations vietnamese(Language::Vietnamese);
    return language == Language::Vietnamese ? vietnamese : english;
}

QString AppLocalizations::operator()(const Text& text) const
{
    if (translation_) {
        QString translated = translation_->translate(kTextContext, text.source);
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    return QString::fromUtf8(text.source);
}

QString AppLocalizations::operator()(const Text& text, qint64 count) const
{
    QString translated;
    if (translation_) {
        translated = translation_->translate(
            kTextContext, text.source, nullptr, static_cast<int>(std::min<qint64>(count, INT_MAX)));
    }
    if (translated.isEmpty()) {
        translated = QString::fromUtf8(text.source);
    }
    return translated.replace(QLatin1String("%n"), QString::number(count));
}

QString AppLocalizations::dieValue(int value) const
{
    return (*this)(text::die) + QString::number(value);
}

QString AppLocalizations::formatDateTime(const LocalDateTime& t, bool withSeconds) const
{
    // English writes the month first; Vietnamese, as most of the world, the day.
    const bool monthFirst = language_ == Language::English;
    return QStringLiteral("%1/%2/%3 ")
               .arg(monthFirst ? t.month() : t.day())
               .arg(monthFirst ? t.day() : t.month())
               .arg(t.year())
        + time(t, withSeconds);
}

}  // namespace orvane
