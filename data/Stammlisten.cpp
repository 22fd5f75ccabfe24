/*
 * Loads bank codes into table BLZ and postcode rows into table PLZ, either from the built-in lists
 * while a database is made or from a user's file. Postcode rows are first made unique by postcode
 * and case-folded place, then matched against PLZ, so each becomes an insert, a dialling-code
 * update or a count in doppelt. The two file refreshes parse the whole file before opening the
 * database and write through alleinSchreiben. MitgelieferteEinlesen instead writes into the
 * caller's open database and transaction.
 */
#include "Stammlisten.h"

#include "Datenbank.h"
#include "Sitzung.h"
#include "Speicherformat.h"
#include "Transaktion.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace {

QString jetzt()
{
    return Speicherformat::zeitpunktText(QDateTime::currentDateTime());
}

// A missing value stays NULL in the table, as the editors leave it.
QVariant oderNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Postcode and place as the duplicate check compares them: the place without
// regard to letter case.
QString ortSchluessel(const QString& plz, const QString& ort)
{
    // The tab keeps postcode and place apart: ("10115", "Berlin") and ("10115", "BERLIN") both
    // give "10115\tberlin".
    return plz + QLatin1Char('\t') + ort.toCaseFolded();
}

// Returns the number of rows inserted; codes in auslassen are passed over, and one timestamp
// serves the whole list.
int bankenEinfuegen(Datenbank& db, const QList<Bank>& banken, const QSet<qint64>& auslassen)
{
    Anweisung einfuegen(db, QStringLiteral("INSERT INTO BLZ (BLZ, Name, Kuerzel, BIC, DatumAnlage) VALUES (?, ?, ?, ?, ?)"));
    const QString zeitpunkt = jetzt();
    int anzahl = 0;
    for (const Bank& bank : banken) {
        if (auslassen.contains(bank.blz))
            continue;
        einfuegen.ausfuehren({bank.blz, bank.name, oderNull(bank.kurzname), oderNull(bank.bic), zeitpunkt});
        ++anzahl;
    }
    return anzahl;
}

QSet<qint64> vorhandeneBankleitzahlen(Datenbank& db)
{
    QSet<qint64> codes;
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT BLZ FROM BLZ"));
    while (abfrage.next())
        codes.insert(abfrage.value(0).toLongLong());
    return codes;
}

// The rows of a file once each; a later repeat only lends its dialling code to
// a first row that has none.
QList<Ortszeile> ohneWiederholungen(const QList<Ortszeile>& zeilen, int& doppelt)
{
    QList<Ortszeile> eindeutig;
    // Maps a key to the index of its first row in eindeutig. Example: ("10115", "Berlin", "") then
    // ("10115", "BERLIN", "030") leave one row with "030" and add 1 to doppelt, which is added to,
    // never reset.
    QHash<QString, qsizetype> position;
    for (const Ortszeile& zeile : zeilen) {
        const QString schluessel = ortSchluessel(zeile.plz, zeile.ort);
        const auto gefunden = position.constFind(schluessel);
        if (gefunden == position.cend()) {
            position.insert(schluessel, eindeutig.size());
            eindeutig << zeile;
            continue;
        }
        ++doppelt;
        Ortszeile& erste = eindeutig[*gefunden];
        if (erste.vorwahl.isEmpty())
            erste.vorwahl = zeile.vorwahl;
    }
    return eindeutig;
}

// A stored PLZ row by its key: its PLZID and whether Vorwahl holds text; NULL reads as empty, so
// it counts as none.
struct VorhandeneZeile {
    qint64 id = 0;
    bool mitVorwahl = false;
};

QHash<QString, VorhandeneZeile> vorhandeneOrte(Datenbank& db)
{
    QHash<QString, VorhandeneZeile> orte;
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT PLZID, PLZ, Ort, Vorwahl FROM PLZ"));
    while (abfrage.next())
        orte.insert(ortSchluessel(abfrage.value(1).toString(), abfrage.value(2).toString()),
                    {abfrage.value(0).toLongLong(), !abfrage.value(3).toString().isEmpty()});
    return orte;
}

