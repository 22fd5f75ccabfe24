#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// SEPA direct debits: the creditor identifier of the firm and the mandate a
// customer signed. Checks only; nothing here reads or writes the database.

namespace GlaeubigerID {

// Without blanks, in capitals ("de98 zzz0 9999 9999 99" -> "DE98ZZZ09999999999").
QString normalisiert(const QString& eingabe);

// Empty when the identifier (blanks allowed) is a German creditor identifier
// ("DE", two check digits, "ZZZ", eleven letters or digits) whose check digits
// match (ISO 7064 MOD 97-10 over the national part, the country code and
// "00", the business code left out); otherwise the German message.
QString fehler(const QString& eingabe);

inline bool gueltig(const QString& eingabe) { return fehler(eingabe).isEmpty(); }

} // namespace GlaeubigerID

namespace Sepa {

// True when every character is one of the SEPA character set:
// A-Z a-z 0-9 / - ? : ( ) . , ' + and the blank.
bool zeichensatz(const QString& text);

// The text in the SEPA character set for a payment file: umlauts and ß
// spelled out ("Kröger" -> "Kroeger"), "&" as "+", anything else outside the
// set as a blank; blanks folded, at most `laenge` characters.
QString umgesetzt(const QString& text, int laenge);

// True for a BIC of 8 or 11 characters (bank code, country, location, branch).
bool bicGueltig(const QString& bic);

} // namespace Sepa

struct Lastschriftmandat {
    QString referenz;
    QDate datum;                // day of signature
    QString art;                // "CORE" or "B2B"
    bool wiederkehrend = false; // false: the next debit is the first
    QString iban;
    QString bic;                // optional
};

namespace Mandatspruefung {

// The German messages of what is missing or wrong, in the order of the
// fields; empty when debits may be drawn on the mandate. `heute` bounds the
// day of signature.
QStringList Maengel(const Lastschriftmandat& mandat, const QDate& heute);

} // namespace Mandatspruefung
