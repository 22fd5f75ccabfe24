/*
 * Computes invoice totals from position values, travel costs and VAT, and reads those inputs for
 * one invoice or for many. SummenBilden is where net, VAT and gross are formed. Both readers feed
 * it, as does the content text in Rechnungsprotokoll, so these figures are formed the same way
 * everywhere. SummenText and MwStBeschriftung format a finished result for display.
 */
#include "Rechnungssummen.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "Recordset.h"
#include "Speicherformat.h"

#include <QSqlQuery>

Betrag BerechneRabatt(Betrag preis, Prozent rabatt)
{
    return Rabattiert(preis, rabatt);
}

Betrag Positionswert(Menge menge, Betrag preis, Prozent rabatt)
{
    return Nettowert(menge, preis, rabatt);
}

Betrag Fahrpreis(qint64 fahrten, Menge kilometer, Betrag proKilometer)
{
    // Rounded once, as qryFahrpreise does.
    return proKilometer * (kilometer * fahrten);
}

Prozent MwStSatzAm(Datenbank& db, const QDate& tag)
{
    // Picks the newest rate valid on that day, the greatest GueltigAb not after it. ISO date text
    // sorts like the dates. With no matching row, the null value goes to zuProzent as it is.
    const QVariant satz = db.wert(
        QStringLiteral("SELECT Satz FROM MwStSaetze WHERE GueltigAb <= ? ORDER BY GueltigAb DESC LIMIT 1"),
        {tag.toString(Qt::ISODate)});
    return Speicherformat::zuProzent(satz, QStringLiteral("Satz"));
}

Rechnungssummen SummenBilden(const QList<Betrag>& positionswerte, Menge menge, Betrag fahrtkosten, bool mitMwSt,
                             Prozent satz)
{
    Rechnungssummen summen;
    // The hours are carried along but enter no amount.
    summen.menge = menge;
    for (const Betrag wert : positionswerte)
        summen.positionen += wert;
    summen.fahrtkosten = fahrtkosten;
    summen.netto = summen.positionen + fahrtkosten;
    summen.mitMwSt = mitMwSt;
    // Without VAT, the stored rate is dropped for the default Prozent, which the share below and
    // MwStBeschriftung then use.
    summen.satz = mitMwSt ? satz : Prozent();
    // VAT is taken from the net including travel costs; brutto is netto plus that share.
    summen.mwst = Anteil(summen.netto, summen.satz);
    summen.brutto = summen.netto + summen.mwst;
    return summen;
}

