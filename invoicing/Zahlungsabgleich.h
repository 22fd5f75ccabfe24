#pragma once

#include "Kontoauszug.h"
#include "OffenePosten.h"
#include "Rechnungsschluessel.h"
#include "Zahlungsbestand.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// Matches the transactions of bank statements with the open invoices: for
// each a proposal with its reasons and a score. Nothing is booked until a
// line is taken over (Uebernehmen), one transaction per line.
namespace Zahlungsabgleich {

enum class Art {
    Zahlung,            // a credit: proposes the invoice it pays
    Rueckgabe,          // a returned direct debit: reopens the invoice
    BereitsEingezogen,  // a credit of a direct debit the invoice already holds
    BereitsUebernommen, // taken over from an earlier import
    Fremdwaehrung,      // shown, not matched
    Abbuchung,          // another debit: nothing to match
};

struct Kandidat {
    Rechnungsschluessel rechnung;
    int punkte = 0;
    QStringList gruende;
    Betrag betrag;        // what taking it over records
    Betrag skonto;        // cash discount recorded beside it, else 0
    bool schluessel = false;  // the key was found in the text or the end-to-end ID
    bool betragGleich = false;
};

struct Vorschlag {
    Kontoauszug::Umsatz umsatz;
    QString datei;
    QString kontoIban;
    QString auszugId;
    QString auszugSchluessel;
    QString umsatzSchluessel;
    Art art = Art::Zahlung;
    QList<Kandidat> kandidaten;  // best first
    // The proposed invoice: the best candidate when no other has the same score.
    std::optional<Kandidat> vorschlag;
    QString hinweis;  // why the line is marked (two candidates, currency, ...), else empty

    // Key and amount agree and no other invoice comes as close: --buchen takes it.
    bool exakt() const { return vorschlag && vorschlag->schluessel && vorschlag->betragGleich; }
    bool uebernehmbar() const { return art == Art::Zahlung || art == Art::Rueckgabe; }
};

// The invoice keys a remittance text names, in its usual spellings ("2026-17",
// "RE 2026 17", "RE-2026-0017", "Rechnung 17/2026", a letter O for a zero).
QList<Rechnungsschluessel> SchluesselImText(const QString& text);

// Proposals for every transaction of the statements, in their order. Reads
// the open items, mandates and earlier payments once. Errors go to the caller.
QList<Vorschlag> Vorschlagen(Datenbank& db, const QList<Kontoauszug::Auszug>& auszuege);

// The statements already taken in among these: "Kontoauszug … vom …" texts.
QStringList BekannteAuszuege(Datenbank& db, const QList<Kontoauszug::Auszug>& auszuege);

// Takes one line over inside the caller's transaction: marks the transaction
// as taken in and records the payment (with its cash discount) on `kandidat`,
// or the reversal of a returned direct debit; the invoice books or reopens as
// its payments say. ZahlungAbgelehnt when the line was taken in before or
// offers nothing to take over.
Zahlungsbestand::Folge Uebernehmen(Datenbank& db, const Vorschlag& vorschlag, const Kandidat& kandidat);

// The German text of a line's kind, for lists and the tool.
QString Artname(Art art);

} // namespace Zahlungsabgleich
