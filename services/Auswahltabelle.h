#pragma once

#include "Festkomma.h"

#include <QList>
#include <QString>

class QListWidget;

// One entry of the selection table: a line of the service selection list,
// with what it will put on the invoice.
struct Auswahleintrag {
    Betrag preis;             // unit price before discount
    QString text;             // description
    bool ausgewaehlt = true;  // ticked for the invoice
    Menge menge;
    Prozent rabatt;
    Betrag nettoEinzelpreis;  // unit price less discount, to the cent

    // Sets the net unit price from price and discount.
    void nettoBerechnen() { nettoEinzelpreis = Rabattiert(preis, rabatt); }
    // Quantity × price less discount, rounded once, as the invoice counts it.
    Betrag nettowert() const { return Nettowert(menge, preis, rabatt); }
};

// Entries 0 … n−1, one per line of the selection list, in the list's order.
using Auswahltabelle = QList<Auswahleintrag>;

// What the service entry editor needs from the screen that opens it: the
// selection list and its table, and the screen's reactions to a change.
class Auswahlaufrufer
{
public:
    virtual ~Auswahlaufrufer() = default;

    // The list lstAuswahl: its lines, the selected line, whether it is enabled.
    virtual QListWidget* lstAuswahl() = 0;
    virtual Auswahltabelle& Auswahl() = 0;

    // Recomputes the total ("multi": the ticked entries; "einzel": the main service).
    virtual void BerechneGesamtpreis(const QString& modus) = 0;
    // Shows the details of the current line ("lbl2").
    virtual void lblCaptionAktualisieren(const QString& label) = 0;
    // Puts the first `positionen` entries onto the open invoice; 1 means entry 0
    // alone. True when they were added.
    virtual bool RechnungAnlegenBatch(int positionen) = 0;
};
