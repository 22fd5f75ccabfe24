/*
 * Collects what a report prints: the rows of its selection and the runtime values of its labels
 * and images. zeilenLesen reads the rows either from a saved query bound to the order's selection
 * values or, for the open-items source, from the program's own computation. BerichtsinhaltLesen
 * then picks a filler by layout name, which writes label texts, visibility flags and images into
 * Laufzeitwerte, mostly from the first row. BriefkopfLesen supplies the letterhead that the
 * fillers for invoices, reminders, statistics, journal and open items use.
 */
#include "Berichtsinhalt.h"

#include "Anzeigeformat.h"
#include "Berichtsformat.h"
#include "Datenbank.h"
#include "GiroCode.h"
#include "Iban.h"
#include "Kalendernamen.h"
#include "Lastschrift.h"
#include "OffenePosten.h"
#include "Programmordner.h"
#include "QrCode.h"
#include "Rechnungsbestand.h"
#include "Rechnungssummen.h"
#include "Recordset.h"
#include "Speicherformat.h"
#include "Steuerregeln.h"
#include "Uhr.h"

#include <QDate>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QStringList>

namespace {

// Maps the selection name a layout parameter names to a field of the order. Any name not listed,
// an unknown one included, yields mahnstufeID, and kundenNr is not offered here.
QVariant auswahlwert(const Berichtsauftrag& a, const QString& name)
{
    if (name == QLatin1String("RechnungsNr"))
        return a.rechnungsNr;
    if (name == QLatin1String("Jahr"))
        return a.jahr;
    if (name == QLatin1String("Monat"))
        return a.monat;
    if (name == QLatin1String("Anwender"))
        return a.anwender;
    if (name == QLatin1String("Mandant"))
        return a.mandant;
    return a.mahnstufeID;
}

// The open items are computed by the program (due dates, days overdue, exact
// open amounts), so their layout names this source instead of a saved query.
const QString kOffenePosten = QStringLiteral("OffenePosten");

// Builds one row per open item as of today's date from Uhr, with the values in the order of
// spalten. The filter is the order's Mandant and customer. A credit note gets the prefix "GS " and
// negated gross and paid amounts, while Offen is used as read. Amounts go in as integer units and
// dates as text; zero days overdue and reminder level 0 give empty cells.
Berichtsdaten offenePostenLesen(Datenbank& db, const Berichtsauftrag& auftrag)
{
    const QString datum = QStringLiteral("dd.MM.yyyy");
    Berichtsdaten daten;
    daten.spalten = {QStringLiteral("Rechnung"), QStringLiteral("Kunde"), QStringLiteral("Datum"), QStringLiteral("Faellig"),
                     QStringLiteral("Tage"), QStringLiteral("Mahnstufe"), QStringLiteral("Brutto"), QStringLiteral("Bezahlt"),
                     QStringLiteral("Offen")};
    for (const OffenePosten::Posten& p :
         OffenePosten::Lesen(db, {auftrag.mandant, auftrag.kundenNr}, Uhr::jetzt().date()))
        daten.zeilen << QVariantList{(p.gutschrift ? QStringLiteral("GS ") : QString()) + p.rechnung.text(), p.kunde,
                                     p.datum.toString(datum), p.faellig.toString(datum),
                                     p.tageUeberfaellig > 0 ? QString::number(p.tageUeberfaellig) : QString(),
                                     p.mahnstufe > 0 ? QString::number(p.mahnstufe) : QString(),
                                     (p.gutschrift ? -p.brutto : p.brutto).einheiten(), (p.gutschrift ? -p.bezahlt : p.bezahlt).einheiten(),
                                     p.offen.einheiten()};
    return daten;
}

Berichtsdaten zeilenLesen(Datenbank& db, const Berichtslayout& layout, const Berichtsauftrag& auftrag)
{
    // The source name must match exactly, case included, to use the computed open items instead of
    // a query.
    if (layout.abfrage == kOffenePosten)
        return offenePostenLesen(db, auftrag);
    // Each layout parameter pairs a query parameter name with a selection name, and auswahlwert
    // supplies the order's value for it.
    Parameter parameter;
    for (const auto& [name, wert] : layout.parameter)
        parameter.insert(name, auswahlwert(auftrag, wert));
    // Reads the saved query named by the layout as a snapshot, with the bound parameters.
    Recordset satz = Recordset::abfrage(db, layout.abfrage, parameter, RecordsetArt::Snapshot);
    Berichtsdaten daten;
    daten.spalten = satz.spalten();
    daten.zeilen.reserve(satz.anzahl());
    // An empty set returns the column names without rows, and BerichtsinhaltLesen turns that into
    // nullopt.
    if (satz.istLeer())
        return daten;
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem()) {
        QVariantList zeile;
        zeile.reserve(daten.spalten.size());
        // Each row holds its values in spalten order, so a column index means the same field in
        // every row.
        for (const QString& spalte : std::as_const(daten.spalten))
            zeile << satz.feld(spalte);
        daten.zeilen << zeile;
    }
    return daten;
}

