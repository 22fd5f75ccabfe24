#pragma once

#include "ERechnungEingang.h"
#include "Seitenmodell.h"

// The readable view of a received e-invoice: the layout rptERechnung set
// from the model (seller, buyer, numbers and dates, lines, allowances and
// charges, VAT breakdown, totals, payment with IBAN), so the user never
// reads XML. The rows come from the model, not from the database.
namespace ERechnungAnsicht {

inline const QString Bericht = QStringLiteral("rptERechnung");

// The pages, named "Eingangsrechnung <Nr>" ("Eingangsgutschrift" for a credit
// note). Throws Layoutfehler for a damaged layout.
Seitenmodell Seiten(const ERechnungEingang::Rechnung& rechnung);

} // namespace ERechnungAnsicht
