#pragma once

#include "Festkomma.h"
#include "Rechnungsschluessel.h"

#include <QString>

#include <optional>

class Datenbank;

// The payment code of a printed invoice: the text of a SEPA credit transfer
// QR code (EPC069-12, version 002, UTF-8), which banking apps read to fill a
// transfer. Widget-free; the report draws it as a picture.
namespace GiroCode {

// What one transfer carries.
struct Ueberweisung {
    QString name;  // beneficiary
    QString iban;
    QString bic;   // may be empty
    Betrag betrag;
    QString verwendungszweck;
};

// The code's text, lines joined by LF: "BCD", "002", "1", "SCT", BIC, name,
// IBAN, "EUR<amount>" with a point, empty purpose, empty structured
// reference, remittance text. Within the code's limits: name cut to 70
// characters, remittance text to 140, the whole to 331 bytes; IBAN and BIC
// without blanks, in capitals. Nothing when no valid code can be made: no
// name, an IBAN that fails its check, an amount outside 0.01 to
// 999999999.99 EUR.
std::optional<QString> Nutzlast(const Ueberweisung& ueberweisung);

// The code of a stored invoice: the invoice's Mandant as beneficiary, its
// gross total (as printed, travel costs included) and "Rechnung <Jahr>-<Nr>".
// Nothing for a credit note, a cancelled invoice, an invoice with nothing due,
// a Mandant without IBAN or a payment type that is no transfer. Data errors go to the caller.
std::optional<QString> RechnungsNutzlast(Datenbank& db, const Rechnungsschluessel& rechnung);

} // namespace GiroCode
