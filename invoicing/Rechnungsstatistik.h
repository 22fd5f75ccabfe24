#pragma once

#include "Festkomma.h"
#include "Rechnungsschluessel.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Read-only views of the stored invoices: the monthly figures of a year and
// the reprint list of a month. Figures are each invoice's own stored amounts
// (cents, VAT at the invoice's rate); a credit note counts negative.
// Mandant 0 means every Mandant. Data errors go to the caller.
namespace Rechnungsstatistik {

enum class Zuordnung { Erstellungsdatum, Buchungsdatum };

struct Monatszeile {
    quint8 monat = 0;  // 0: not booked yet (by booking date)
    int status = 0;
    Menge menge;
    Betrag vorSteuer;
    Betrag gesamtUmsatz;
    Betrag mwst;
};

struct Jahresstatistik {
    QList<Monatszeile> zeilen;
    Monatszeile summe;  // the year: every line added up
};

Jahresstatistik StatistikLesen(qint16 jahr, qint32 mandant, Zuordnung zuordnung);

struct Uebersichtszeile {
    Rechnungsschluessel rechnung;
    qint32 adressenID = 0;
    qint32 kundenNr = 0;
    QString name;
    QDate datumAnlage;
    bool gedruckt = false;
    bool gebucht = false;
    QDate buchungsdatum;
    bool gutschrift = false;
    int status = 0;
    std::optional<Rechnungsschluessel> bezug;  // the invoice a credit note credits
};

// The invoices and credit notes created in that year and month, by number.
QList<Uebersichtszeile> UebersichtLesen(qint32 jahr, quint8 monat, qint32 mandant);

} // namespace Rechnungsstatistik
