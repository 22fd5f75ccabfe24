#pragma once

#include "Festkomma.h"
#include "Rechnungsschluessel.h"
#include "Steuerbehandlung.h"
#include "Zahlweise.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <utility>

class Datenbank;

// The stored invoices: creating, changing and printing them, their positions,
// travel costs and texts. Every write runs in one transaction that first reads
// the stored status: an invoice that is printed, booked or cancelled (status
// 20 or more, or booked) is never changed, whichever screen or workstation
// asks. Data errors go to the caller as DatenFehler.

// Thrown when a write meets an invoice that may no longer change.
class RechnungNichtVeraenderbar : public std::exception
{
public:
    const char* what() const noexcept override { return "Rechnung nicht veränderbar"; }
    // The message the user sees.
    static QString meldung();
};

// Thrown when a header breaks a rule of its input, such as a service period
// that ends before it begins; nothing is stored.
class RechnungskopfUngueltig : public std::exception
{
public:
    explicit RechnungskopfUngueltig(QString meldung) : m_meldung(std::move(meldung)) {}
    const char* what() const noexcept override { return "Rechnungskopf ungültig"; }
    // The message the user sees.
    const QString& meldung() const { return m_meldung; }

private:
    QString m_meldung;
};

// Thrown when a credit note names an invoice it may not credit; the message
// says why.
class BezugUnzulaessig : public RechnungskopfUngueltig
{
public:
    using RechnungskopfUngueltig::RechnungskopfUngueltig;
};

// The date of the service, or the first and last day of its period.
struct Leistungszeit {
    QDate beginn;
    QDate ende;  // invalid: a single date
    bool istZeitraum() const { return ende.isValid(); }
};

// An invoice a credit note names: its key, date and gross amount.
struct Bezugsrechnung {
    Rechnungsschluessel rechnung;
    QDate datum;
    Betrag brutto;
};

// What the header of an invoice holds besides its key.
struct Rechnungskopf {
    qint32 adressenID = 0;
    qint32 kundenNr = 0;
    qint32 zahlungsbedingungID = 0;
    qint32 zahlungsartID = 0;
    QString bemerkung;
    bool fahrtkosten = false;
    bool tagespauschale = false;
    Steuerbehandlung steuer = Steuerbehandlung::Steuerpflichtig;
    int befreiungsgrund = 0;  // only for Steuerbehandlung::Steuerfrei
    bool gutschrift = false;
    // The service date, or the first and last day of the service period; an
    // invalid begin is stored as the creation date (new) or kept (change);
    // an invalid end, or one equal to the begin, means a single date. An end
    // before the begin is refused with RechnungskopfUngueltig.
    QDate leistungsbeginn;
    QDate leistungsende;
    // The invoice a credit note credits: printed, not cancelled, no credit
    // note itself, of the same customer. An invoice never carries one.
    std::optional<Rechnungsschluessel> bezug;
};

struct Rechnungsposition {
    qint32 position = 0;
    Menge menge;
    Betrag preis;
    Betrag tagespauschale;
    Prozent rabatt;
    QString waehrung = QStringLiteral("€");
    QString taetigkeit;
};

struct Fahrkostenangaben {
    qint32 anzahlFahrten = 1;
    Betrag kilometerbetrag;
    Menge kilometer;
    QString positionstext;
    QString tag;
    QString monat;
};

// Positions added in one go, and the number that follows them.
struct Batchergebnis {
    Rechnungsschluessel rechnung;
    qint32 naechstePosition = 1;  // the next free number after them
};

