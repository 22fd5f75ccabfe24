/*
 * Builds database files from the shipped schema scripts, and moves the rows of a server file into
 * a server database. File targets are built under a "<datei>.neu" name and renamed into place only
 * after the build step returns. Server targets rely on the build step's own transaction instead.
 * neueDatenbank runs the scripts, the optional data, the administrator row and the version stamp
 * in one transaction. clientDatenbank stores one link row per table of the server file. umziehen
 * copies every table row by row in one server transaction, then commits only when each table's row
 * count and order-free checksum match on both sides.
 */
#include "DatenbankAnlage.h"

#include "Anwenderrechte.h"
#include "Datenbank.h"
#include "Dialekt.h"
#include "Einstellungen.h"
#include "Kennwort.h"
#include "Pruefkette.h"
#include "Schemaanpassung.h"
#include "Speicherformat.h"
#include "Stammlisten.h"
#include "Transaktion.h"

#include <QtEndian>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Builds into "<datei>.neu" and renames at the end, so a failure leaves no half file.
template <typename Aufbau>
void anlegen(const QString& datei, Aufbau aufbau)
{
    // A server database is built inside the one transaction its connection
    // opened for it: a failure leaves it empty.
    if (Datenbankziel::istServer(datei)) {
        Datenbank db(datei, Datenbankkennwort(), Datenbank::Modus::Anlegen);
        aufbau(db);
        return;
    }
    const QFileInfo ziel(datei);
    // An existing target is refused, never overwritten.
    if (ziel.exists())
        throw DatenFehler(Fehlernummer::DateiExistiert, QStringLiteral("Die Datei %1 existiert bereits.").arg(datei), datei);
    if (!QDir().mkpath(ziel.absolutePath()))
        throw DatenFehler(Fehlernummer::KannNichtOeffnen, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ziel.absolutePath()), datei);
    const QString zwischendatei = datei + QStringLiteral(".neu");
    // A ".neu" left over from an earlier failed run is removed so the Anlegen connection starts
    // from nothing.
    QFile::remove(zwischendatei);
    try {
        {
            // The inner scope closes the connection before the rename, so the file is no longer
            // held open when it is moved.
            Datenbank db(zwischendatei, Datenbankkennwort(), Datenbank::Modus::Anlegen);
            aufbau(db);
        }
        if (!QFile::rename(zwischendatei, datei))
            throw DatenFehler(Fehlernummer::KannNichtOeffnen, QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei), datei);
    } catch (...) {
        // On any failure, the rename included, the half-built file and the rollback journal beside
        // it are removed; the target name itself was never created.
        QFile::remove(zwischendatei);
        QFile::remove(zwischendatei + QStringLiteral("-journal"));
        throw;
    }
}

// Column names and values grow in step, so the n-th placeholder binds the n-th value; every right
// listed by Anwenderrechte is granted.
void administratorAnlegen(Datenbank& db, const QString& kennwort)
{
    QStringList spalten = {QStringLiteral("Anwender"), QStringLiteral("Passwort"), QStringLiteral("DatumAnlage"), QStringLiteral("Aenderungsanwender")};
    Werte werte = {QStringLiteral("Administrator"), KennwortHashen(kennwort), QDate::currentDate(), QStringLiteral("Administrator")};
    for (const Anwenderrecht& recht : Anwenderrechte()) {
        spalten << recht.feld;
        werte << true;
    }
    // With the four fixed columns and, for example, ten rights, this gives fourteen "?" joined by
    // ", ".
    const QString platzhalter = QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    db.ausfuehren(QStringLiteral("INSERT INTO Anwender (%1) VALUES (%2)").arg(spalten.join(QStringLiteral(", ")), platzhalter), werte);
}

// The rows of a table as a sum of their hashes: the same whatever order
// either engine gives them in. Values are compared as texts, NULL apart.
struct Zaehlung {
    qint64 zeilen = 0;
    QString summe;
};

