#pragma once

#include "Festkomma.h"
#include "Rechnungsschluessel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariantList>
#include <QString>

#include <exception>

class Datenbank;

// Payments received against invoices. An invoice is paid when its payments
// reach what it asks for: its gross total plus the fees of its printed
// reminders. Part and over-payments stay recorded as they came. Every write
// runs inside the caller's transaction, so a payment and the booking it
// causes are stored together or not at all.
namespace Zahlungsbestand {

// Stored in Zahlungen.Herkunft.
enum class Herkunft { Hand = 0, Kontoauszug = 1, Lastschrift = 2 };

// "manuell", "Kontoauszug", "Lastschrift".
QString Herkunftsname(Herkunft herkunft);

struct Zahlung {
    QDate datum;
    Betrag betrag;  // negative for a returned direct debit
    Herkunft herkunft = Herkunft::Hand;
    QString referenz;
    QString gegenIban;
};

struct Stand {
    Betrag brutto;
    Betrag gebuehren;  // fees of the printed reminders
    Betrag soll;       // brutto + gebuehren
    Betrag bezahlt;
    Betrag offen;      // soll - bezahlt; negative when overpaid
    int status = 0;
    bool gebucht = false;
    bool gutschrift = false;
};

// A payment the invoice's state does not allow (not printed, cancelled, gone).
class ZahlungAbgelehnt : public std::exception
{
public:
    explicit ZahlungAbgelehnt(QString meldung) : m_meldung(std::move(meldung)) {}
    const char* what() const noexcept override { return "Zahlung abgelehnt"; }
    const QString& meldung() const { return m_meldung; }

private:
    QString m_meldung;
};

// What the invoice asks for and what came in. Errors go to the caller;
// ZahlungAbgelehnt when the invoice does not exist.
Stand StandLesen(Datenbank& db, const Rechnungsschluessel& rechnung);

// The same state for every invoice that `bedingung` (a condition on
// RechnungsKopf as "k", its "?" bound to `werte`) selects, keyed by the key's
// text ("2026-17"): the totals in one bulk read and payments and fees in one
// statement, instead of queries per invoice. Errors go to the caller.
QHash<QString, Stand> StaendeLesen(Datenbank& db, const QString& bedingung, const QVariantList& werte);

// The invoice's payments in the order they were recorded.
QList<Zahlung> ZahlungenLesen(Datenbank& db, const Rechnungsschluessel& rechnung);

enum class Folge {
    Erfasst,         // recorded, the invoice stays as it was
    Gebucht,         // recorded, and the invoice is paid in full now: booked on the payment's date
    Wiedereroeffnet, // recorded, and a booked invoice is no longer paid in full: open again
};

// Records a payment on a printed or booked invoice inside the caller's
// transaction, with a row in the invoice log; books or reopens the invoice as
// its payments now say. ZahlungAbgelehnt for a draft, a cancelled or a
// missing invoice, a zero amount or an invalid date.
Folge ZahlungErfassen(Datenbank& db, const Rechnungsschluessel& rechnung, const Zahlung& zahlung);

// A booking by hand means the invoice was paid: the rest still open is
// recorded as one manual payment on the booking date (caller's transaction).
void RestzahlungBeimBuchen(Datenbank& db, const Rechnungsschluessel& rechnung, const QDate& buchungsdatum);

} // namespace Zahlungsbestand
