#pragma once

#include "Festkomma.h"
#include "Rechnungsschluessel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariantList>

class Datenbank;

// The one place invoice amounts are computed; the editor's overview, the
// printed invoice and credit note, the service selection, the statistics and
// the e-invoice all take their figures from here. Every value is exact: each
// position is rounded to the cent once, the net is their sum, the VAT is the
// net at the invoice's own rate rounded once (half away from zero), and the
// gross is net + VAT, so the three always add up.

// A catalogue price less its discount: price / 100 × (100 − discount).
Betrag BerechneRabatt(Betrag preis, Prozent rabatt);

// The net value of one position: quantity × (unit price or day rate) less discount.
Betrag Positionswert(Menge menge, Betrag preis, Prozent rabatt);

// The travel-cost amount: trips × kilometres × amount per kilometre.
Betrag Fahrpreis(qint64 fahrten, Menge kilometer, Betrag proKilometer);

// The standard VAT rate in force on a day (table MwStSaetze); 0 before the
// first row. Errors go to the caller.
Prozent MwStSatzAm(Datenbank& db, const QDate& tag);

struct Rechnungssummen {
    Menge menge;          // sum of the quantities
    Betrag positionen;    // sum of the position values
    Betrag fahrtkosten;   // travel costs counted in the net (printed invoice only)
    Betrag netto;         // positionen + fahrtkosten
    bool mitMwSt = false;
    Prozent satz;         // the rate applied: the invoice's stored rate, 0 without VAT
    Betrag mwst;
    Betrag brutto;
};

// Totals from position values. `satz` is the invoice's stored rate; without
// VAT the applied rate and the VAT are 0.
Rechnungssummen SummenBilden(const QList<Betrag>& positionswerte, Menge menge, Betrag fahrtkosten, bool mitMwSt,
                             Prozent satz);

// The totals of a stored invoice, read from its header, positions and travel
// costs. The editor's overview leaves travel costs out; the printed invoice
// counts them once when the invoice carries them. Errors go to the caller.
enum class Fahrtkosten { Ohne, WiePapier };
Rechnungssummen RechnungssummenLesen(Datenbank& db, const Rechnungsschluessel& rechnung, Fahrtkosten fahrtkosten);

// The same totals for every invoice that `bedingung` (a condition on
// RechnungsKopf as "k", its "?" bound to `werte`) selects, keyed by the key's
// text ("2026-17"): three passes for all of them instead of three queries per
// invoice, for exports of many invoices. Errors go to the caller.
QHash<QString, Rechnungssummen> RechnungssummenLesen(Datenbank& db, const QString& bedingung, const QVariantList& werte,
                                                     Fahrtkosten fahrtkosten);

// The overview's sum label: "EUR: …" CR LF "MwSt:   …" CR LF "Betrag: …";
// without VAT the middle line carries "0.00".
QString SummenText(const Rechnungssummen& summen);
// The printed VAT label: "MwSt 19%", "MwSt 12,5%", "MwSt 0%" without VAT.
QString MwStBeschriftung(const Rechnungssummen& summen);
