/*
 * Writes rows to the Logbuch table, either with all values given or, through FehlerProtokollieren,
 * built from a DatenFehler using the current time and the logged-in user. A data error while
 * writing is never thrown on; it is reported by the result instead.
 */
#include "Logbuch.h"

#include "Datenbank.h"
#include "Laufzeit.h"
#include "Recordset.h"

bool LogbuchSchreiben(int fehlerNr, const QString& description, const QString& beschreibung,
                      const QString& funktionsname, const QDateTime& datum, const QString& anwender)
{
    try {
        Datenbank db;
        // The condition 0 = 1 selects no rows; it only opens the table's columns so that a new row
        // can be added.
        Recordset logbuch = Recordset::sql(db, QStringLiteral("SELECT * FROM Logbuch WHERE 0 = 1"), {}, RecordsetArt::Dynaset);
        // hinzufuegen starts the row, the setze calls fill it, and aktualisieren writes it.
        logbuch.hinzufuegen();
        logbuch.setze(QStringLiteral("FehlerNr"), fehlerNr);
        logbuch.setze(QStringLiteral("Description"), description);
        logbuch.setze(QStringLiteral("Beschreibung"), beschreibung);
        logbuch.setze(QStringLiteral("Funktionsname"), funktionsname);
        logbuch.setze(QStringLiteral("Datum"), datum);
        logbuch.setze(QStringLiteral("Anwender"), anwender);
        logbuch.aktualisieren();
        return true;
    } catch (const DatenFehler&) {
        return false;
    }
}

bool FehlerProtokollieren(const DatenFehler& fehler, const QString& beschreibung, const QString& funktionsname)
{
    // Laufzeit::AktuellerAnwender is empty before a login, and the row then has no user.
    return LogbuchSchreiben(fehler.nummer(), fehler.beschreibung(), beschreibung, funktionsname,
                            QDateTime::currentDateTime(), Laufzeit::AktuellerAnwender);
}
