#include "Anzeigeformat.h"

#include <QLocale>

namespace {
const QLocale& deutsch()
{
    static const QLocale ort(QLocale::German, QLocale::Germany);
    return ort;
}
} // namespace

namespace Anzeigeformat {

QString datum(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString uhrzeit(const QTime& zeit)
{
    return zeit.isValid() ? zeit.toString(QStringLiteral("HH:mm")) : QString();
}

QString uhrzeitLang(const QTime& zeit)
{
    return zeit.isValid() ? zeit.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString betrag(double wert)
{
    return deutsch().toString(wert, 'f', 2);
}

QString betragEuro(double wert)
{
    return betrag(wert) + QStringLiteral(" €");
}

} // namespace Anzeigeformat