// Each value is read back through Speicherformat::gelesen so both engines yield comparable values.
// Byte arrays are hashed as hex. A separator byte after each value keeps ("ab","c") apart from
// ("a","bc").
Zaehlung zaehlen(Datenbank& db, const QString& tabelle, const QStringList& spalten)
{
    QStringList namen;
    for (const QString& spalte : spalten)
        namen << Bezeichner(spalte);
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT %1 FROM %2").arg(namen.join(QStringLiteral(", ")), Bezeichner(tabelle)));
    quint64 summe = 0;
    Zaehlung zaehlung;
    while (abfrage.next()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int i = 0; i < spalten.size(); ++i) {
            const QVariant wert = Speicherformat::gelesen(abfrage.value(i));
            hash.addData(wert.isNull() ? QByteArray("<NULL>") : wert.typeId() == QMetaType::QByteArray ? wert.toByteArray().toHex() : wert.toString().toUtf8());
            hash.addData(QByteArrayView("\x1f"));
        }
        // The first eight bytes of each row's SHA-256 are read as a big-endian number and added.
        // The unsigned sum wraps modulo 2^64, so the order of rows does not change it.
        summe += qFromBigEndian<quint64>(hash.result().constData());
        ++zaehlung.zeilen;
    }
    // Always sixteen hex digits: a sum of 255 becomes "00000000000000ff", so sums compare as
    // equal-length texts.
    zaehlung.summe = QString::number(summe, 16).rightJustified(16, QLatin1Char('0'));
    return zaehlung;
}

