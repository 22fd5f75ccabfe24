#pragma once

#include "Exportdatei.h"
#include "Festkomma.h"
#include "Rechnungsschluessel.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// The books for the tax adviser: a DATEV booking batch ("EXTF", header
// version 700, category 21, Formatversion 13) of one Mandant and period.
namespace Datev {

// A Mandant's DATEV settings (table DatevEinstellungen). Accounts are plain
// numbers; 0 means not set.
struct Einstellungen {
    qint64 beraternummer = 0;
    qint64 mandantennummer = 0;
    int wjBeginnMonat = 1;  // the fiscal year begins on the 1st of this month
    int kontenlaenge = 4;
    QString kontenrahmen = QStringLiteral("SKR03");
    qint64 konto19 = 0;
    qint64 konto16 = 0;
    qint64 konto7 = 0;
    qint64 kontoReverseCharge = 0;
    qint64 kontoAusfuhr = 0;
    qint64 kontoNichtSteuerbar = 0;
    qint64 kontoSteuerfrei = 0;
    qint64 debitorenOffset = 10000;
    qint64 bankkonto = 0;
};

// The usual accounts of the chart ("SKR03" or "SKR04"); adviser and Mandant
// numbers stay empty.
Einstellungen Standard(const QString& kontenrahmen);

// The stored settings of a Mandant, or none. Errors go to the caller.
std::optional<Einstellungen> Lesen(Datenbank& db, qint32 adressenID);
// Stores them (insert or replace) in one transaction.
void Speichern(Datenbank& db, qint32 adressenID, const Einstellungen& einstellungen);

// The German names of what is missing or wrong; empty when an export may run.
QStringList Maengel(const Einstellungen& einstellungen);

// The first day of the fiscal year that holds `tag`.
QDate WirtschaftsjahrBeginn(const Einstellungen& einstellungen, const QDate& tag);

// Refusal with the German message; no file is written.
using Abgelehnt = ExportAbgelehnt;

struct Auftrag {
    qint32 adressenID = 1;
    QDate von;
    QDate bis;
    QString anwender;
    QDateTime jetzt;
};

struct Stapel {
    QByteArray inhalt;  // the whole file, Windows-1252, CRLF
    int anzahl = 0;     // booking rows
    Betrag summe;       // sum of the rows' amounts
    QList<Rechnungsschluessel> rechnungen;  // the invoices and credit notes in it
};

// Builds the batch. Throws Abgelehnt (settings missing, an account of the
// wrong length, a period across two fiscal years, a rate without account)
// and DatenFehler.
Stapel Erstellen(Datenbank& db, const Auftrag& auftrag);

// The earlier export of the Mandant whose period overlaps, as "am … von …"
// text, or none.
std::optional<QString> FruehererExport(Datenbank& db, qint32 adressenID, const QDate& von, const QDate& bis);

// Writes a built batch to `ziel` through a temporary file and rename (an
// existing file stays unchanged on failure) and logs the export. Throws
// Abgelehnt when the file cannot be written, and DatenFehler.
void Schreiben(Datenbank& db, const Auftrag& auftrag, const Stapel& stapel, const QString& ziel);
// Erstellen and Schreiben.
Stapel Exportieren(Datenbank& db, const Auftrag& auftrag, const QString& ziel);

// "EXTF_Buchungsstapel_20261101_20261130.csv"
QString Dateiname(const QDate& von, const QDate& bis);

// Text to Windows-1252: line breaks and tabs become blanks, a character
// outside the code page becomes "?".
QByteArray Cp1252(const QString& text);

} // namespace Datev