// A blank path gives a null image, and a relative path is resolved in the program folder.
// QImageReader::read also returns a null image for an unreadable file.
QImage logoLesen(const QString& pfad)
{
    if (pfad.trimmed().isEmpty())
        return {};
    const QString datei = QFileInfo(pfad).isRelative() ? Programmordner::datei(pfad) : pfad;
    return QImageReader(datei).read();
}

// Formats with the "Long Date" pattern, for example "Freitag, 12. März 2004".
QString langesDatum(const QVariant& wert)
{
    return FeldFormatieren(wert, QStringLiteral("Long Date"));
}

// The letterhead and address labels shared by invoice, credit note and reminder.
void briefUndAnschrift(const Briefkopf& kopf, const Berichtsdaten& d, Laufzeitwerte& w)
{
    // The letterhead line joins name, street and place with " * "; the address labels below take
    // the first row only.
    w.texte[QStringLiteral("lblBriefkopf")] = kopf.name + QStringLiteral(" * ") + kopf.strasse + QStringLiteral(" * ") + kopf.ort;
    w.texte[QStringLiteral("lblAnrede")] = d.wert(0, QStringLiteral("Anrede")).toString();
    w.texte[QStringLiteral("lblName")] =
        d.wert(0, QStringLiteral("Name")).toString() + QLatin1Char(' ') + d.wert(0, QStringLiteral("Vorname")).toString();
    w.texte[QStringLiteral("lblStrasse")] = d.wert(0, QStringLiteral("Strasse")).toString();
    w.texte[QStringLiteral("lblPlzOrt")] =
        d.wert(0, QStringLiteral("plz")).toString() + QLatin1Char(' ') + d.wert(0, QStringLiteral("Ort")).toString();
    // Invoice, credit note and reminder all use Symbol1 for the letterhead logo.
    w.bilder[QStringLiteral("Symbol1")] = logoLesen(kopf.logo);
}

Betrag betragAus(const Berichtsdaten& d, int zeile, const QString& spalte)
{
    return Speicherformat::zuBetrag(d.wert(zeile, spalte), spalte);
}

QString zahlungsziel(Datenbank& db, const Berichtsdaten& d)
{
    // A term of 0 is shown as term 1, as the invoice editor shows it.
    qint64 id = d.wert(0, QStringLiteral("ZahlungsbedingungID")).toLongLong();
    // Only the id is changed; the term text is then looked up by it.
    if (id == 0)
        id = 1;
    return db.wert(QStringLiteral("SELECT Zahlungsbedingung FROM Zahlungsbedingungen WHERE ZahlungsbedingungID = ?"), {id})
        .toString();
}

const QString kLastschrifthinweis = QStringLiteral("Der Betrag wird per Lastschrift eingezogen.");

