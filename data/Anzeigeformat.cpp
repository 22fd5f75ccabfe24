/*
 * Turns dates, times, amounts, quantities and percentages into display text. Invalid dates and
 * times give an empty string. Quantities and percentages keep their stored fixed-point units and
 * are rounded down to the number of decimals asked for.
 */
#include "Anzeigeformat.h"

#include <algorithm>

namespace {

// Units of a number with `vorhanden` decimals, shown with `stellen` of them.
QString mitStellen(qint64 einheiten, int vorhanden, int stellen)
{
    // stellen is clamped to 0..vorhanden, so asking for more decimals than are stored shows them
    // all. With vorhanden 3 and stellen 1, weg is 2: the units are rounded with skala(2) and shown
    // with 1 decimal.
    const int weg = vorhanden - std::clamp(stellen, 0, vorhanden);
    return Zahleneingabe::text(festkomma_detail::gerundet(einheiten, festkomma_detail::skala(weg)), vorhanden - weg);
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

QString menge(Menge wert, int stellen)
{
    return mitStellen(wert.einheiten(), Menge::stellen, stellen);
}

QString prozent(Prozent wert, int stellen)
{
    return mitStellen(wert.einheiten(), Prozent::stellen, stellen);
}

} // namespace Anzeigeformat
