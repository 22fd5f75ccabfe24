#include "Anzeigeformat.h"

#include <algorithm>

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

QString betrag(Betrag wert)
{
    return wert.text();
}

QString betragEuro(Betrag wert)
{
    return betrag(wert) + QStringLiteral(" €");
}

QString menge(Menge wert)
{
    return wert.textKurz();
}

QString prozent(Prozent wert, int stellen)
{
    const int weg = Prozent::stellen - std::clamp(stellen, 0, Prozent::stellen);
    const qint64 teiler = festkomma_detail::skala(weg);
    return Zahleneingabe::text(festkomma_detail::gerundet(wert.einheiten(), teiler), Prozent::stellen - weg);
}

} // namespace Anzeigeformat
