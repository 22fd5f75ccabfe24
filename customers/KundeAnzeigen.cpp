/*
 * Reads one customer from qryKundenAnzeigen into a Kundenangaben value and can show it in a label
 * and two lists. KundeLesen opens its own connection; an empty result and a DatenFehler both end
 * with gefunden false, the error being logged first. KundeAnzeigen builds on KundeLesen and
 * changes the controls only for a found customer, matching list entries by their text.
 */
#include "KundeAnzeigen.h"

#include "Datenbank.h"
#include "Logbuch.h"
#include "Recordset.h"

#include <QComboBox>
#include <QLabel>

namespace {

void auswaehlen(QComboBox* liste, const QString& text)
{
    if (!liste)
        return;
    // findText matches the whole text, case-sensitively by default; on -1 the current selection
    // stays.
    const int zeile = liste->findText(text);
    if (zeile >= 0)
        liste->setCurrentIndex(zeile);
}

} // namespace

QString Kundenangaben::zeile() const
{
    // The separators stay even for empty fields: without Anrede the line starts with a space.
    return anrede + QLatin1Char(' ') + name + QLatin1Char(' ') + vorname + QStringLiteral("; ") + strasse
           + QStringLiteral("; ") + plz + QLatin1Char(' ') + ort;
}

Kundenangaben KundeLesen(qint32 kundenNr)
{
    Kundenangaben kunde;
    try {
        Datenbank db;
        const Recordset satz =
            Recordset::sql(db, QStringLiteral("SELECT * FROM qryKundenAnzeigen WHERE KundenNr = ?"), {kundenNr});
        if (satz.istLeer())
            return kunde;
        kunde.gefunden = true;
        kunde.anrede = satz.text(QStringLiteral("Anrede"));
        kunde.name = satz.text(QStringLiteral("Name"));
        kunde.vorname = satz.text(QStringLiteral("Vorname"));
        kunde.strasse = satz.text(QStringLiteral("Strasse"));
        kunde.plz = satz.text(QStringLiteral("plz"));
        kunde.ort = satz.text(QStringLiteral("Ort"));
        kunde.zahlungsbedingung = satz.text(QStringLiteral("Zahlungsbedingung"));
        kunde.zahlungsart = satz.text(QStringLiteral("Zahlungsart"));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen des Kunden"), QStringLiteral("KundeAnzeigen"));
        // Returns a fresh value, dropping any fields filled before the error.
        return {};
    }
    return kunde;
}

Kundenangaben KundeAnzeigen(qint32 kundenNr, QLabel* kunde, QComboBox* zahlungsbedingungen, QComboBox* zahlungsarten)
{
    const Kundenangaben angaben = KundeLesen(kundenNr);
    if (!angaben.gefunden)
        return angaben;
    auswaehlen(zahlungsbedingungen, angaben.zahlungsbedingung);
    auswaehlen(zahlungsarten, angaben.zahlungsart);
    if (kunde)
        kunde->setText(angaben.zeile());
    return angaben;
}