// Tables of the file that a move leaves out: the server makes its own.
bool nichtUmziehen(const QString& tabelle)
{
    static const QStringList eigene = {QStringLiteral("msyskennwort"), QStringLiteral("msysverknuepfungen"),
                                       QStringLiteral("msysabfragen"), QStringLiteral("msyssitzungen"),
                                       QStringLiteral("msyssperren"), QStringLiteral("msysschema")};
    // Names are compared in lower case, so any spelling of these tables matches; every name
    // starting with "sqlite", in any case, is skipped too.
    return eigene.contains(tabelle.toLower()) || tabelle.startsWith(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

} // namespace

namespace DatenbankAnlage {

QList<Tabellenvergleich> umziehen(const QString& datei, const QString& ziel)
{
    if (!Datenbankziel::istServer(ziel))
        throw DatenFehler(Fehlernummer::UngueltigesArgument, QStringLiteral("Das Ziel ist keine Serverdatenbank."));
    Datenbank quelle(QFileInfo(datei).absoluteFilePath());
    const QStringList tabellen = quelle.ersteSpalte(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    // Only a file that has a RechnungsKopf table, in any case, is taken as a server file.
    if (!tabellen.contains(QStringLiteral("RechnungsKopf"), Qt::CaseInsensitive))
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Die Datei %1 ist keine Serverdatei (eine Clientdatei verweist nur auf sie).").arg(datei), datei);

    QList<Tabellenvergleich> vergleich;
    // Everything below runs in this one transaction and is confirmed only at the end, so a throw
    // anywhere leaves it unconfirmed.
    Datenbank server(ziel, Datenbankkennwort(), Datenbank::Modus::Anlegen);
    Transaktion transaktion(server);
    // The tables exist before any row goes in; abfragen.sql runs only after the data.
    for (const char* name : {"system.sql", "tabellen.sql"})
        server.skriptAusfuehren(schemaDatei(QLatin1String(name)));
    // Rows go in table by table; their links are checked once all are in.
    server.ausfuehren(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"));
    for (const QString& tabelle : tabellen) {
        if (nichtUmziehen(tabelle))
            continue;
        // The column list comes from the source table and is used for the insert, the read and the
        // later comparison alike.
        const QStringList spalten = quelle.tabellenaufbau(tabelle).spalten;
        QStringList namen;
        for (const QString& spalte : spalten)
            namen << Bezeichner(spalte);
        // One prepared insert per table, run once per source row with the values in the same
        // column order as the SELECT below.
        Anweisung einfuegen(server, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(Bezeichner(tabelle), namen.join(QStringLiteral(", ")),
                                             QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        QSqlQuery zeilen = quelle.abfragen(QStringLiteral("SELECT %1 FROM %2").arg(namen.join(QStringLiteral(", ")), Bezeichner(tabelle)));
        while (zeilen.next()) {
            Werte werte;
            for (int i = 0; i < spalten.size(); ++i)
                werte << zeilen.value(i);
            einfuegen.ausfuehren(werte);
        }
    }
    // The rows kept their own keys, so the server's counters are moved past them before anything
    // else inserts.
    Serverdialekt::zaehlerNachziehen(server);
    server.skriptAusfuehren(schemaDatei(QStringLiteral("abfragen.sql")));
    Schemaanpassung::versionFestschreiben(server);
    // Switching back to immediate checks every deferred link now, so a dangling reference fails
    // here, still inside the transaction.
    server.ausfuehren(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));

    bool gleich = true;
    QStringList unterschiede;
    // Second pass, with each side read through its own connection; only the moved tables are
    // compared.
    for (const QString& tabelle : tabellen) {
        if (nichtUmziehen(tabelle))
            continue;
        const QStringList spalten = quelle.tabellenaufbau(tabelle).spalten;
        const Zaehlung vorher = zaehlen(quelle, tabelle, spalten);
        const Zaehlung nachher = zaehlen(server, tabelle, spalten);
        vergleich.append({tabelle, vorher.zeilen, nachher.zeilen, vorher.summe, nachher.summe});
        if (!vergleich.last().gleich()) {
            gleich = false;
            // For example "Kunden: 12 Zeilen (…) in der Datei, 11 (…) auf dem Server" names each
            // table that differs.
            unterschiede << QStringLiteral("%1: %2 Zeilen (%3) in der Datei, %4 (%5) auf dem Server")
                                .arg(tabelle).arg(vorher.zeilen).arg(vorher.summe).arg(nachher.zeilen).arg(nachher.summe);
        }
    }
    // Throwing before bestaetigen leaves the transaction unconfirmed, so none of the moved rows
    // stay.
    if (!gleich)
        throw DatenFehler(Fehlernummer::AllgemeinerFehler,
                          QStringLiteral("Der Umzug wurde zurückgenommen, die Daten weichen ab:\n") + unterschiede.join(QLatin1Char('\n')));
    transaktion.bestaetigen();
    return vergleich;
}


void neueDatenbank(const QString& datei, const QString& adminKennwort, Inhalt inhalt)
{
    // The password is checked before any file or connection is touched.
    if (adminKennwort.isEmpty())
        throw DatenFehler(Fehlernummer::FehlenderWert, QStringLiteral("Das Kennwort des Administrators darf nicht leer sein."));
    anlegen(datei, [&](Datenbank& db) {
        Transaktion transaktion(db);
        // The order matters: the tables must exist before the saved queries and base rows;
        // demo.sql, when asked for, runs last.
        QStringList dateien = {QStringLiteral("system.sql"), QStringLiteral("tabellen.sql"),
                               QStringLiteral("abfragen.sql"), QStringLiteral("grunddaten.sql")};
        if (inhalt.demo)
            dateien << QStringLiteral("demo.sql");
        for (const QString& name : std::as_const(dateien))
            db.skriptAusfuehren(schemaDatei(name));
        if (inhalt.stammlisten)
            Stammlisten::MitgelieferteEinlesen(db);
        // Shipped rows carry their keys; the server's counters go on after them.
        if (db.istServer())
            Serverdialekt::zaehlerNachziehen(db);
        // The administrator goes in after the scripts and the optional lists, once the Anwender
        // table exists.
        administratorAnlegen(db, adminKennwort);
        Pruefkette::UebernahmeSchreiben(db);
        Schemaanpassung::ZahlungenUebernehmen(db);
        // The version is stamped last, just before the one commit.
        Schemaanpassung::versionFestschreiben(db);
        transaktion.bestaetigen();
    });
}

void clientDatenbank(const QString& datei, const QString& serverdatei)
{
    // The absolute path goes into every link, so the client finds the server file whatever the
    // working directory.
    const QString server = QFileInfo(serverdatei).absoluteFilePath();
    QStringList tabellen;
    {
        // This connection to the server file closes at the end of the scope, before the client
        // file is built; MSys and sqlite tables are left out.
        Datenbank db(server);
        QSqlQuery abfrage = db.abfragen(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND upper(name) NOT LIKE 'MSYS%' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        while (abfrage.next())
            tabellen << abfrage.value(0).toString();
    }
    anlegen(datei, [&](Datenbank& db) {
        Transaktion transaktion(db);
        // Only link rows are written here, one per server table, all in one transaction.
        for (const QString& tabelle : std::as_const(tabellen))
            db.ausfuehren(QStringLiteral("INSERT INTO MSysVerknuepfungen (Tabelle, Verbindung) VALUES (?, ?)"),
                          {tabelle, Verbindungstext(server)});
        transaktion.bestaetigen();
    });
}

} // namespace DatenbankAnlage