Rechnungssummen RechnungssummenLesen(Datenbank& db, const Rechnungsschluessel& rechnung, Fahrtkosten fahrtkosten)
{
    const Werte schluessel{rechnung.nummer, rechnung.jahr};
    const Recordset kopf = Recordset::sql(
        db, QStringLiteral("SELECT MwStJN, MwStSatz, FahrtkostenJN FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluessel);
    // For an unknown invoice, default totals are returned and no position query runs.
    if (kopf.istLeer())
        return {};
    QList<Betrag> werte;
    Menge menge;
    QSqlQuery positionen = db.abfragen(
        QStringLiteral("SELECT AnzahlStunden, Gesamt FROM qryRechnungsPositionenAnzeigen "
                       "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluessel);
    while (positionen.next()) {
        menge += Speicherformat::zuMenge(positionen.value(0), QStringLiteral("AnzahlStunden"));
        werte.append(Speicherformat::zuBetrag(positionen.value(1), QStringLiteral("Gesamt")));
    }
    Betrag fahrpreis;
    // Travel costs count only with WiePapier and FahrtkostenJN set; otherwise fahrpreis stays the
    // default Betrag.
    if (fahrtkosten == Fahrtkosten::WiePapier && kopf.feld(QStringLiteral("FahrtkostenJN")).toInt() != 0) {
        const QVariant preis = db.wert(
            QStringLiteral("SELECT FahrPreis FROM qryFahrpreise WHERE RechnungsNr = ? AND RechnungsJahr = ?"), schluessel);
        fahrpreis = Speicherformat::zuBetrag(preis, QStringLiteral("FahrPreis"));
    }
    return SummenBilden(werte, menge, fahrpreis, kopf.feld(QStringLiteral("MwStJN")).toInt() != 0,
                        kopf.prozent(QStringLiteral("MwStSatz")));
}

// The condition goes into three queries on RechnungsKopf k, so it should name columns with "k."
// and is given the same values each time. Results are keyed by the "2004-17" text.
QHash<QString, Rechnungssummen> RechnungssummenLesen(Datenbank& db, const QString& bedingung, const QVariantList& werte,
                                                     Fahrtkosten fahrtkosten)
{
    struct Teile {
        QList<Betrag> werte;
        Menge menge;
        Betrag fahrpreis;
    };
    const auto schluessel = [](const QSqlQuery& zeile) {
        return Rechnungsschluessel{zeile.value(0).toInt(), static_cast<qint16>(zeile.value(1).toInt())}.text();
    };
    QHash<QString, Teile> teile;
    // Only rows with a position number count; ordering by position fixes the order of the values
    // within each invoice.
    QSqlQuery positionen = db.abfragen(
        QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, z.AnzahlStunden, z.Gesamt FROM RechnungsKopf k "
                       "JOIN qryRechnungszeilen z ON z.RechnungsNr = k.RechnungsNr AND z.RechnungsJahr = k.RechnungsJahr "
                       "WHERE z.Position IS NOT NULL AND (%1) ORDER BY k.RechnungsJahr, k.RechnungsNr, z.Position")
            .arg(bedingung),
        werte);
    while (positionen.next()) {
        Teile& t = teile[schluessel(positionen)];
        t.menge += Speicherformat::zuMenge(positionen.value(2), QStringLiteral("AnzahlStunden"));
        t.werte.append(Speicherformat::zuBetrag(positionen.value(3), QStringLiteral("Gesamt")));
    }
    if (fahrtkosten == Fahrtkosten::WiePapier) {
        QSqlQuery preise = db.abfragen(
            QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, f.FahrPreis FROM RechnungsKopf k "
                           "JOIN qryFahrpreise f ON f.RechnungsNr = k.RechnungsNr AND f.RechnungsJahr = k.RechnungsJahr "
                           "WHERE k.FahrtkostenJN <> 0 AND (%1)")
                .arg(bedingung),
            werte);
        // If several fare rows match an invoice, the last one read is kept.
        while (preise.next())
            teile[schluessel(preise)].fahrpreis = Speicherformat::zuBetrag(preise.value(2), QStringLiteral("FahrPreis"));
    }
    QHash<QString, Rechnungssummen> summen;
    QSqlQuery koepfe = db.abfragen(
        QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, k.MwStJN, k.MwStSatz FROM RechnungsKopf k WHERE %1").arg(bedingung),
        werte);
    // Totals are formed per header row. An invoice without positions or fares still gets a result
    // from a default Teile, and parts without a header are dropped.
    while (koepfe.next()) {
        const QString text = schluessel(koepfe);
        const Teile t = teile.value(text);
        summen.insert(text, SummenBilden(t.werte, t.menge, t.fahrpreis, koepfe.value(2).toInt() != 0,
                                         Speicherformat::zuProzent(koepfe.value(3), QStringLiteral("MwStSatz"))));
    }
    return summen;
}

QString SummenText(const Rechnungssummen& summen)
{
    const QString zeilenende = QStringLiteral("\r\n");
    // Without VAT, the middle line shows "0.00" whatever mwst holds.
    const QString mwst = summen.mitMwSt ? Anzeigeformat::betrag(summen.mwst) : QStringLiteral("0.00");
    // Net, VAT and gross go on three lines separated by CR LF.
    return QStringLiteral("EUR: ") + Anzeigeformat::betragEuro(summen.netto) + zeilenende + QStringLiteral("MwSt:   ")
           + mwst + QStringLiteral(" €") + zeilenende + QStringLiteral("Betrag: ")
           + Anzeigeformat::betragEuro(summen.brutto);
}

QString MwStBeschriftung(const Rechnungssummen& summen)
{
    // Uses the rate in the totals, so an invoice without VAT shows the default Prozent's short
    // text.
    return QStringLiteral("MwSt ") + summen.satz.textKurz() + QLatin1Char('%');
}
