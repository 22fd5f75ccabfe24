#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Datenbank;

// The append-only log of what happened to invoices and credit notes: one row
// per event, each carrying the SHA-256 of the previous row's hash and its own
// fields, so a row changed, removed, inserted or moved behind the program's
// back breaks the chain. Rows are only ever added, inside the transaction of
// the change they record; the program never changes or deletes one (on SQLite
// triggers refuse it).
namespace Pruefkette {

enum class Ereignis {
    NummerGezogen,
    EntwurfGeaendert,
    Gedruckt,
    Gebucht,
    Storniert,
    MahnungErstellt,
    MahnungGedruckt,
    ERechnungExportiert,
    DatevExportiert,
    Uebernahme,
    ZahlungErfasst,
    Wiedereroeffnet,
};

// The stored name of an event ("Gedruckt", "Übernahme", …).
QString Ereignisname(Ereignis ereignis);

// What an event fixes of an invoice: its gross amount in cents and the
// canonical text of its content.
struct Festschreibung {
    qint64 brutto = 0;
    QString inhalt;
};

// One row of the chain as stored.
struct Eintrag {
    qint64 folgenummer = 0;
    QString zeitpunkt;
    QString anwender;
    QString arbeitsplatz;
    QString ereignis;
    qint32 rechnungsNr = 0;
    qint32 rechnungsJahr = 0;
    qint64 brutto = 0;
    QString inhalt;
    QString vorherHash;
    QString hash;
};

// The hash of the first row's predecessor.
QString Anfangshash();

// SHA-256 (lower-case hex) over the previous hash and the row's fields, each
// as UTF-8 and separated by a unit separator (0x1F): VorherHash, Folgenummer,
// Zeitpunkt, Anwender, Arbeitsplatz, Ereignis, RechnungsNr, RechnungsJahr,
// Brutto, Inhalt.
QString Hash(const Eintrag& eintrag);

// Appends one row for the invoice; call it inside the caller's write
// transaction (Transaktion), which holds the write lock, so the sequence
// number and the previous hash are read where no other workstation can
// append meanwhile. User and workstation are the running program's.
Eintrag Anhaengen(Datenbank& db, Ereignis ereignis, qint32 rechnungsNr, qint32 rechnungsJahr,
                  const Festschreibung& festschreibung);

// Reads the chain in order of its sequence numbers, row by row.
void Lesen(Datenbank& db, const std::function<void(const Eintrag&)>& zeile);

// How the invoice part reads an invoice's content; the invoice rules set it
// (Rechnungsprotokoll::Einrichten) before a database is made or adapted.
using Inhaltsquelle = std::function<Festschreibung(Datenbank&, qint32 rechnungsNr, qint32 rechnungsJahr)>;
void InhaltsquelleSetzen(Inhaltsquelle quelle);

// One "Übernahme" row per invoice printed at this moment (status 20 or more),
// fixing its content as it stands; inside the caller's transaction. Throws
// DatenFehler when printed invoices exist and no content source is set.
void UebernahmeSchreiben(Datenbank& db);

} // namespace Pruefkette
