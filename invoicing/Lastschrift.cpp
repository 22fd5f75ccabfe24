/*
 * Builds SEPA direct-debit files in pain.008.001.08 from the printed direct-debit invoices of one
 * Mandant and, on request, books them. Kandidaten reads every candidate with its open amount and
 * the reason it cannot be collected. Erstellen keeps the chosen candidates that have no reason,
 * groups them by mandate scheme and has DateiBauen write one XML document per scheme, split into
 * payment information blocks by sequence type. Einziehen runs Erstellen inside a database
 * transaction, marks each collected invoice, records its payment and moves first mandates to
 * recurring, then writes the files and confirms the transaction only after every file is written.
 * EinzugLesen and Vorabankuendigung produce the pre-notification text for a single invoice.
 */
#include "Lastschrift.h"

#include "Datenbank.h"
#include "Iban.h"
#include "Speicherformat.h"
#include "Transaktion.h"
#include "Uhr.h"
#include "Zahlungsbestand.h"
#include "Zahlweise.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QXmlStreamWriter>

#include <tuple>

namespace Lastschrift {

namespace {

// Prefix of every refusal text thrown as ExportAbgelehnt here, so each message begins by saying
// that direct debits cannot be made.
const QString kNichtMoeglich = QStringLiteral("Lastschriften sind nicht möglich. ");

// The Mandant's creditor data as written into every payment information block, already normalised.
struct Glaeubiger {
    QString name;
    QString iban;
    QString bic;
    QString id;
};

// Reads the Mandant's address row and refuses the run if the row is missing or unusable. The
// checks run in a fixed order, so the message reports the first fault found: missing identifier,
// malformed identifier, invalid IBAN, then empty name. The name is tested after Sepa::umgesetzt,
// so a name that converts to nothing is refused as missing. The BIC is not checked here; institut
// writes NOTPROVIDED for one that is not valid.
Glaeubiger GlaeubigerLesen(Datenbank& db, qint32 adressenID)
{
    QSqlQuery m = db.abfragen(QStringLiteral("SELECT Name, IBAN, BIC, GlaeubigerID FROM Adressen WHERE AdressenID = ?"),
                              {adressenID});
    if (!m.next())
        throw ExportAbgelehnt(kNichtMoeglich + QStringLiteral("Den Mandanten %1 gibt es nicht.").arg(adressenID));
    const Glaeubiger g{Sepa::umgesetzt(m.value(0).toString(), 70), Iban::normalisiert(m.value(1).toString()),
                       Iban::normalisiert(m.value(2).toString()), GlaeubigerID::normalisiert(m.value(3).toString())};
    if (g.id.isEmpty())
        throw ExportAbgelehnt(kNichtMoeglich + QStringLiteral("In den Firmendaten fehlt die Gläubiger-ID."));
    if (const QString fehler = GlaeubigerID::fehler(g.id); !fehler.isEmpty())
        throw ExportAbgelehnt(kNichtMoeglich + fehler);
    if (!Iban::gueltig(g.iban))
        throw ExportAbgelehnt(kNichtMoeglich + QStringLiteral("Die IBAN in den Firmendaten fehlt oder ist ungültig."));
    if (g.name.isEmpty())
        throw ExportAbgelehnt(kNichtMoeglich + QStringLiteral("Der Name in den Firmendaten fehlt."));
    return g;
}

// Formats an amount in the dot-decimal form that pain.008 expects, treating einheiten() as
// hundredths: 95205 gives "952.05" and 700 gives "7.00". Only positive amounts reach it, because
// every collected candidate has an open amount above zero.
QString betragText(Betrag betrag)
{
    const qint64 cent = betrag.einheiten();
    return QStringLiteral("%1.%2").arg(cent / 100).arg(cent % 100, 2, 10, QLatin1Char('0'));
}

QString isoDatum(const QDate& tag)
{
    return tag.toString(QStringLiteral("yyyy-MM-dd"));
}

// Remittance line of one debit: the invoice key text and the invoice date in day.month.year order.
QString Verwendungszweck(const Kandidat& k)
{
    return QStringLiteral("Rechnung %1 vom %2").arg(k.rechnung.text(), k.datum.toString(QStringLiteral("dd.MM.yyyy")));
}

// Writes an agent element with the BIC when Sepa::bicGueltig accepts it, else Othr/Id NOTPROVIDED,
// so an empty or malformed BIC still yields a complete element.
void institut(QXmlStreamWriter& x, const QString& element, const QString& bic)
{
    x.writeStartElement(element);
    x.writeStartElement(QStringLiteral("FinInstnId"));
    if (Sepa::bicGueltig(bic)) {
        x.writeTextElement(QStringLiteral("BICFI"), bic);
    } else {
        x.writeStartElement(QStringLiteral("Othr"));
        x.writeTextElement(QStringLiteral("Id"), QStringLiteral("NOTPROVIDED"));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
}

void konto(QXmlStreamWriter& x, const QString& element, const QString& iban)
{
    x.writeStartElement(element);
    x.writeStartElement(QStringLiteral("Id"));
    x.writeTextElement(QStringLiteral("IBAN"), iban);
    x.writeEndElement();
    x.writeEndElement();
}

void name(QXmlStreamWriter& x, const QString& element, const QString& text)
{
    x.writeStartElement(element);
    x.writeTextElement(QStringLiteral("Nm"), text);
    x.writeEndElement();
}

// Sequence type and due date of a payment information block.
using Block = std::tuple<bool, QDate>;

// Writes one pain.008 document for the single scheme `art`. The message id joins the run time, to
// the millisecond, with the scheme, so the two files of one run never share an id. Candidates are
// grouped by the Block key, and every key carries the same due date of the run, so there is one
// block per sequence type; QMap orders false before true, which puts the FRST block before the
// RCUR block. The group header count and sum cover every candidate across all blocks and are
// totalled before any XML is written.
Datei DateiBauen(const Glaeubiger& g, const QString& art, const QList<Kandidat>& posten, const Auftrag& auftrag)
{
    Datei datei;
    datei.art = art;
    datei.msgId = QStringLiteral("LS-%1-%2").arg(auftrag.jetzt.toString(QStringLiteral("yyyyMMddHHmmsszzz")), art);
    QMap<Block, QList<Kandidat>> bloecke;
    for (const Kandidat& k : posten) {
        bloecke[Block{k.mandat.wiederkehrend, auftrag.faellig}].append(k);
        datei.summe += k.offen;
        ++datei.anzahl;
    }

    QXmlStreamWriter x(&datei.inhalt);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.08"));
    x.writeStartElement(QStringLiteral("Document"));
    x.writeStartElement(QStringLiteral("CstmrDrctDbtInitn"));
    x.writeStartElement(QStringLiteral("GrpHdr"));
    x.writeTextElement(QStringLiteral("MsgId"), datei.msgId);
    x.writeTextElement(QStringLiteral("CreDtTm"), auftrag.jetzt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    x.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(datei.anzahl));
    x.writeTextElement(QStringLiteral("CtrlSum"), betragText(datei.summe));
    name(x, QStringLiteral("InitgPty"), g.name);
    x.writeEndElement();

    int nummer = 0;
    // Each block gets its own id, the message id plus a running number ("-1", "-2"), and its own
    // count and control sum covering only its own candidates.
    for (auto block = bloecke.cbegin(); block != bloecke.cend(); ++block) {
        const bool wiederkehrend = std::get<0>(block.key());
        Betrag summe;
        for (const Kandidat& k : block.value())
            summe += k.offen;
        x.writeStartElement(QStringLiteral("PmtInf"));
        x.writeTextElement(QStringLiteral("PmtInfId"), datei.msgId + QStringLiteral("-%1").arg(++nummer));
        x.writeTextElement(QStringLiteral("PmtMtd"), QStringLiteral("DD"));
        x.writeTextElement(QStringLiteral("BtchBookg"), QStringLiteral("true"));
        x.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(block.value().size()));
        x.writeTextElement(QStringLiteral("CtrlSum"), betragText(summe));
        x.writeStartElement(QStringLiteral("PmtTpInf"));
        x.writeStartElement(QStringLiteral("SvcLvl"));
        x.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SEPA"));
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("LclInstrm"));
        x.writeTextElement(QStringLiteral("Cd"), art);
        x.writeEndElement();
        // A mandate not yet used (MandatFolge 0) goes out as FRST; once Einziehen sets MandatFolge
        // to 1, the next run sends it as RCUR.
        x.writeTextElement(QStringLiteral("SeqTp"), wiederkehrend ? QStringLiteral("RCUR") : QStringLiteral("FRST"));
        x.writeEndElement();
        x.writeTextElement(QStringLiteral("ReqdColltnDt"), isoDatum(std::get<1>(block.key())));
        name(x, QStringLiteral("Cdtr"), g.name);
        konto(x, QStringLiteral("CdtrAcct"), g.iban);
        institut(x, QStringLiteral("CdtrAgt"), g.bic);
        x.writeTextElement(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
        // The five closing calls after the Prtry element end SchmeNm, Othr, PrvtId, Id and
        // CdtrSchmeId, in that order.
        x.writeStartElement(QStringLiteral("CdtrSchmeId"));
        x.writeStartElement(QStringLiteral("Id"));
        x.writeStartElement(QStringLiteral("PrvtId"));
        x.writeStartElement(QStringLiteral("Othr"));
        x.writeTextElement(QStringLiteral("Id"), g.id);
        x.writeStartElement(QStringLiteral("SchmeNm"));
        x.writeTextElement(QStringLiteral("Prtry"), QStringLiteral("SEPA"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
        for (const Kandidat& k : block.value()) {
            x.writeStartElement(QStringLiteral("DrctDbtTxInf"));
            x.writeStartElement(QStringLiteral("PmtId"));
            // The invoice key text serves as the end-to-end id, so each transaction names its
            // invoice.
            x.writeTextElement(QStringLiteral("EndToEndId"), k.rechnung.text());
            x.writeEndElement();
            x.writeStartElement(QStringLiteral("InstdAmt"));
            x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
            x.writeCharacters(betragText(k.offen));
            x.writeEndElement();
            x.writeStartElement(QStringLiteral("DrctDbtTx"));
            x.writeStartElement(QStringLiteral("MndtRltdInf"));
            // The reference is trimmed here, while Kandidaten keeps it untrimmed; the
            // empty-reference test there also trims it.
            x.writeTextElement(QStringLiteral("MndtId"), k.mandat.referenz.trimmed());
            x.writeTextElement(QStringLiteral("DtOfSgntr"), isoDatum(k.mandat.datum));
            x.writeEndElement();
            x.writeEndElement();
            // The debtor's BIC and IBAN are normalised only when written; the mandate fields of a
            // Kandidat hold the raw stored text.
            institut(x, QStringLiteral("DbtrAgt"), Iban::normalisiert(k.mandat.bic));
            name(x, QStringLiteral("Dbtr"), Sepa::umgesetzt(k.kunde, 70));
            konto(x, QStringLiteral("DbtrAcct"), Iban::normalisiert(k.mandat.iban));
            x.writeStartElement(QStringLiteral("RmtInf"));
            x.writeTextElement(QStringLiteral("Ustrd"), Verwendungszweck(k));
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return datei;
}

// With no selection every invoice counts; with one, only the listed invoices count. An empty
// selection list therefore chooses none, and Erstellen then refuses the run.
bool gewaehlt(const Auftrag& auftrag, const Rechnungsschluessel& rechnung)
{
    return !auftrag.auswahl || auftrag.auswahl->contains(rechnung);
}

} // namespace

// Every printed direct-debit invoice of the Mandant that is not a credit note, in year and number
// order, each with its open amount and the reason it cannot be collected. The customer join is a
// LEFT JOIN, so an invoice whose customer row is gone still appears, with an empty mandate and the
// no-mandate reason.
QList<Kandidat> Kandidaten(Datenbank& db, qint32 adressenID, const QDate& heute)
{
    QSqlQuery abfrage = db.abfragen(
        QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, k.KundenNr, c.Name, c.Vorname, k.DatumAnlage, "
                       "c.MandatReferenz, c.MandatDatum, c.MandatArt, c.MandatFolge, c.MandatIBAN, c.MandatBIC, "
                       "k.EingezogenAm FROM RechnungsKopf k JOIN Zahlungsarten z ON z.ZahlungsartID = k.ZahlungsartID "
                       "LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr WHERE k.AdressenID = ? AND z.Zahlweise = ? "
                       "AND k.Verarbeitungsstatus = ? AND k.GutschriftJN = 0 ORDER BY k.RechnungsJahr, k.RechnungsNr"),
        {adressenID, static_cast<int>(Zahlweise::Lastschrift), Verarbeitungsstatus::Gedruckt});
    QList<Kandidat> kandidaten;
    while (abfrage.next()) {
        Kandidat k;
        k.rechnung = {abfrage.value(0).toInt(), static_cast<qint16>(abfrage.value(1).toInt())};
        k.kundenNr = abfrage.value(2).toInt();
        const QString vorname = abfrage.value(4).toString().trimmed();
        // For the debtor field the name is written as "Vorname Name", or as the last name alone
        // when there is no first name.
        k.kunde = vorname.isEmpty() ? abfrage.value(3).toString().trimmed()
                                    : vorname + QLatin1Char(' ') + abfrage.value(3).toString().trimmed();
        k.datum = Speicherformat::zuDatum(abfrage.value(5));
        k.mandat = {abfrage.value(6).toString(), Speicherformat::zuDatum(abfrage.value(7)), abfrage.value(8).toString(),
                    abfrage.value(9).toInt() != 0, abfrage.value(10).toString(), abfrage.value(11).toString()};
        // The open amount is read from Zahlungsbestand separately for each invoice.
        k.offen = Zahlungsbestand::StandLesen(db, k.rechnung).offen;
        const QDate eingezogen = Speicherformat::zuDatum(abfrage.value(12));
        // When there is neither a reference nor an IBAN, there is no mandate at all. Otherwise
        // every defect that Mandatspruefung finds for today is joined with blanks into the reason.
        if (k.mandat.referenz.trimmed().isEmpty() && Iban::normalisiert(k.mandat.iban).isEmpty())
            k.grund = QStringLiteral("Der Kunde hat kein Lastschriftmandat.");
        else
            k.grund = Mandatspruefung::Maengel(k.mandat, heute).join(QLatin1Char(' '));
        // Reasons have a precedence. An earlier collection date replaces any mandate reason, and a
        // missing open amount is reported only when nothing else is wrong. An empty reason after
        // this block means the invoice can be collected.
        if (eingezogen.isValid())
            k.grund = QStringLiteral("Bereits am %1 eingezogen.").arg(eingezogen.toString(QStringLiteral("dd.MM.yyyy")));
        else if (k.grund.isEmpty() && !(k.offen > Betrag()))
            k.grund = QStringLiteral("Kein offener Betrag.");
        kandidaten.append(k);
    }
    return kandidaten;
}

// Collection details of one invoice for its pre-notification. The inner joins mean that an invoice
// without a customer or Mandant row returns nullopt, just like one with another payment kind. The
// collection day is the invoice date plus the term's cash-discount days, or plus zero when there
// is no term. The mandate is checked against the current clock, not against a date passed in.
std::optional<Einzug> EinzugLesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    QSqlQuery a = db.abfragen(
        QStringLiteral("SELECT z.Zahlweise, c.MandatReferenz, c.MandatDatum, c.MandatArt, c.MandatFolge, c.MandatIBAN, "
                       "c.MandatBIC, m.GlaeubigerID, k.DatumAnlage, COALESCE(b.Skontotage, 0) FROM RechnungsKopf k "
                       "JOIN Zahlungsarten z ON z.ZahlungsartID = k.ZahlungsartID "
                       "JOIN Kunden c ON c.KundenNr = k.KundenNr JOIN Adressen m ON m.AdressenID = k.AdressenID "
                       "LEFT JOIN Zahlungsbedingungen b ON b.ZahlungsbedingungID = k.ZahlungsbedingungID "
                       "WHERE k.RechnungsNr = ? AND k.RechnungsJahr = ?"),
        {rechnung.nummer, rechnung.jahr});
    if (!a.next() || a.value(0).toInt() != static_cast<int>(Zahlweise::Lastschrift))
        return std::nullopt;
    Einzug einzug;
    einzug.mandat = {a.value(1).toString().trimmed(), Speicherformat::zuDatum(a.value(2)), a.value(3).toString(),
                     a.value(4).toInt() != 0, Iban::normalisiert(a.value(5).toString()),
                     Iban::normalisiert(a.value(6).toString())};
    einzug.glaeubigerID = GlaeubigerID::normalisiert(a.value(7).toString());
    einzug.tag = Speicherformat::zuDatum(a.value(8)).addDays(a.value(9).toInt());
    einzug.mandatGueltig = Mandatspruefung::Maengel(einzug.mandat, Uhr::jetzt().date()).isEmpty();
    einzug.glaeubigerGueltig = GlaeubigerID::gueltig(einzug.glaeubigerID);
    return einzug;
}

// Fills the pre-notification sentence. The IBAN is printed grouped by Iban::gruppiert; the other
// fields appear as stored in the Einzug.
QString Vorabankuendigung(const Einzug& einzug, Betrag betrag)
{
    return QStringLiteral("Wir ziehen den Betrag von %1 € am %2 von Ihrem Konto IBAN %3 ein. Mandatsreferenz %4, "
                          "Gläubiger-ID %5.")
        .arg(betrag.text(), einzug.tag.toString(QStringLiteral("dd.MM.yyyy")), Iban::gruppiert(einzug.mandat.iban),
             einzug.mandat.referenz, einzug.glaeubigerID);
}

// Inserts "-" and the scheme before the complete suffix and keeps the directory: "/out/einzug.xml"
// with "B2B" becomes "/out/einzug-B2B.xml", and "a.tar.xml" becomes "a-B2B.tar.xml". A name
// without a suffix just gets "-B2B" appended.
QString Zielpfad(const QString& ziel, const QString& art, bool mehrereArten)
{
    if (!mehrereArten)
        return ziel;
    const QFileInfo info(ziel);
    const QString endung = info.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + info.completeSuffix();
    return info.dir().filePath(info.baseName() + QLatin1Char('-') + art + endung);
}

// Checks the due date against the run's own time, reads the creditor data, then sorts the
// candidates. Those outside the selection are dropped entirely; those with a reason go to
// nichtEingezogen; the rest are grouped by mandate scheme and listed as collected. Nothing is
// written to disk or to the database here, so Einziehen can build the same result inside its
// transaction.
Ergebnis Erstellen(Datenbank& db, const Auftrag& auftrag)
{
    const QDate heute = auftrag.jetzt.date();
    // The due date must be strictly after today; a due date of today itself is refused.
    if (!auftrag.faellig.isValid() || auftrag.faellig <= heute)
        throw ExportAbgelehnt(kNichtMoeglich + QStringLiteral("Das Fälligkeitsdatum muss nach dem heutigen Tag liegen."));
    const Glaeubiger g = GlaeubigerLesen(db, auftrag.adressenID);
    Ergebnis ergebnis;
    QMap<QString, QList<Kandidat>> nachArt;
    for (const Kandidat& k : Kandidaten(db, auftrag.adressenID, heute)) {
        if (!gewaehlt(auftrag, k.rechnung))
            continue;
        if (k.grund.isEmpty()) {
            nachArt[k.mandat.art].append(k);
            ergebnis.eingezogen.append(k);
        } else {
            ergebnis.nichtEingezogen.append(k);
        }
    }
    // The run is refused only when nothing can be collected; a run in which some chosen invoices
    // fail still proceeds and reports them in nichtEingezogen.
    if (ergebnis.eingezogen.isEmpty())
        throw ExportAbgelehnt(kNichtMoeglich + QStringLiteral("Keine der Rechnungen kann eingezogen werden."));
    // One file per scheme, in the QMap's sorted key order.
    for (auto art = nachArt.cbegin(); art != nachArt.cend(); ++art)
        ergebnis.dateien.append(DateiBauen(g, art.key(), art.value(), auftrag));
    return ergebnis;
}

// All database changes happen first, inside one Transaktion. The files are written last, and the
// transaction is confirmed only after the final file is written.
Ergebnis Einziehen(Datenbank& db, const Auftrag& auftrag, const QString& ziel)
{
    Transaktion transaktion(db);
    Ergebnis ergebnis = Erstellen(db, auftrag);
    const QString heute = Speicherformat::datumText(auftrag.jetzt.date());
    for (const Kandidat& k : std::as_const(ergebnis.eingezogen)) {
        // Finds the message id of the file for this invoice's scheme, so the recorded payment
        // names its file in its text.
        QString msgId;
        for (const Datei& d : std::as_const(ergebnis.dateien))
            if (d.art == k.mandat.art)
                msgId = d.msgId;
        // Marks the invoice with today's date. Kandidaten turns that date into the "Bereits ...
        // eingezogen" reason, so the same invoice is not offered again.
        db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET EingezogenAm = ? WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                      {heute, k.rechnung.nummer, k.rechnung.jahr});
        try {
            // Records the open amount as a direct-debit payment dated on the due date. A refusal
            // from Zahlungsbestand is rethrown as ExportAbgelehnt, which ends the run before any
            // file exists.
            Zahlungsbestand::ZahlungErfassen(db, k.rechnung,
                                             {auftrag.faellig, k.offen, Zahlungsbestand::Herkunft::Lastschrift,
                                              QStringLiteral("Lastschrift ") + msgId, Iban::normalisiert(k.mandat.iban)});
        } catch (const Zahlungsbestand::ZahlungAbgelehnt& abgelehnt) {
            throw ExportAbgelehnt(kNichtMoeglich + abgelehnt.meldung());
        }
        // Moves a first mandate to recurring; the MandatFolge = 0 condition keeps repeated updates
        // for several invoices of one customer harmless.
        db.ausfuehren(QStringLiteral("UPDATE Kunden SET MandatFolge = 1 WHERE KundenNr = ? AND MandatFolge = 0"),
                      {k.kundenNr});
    }
    // Scheme suffixes are added to the file names only when the run produced more than one file.
    const bool mehrere = ergebnis.dateien.size() > 1;
    QStringList geschrieben;
    try {
        // Each path is made absolute before writing and is remembered once written, so the catch
        // below deletes exactly the files of this run if a later write or the confirmation fails.
        for (Datei& d : ergebnis.dateien) {
            d.pfad = QFileInfo(Zielpfad(ziel, d.art, mehrere)).absoluteFilePath();
            ExportdateiSchreiben(d.inhalt, d.pfad);
            geschrieben.append(d.pfad);
        }
        transaktion.bestaetigen();
    } catch (...) {
        // Nothing is marked, so no file of this run may stay for upload.
        for (const QString& pfad : std::as_const(geschrieben))
            QFile::remove(pfad);
        throw;
    }
    return ergebnis;
}

} // namespace Lastschrift
