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

// Invoice numbers must not run out; the other ranges keep 16-bit numbers.
// The table's check says the same.
qlonglong obergrenze(const QString& schluessel)
{
    return schluessel == QStringLiteral("ReAus") ? std::numeric_limits<qint32>::max()
                                                 : std::numeric_limits<qint16>::max();
}

qint32 alsNummer(qlonglong wert, const QString& schluessel)
{
    if (wert < std::numeric_limits<qint16>::min() || wert > obergrenze(schluessel))
        throw DatenFehler::mitNummer(Fehlernummer::Ueberlauf);
    return static_cast<qint32>(wert);
}

} // namespace

qint32 NaechsteNummer(const QString& schluessel, qint16 schritt)
{
    Datenbank db;
    // BEGIN IMMEDIATE: a second program waits here until this draw is committed.
    Transaktion transaktion(db);
    const qint32 nummer = NaechsteNummer(db, schluessel, schritt);
    transaktion.bestaetigen();
    return nummer;
}

qint32 NaechsteNummer(Datenbank& db, const QString& schluessel, qint16 schritt)
{
    qlonglong wert = 0;
    QString kreis;
    try {
        QSqlQuery abfrage = db.abfragen(
            QStringLiteral("UPDATE NummernKreise SET Wert = Wert + ? WHERE Schluessel = ") + kErsteZeile
                + QStringLiteral(" RETURNING Wert, Schluessel"),
            {schritt, schluessel}, Vorgang::Schreiben);
        if (!abfrage.next())
            throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, schluessel);
        wert = abfrage.value(0).toLongLong();
        kreis = abfrage.value(1).toString();
    } catch (const DatenFehler& fehler) {
        // The table's rule keeps Wert within its range; past it the draw overflows.
        if (fehler.nummer() == Fehlernummer::Gueltigkeitsregel)
            throw DatenFehler::mitNummer(Fehlernummer::Ueberlauf, schluessel);
        throw;
    }
    return alsNummer(wert, kreis);
}

qint32 NaechsteNummerLesen(const QString& schluessel, qint16 schritt)
{
    Datenbank db;
    const Recordset satz = Recordset::sql(
        db, QStringLiteral("SELECT * FROM NummernKreise WHERE Schluessel = ") + kErsteZeile, {schluessel});
    return alsNummer(satz.feld(QStringLiteral("Wert")).toLongLong() + schritt, satz.text(QStringLiteral("Schluessel")));
}