// The payment code below the totals; without one its label goes, and the
// footer shrinks to what it shows.
void giroCodeFuellen(Datenbank& db, const Rechnungsschluessel& rechnung, Laufzeitwerte& w)
{
    // No payload gives a null image, and lblGiroCode is visible exactly when an image was made.
    const std::optional<QString> nutzlast = GiroCode::RechnungsNutzlast(db, rechnung);
    const QImage bild = nutzlast ? QrCodeBild(nutzlast->toUtf8()) : QImage();
    w.bilder[QStringLiteral("imgGiroCode")] = bild;
    w.sichtbar[QStringLiteral("lblGiroCode")] = !bild.isNull();
}

// The service date or period below the invoice date; it applies to all positions.
QString leistungszeitText(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    const std::optional<Leistungszeit> zeit = Rechnungsbestand::LeistungszeitLesen(db, rechnung);
    // Without a service time, or with an invalid start, the label stays empty.
    if (!zeit || !zeit->beginn.isValid())
        return {};
    // A period prints as "Leistungszeitraum: <begin> bis <end>"; a single day prints as
    // "Leistungsdatum: <date>".
    if (zeit->istZeitraum())
        return QStringLiteral("Leistungszeitraum: ") + Anzeigeformat::datum(zeit->beginn) + QStringLiteral(" bis ")
               + Anzeigeformat::datum(zeit->ende);
    return QStringLiteral("Leistungsdatum: ") + Anzeigeformat::datum(zeit->beginn);
}

// The invoice a credit note credits, below the address; no line without one.
void bezugFuellen(Datenbank& db, const Rechnungsschluessel& gutschrift, Laufzeitwerte& w)
{
    const std::optional<Bezugsrechnung> bezug = Rechnungsbestand::BezugLesen(db, gutschrift);
    // Text and visibility both follow whether a referenced invoice was found.
    w.texte[QStringLiteral("lblBezug")] = bezug ? Rechnungsbestand::Bezugstext(*bezug) : QString();
    w.sichtbar[QStringLiteral("lblBezug")] = bezug.has_value();
}

// Below the totals of an invoice without VAT: why, and for reverse charge
// both VAT IDs, which such an invoice must name.
void steuerhinweisFuellen(Datenbank& db, const Rechnungsschluessel& rechnung, Laufzeitwerte& w)
{
    const Steuerregeln::Steuerangaben angaben = Steuerregeln::Lesen(db, rechnung);
    // The first line is the hint for the tax treatment, and reverse charge adds the two VAT ID
    // lines. All lines show only for a treatment without VAT; with VAT the label is emptied and
    // hidden.
    QStringList zeilen{Steuerbehandlungen::hinweis(angaben.steuer.behandlung, angaben.steuer.befreiungsgrund)};
    if (angaben.steuer.behandlung == Steuerbehandlung::ReverseCharge)
        zeilen << QStringLiteral("USt-IdNr. des Leistungsempfängers: ") + angaben.kundenUStIdNr
               << QStringLiteral("Unsere USt-IdNr.: ") + angaben.mandantUStIdNr;
    const bool ohneMwSt = !Steuerbehandlungen::mitMwSt(angaben.steuer.behandlung);
    w.texte[QStringLiteral("lblSteuerhinweis")] = ohneMwSt ? zeilen.join(QLatin1Char('\n')) : QString();
    w.sichtbar[QStringLiteral("lblSteuerhinweis")] = ohneMwSt;
}

