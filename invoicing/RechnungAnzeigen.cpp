/*
 * Parses the invoice entry into a key and reads the matching row of qryRechnungsKopf. It then
 * copies seven customer columns into the form's lblKunde labels by index. An unparsable entry, a
 * null form or no matching row leaves the form untouched, and a DatenFehler from the read is only
 * logged.
 */
#include "RechnungAnzeigen.h"

#include "Datenbank.h"
#include "Logbuch.h"
#include "Rechnungsschluessel.h"
#include "Recordset.h"
#include "Steuerelemente.h"

#include <QLabel>

void RechnungAnzeigen(const QString& eintrag, QWidget* formular)
{
    const std::optional<Rechnungsschluessel> rechnung = Rechnungsschluessel::lesen(eintrag);
    if (!rechnung || !formular)
        return;
    try {
        Datenbank db;
        const Recordset satz = Recordset::sql(
            db, QStringLiteral("SELECT * FROM qryRechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
            {rechnung->nummer, rechnung->jahr});
        if (satz.istLeer())
            return;
        const QList<QLabel*> kunde = Steuerelementfeld<QLabel>(formular, QStringLiteral("lblKunde"));
        // Index 6 has no column here, so that label keeps its own text; an index beyond the labels
        // found, or a null label, is skipped by the check below.
        const QList<QPair<int, QString>> felder{{0, QStringLiteral("KundenNr")}, {1, QStringLiteral("Anrede")},
                                                {2, QStringLiteral("Name")},     {3, QStringLiteral("Vorname")},
                                                {4, QStringLiteral("Strasse")},  {5, QStringLiteral("plz")},
                                                {7, QStringLiteral("Ort")}};
        for (const auto& [index, feld] : felder)
            if (index < kunde.size() && kunde.at(index))
                kunde.at(index)->setText(satz.text(feld));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler bei Rechnung Anzeigen"), QStringLiteral("RechnungAnzeigen"));
    }
}
