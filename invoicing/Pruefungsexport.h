#pragma once

#include "Exportdatei.h"

#include <QDate>
#include <QString>

class Datenbank;

// The data a tax auditor asks for on a medium (GoBD "Datenträgerüberlassung"):
// one CSV file per table for a period and an index.xml after the public
// GDPdU description (DTD gdpdu-01-08-2002.dtd) that tells the auditor's
// software how to read them. UTF-8, ";" between columns, texts in quotes,
// amounts with a decimal comma, dates as DD.MM.YYYY.
namespace Pruefungsexport {

// A refused export: the German text says why.
using Abgelehnt = ExportAbgelehnt;

struct Ergebnis {
    int tabellen = 0;
    qint64 zeilen = 0;
};

// Writes the files into `ordner` (made when missing; files of the same names
// are replaced whole). Invoices, their positions and travel costs by invoice
// date, journal entries by document date, log rows by their time; all
// customers. Throws Abgelehnt for a bad period or a folder that cannot be
// written, DatenFehler for the database.
Ergebnis Exportieren(Datenbank& db, const QDate& von, const QDate& bis, const QString& ordner);

} // namespace Pruefungsexport