void rechnungFuellen(Datenbank& db, const Berichtsauftrag& a, const Berichtsdaten& d, Laufzeitwerte& w)
{
    // A credit note is recognised by report name, case-insensitive. That decides the number
    // prefix, the value column, the gross format, and whether the reference or the payment and
    // GiroCode parts are filled.
    const bool gutschrift = a.bericht.compare(QLatin1String("rptGutschrift"), Qt::CaseInsensitive) == 0;
    const Briefkopf kopf = BriefkopfLesen(db, a.mandant);
    briefUndAnschrift(kopf, d, w);
    // The copy marker shows only when the order asks for a copy.
    w.sichtbar[QStringLiteral("lblKopie")] = a.kopie;
    w.texte[QStringLiteral("lblDatumRechnung")] = langesDatum(d.wert(0, QStringLiteral("DatumAnlage")));
    w.texte[QStringLiteral("lblLeistungsdatum")] = leistungszeitText(db, {a.rechnungsNr, a.jahr});
    w.texte[QStringLiteral("lblFonFax")] = kopf.fon + QStringLiteral(" / ") + kopf.fax;
    w.texte[QStringLiteral("lblWWW")] = kopf.internet;
    // An empty tax number leaves the label empty instead of a bare "Steuer-Nr.: ".
    w.texte[QStringLiteral("lblUStNr")] = kopf.steuerNr.isEmpty() ? QString() : QStringLiteral("Steuer-Nr.: ") + kopf.steuerNr;
    // Only a Verarbeitungsstatus of exactly 200 in the first row shows lblStatus.
    w.sichtbar[QStringLiteral("lblStatus")] = d.wert(0, QStringLiteral("Verarbeitungsstatus")).toInt() == 200;
    w.texte[QStringLiteral("lblRechnung")] = (gutschrift ? QStringLiteral("Gutschrift-Nr: ") : QStringLiteral("Rechnungs-Nr: "))
                                             + d.wert(0, QStringLiteral("RechnungsJahr")).toString() + QStringLiteral(" - ")
                                             + d.wert(0, QStringLiteral("RechnungsNr")).toString();
    w.texte[QStringLiteral("lblKopftext")] = d.wert(0, QStringLiteral("Kopftext")).toString();
    if (gutschrift)
        bezugFuellen(db, {a.rechnungsNr, a.jahr}, w);
    w.texte[QStringLiteral("lblBankverbindung")] = kopf.bankzeile;
    w.texte[QStringLiteral("lblFusstext")] = d.wert(0, QStringLiteral("Fusstext")).toString();

    // A non-zero FahrtkostenJN shows the group footer and adds the first row's FahrPreis to the
    // totals; otherwise an empty Betrag is passed.
    const bool fahrtkosten = d.wert(0, QStringLiteral("FahrtkostenJN")).toLongLong() != 0;
    w.sichtbar[QStringLiteral("Gruppenfuss")] = fahrtkosten;

    // Totals: exact cents from the rows read, VAT at the invoice's stored rate.
    QList<Betrag> werte;
    Menge menge;
    const QString wertspalte = gutschrift ? QStringLiteral("PositionsWert") : QStringLiteral("Gesamt1");
    // The loop reads each row's value from PositionsWert for a credit note or Gesamt1 for an
    // invoice, and its hours from AnzahlStunden. Each value is read strictly into units, never
    // through a double.
    for (int z = 0; z < d.zeilen.size(); ++z) {
        werte << betragAus(d, z, wertspalte);
        menge += Speicherformat::zuMenge(d.wert(z, QStringLiteral("AnzahlStunden")), QStringLiteral("AnzahlStunden"));
    }
    // MwStJN and MwStSatz come from the first row only; the rows' values and hours are summed in
    // the loop above.
    const Rechnungssummen summen =
        SummenBilden(werte, menge, fahrtkosten ? betragAus(d, 0, QStringLiteral("FahrPreis")) : Betrag(),
                     d.wert(0, QStringLiteral("MwStJN")).toLongLong() != 0,
                     Speicherformat::zuProzent(d.wert(0, QStringLiteral("MwStSatz")), QStringLiteral("MwStSatz")));
    // Net and VAT labels take the figures SummenBilden returned, and MwStBeschriftung words the
    // rate label.
    w.texte[QStringLiteral("lblGesamt")] = Anzeigeformat::betragEuro(summen.netto);
    w.texte[QStringLiteral("lblMwSt")] = MwStBeschriftung(summen);
    w.texte[QStringLiteral("lblMwStBetrag")] = Anzeigeformat::betragEuro(summen.mwst);
    steuerhinweisFuellen(db, {a.rechnungsNr, a.jahr}, w);
    // A credit note's gross prints with "0,00", without grouping, and an invoice's gross through
    // Anzeigeformat::betrag; both get " €".
    w.texte[QStringLiteral("lblBetrag")] =
        (gutschrift ? FeldFormatieren(summen.brutto.einheiten(), QStringLiteral("0,00"), Einheit::Betrag)
                    : Anzeigeformat::betrag(summen.brutto))
        + QStringLiteral(" €");
    if (!gutschrift) {
        w.texte[QStringLiteral("lblZahlungsbedingung")] = QStringLiteral("Zahlungsziel: ") + zahlungsziel(db, d);
        // An empty Zahlungsart leaves no "Zahlungsart: " line.
        const QString art = d.wert(0, QStringLiteral("Zahlungsart")).toString();
        QString zahlung = art.isEmpty() ? QString() : QStringLiteral("Zahlungsart: ") + art;
        // A direct debit is collected: the notice takes the place of the payment code;
        // with a valid mandate it is the pre-notification with day, account and mandate.
        if (Rechnungsbestand::ZahlweiseLesen(db, {a.rechnungsNr, a.jahr}) == Zahlweise::Lastschrift) {
            const std::optional<Lastschrift::Einzug> einzug = Lastschrift::EinzugLesen(db, {a.rechnungsNr, a.jahr});
            // A newline is added only after an existing payment type line. A valid mandate gives
            // the pre-notification with the gross total; otherwise the fixed notice is used.
            zahlung += (zahlung.isEmpty() ? QString() : QStringLiteral("\n"))
                       + (einzug && einzug->gueltig() ? Lastschrift::Vorabankuendigung(*einzug, summen.brutto)
                                                      : kLastschrifthinweis);
        }
        w.texte[QStringLiteral("lblZahlungsArt")] = zahlung;
        // giroCodeFuellen runs for every invoice, and whether an image results is up to
        // GiroCode::RechnungsNutzlast.
        giroCodeFuellen(db, {a.rechnungsNr, a.jahr}, w);
    }
}

