#include "l10n/app_localizations.h"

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

QString AppLocalizations::dieValue(int value) const
{
    return (*this)(text::die) + QString::number(value);
}

QString AppLocalizationsEn::formatDateTime(const LocalDateTime& t, bool withSeconds) const
{
    return QStringLiteral("%1/%2/%3 ").arg(t.month()).arg(t.day()).arg(t.year())
        + time(t, withSeconds);
}

QString AppLocalizationsVi::formatDateTime(const LocalDateTime& t, bool withSeconds) const
{
    return QStringLiteral("%1/%2/%3 ").arg(t.day()).arg(t.month()).arg(t.year())
        + time(t, withSeconds);
}

const AppLocalizations& AppLocalizations::of(Language language)
{
    static const AppLocalizationsEn english;
    static const AppLocalizationsVi vietnamese;
    if (language == Language::Vietnamese) {
        return vietnamese;
    }
    return english;
}

}  // namespace orvane
