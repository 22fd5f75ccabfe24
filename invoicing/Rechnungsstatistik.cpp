/*
 * Reads the monthly statistics and the monthly overview through stored queries, each with a
 * Datenbank of its own, and copies each record into plain structs. StatistikLesen picks the query
 * by how invoices are assigned to months and adds up the year while reading. UebersichtLesen turns
 * each record into an overview line, including the invoice a credit note refers to.
 */
#include "Rechnungsstatistik.h"

#include "Datenbank.h"
#include "Recordset.h"

namespace Rechnungsstatistik {

Jahresstatistik StatistikLesen(qint16 jahr, qint32 mandant, Zuordnung zuordnung)
{
    Datenbank db;
    // Both queries take prmJahr and prmMandant; the query name is the only difference between the
    // two assignments.
    Recordset satz = Recordset::abfrage(db,
                                        zuordnung == Zuordnung::Erstellungsdatum
                                            ? QStringLiteral("qryrptMonatsStatistikRechnungen")
                                            : QStringLiteral("qryrptMonatsStatistikRechnungenBuchung"),
                                        {{QStringLiteral("prmJahr"), jahr}, {QStringLiteral("prmMandant"), mandant}});
    Jahresstatistik statistik;
    // Without records, the default statistics with zero sums are returned, and zumAnfang is called
    // only on a set that has records.
    if (satz.istLeer())
        return statistik;
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem()) {
        // Each line carries a status, so a month may appear on more than one line. The sum adds
        // every line whatever its status.
        const Monatszeile zeile{static_cast<quint8>(satz.zahl(QStringLiteral("Monat"))),
                                satz.zahl(QStringLiteral("Verarbeitungsstatus")),
                                satz.menge(QStringLiteral("AnzahlStunden")),
                                satz.betrag(QStringLiteral("VorSteuer")),
                                satz.betrag(QStringLiteral("GesamtUmsatz")),
                                satz.betrag(QStringLiteral("MwSt"))};
        statistik.zeilen << zeile;
        // The year sum's monat and status stay 0; only the four amounts are added.
        statistik.summe.menge += zeile.menge;
        statistik.summe.vorSteuer += zeile.vorSteuer;
        statistik.summe.gesamtUmsatz += zeile.gesamtUmsatz;
        statistik.summe.mwst += zeile.mwst;
    }
    return statistik;
}

namespace {

std::optional<Rechnungsschluessel> bezugAus(const Recordset& satz)
{
    // A null BezugRechnungsNr means no referenced invoice; the year column is read only when the
    // number is present.
    if (satz.istNull(QStringLiteral("BezugRechnungsNr")))
        return std::nullopt;
    return Rechnungsschluessel{satz.zahl(QStringLiteral("BezugRechnungsNr")),
                               static_cast<qint16>(satz.zahl(QStringLiteral("BezugRechnungsJahr")))};
}

} // namespace

QList<Uebersichtszeile> UebersichtLesen(qint32 jahr, quint8 monat, qint32 mandant)
{
    Datenbank db;
    Recordset satz = Recordset::abfrage(db, QStringLiteral("qryprmRechnungsUebersicht"),
                                        {{QStringLiteral("prmJahr"), jahr},
                                         {QStringLiteral("prmMonat"), monat},
                                         {QStringLiteral("prmMandant"), mandant}});
    QList<Uebersichtszeile> zeilen;
    if (satz.istLeer())
        return zeilen;
    // Lines keep the query's order; the key's year is narrowed to qint16.
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem())
        zeilen << Uebersichtszeile{{satz.zahl(QStringLiteral("RechnungsNr")),
                                    static_cast<qint16>(satz.zahl(QStringLiteral("RechnungsJahr")))},
                                   satz.zahl(QStringLiteral("AdressenID")),
                                   satz.zahl(QStringLiteral("KundenNr")),
                                   satz.text(QStringLiteral("Name")),
                                   satz.datum(QStringLiteral("DatumAnlage")),
                                   satz.jn(QStringLiteral("GedrucktJN")),
                                   satz.jn(QStringLiteral("GebuchtJN")),
                                   satz.datum(QStringLiteral("Buchungsdatum")),
                                   satz.jn(QStringLiteral("GutschriftJN")),
                                   satz.zahl(QStringLiteral("Verarbeitungsstatus")),
                                   bezugAus(satz)};
    return zeilen;
}

} // namespace Rechnungsstatistik