void mahnungFuellen(Datenbank& db, const Berichtsauftrag& a, const Berichtsdaten& d, Laufzeitwerte& w)
{
    // A reminder carries the letterhead of its invoice's Mandant.
    const qint32 mandant = a.mandant != 0 ? a.mandant : d.wert(0, QStringLiteral("AdressenID")).toInt();
    const Briefkopf kopf = BriefkopfLesen(db, mandant);
    briefUndAnschrift(kopf, d, w);
    const QString titel = d.wert(0, QStringLiteral("Bezeichnung")).toString();
    w.texte[QStringLiteral("lblUeberschrift")] = titel;
    // Both heading labels get the same Bezeichnung.
    w.texte[QStringLiteral("lblUeberschrift1")] = titel;
    w.texte[QStringLiteral("lblRechnungsNr")] =
        d.wert(0, QStringLiteral("RechnungsJahr")).toString() + QLatin1Char('-') + d.wert(0, QStringLiteral("RechnungsNr")).toString();
    w.texte[QStringLiteral("lblMahnstufenID")] = d.wert(0, QStringLiteral("MahnstufenID")).toString();
    w.texte[QStringLiteral("lblNachfrist")] = d.wert(0, QStringLiteral("Nachfrist")).toString();
    const QVariant datum = d.wert(0, QStringLiteral("DatumAnlage"));
    // A blank creation date prints today's date in long form.
    w.texte[QStringLiteral("lblDatumAnlage")] =
        datum.toString().trimmed().isEmpty() ? langesDatum(QDate::currentDate()) : langesDatum(datum);
    w.texte[QStringLiteral("lblKopftext")] = d.wert(0, QStringLiteral("Kopftext")).toString();
    w.texte[QStringLiteral("lblFusstext")] = d.wert(0, QStringLiteral("Fusstext")).toString();
    const Betrag gebuehr = betragAus(d, 0, QStringLiteral("Mahngebuehr"));
    // The bank line and the fee labels show only for a fee of at least Betrag::ganz(1); their
    // texts are still filled when hidden.
    const bool mitGebuehr = gebuehr >= Betrag::ganz(1);
    for (const char* name : {"lblBankverbindung", "lblMahngebuehren", "lblMahnBetrag", "lblWaehrung"})
        w.sichtbar[QLatin1String(name)] = mitGebuehr;
    w.texte[QStringLiteral("lblBankverbindung")] = kopf.bankzeile;
    // "#.00" prints two decimals without grouping and without a currency sign; lblWaehrung carries
    // the currency.
    w.texte[QStringLiteral("lblMahnBetrag")] = FeldFormatieren(gebuehr.einheiten(), QStringLiteral("#.00"), Einheit::Betrag);
}

