#pragma once

#include "Festkomma.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

// How values are kept in the file: dates as ISO text, date-times
// "YYYY-MM-DD HH:MM:SS", times "HH:MM", yes/no as 0/1, amounts, quantities
// and percentages as INTEGER units of their exact type (Festkomma.h).
namespace Speicherformat {

// A value as read from the engine: whole numbers as qlonglong (the server's
// driver hands out non-negative bigints as qulonglong).
QVariant gelesen(const QVariant& wert);

QVariant zuSpeicherwert(const QVariant& wert);

QDate zuDatum(const QVariant& gespeichert);
QDateTime zuZeitpunkt(const QVariant& gespeichert);
QTime zuUhrzeit(const QVariant& gespeichert);

// The whole units of an exact number as read; a null reads as 0. Anything
// else (a fraction or a text another program wrote) is refused with
// DatenFehler 13 naming the field, never rounded. Every read of an amount,
// quantity or rate goes through here.
qint64 zuEinheiten(const QVariant& gespeichert, const QString& feld);
inline Betrag zuBetrag(const QVariant& gespeichert, const QString& feld)
{
    return Betrag::ausEinheiten(zuEinheiten(gespeichert, feld));
}
inline Menge zuMenge(const QVariant& gespeichert, const QString& feld)
{
    return Menge::ausEinheiten(zuEinheiten(gespeichert, feld));
}
inline Prozent zuProzent(const QVariant& gespeichert, const QString& feld)
{
    return Prozent::ausEinheiten(zuEinheiten(gespeichert, feld));
}

QString datumText(const QDate& datum);
QString zeitpunktText(const QDateTime& zeitpunkt);
QString uhrzeitText(const QTime& uhrzeit);

} // namespace Speicherformat
