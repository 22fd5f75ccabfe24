#pragma once

#include <QString>
#include <QStringList>

// The German names of months and weekdays as lists, screens and reports show them.
const QStringList& Monatsnamen();
const QStringList& Wochentagsnamen();  // from "Sonntag"

// 1 for "Januar" ... 12 for "Dezember" (exact spelling), else 0.
qint16 MonatsNummer(const QString& monatsname);
// 0 gives "Noch Offen", 1 to 12 the month's name, anything else an empty text.
QString MonatsName(quint8 monatsnummer);