void termineFuellen(Datenbank&, const Berichtsauftrag&, const Berichtsdaten& d, Laufzeitwerte& w)
{
    // Employee and month come from the first row; the month number is cast to quint8 for
    // MonatsName.
    w.texte[QStringLiteral("lblTerminUeberschrift")] =
        QStringLiteral("Mitarbeiter: ") + d.wert(0, QStringLiteral("Anwender")).toString() + QStringLiteral(" / Monat: ")
        + MonatsName(static_cast<quint8>(d.wert(0, QStringLiteral("Monat")).toInt()));
}

void statistikFuellen(Datenbank& db, const Berichtsauftrag& a, const Berichtsdaten&, Laufzeitwerte& w)
{
    const Briefkopf kopf = BriefkopfLesen(db, a.mandant);
    // The statistics print the letterhead name and logo of the order's Mandant, and the year from
    // the order rather than from the rows.
    w.texte[QStringLiteral("lblAnwender")] = kopf.name;
    w.texte[QStringLiteral("lblJahr")] = QString::number(a.jahr);
    w.bilder[QStringLiteral("Symbol1")] = logoLesen(kopf.logo);
}

void journalFuellen(Datenbank& db, const Berichtsauftrag& a, const Berichtsdaten& d, Laufzeitwerte& w)
{
    w.texte[QStringLiteral("lblJahr")] = QString::number(a.jahr);
    // The German stand-alone month name of the order's month, for example 3 gives "März".
    w.texte[QStringLiteral("lblMonat")] = QLocale(QLocale::German, QLocale::Germany).standaloneMonthName(a.monat);
    // The position count is the number of rows read.
    w.texte[QStringLiteral("lblPositionen")] = QString::number(d.zeilen.size());
    // The opening balance comes from the first row, with grouped two decimals and " EUR".
    w.texte[QStringLiteral("lblSaldo")] =
        FeldFormatieren(d.wert(0, QStringLiteral("Monatsanfangsbestand")), QStringLiteral("#,###.00"), Einheit::Betrag,
                        QStringLiteral("Monatsanfangsbestand"))
        + QStringLiteral(" EUR");
    w.bilder[QStringLiteral("Symbol1")] = logoLesen(BriefkopfLesen(db, a.mandant).logo);
}

void offenePostenFuellen(Datenbank& db, const Berichtsauftrag& a, const Berichtsdaten&, Laufzeitwerte& w)
{
    // The date is taken from Uhr, like the open items themselves, so the heading matches the
    // computed days overdue.
    w.texte[QStringLiteral("lblStand")] = QStringLiteral("Stand: ") + Uhr::jetzt().date().toString(QStringLiteral("dd.MM.yyyy"));
    // Mandant 0 means all Mandanten and reads no letterhead.
    w.texte[QStringLiteral("lblMandant")] = a.mandant != 0 ? BriefkopfLesen(db, a.mandant).name : QStringLiteral("Alle Mandanten");
}

using Fueller = void (*)(Datenbank&, const Berichtsauftrag&, const Berichtsdaten&, Laufzeitwerte&);

