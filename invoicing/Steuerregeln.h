#pragma once

#include "Rechnungsbestand.h"
#include "Rechnungsschluessel.h"
#include "Steuerbehandlung.h"

#include <QByteArray>
#include <QString>

#include <exception>

class Datenbank;

// Thrown by the writes of Rechnungsbestand when an invoice's tax treatment
// lacks what it needs; nothing is stored then.
class SteuerbehandlungAbgelehnt : public RechnungskopfUngueltig
{
public:
    using RechnungskopfUngueltig::RechnungskopfUngueltig;
};

// The rules of an invoice's tax treatment that storing, the editor, the
// printed invoice and the e-invoice share.
namespace Steuerregeln {

// Empty when an invoice of the customer and Mandant may carry the treatment;
// otherwise the German message. Reverse charge needs the well-formed VAT IDs
// of both (the customer's is what the invoice must name, the Mandant's is
// what the recipient declares the VAT under). Data errors go to the caller.
QString Pruefen(Datenbank& db, Steuerbehandlung behandlung, qint32 kundenNr, qint32 adressenID);

// The treatment to propose for a customer of the country (vehicle or ISO
// code) with the VAT ID: reverse charge for another EU member state with a
// well-formed ID, the tax-free export for a country outside the EU,
// otherwise taxable (Germany, no ID, an unknown country).
Steuerbehandlung Vorschlag(const QString& laenderkennzeichen, const QString& ustIdNr);
// The same for a stored customer; taxable when there is none.
Steuerbehandlung VorschlagFuerKunde(Datenbank& db, qint32 kundenNr);

// A stored invoice's treatment with the VAT IDs it names (bereinigt).
struct Steuerangaben {
    Steuerbehandlungen::GespeicherteSteuer steuer;
    QString kundenUStIdNr;
    QString mandantUStIdNr;
};
// The one reader of a stored invoice's treatment (through ausSpalten, so the
// VAT flag decides); a default (taxable) value when there is no such invoice.
Steuerangaben Lesen(Datenbank& db, const Rechnungsschluessel& rechnung);

} // namespace Steuerregeln
