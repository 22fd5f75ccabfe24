#pragma once

#include "Festkomma.h"
#include "Rechnungsschluessel.h"

#include <QDate>
#include <QList>
#include <QString>

class Datenbank;

// The open items: every printed, unbooked invoice that is not cancelled, with
// what is still open of it. A printed, unbooked credit note is listed too, with
// its open amount negative (it lowers what the customer owes) and without a
// due date, overdue days or dunning level. Read in a few set queries.
namespace OffenePosten {

// 0: every Mandant or customer.
struct Filter {
    qint32 mandant = 0;
    qint32 kundenNr = 0;
};

struct Posten {
    Rechnungsschluessel rechnung;
    bool gutschrift = false;
    qint32 mandant = 0;
    qint32 kundenNr = 0;
    QString kunde;        // "Name, Vorname" (or the name alone)
    QDate datum;          // invoice date
    QDate faellig;        // net due date; invalid for a credit note
    int tageUeberfaellig = 0;
    int mahnstufe = 0;    // highest printed reminder, 0 for none
    Betrag brutto;
    Betrag gebuehren;
    Betrag bezahlt;
    Betrag offen;         // negative for a credit note or an overpayment
    // The payment term, for the cash discount a payment may take.
    int skontotage = 0;
    Prozent skonto1;
    Prozent skonto2;
};

// The net days of a payment term: the days named before "Tage netto" in its
// text ("14 Tagen mit 2 % Skonto, 30 Tage netto" → 30), else its stored days
// (a term without cash discount stores its net days there).
int Nettotage(const QString& bedingung, int skontotage);

// The open items sorted by invoice year and number; `heute` counts the
// overdue days. Errors go to the caller.
QList<Posten> Lesen(Datenbank& db, const Filter& filter, const QDate& heute);

struct Summen {
    int anzahl = 0;
    Betrag brutto;
    Betrag bezahlt;
    Betrag offen;
    Betrag ueberfaellig;  // open amount of the overdue invoices
};
Summen Summieren(const QList<Posten>& posten);

} // namespace OffenePosten