// Reads and checks the file, then writes in one transaction while no other
// program has the database open.
template <typename Schreiben>
auto alleinSchreiben(const QString& datenbank, Schreiben schreiben)
{
    // The order is open, begin, check, write, confirm: a throw from the check or from schreiben
    // leaves bestaetigen unreached.
    Datenbank db(datenbank);
    Transaktion transaktion(db);
    AlleinigeNutzungPruefen(db, 0);
    auto ergebnis = schreiben(db);
    transaktion.bestaetigen();
    return ergebnis;
}

} // namespace

namespace Stammlisten {

void MitgelieferteEinlesen(Datenbank& db)
{
    // The codes already in BLZ are the ones skipped, so rows already there stay untouched.
    bankenEinfuegen(db, MitgelieferteBanken(), vorhandeneBankleitzahlen(db));
    OrteEinfuegen(db, MitgelieferteOrte());
}

Ortsergebnis OrteEinfuegen(Datenbank& db, const QList<Ortszeile>& zeilen)
{
    Ortsergebnis ergebnis;
    ergebnis.gelesen = static_cast<int>(zeilen.size());
    const QList<Ortszeile> eindeutig = ohneWiederholungen(zeilen, ergebnis.doppelt);
    const QHash<QString, VorhandeneZeile> vorhanden = vorhandeneOrte(db);

    Anweisung einfuegen(db, QStringLiteral("INSERT INTO PLZ (PLZ, Ort, Vorwahl, DatumAnlage) VALUES (?, ?, ?, ?)"));
    Anweisung ergaenzen(db, QStringLiteral("UPDATE PLZ SET Vorwahl = ?, DatumAenderung = ? WHERE PLZID = ?"));
    const QString zeitpunkt = jetzt();
    // Each row lands in exactly one count, so gelesen equals neu + vorwahlErgaenzt + doppelt.
    // Example: 3 rows with one repeat give doppelt 1; of the other two, one new and one stored
    // with a code give neu 1, doppelt 2.
    for (const Ortszeile& zeile : eindeutig) {
        const auto gefunden = vorhanden.constFind(ortSchluessel(zeile.plz, zeile.ort));
        if (gefunden == vorhanden.cend()) {
            einfuegen.ausfuehren({zeile.plz, zeile.ort, oderNull(zeile.vorwahl), zeitpunkt});
            ++ergebnis.neu;
        } else if (!gefunden->mitVorwahl && !zeile.vorwahl.isEmpty()) {
            ergaenzen.ausfuehren({zeile.vorwahl, zeitpunkt, gefunden->id});
            ++ergebnis.vorwahlErgaenzt;
        } else {
            ++ergebnis.doppelt;
        }
    }
    return ergebnis;
}

Bankergebnis BankleitzahlenErsetzen(const QString& datenbank, const QString& bundesbankdatei)
{
    // The file is read and checked before the database is opened, so a faulty file throws before
    // any write.
    const Bankleitzahlendatei datei = BankleitzahlendateiLesen(DateiLesen(bundesbankdatei));
    return alleinSchreiben(datenbank, [&](Datenbank& db) {
        Bankergebnis ergebnis;
        ergebnis.zeilen = datei.zeilen;
        ergebnis.vorher = db.wert(QStringLiteral("SELECT count(*) FROM BLZ")).toInt();
        // Every row goes, then all main offices are inserted with nothing skipped; banken counts
        // the inserted rows.
        db.ausfuehren(QStringLiteral("DELETE FROM BLZ"));
        ergebnis.banken = bankenEinfuegen(db, datei.hauptstellen, {});
        return ergebnis;
    });
}

Ortsergebnis PostleitzahlenEinlesen(const QString& datenbank, const QString& csvdatei)
{
    const QList<Ortszeile> zeilen = OrtslisteLesen(DateiLesen(csvdatei));
    return alleinSchreiben(datenbank, [&](Datenbank& db) { return OrteEinfuegen(db, zeilen); });
}

} // namespace Stammlisten
