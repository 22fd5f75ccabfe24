#pragma once

#include "Festkomma.h"

#include <QDate>
#include <QString>

#include <optional>

class Datenbank;
class Recordset;

// One entry of the booking journal as the screen hands it over.
struct Buchung {
    qint16 erloeskontoID = 0;
    std::optional<Betrag> monatsanfangsbestand;  // none stores null
    QString belegNr;
    QDate belegDatum;
    QDate wertZustelldatum;
    QString verwendungszweck1;
    QString verwendungszweck2;
    QString bemerkungen;
    Betrag betrag;  // stored with the sign of the side
    Prozent mwst;
    QString sollHaben;  // "S" or "H"
    QString tanNr;      // an empty text stores null
    qint64 belegID = 0; // the archived original it was taken from; 0 stores null (set when created only)
};

namespace Buchungsjournal {

inline const QString Tabelle = QStringLiteral("Buchungsjournal");
inline const QString Nummernkreis = QStringLiteral("ReEin");
inline const QString Soll = QStringLiteral("S");
inline const QString Haben = QStringLiteral("H");

// Debit makes an amount negative, credit positive; without a side it stays.
Betrag mitVorzeichen(Betrag betrag, const QString& sollHaben);

// Draws the next number of the range "ReEin" and appends the entry under it in
// one transaction: on any failure neither the row nor the drawn number stays.
// Returns the number; throws DatenFehler.
qint16 anlegen(const Buchung& buchung, qint16 jahr, quint8 monat, const QDate& anlage, const QString& anwender);
// The same inside the caller's write transaction on `db`.
qint16 anlegen(Datenbank& db, const Buchung& buchung, qint16 jahr, quint8 monat, const QDate& anlage, const QString& anwender);

// Writes the changeable fields into the current row of an updatable set over
// the table (for a change: `Monat`, number, year and entry date stay).
void aendern(Recordset& journal, const Buchung& buchung, const QDate& aenderung, const QString& anwender);

// The whole journal for browsing and changing, oldest entry first.
Recordset alle(Datenbank& db);

// What the printed journal of one month needs: its entries (by booking month,
// in the year of the booking date), their exact sum and the month's opening
// balance (the first entry that has one).
struct Monat {
    int anzahl = 0;
    Betrag summe;
    std::optional<Betrag> anfangsbestand;
};
Monat monatLesen(Datenbank& db, qint16 jahr, quint8 monat);

} // namespace Buchungsjournal
