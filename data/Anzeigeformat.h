#pragma once

#include "Festkomma.h"

#include <QDate>
#include <QString>
#include <QTime>

// How dates, times and numbers appear on screens, in logs and on paper: the
// German regional formats, kept in one place.
namespace Anzeigeformat {

QString datum(const QDate& datum);       // 24.12.2026
QString uhrzeit(const QTime& zeit);      // 17:05
QString uhrzeitLang(const QTime& zeit);  // 17:05:09
QString betrag(Betrag wert);             // 1.160,00  ("##,##0.00")
QString betragEuro(Betrag wert);         // 1.160,00 €
QString menge(Menge wert);               // 1,5  (no trailing zeros)
// A quantity with a fixed number of decimals, rounded half away from zero: 1.234,50 ("##,##0.00").
QString menge(Menge wert, int stellen);
// A rate with a fixed number of decimals, rounded half away from zero: 12,5 ("##,##0.0").
QString prozent(Prozent wert, int stellen = 1);

} // namespace Anzeigeformat
