#pragma once

#include "Rechnungsschluessel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// Booking and cancelling stored invoices. Each write carries its condition:
// it changes the row only while the stored state still allows it, so a list
// read earlier, or another workstation, can never book a cancelled invoice or
// cancel one that is no longer printed.
namespace Rechnungsbuchung {

// The invoices that may be booked: unbooked and not cancelled, as entries
// "2004-17", ordered by number, then year. Error to the caller.
QStringList BuchbareRechnungen();

// Books the invoice "2004-17" on that date: booked flag, booking date, status
// 50, only while it is unbooked and not cancelled. False when no row
// qualified; an entry that is no key, an invalid date or a data error is
// logged ("Fehler beim Rechnung buchen.", "RechnungBuchen") and answers false.
bool RechnungBuchen(const QString& eintrag, const QDate& buchungsdatum);

// The printed invoices of every year (status 20, unbooked), ordered by year,
// then number. Error to the caller.
QList<Rechnungsschluessel> StornierbareRechnungen();

enum class Stornoergebnis {
    Storniert,
    NichtMehrGedruckt,  // the stored status is no longer 20 (booked, cancelled or gone)
    Fehlgeschlagen,     // a data error, logged
};

// Cancels a printed invoice in one transaction: status 200, printed flag,
// Bemerkung ← reason, StornoAnwender and StornoDatum ← who and when; only at
// stored status 20 and unbooked.
Stornoergebnis RechnungStornieren(const Rechnungsschluessel& rechnung, const QString& grund, const QDateTime& jetzt,
                                  const QString& anwender);

} // namespace Rechnungsbuchung
