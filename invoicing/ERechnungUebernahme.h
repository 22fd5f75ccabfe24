#pragma once

#include "Buchungsjournal.h"
#include "ERechnungEingang.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Datenbank;

// Taking a received e-invoice into the booking journal: one entry per VAT
// rate (gross of that rate) on the debit side, a credit note on the credit
// side, and the original file archived byte for byte with its SHA-256, all
// in one transaction. Refusals are ERechnungEingang::Abgelehnt with a German
// message; data errors go to the caller.
namespace ERechnungUebernahme {

struct Mandant {
    qint16 adressenID = 0;
    QString name;
    QString ustIdNr;
};

// The Mandants in the order of their keys.
QList<Mandant> Mandanten(Datenbank& db);

// The Mandant the invoice is addressed to: the buyer's VAT ID (ignoring
// blanks and case) or else its name (ignoring case and spacing). None when
// no Mandant matches; the caller asks which one takes it.
std::optional<qint16> MandantFinden(Datenbank& db, const ERechnungEingang::Rechnung& rechnung);

// The entries the invoice gives: one per rate, in ascending rate order.
QList<Buchung> Buchungen(const ERechnungEingang::Rechnung& rechnung, qint16 erloeskontoID);

struct Auftrag {
    qint16 erloeskontoID = 0;
    qint16 mandant = 0;  // AdressenID
    QString dateiname;   // shown again with the archived document
    QString anwender;
};

struct Ergebnis {
    qint64 belegID = 0;
    qint16 jahr = 0;
    QList<qint16> nummern;  // the journal entries, in the order of Buchungen
};

// Checks the invoice (ERechnungEingang::Pruefen), refuses the same file
// again (by hash) and the same seller VAT ID and invoice number again, naming
// the earlier entry, then stores the original and the entries in one
// transaction: on any failure nothing stays.
Ergebnis Uebernehmen(Datenbank& db, const ERechnungEingang::Rechnung& rechnung, const QByteArray& original,
                     const Auftrag& auftrag);

// SHA-256 of the bytes, lower-case hex.
QString Pruefsumme(const QByteArray& inhalt);

struct Archivbeleg {
    qint64 belegID = 0;
    QString dateiname;
    QByteArray inhalt;
    QString pruefsumme;
};

// The archived original an entry of the journal is linked to; none for an
// entry typed by hand.
std::optional<Archivbeleg> BelegZurBuchung(Datenbank& db, qint16 rechnungsNr, qint16 rechnungsJahr);

} // namespace ERechnungUebernahme
