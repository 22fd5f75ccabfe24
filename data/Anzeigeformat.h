#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// How dates, times and amounts appear on screens, in logs and on paper: the
// German regional formats, kept in one place.
namespace Anzeigeformat {

QString datum(const QDate& datum);       // 24.12.2026
QString uhrzeit(const QTime& zeit);      // 17:05
QString uhrzeitLang(const QTime& zeit);  // 17:05:09
QString betrag(double wert);             // 1.160,00
QString betragEuro(double wert);         // 1.160,00 €

} // namespace Anzeigeformat
