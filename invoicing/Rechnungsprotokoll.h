#pragma once

#include "Pruefkette.h"
#include "Rechnungsschluessel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// The invoice side of the tamper-evident log (data/Pruefkette): what an event
// fixes of an invoice, writing a row inside the caller's transaction, and the
// check of the whole chain against the stored invoices.
namespace Rechnungsprotokoll {

// Lets the data layer fix invoices and take over the payments of booked ones
// when it makes or adapts a database; every program that opens databases
// calls it once at its start.
void Einrichten();

// The invoice as it stands: header fields that make the printed page (not its
// status, remark or booking), texts, every position with its value, travel
// costs, net, VAT rate, VAT and gross. One "Feld=Wert" line each; texts with
// "\", line breaks and "|" escaped.
Pruefkette::Festschreibung Inhalt(Datenbank& db, const Rechnungsschluessel& rechnung);

// Appends a row for the event with the invoice's current content; inside the
// caller's write transaction. `zusatz` (a reminder level, an export's file or
// period) becomes the content's first line.
void Eintragen(Datenbank& db, Pruefkette::Ereignis ereignis, const Rechnungsschluessel& rechnung,
               const QString& zusatz = {});

// For the DATEV export: one "DATEV exportiert" row per invoice of the export,
// naming the period ("01.11.2026–30.11.2026"); inside the caller's write
// transaction, the one that records the export.
void DatevExportiert(Datenbank& db, const QList<Rechnungsschluessel>& rechnungen, const QString& zeitraum);

struct Pruefbericht {
    qint64 eintraege = 0;
    std::optional<Pruefkette::Eintrag> letzter;
    // The first row that breaks the chain (its sequence number, or the number
    // expected where one is missing) and why.
    std::optional<qint64> bruchBei;
    QString bruch;
    // "2026-17: …" for every printed invoice whose rows differ from what was fixed.
    QStringList abweichungen;

    bool inOrdnung() const { return !bruchBei && abweichungen.isEmpty(); }
    // "Prüfkette in Ordnung: N Einträge, letzter …" or the findings, one per line.
    QString text() const;
};

// Walks the chain, recomputes every hash and compares each printed invoice
// with its latest "Gedruckt" or "Übernahme" row.
Pruefbericht Pruefen(Datenbank& db);

} // namespace Rechnungsprotokoll
