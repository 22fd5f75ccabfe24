#include "ERechnungAusgabe.h"

#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "FacturX.h"
#include "Recordset.h"
#include "Uhr.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The printed layout of the invoice, as the reprint writes it.
QByteArray gesetztesPdf(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    const Recordset kopf = Recordset::sql(
        db, QStringLiteral("SELECT AdressenID, GutschriftJN FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        {rechnung.nummer, rechnung.jahr});
    Berichtsauftrag auftrag;
    auftrag.bericht = kopf.jn(QStringLiteral("GutschriftJN")) ? QStringLiteral("rptGutschrift") : QStringLiteral("rptRechnung");
    auftrag.rechnungsNr = rechnung.nummer;
    auftrag.jahr = rechnung.jahr;
    auftrag.mandant = kopf.zahl(QStringLiteral("AdressenID"));
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("rechnung.pdf"));
    QFile datei(pfad);
    if (!ordner.isValid() || BerichtAlsPdfSpeichern(auftrag, pfad) != Berichtsergebnis::Gespeichert
        || !datei.open(QIODevice::ReadOnly))
        throw ERechnung::Abgelehnt(
            QStringLiteral("Die Rechnung %1 konnte nicht als PDF gesetzt werden.").arg(rechnung.text()));
    return datei.readAll();
}

} // namespace

void ERechnungAusgeben(Datenbank& db, const Rechnungsschluessel& rechnung, ERechnung::Format format, const QString& ziel)
{
    if (format == ERechnung::Format::XRechnung) {
        ERechnung::Speichern(db, rechnung, format, ziel);
        return;
    }
    const QByteArray xml = ERechnung::CiiXml(db, rechnung);
    ERechnung::DateiSchreiben(FacturX::Einbetten(gesetztesPdf(db, rechnung), xml, Uhr::jetzt()), ziel);
}
