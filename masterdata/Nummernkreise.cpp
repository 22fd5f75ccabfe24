#include "Nummernkreise.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Recordset.h"
#include "Transaktion.h"

#include <QSqlQuery>

#include <limits>

namespace {

// Ranges are selected by their key ignoring letter case and diacritics; only
// the first matching row takes part.
const QString kErsteZeile = QStringLiteral(
    "(SELECT Schluessel FROM NummernKreise WHERE faltung(Schluessel) = faltung(?) LIMIT 1)");

qint16 alsNummer(qlonglong wert)
{
    if (wert < std::numeric_limits<qint16>::min() || wert > std::numeric_limits<qint16>::max())
        throw DatenFehler::mitNummer(Fehlernummer::Ueberlauf);
    return static_cast<qint16>(wert);
}

} // namespace

qint16 NaechsteNummer(const QString& schluessel, qint16 schritt)
{
    Datenbank db;
    // BEGIN IMMEDIATE: a second program waits here until this draw is committed.
    Transaktion transaktion(db);
    const qint16 nummer = NaechsteNummer(db, schluessel, schritt);
    transaktion.bestaetigen();
    return nummer;
}

qint16 NaechsteNummer(Datenbank& db, const QString& schluessel, qint16 schritt)
{
    qlonglong wert = 0;
    try {
        QSqlQuery abfrage = db.abfragen(
            QStringLiteral("UPDATE NummernKreise SET Wert = Wert + ? WHERE Schluessel = ") + kErsteZeile
                + QStringLiteral(" RETURNING Wert"),
            {schritt, schluessel}, Vorgang::Schreiben);
        if (!abfrage.next())
            throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, schluessel);
        wert = abfrage.value(0).toLongLong();
    } catch (const DatenFehler& fehler) {
        // The table's rule keeps Wert within 32767; past it the draw overflows.
        if (fehler.nummer() == Fehlernummer::Gueltigkeitsregel)
            throw DatenFehler::mitNummer(Fehlernummer::Ueberlauf, schluessel);
        throw;
    }
    return alsNummer(wert);
}

qint16 NaechsteNummerLesen(const QString& schluessel, qint16 schritt)
{
    Datenbank db;
    const Recordset satz = Recordset::sql(
        db, QStringLiteral("SELECT * FROM NummernKreise WHERE Schluessel = ") + kErsteZeile, {schluessel});
    return alsNummer(satz.feld(QStringLiteral("Wert")).toLongLong() + schritt);
}
