/*
 * Checks, proposes and reads an invoice's tax treatment, taking the VAT IDs of customer and
 * Mandant from Kunden and Adressen. Pruefen looks at the IDs only for reverse charge, and checks
 * the customer's before the Mandant's, so only the first problem found is reported. Vorschlag
 * turns a country and an ID into a treatment; VorschlagFuerKunde and Lesen load those inputs from
 * the database before deciding.
 */
#include "Steuerregeln.h"

#include "Datenbank.h"
#include "Laender.h"
#include "Recordset.h"
#include "UStIdNr.h"

namespace Steuerregeln {

namespace {

// Empty when the ID is there and well-formed, else the message naming the field.
QString idFehler(const QString& id, const QString& feld)
{
    // An ID that cleans down to nothing counts as missing; only an ID that is present is checked
    // for its format, so at most one of the two messages comes back.
    if (UStIdNr::bereinigt(id).isEmpty())
        return QStringLiteral("Für die Steuerschuldnerschaft des Leistungsempfängers fehlt die %1.").arg(feld);
    const QString form = UStIdNr::formatfehler(id);
    return form.isEmpty() ? QString() : feld + QStringLiteral(": ") + form;
}

QString kundenId(Datenbank& db, const QVariant& kundenNr)
{
    // A customer without a row or with no ID gives an empty string through toString, which
    // idFehler then reports as missing.
    return db.wert(QStringLiteral("SELECT UStIdNr FROM Kunden WHERE KundenNr = ?"), {kundenNr}).toString();
}

QString mandantId(Datenbank& db, const QVariant& adressenID)
{
    return db.wert(QStringLiteral("SELECT UStIdNr FROM Adressen WHERE AdressenID = ?"), {adressenID}).toString();
}

} // namespace

QString Pruefen(Datenbank& db, Steuerbehandlung behandlung, qint32 kundenNr, qint32 adressenID)
{
    if (behandlung != Steuerbehandlung::ReverseCharge)
        return {};
    if (const QString fehler = idFehler(kundenId(db, kundenNr), QStringLiteral("USt-IdNr. des Kunden")); !fehler.isEmpty())
        return fehler;
    return idFehler(mandantId(db, adressenID), QStringLiteral("eigene USt-IdNr. des Mandanten"));
}

Steuerbehandlung Vorschlag(const QString& laenderkennzeichen, const QString& ustIdNr)
{
    // The country is first reduced to an ISO code; an empty result falls back to taxable, just
    // like Germany.
    const QString land = Laender::isoCode(laenderkennzeichen.trimmed());
    if (land.isEmpty() || land == QLatin1String("DE"))
        return Steuerbehandlung::Steuerpflichtig;
    if (!Laender::inEu(land))
        return Steuerbehandlung::Ausfuhr;
    // Reverse charge needs an ID that is both non-empty after cleaning and free of format errors;
    // an EU customer without such an ID stays taxable.
    const bool mitId = !UStIdNr::bereinigt(ustIdNr).isEmpty() && UStIdNr::formatfehler(ustIdNr).isEmpty();
    return mitId ? Steuerbehandlung::ReverseCharge : Steuerbehandlung::Steuerpflichtig;
}

Steuerbehandlung VorschlagFuerKunde(Datenbank& db, qint32 kundenNr)
{
    const Recordset kunde = Recordset::sql(
        db, QStringLiteral("SELECT k.UStIdNr, l.Laendercode FROM Kunden k LEFT JOIN Laender l ON l.LaenderID = k.LaenderID "
                           "WHERE k.KundenNr = ?"),
        {kundenNr});
    // A customer number with no row gets the default proposal, not an error.
    if (kunde.istLeer())
        return Steuerbehandlung::Steuerpflichtig;
    return Vorschlag(kunde.text(QStringLiteral("Laendercode")), kunde.text(QStringLiteral("UStIdNr")));
}

Steuerangaben Lesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    const Recordset kopf = Recordset::sql(
        db, QStringLiteral("SELECT Steuerbehandlung, Befreiungsgrund, MwStJN, KundenNr, AdressenID FROM RechnungsKopf "
                           "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        {rechnung.nummer, rechnung.jahr});
    Steuerangaben angaben;
    // Without a header row the default-constructed Steuerangaben is returned, with both IDs empty.
    if (kopf.istLeer())
        return angaben;
    angaben.steuer = Steuerbehandlungen::ausSpalten(kopf.feld(QStringLiteral("Steuerbehandlung")),
                                                    kopf.feld(QStringLiteral("Befreiungsgrund")), kopf.jn(QStringLiteral("MwStJN")));
    // Both IDs are returned cleaned, so callers can compare and print them without normalising
    // them again.
    angaben.kundenUStIdNr = UStIdNr::bereinigt(kundenId(db, kopf.feld(QStringLiteral("KundenNr"))));
    angaben.mandantUStIdNr = UStIdNr::bereinigt(mandantId(db, kopf.feld(QStringLiteral("AdressenID"))));
    return angaben;
}

} // namespace Steuerregeln
