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
    const QVariant satz = db.wert(
        QStringLiteral("SELECT Satz FROM MwStSaetze WHERE GueltigAb <= ? ORDER BY GueltigAb DESC LIMIT 1"),
        {tag.toString(Qt::ISODate)});
    return Speicherformat::zuProzent(satz, QStringLiteral("Satz"));
}

Rechnungssummen SummenBilden(const QList<Betrag>& positionswerte, Menge menge, Betrag fahrtkosten, bool mitMwSt,
                             Prozent satz)
{
    Rechnungssummen summen;
    summen.menge = menge;
    for (const Betrag wert : positionswerte)
        summen.positionen += wert;
    summen.fahrtkosten = fahrtkosten;
    summen.netto = summen.positionen + fahrtkosten;
    summen.mitMwSt = mitMwSt;
    summen.satz = mitMwSt ? satz : Prozent();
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
    if (fahrtkosten == Fahrtkosten::WiePapier && kopf.feld(QStringLiteral("FahrtkostenJN")).toInt() != 0) {
        const QVariant preis = db.wert(
            QStringLiteral("SELECT FahrPreis FROM qryFahrpreise WHERE RechnungsNr = ? AND RechnungsJahr = ?"), schluessel);
        fahrpreis = Speicherformat::zuBetrag(preis, QStringLiteral("FahrPreis"));
    }
    return SummenBilden(werte, menge, fahrpreis, kopf.feld(QStringLiteral("MwStJN")).toInt() != 0,
                        kopf.prozent(QStringLiteral("MwStSatz")));
}

QString SummenText(const Rechnungssummen& summen)
{
    const QString zeilenende = QStringLiteral("\r\n");
    const QString mwst = summen.mitMwSt ? Anzeigeformat::betrag(summen.mwst) : QStringLiteral("0.00");
    return QStringLiteral("EUR: ") + Anzeigeformat::betragEuro(summen.netto) + zeilenende + QStringLiteral("MwSt:   ")
           + mwst + QStringLiteral(" €") + zeilenende + QStringLiteral("Betrag: ")
           + Anzeigeformat::betragEuro(summen.brutto);
}

QString MwStBeschriftung(const Rechnungssummen& summen)
{
    return QStringLiteral("MwSt ") + summen.satz.textKurz() + QLatin1Char('%');
}
