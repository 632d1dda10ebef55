#include "l10n/app_localizations.h"

#include "utils/errors.h"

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

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::English:
        return std::make_unique<AppLocalizationsEn>();
    case QLocale::Vietnamese:
        return std::make_unique<AppLocalizationsVi>();
    default:
        throw InvalidArgument(
            QStringLiteral("locale"), QStringLiteral("Unsupported locale"), locale.name());
    }
}

bool AppLocalizationsDelegate::isSupported(const QLocale& locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Vietnamese;
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const QLocale& locale)
{
    return lookupAppLocalizations(locale);
}

}  // namespace orvane
