/*
 * Writes an e-invoice file for a stored invoice and records the export in the invoice log.
 * ERechnungAusgeben picks the format. XRechnung goes entirely through
 * ERechnung::XRechnungSpeichern. ZUGFeRD builds the CII XML first, then renders the printed
 * invoice layout to PDF through gesetztesPdf and embeds the XML with FacturX::Einbetten before
 * writing the file. Only after the write returns is the log entry made inside a transaction.
 */
#include "ERechnungAusgabe.h"

#include "Berichtserstellung.h"
#include "Berichtslayout.h"
#include "Datenbank.h"
#include "FacturX.h"
#include "Recordset.h"
#include "Rechnungsprotokoll.h"
#include "Transaktion.h"
#include "Uhr.h"

namespace {

// The printed layout of the invoice, as the reprint sets it, read from `db`.
QByteArray gesetztesPdf(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    // Reads only two fields. The credit note flag picks the layout, and AdressenID is passed as
    // the Mandant of the report job.
    const Recordset kopf = Recordset::sql(
        db, QStringLiteral("SELECT AdressenID, GutschriftJN FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        {rechnung.nummer, rechnung.jahr});
    Berichtsauftrag auftrag;
    auftrag.bericht = kopf.jn(QStringLiteral("GutschriftJN")) ? QStringLiteral("rptGutschrift") : QStringLiteral("rptRechnung");
    auftrag.rechnungsNr = rechnung.nummer;
    auftrag.jahr = rechnung.jahr;
    auftrag.mandant = kopf.zahl(QStringLiteral("AdressenID"));
    const QString gescheitert = QStringLiteral("Die Rechnung %1 konnte nicht als PDF gesetzt werden.").arg(rechnung.text());
    std::optional<Seitenmodell> seiten;
    // A layout error becomes a refusal with the German reason appended, so the user sees it like
    // any other refused export. A missing page model or an empty PDF is refused with the general
    // text alone.
    try {
        seiten = BerichtsseitenLesen(db, auftrag);
    } catch (const Layoutfehler& fehler) {
        throw ERechnung::Abgelehnt(gescheitert + QLatin1Char(' ') + fehler.meldung());
    }
    const QByteArray pdf = seiten ? BerichtsseitenAlsPdf(*seiten) : QByteArray();
    if (pdf.isEmpty())
        throw ERechnung::Abgelehnt(gescheitert);
    return pdf;
}

} // namespace

void ERechnungAusgeben(Datenbank& db, const Rechnungsschluessel& rechnung, ERechnung::Format format, const QString& ziel)
{
    if (format == ERechnung::Format::XRechnung) {
        ERechnung::XRechnungSpeichern(db, rechnung, ziel);
    } else {
        // The XML is built before the PDF is rendered, so a refused invoice throws before the
        // layout is set or any file is written.
        const QByteArray xml = ERechnung::CiiXml(db, rechnung);
        ExportdateiSchreiben(FacturX::Einbetten(gesetztesPdf(db, rechnung), xml, Uhr::jetzt()), ziel);
    }
    // Recorded once the file is there; a failed export leaves no row.
    Transaktion transaktion(db);
    // The entry text is the format name followed by the target path. bestaetigen runs only once
    // Eintragen has returned.
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::ERechnungExportiert, rechnung,
                                  (format == ERechnung::Format::XRechnung ? QStringLiteral("XRechnung ")
                                                                         : QStringLiteral("ZUGFeRD "))
                                      + ziel);
    transaktion.bestaetigen();
}
