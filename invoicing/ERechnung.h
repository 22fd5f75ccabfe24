#pragma once

#include "Exportdatei.h"
#include "Rechnungsschluessel.h"
#include "Zahlweise.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Datenbank;

// Electronic invoices in the UN/CEFACT CII syntax (XRechnung 3.0): the XML
// of a printed invoice or credit note, built from the stored invoice, its
// Mandant and its customer. Amounts come from RechnungssummenLesen only, so
// the e-invoice and the paper invoice always agree to the cent.
namespace ERechnung {

// A refused export: the German text names what is missing or wrong.
using Abgelehnt = ExportAbgelehnt;

enum class Format { XRechnung, Zugferd };

// "xrechnung" / "zugferd" (command line); no value for anything else.
std::optional<Format> FormatLesen(const QString& text);

// The suggested file name: "Rechnung-2026-3.xml" or ".pdf", for a credit
// note "Gutschrift-2026-5.xml"; data errors go to the caller.
QString Dateiname(Datenbank& db, const Rechnungsschluessel& rechnung, Format format);

// The UN/ECE unit of a position: day rate invoices bill days (DAY); a text
// that names a kilometre price ("je km", "pro km", "/km") bills kilometres
// (KMT); a text that names pieces ("je Stück", "Stk", "Paletten") bills
// pieces (C62); every other position bills hours (HUR), the quantity column
// being the number of hours. Travel costs always bill kilometres.
QString Einheitencode(const QString& taetigkeit, bool tagespauschale);

// The payment means code (BT-81, UNTDID 4461) of a payment kind: transfer 58
// (SEPA credit transfer), direct debit 59 (SEPA direct debit), cash 10, card
// 48 (bank card), other 1 (not defined).
QString Zahlungsmittelcode(Zahlweise zahlweise);

// The CII XML of a stored invoice. Throws Abgelehnt when the invoice is a
// draft (status below 20), cancelled, has no positions, or when master data
// the recipient needs is missing (for a direct debit a valid mandate of the
// customer and the Mandant's creditor identifier, written as BT-89 to BT-91;
// for a card payment the card, which the program does not keep); data errors
// go to the caller.
QByteArray CiiXml(Datenbank& db, const Rechnungsschluessel& rechnung);

// Saves the invoice as XRechnung at `ziel`; nothing is written when the
// export is refused. Both formats: ERechnungAusgeben. Throws Abgelehnt; data
// errors go to the caller.
void XRechnungSpeichern(Datenbank& db, const Rechnungsschluessel& rechnung, const QString& ziel);

} // namespace ERechnung
