/*
 * Runs the save dialog for one invoice. It reads a suggested file name, asks for the target,
 * derives the format from the extension, confirms replacement, exports, and reports the outcome.
 * Each database step opens its own Datenbank.
 */
#include "ERechnungDialog.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "ERechnungAusgabe.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Stammdatenfenster.h"

#include <QDir>

void ERechnungSpeichernLassen(QWidget* eltern, const Rechnungsschluessel& rechnung, const QString& funktionsname)
{
    QString vorschlag;
    try {
        Datenbank db;
        // The suggestion is always the XRechnung name ending in .xml, whichever format the user
        // picks later.
        vorschlag = ERechnung::Dateiname(db, rechnung, ERechnung::Format::XRechnung);
    } catch (const DatenFehler& fehler) {
        // Only the suggestion is lost; the export itself reports its own errors.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Rechnung"), funktionsname);
    }
    QString ziel = Meldung::dateiSpeichern(eltern, QStringLiteral("E-Rechnung speichern"),
                                           QStringLiteral("XRechnung (*.xml);;ZUGFeRD-PDF (*.pdf)"), vorschlag);
    if (ziel.isEmpty())
        return;
    // The extension chooses the format, ignoring case. Any other name gets ".xml" appended and is
    // saved as XRechnung: "rechnung" becomes "rechnung.xml" and "rechnung.txt" becomes
    // "rechnung.txt.xml".
    const bool pdf = ziel.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (!pdf && !ziel.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        ziel += QStringLiteral(".xml");
    const ERechnung::Format format = pdf ? ERechnung::Format::Zugferd : ERechnung::Format::XRechnung;
    // Asked only after the extension is settled, so the replace question concerns the file that
    // will really be written.
    if (!Meldung::ersetzenErlaubt(ziel))
        return;
    try {
        Datenbank db;
        ERechnungAusgeben(db, rechnung, format, ziel);
    } catch (const ERechnung::Abgelehnt& abgelehnt) {
        Meldung::zeigen(abgelehnt.meldung(), Meldung::Symbol::Fehler);
        return;
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern der E-Rechnung"), funktionsname);
        FehlerMelden(fehler);
        return;
    }
    Meldung::zeigen(QStringLiteral("E-Rechnung gespeichert: ") + QDir::toNativeSeparators(ziel), Meldung::Symbol::Information);
}