// Names match case-insensitively, and rptRechnung and rptGutschrift share rechnungFuellen. A name
// without a filler gives nullptr, and that layout prints with its rows only.
Fueller fuellerFuer(const QString& bericht)
{
    static const QList<QPair<QString, Fueller>> fueller = {
        {QStringLiteral("rptRechnung"), rechnungFuellen},
        {QStringLiteral("rptGutschrift"), rechnungFuellen},
        {QStringLiteral("rptMahnung"), mahnungFuellen},
        {QStringLiteral("rptTermine"), termineFuellen},
        {QStringLiteral("rptRechnungsStatistik"), statistikFuellen},
        {QStringLiteral("rptBuchungsjournal"), journalFuellen},
        {QStringLiteral("rptOffenePosten"), offenePostenFuellen},
    };
    for (const auto& [name, f] : fueller)
        if (name.compare(bericht, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// Adds the prefix only to a non-empty value, so a missing phone or fax leaves no bare "fon: " or
// "fax: ".
QString teil(const QString& vorsatz, const QString& wert)
{
    return wert.isEmpty() ? QString() : vorsatz + wert;
}

} // namespace

// Without a valid normalised IBAN, the line shows bank, bank code and account number. With one, it
// joins bank, grouped IBAN and BIC with " · ", leaving out a blank bank and an empty BIC.
QString Bankzeile(const Bankverbindung& b)
{
    const QString vorsatz = QStringLiteral("Bankverbindung: ");
    if (Iban::normalisiert(b.iban).isEmpty())
        return vorsatz + b.bank + QStringLiteral(" * Bankleitzahl: ") + b.blz + QStringLiteral(" * Konto-Nr: ") + b.konto;
    QStringList teile;
    if (!b.bank.trimmed().isEmpty())
        teile << b.bank.trimmed();
    teile << QStringLiteral("IBAN ") + Iban::gruppiert(b.iban);
    if (const QString bic = Iban::gruppiert(b.bic); !bic.isEmpty())
        teile << QStringLiteral("BIC ") + bic;
    return vorsatz + teile.join(QStringLiteral(" \u00B7 "));
}

// Reads the address view joined with Adressen for IBAN and BIC. An id without a row gives a
// default Briefkopf, so every letterhead label stays blank.
Briefkopf BriefkopfLesen(Datenbank& db, qint32 adressenID)
{
    Briefkopf kopf;
    Recordset satz = Recordset::sql(db,
                                    QStringLiteral("SELECT v.*, a.IBAN, a.BIC FROM qryAdressenAnzeigen v "
                                                   "JOIN Adressen a ON a.AdressenID = v.AdressenID WHERE v.AdressenID = ?"),
                                    {adressenID});
    if (satz.istLeer())
        return kopf;
    kopf.name = satz.text(QStringLiteral("Name"));
    kopf.strasse = satz.text(QStringLiteral("Strasse"));
    kopf.ort = satz.text(QStringLiteral("plz")) + QLatin1Char(' ') + satz.text(QStringLiteral("Ort"));
    kopf.bankzeile = Bankzeile({satz.text(QStringLiteral("Bank")), satz.text(QStringLiteral("BLZ")), satz.text(QStringLiteral("Konto")),
                                satz.text(QStringLiteral("IBAN")), satz.text(QStringLiteral("BIC"))});
    kopf.steuerNr = satz.text(QStringLiteral("UStNr"));
    kopf.fon = teil(QStringLiteral("fon: "), satz.text(QStringLiteral("Telefon")));
    kopf.fax = teil(QStringLiteral("fax: "), satz.text(QStringLiteral("Telefax")));
    kopf.internet = satz.text(QStringLiteral("Internet"));
    kopf.logo = satz.text(QStringLiteral("logo"));
    return kopf;
}

std::optional<Berichtsinhalt> BerichtsinhaltLesen(Datenbank& db, const Berichtslayout& layout, const Berichtsauftrag& auftrag)
{
    Berichtsinhalt inhalt;
    inhalt.daten = zeilenLesen(db, layout, auftrag);
    // No rows gives nullopt and no filler runs; the caller turns that into KeineDaten.
    if (inhalt.daten.zeilen.isEmpty())
        return std::nullopt;
    // The filler is chosen by the layout's name, and it gets the finished rows to read its
    // first-row values from.
    if (const Fueller f = fuellerFuer(layout.name))
        f(db, auftrag, inhalt.daten, inhalt.werte);
    return inhalt;
}
