#pragma once

#include "Exportdatei.h"
#include "Festkomma.h"
#include "Lastschriftmandat.h"
#include "Rechnungsschluessel.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// SEPA direct debits of open invoices whose payment kind is "Lastschrift":
// a pain.008.001.08 file per scheme (German banks take one scheme per file),
// one payment information block per sequence type and due date.
namespace Lastschrift {

// An open "Lastschrift" invoice of the Mandant; `grund` says why it cannot be
// collected, empty when it can.
struct Kandidat {
    Rechnungsschluessel rechnung;
    qint32 kundenNr = 0;
    QString kunde;
    QDate datum;
    Betrag offen;
    Lastschriftmandat mandat;
    QString grund;
};

// The printed, unbooked invoices (no credit notes) of the Mandant paid by
// direct debit, in key order. Errors go to the caller.
QList<Kandidat> Kandidaten(Datenbank& db, qint32 adressenID, const QDate& heute);

struct Auftrag {
    qint32 adressenID = 1;
    QDate faellig;
    // The invoices to collect; none: every one that can be collected.
    std::optional<QList<Rechnungsschluessel>> auswahl;
    QDateTime jetzt;
};

struct Datei {
    QString art;  // "CORE" or "B2B"
    QString msgId;
    QByteArray inhalt;
    int anzahl = 0;
    Betrag summe;
    QString pfad;  // where it was written
};

struct Ergebnis {
    QList<Datei> dateien;
    QList<Kandidat> eingezogen;
    QList<Kandidat> nichtEingezogen;  // chosen or open, with the reason
};

// Builds the files without writing or marking anything. Throws
// ExportAbgelehnt (creditor identifier or account of the Mandant wrong, due
// date not after today, nothing to collect) and DatenFehler.
Ergebnis Erstellen(Datenbank& db, const Auftrag& auftrag);

// Builds the files and, in one transaction, marks the invoices collected,
// records each open amount as a direct-debit payment on the due date (which
// books the invoice) and moves first mandates to recurring; writes the files
// through temporary names and commits only when all are written. With both
// schemes the file names get "-CORE" and "-B2B" before the extension.
Ergebnis Einziehen(Datenbank& db, const Auftrag& auftrag, const QString& ziel);

// What an invoice paid by direct debit says about its collection.
struct Einzug {
    Lastschriftmandat mandat;
    QString glaeubigerID;
    QDate tag;  // the invoice date plus the days of its payment term
    bool mandatGueltig = false;
    bool glaeubigerGueltig = false;

    bool gueltig() const { return mandatGueltig && glaeubigerGueltig && tag.isValid(); }
};

// The customer's mandate and the Mandant's creditor identifier of an invoice
// whose payment kind is "Lastschrift"; none for any other invoice. Errors go
// to the caller.
std::optional<Einzug> EinzugLesen(Datenbank& db, const Rechnungsschluessel& rechnung);

// The pre-notification printed on the invoice: "Wir ziehen den Betrag von
// 505,75 € am 11.01.2027 von Ihrem Konto IBAN DE02 1203 ... ein.
// Mandatsreferenz ..., Gläubiger-ID ...".
QString Vorabankuendigung(const Einzug& einzug, Betrag betrag);

// The file name of a scheme: `ziel` itself when the run has one scheme.
QString Zielpfad(const QString& ziel, const QString& art, bool mehrereArten);

} // namespace Lastschrift
