/*
 * Stores vehicle-file rows that must change together: a duplicate check on a vehicle's two unique
 * numbers, creating a vehicle with its registration document, and creating a numbered maintenance
 * position. Both creators run inside one Transaktion and write the row through ZeileSpeichern with
 * a filler from the caller. On a DatenFehler they read the set again before passing the error on.
 */
#include "Fahrzeugbestand.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Transaktion.h"
#include "ZeileSpeichern.h"

Dublette DoppeltesFahrzeug(Datenbank& db, const QString& kennzeichen, const QString& fahrzeugNr, const QString& bisheriges)
{
    const auto vorhanden = [&](const QString& spalte, const QString& wert) {
        // The column name is spliced in while the values are bound. Both sides pass through
        // faltung so that case does not matter. A null bisheriges is bound as a string, since a
        // comparison with SQL NULL would exclude every row.
        const QString sql =
            QStringLiteral("SELECT count(*) FROM Fahrzeug WHERE faltung(%1) = faltung(?) AND KfzKennzeichen <> ?").arg(spalte);
        return db.wert(sql, {wert, bisheriges.isNull() ? QStringLiteral("") : bisheriges}).toInt() > 0;
    };
    // The registration is checked first, so a vehicle matching on both numbers reports
    // Kennzeichen.
    if (vorhanden(QStringLiteral("KfzKennzeichen"), kennzeichen))
        return Dublette::Kennzeichen;
    if (vorhanden(QStringLiteral("FahrzeugID"), fahrzeugNr))
        return Dublette::FahrzeugNr;
    return Dublette::Keine;
}

void FahrzeugAnlegen(Datenbank& db, Recordset& fahrzeuge, const QString& kennzeichen,
                     const std::function<void(Recordset&)>& schreiben)
{
    try {
        Transaktion transaktion(db);
        // Drawn inside the transaction; an empty table yields 1.
        const int folge = db.wert(QStringLiteral("SELECT COALESCE(MAX(Erfassungsfolge), 0) + 1 FROM Fahrzeug")).toInt();
        ZeileSpeichern(&fahrzeuge, true, [&](Recordset& fahrzeug) {
            schreiben(fahrzeug);
            // Set after the caller's filler, so the filler cannot change the order of entry.
            fahrzeug.setze(QStringLiteral("Erfassungsfolge"), folge);
        });
        db.ausfuehren(QStringLiteral("INSERT INTO Kfzschein (KfzKennzeichen) VALUES (?)"), {kennzeichen});
        transaktion.bestaetigen();
    } catch (const DatenFehler&) {
        // The set is read again so it matches the stored rows before the error goes on.
        fahrzeuge.erneutAbfragen();
        throw;
    }
}

qint16 WartungspositionAnlegen(Datenbank& db, Recordset& positionen, const std::function<void(Recordset&)>& schreiben)
{
    try {
        Transaktion transaktion(db);
        const qint16 nummer = NaechsteNummer(db, QStringLiteral("Wartungsposition"), 1);
        ZeileSpeichern(&positionen, true, [&](Recordset& position) {
            // WNum is set before the filler runs.
            position.setze(QStringLiteral("WNum"), nummer);
            schreiben(position);
        });
        transaktion.bestaetigen();
        return nummer;
    } catch (const DatenFehler&) {
        positionen.erneutAbfragen();
        throw;
    }
}
