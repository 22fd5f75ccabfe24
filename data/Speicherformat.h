#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

// How values are kept in the file: dates as ISO text, date-times
// "YYYY-MM-DD HH:MM:SS", times "HH:MM", yes/no as 0/1, amounts, quantities
// and percentages as INTEGER units of their exact type (Festkomma.h).
namespace Speicherformat {

QVariant zuSpeicherwert(const QVariant& wert);

QDate zuDatum(const QVariant& gespeichert);
QDateTime zuZeitpunkt(const QVariant& gespeichert);
QTime zuUhrzeit(const QVariant& gespeichert);

QString datumText(const QDate& datum);
QString zeitpunktText(const QDateTime& zeitpunkt);
QString uhrzeitText(const QTime& uhrzeit);

} // namespace Speicherformat