namespace Rechnungsbestand {

// The customer's invoices a credit note may name, newest first.
QList<Bezugsrechnung> GutschriftBezuegeLesen(qint32 kundenNr);

// The invoice the credit note names (with its creation date), nothing when it
// names none or the invoice is gone.
std::optional<Bezugsrechnung> BezugLesen(Datenbank& db, const Rechnungsschluessel& gutschrift);

// "Gutschrift zu Rechnung 2026-5 vom 03.11.2026".
QString Bezugstext(const Bezugsrechnung& bezug);

// The writes of a header (RechnungAnlegen, RechnungMitPositionenAnlegen,
// RechnungAendern) throw SteuerbehandlungAbgelehnt (Steuerregeln.h) when its
// tax treatment lacks what it needs; then nothing is stored.

// Draws the next number of "ReAus" and stores the header (status 10, the VAT
// rate in force at `jetzt`, year, month and creation date of `jetzt`) and the
// first position in one transaction: a failure keeps neither number nor rows.
// A credit note naming an invoice it may not credit throws BezugUnzulaessig.
Rechnungsschluessel RechnungAnlegen(const Rechnungskopf& kopf, const Rechnungsposition& erstePosition,
                                    const QDateTime& jetzt, const QString& anwender);

// Adds the positions under the next free numbers (highest stored + 1, read
// inside the transaction; nothing is overwritten), all in one transaction
// that first checks that the invoice may still change. The numbers in
// `positionen` are ignored. Throws RechnungNichtVeraenderbar or DatenFehler;
// then nothing is stored.
Batchergebnis PositionenAnlegen(const Rechnungsschluessel& rechnung, const QList<Rechnungsposition>& positionen);

// A new invoice with its first positions: draws the number, stores the header
// as RechnungAnlegen does and the positions as 1, 2, 3 …, in one transaction;
// a failure keeps neither number nor rows.
Batchergebnis RechnungMitPositionenAnlegen(const Rechnungskopf& kopf, const QList<Rechnungsposition>& positionen,
                                           const QDateTime& jetzt, const QString& anwender);

// Changes the header's Mandant, payment, remark, flags, service date and the
// credit note's reference (checked as on creation); KundenNr stays.
void RechnungAendern(const Rechnungsschluessel& rechnung, const Rechnungskopf& kopf, const QDate& heute,
                     const QString& anwender);

// The stored service date or period; nullopt when there is no such invoice.
// The invoice editor, the printed page and the e-invoice all read it here.
std::optional<Leistungszeit> LeistungszeitLesen(Datenbank& db, const Rechnungsschluessel& rechnung);

// Adds the position or overwrites the one with its number.
void RechnungspositionSpeichern(const Rechnungsschluessel& rechnung, const Rechnungsposition& position);

// Deletes one position and renumbers the rest 1, 2, 3 … in their order, in
// one transaction. False (and nothing changed) when there is no such position.
bool RechnungspositionLoeschen(const Rechnungsschluessel& rechnung, qint32 position);

// Renumbers the positions 1, 2, 3 … in the order of their numbers, inside
// the caller's transaction. False when the invoice has no positions.
bool RechnungspositionenNummerieren(Datenbank& db, const Rechnungsschluessel& rechnung);

// Stores the travel costs (adds or changes the one row) and marks the invoice
// as carrying them.
void FahrkostenSpeichern(const Rechnungsschluessel& rechnung, const Fahrkostenangaben& fahrkosten);

// Stores both texts; an empty text is stored as one blank.
void KopfFusstextSpeichern(const Rechnungsschluessel& rechnung, const QString& kopftext, const QString& fusstext);

// After a real print: status 20, printed, empty remark, only while the stored
// status is below 20 (a status reached elsewhere is kept). True when it wrote.
bool AlsGedrucktMarkieren(const Rechnungsschluessel& rechnung);

// The stored status, nothing when there is no such invoice.
std::optional<int> StatusLesen(Datenbank& db, const Rechnungsschluessel& rechnung);

// How the invoice is paid: the kind of its payment type; a transfer when it
// has none or the type is gone.
Zahlweise ZahlweiseLesen(Datenbank& db, const Rechnungsschluessel& rechnung);

// Throws RechnungNichtVeraenderbar unless the invoice exists below status 20
// and unbooked; call it inside the write transaction.
void VeraenderbarPruefen(Datenbank& db, const Rechnungsschluessel& rechnung);

} // namespace Rechnungsbestand
