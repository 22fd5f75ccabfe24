/*
 * Tests the backup and table-linking code against a temporary demo database on disk.
 * Datensicherung::Durchfuehren runs a backup from an Auftrag and is checked for three cases: a
 * normal run, a refusal while another session is active, and a second target that cannot be
 * reached. A separate helper process stops the backup at each Datensicherung::Schritt, after which
 * every file must still open as a healthy database. The relinking tests point a client database at
 * a moved, missing or incomplete server file through Datenverknuepfung::TabellenVerknuepfen and
 * check which stored connections change.
 */
#include "Datenbank.h"
#include "Datensicherung.h"
#include "DatenbankAnlage.h"
#include "Datenverknuepfung.h"
#include "Einstellungen.h"
#include "Testumgebung.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {



// Builds a backup order for the environment's database, with the local backups going to its Backup
// subfolder; zielordner stays empty unless the caller passes a second target.
Datensicherung::Auftrag auftragFuer(const Testumgebung& umgebung, const QString& zielordner = {})
{
    Datensicherung::Auftrag auftrag;
    auftrag.datenbank = umgebung.datenbankpfad();
    auftrag.sicherungsordner = umgebung.ordner() + QStringLiteral("/Backup");
    auftrag.zielordner = zielordner;
    return auftrag;
}

} // namespace

class TestDatensicherung : public QObject
{
    Q_OBJECT

private slots:
    void sicherungUndProtokoll();
    void andereSitzungVerhindertSicherung();
    void unerreichbaresZiel();
    void abbruchBeiJedemSchritt_data();
    void abbruchBeiJedemSchritt();
    void neuVerknuepfen();
    void verknuepfenOhneServer();
    void verknuepfenMitFehlenderTabelle();
};

// A full run must leave healthy databases in the Backup folder, in the second target and at the
// source.
void TestDatensicherung::sicherungUndProtokoll()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString ziel = umgebung.ordner() + QStringLiteral("/Stick");
    QDir().mkpath(ziel);
    Datensicherung::Durchfuehren(auftragFuer(umgebung, ziel));
    QVERIFY(DatenbankGesund(umgebung.ordner() + QStringLiteral("/Backup/Daten.varnik")));
    QVERIFY(DatenbankGesund(ziel + QStringLiteral("/Daten.varnik")));
    QVERIFY(DatenbankGesund(umgebung.datenbankpfad()));
    // The second target may hold only the finished database file, so no temporary or partial file
    // may be left behind there.
    QCOMPARE(QDir(ziel).entryList(QDir::Files), QStringList{QStringLiteral("Daten.varnik")});

    const QString protokoll = umgebung.ordner() + QStringLiteral("/Backup/Backup.txt");
    const QDateTime erster(QDate(2026, 12, 12), QTime(17, 5, 9));
    // Protokollieren appends instead of overwriting: each call adds one line with the date as
    // day.month.year and the time with seconds, then a CRLF and an empty CRLF line, so the second
    // call's text follows the first byte for byte.
    Datensicherung::Protokollieren(protokoll, erster, QStringLiteral("Administrator"));
    const QByteArray eins = "Letzte Sicherung erfolgte am: 12.12.2026 um: 17:05:09 durch den Anwender: Administrator\r\n\r\n";
    QCOMPARE(Dateiinhalt(protokoll), eins);
    Datensicherung::Protokollieren(protokoll, erster.addDays(1), QStringLiteral("Meier"));
    QCOMPARE(Dateiinhalt(protokoll), eins + "Letzte Sicherung erfolgte am: 13.12.2026 um: 17:05:09 durch den Anwender: Meier\r\n\r\n");
}

void TestDatensicherung::andereSitzungVerhindertSicherung()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    {
        // Adds a session row for a second user whose start and last sign of life are both the
        // current time, so it counts as active. The scope closes this connection before the backup
        // starts.
        Datenbank db;
        const QString jetzt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        db.ausfuehren(QStringLiteral("INSERT INTO MSysSitzungen (Anwender, Arbeitsplatz, ProzessID, Beginn, Lebenszeichen) "
                                     "VALUES ('Meier', 'buero-2', 1, ?, ?)"), {jetzt, jetzt});
    }
    // The source bytes are saved first, so the test can prove that a refused backup does not touch
    // the database.
    const QByteArray vorher = Dateiinhalt(umgebung.datenbankpfad());
    QCOMPARE(FehlernummerBeim([&] { Datensicherung::Durchfuehren(auftragFuer(umgebung)); }), 3045);
    QCOMPARE(Dateiinhalt(umgebung.datenbankpfad()), vorher);
    // A refused backup must not leave a file in the Backup folder.
    QVERIFY(QDir(umgebung.ordner() + QStringLiteral("/Backup")).isEmpty());
}

void TestDatensicherung::unerreichbaresZiel()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString ziel = umgebung.ordner() + QStringLiteral("/gibts/nicht");
    // The second target's folder path does not exist, so the run throws error 52 only after the
    // local backup has been written.
    QCOMPARE(FehlernummerBeim([&] { Datensicherung::Durchfuehren(auftragFuer(umgebung, ziel)); }), 52);
    QVERIFY(DatenbankGesund(umgebung.ordner() + QStringLiteral("/Backup/Daten.varnik")));
    QVERIFY(DatenbankGesund(umgebung.datenbankpfad()));
    // Durchfuehren must not create a missing target folder.
    QVERIFY(!QFileInfo::exists(ziel));
}

void TestDatensicherung::abbruchBeiJedemSchritt_data()
{
    // One row per Datensicherung::Schritt; the enum value goes to the helper process as a plain
    // number.
    QTest::addColumn<int>("schritt");
    QTest::newRow("geprüft") << int(Datensicherung::Schritt::Geprueft);
    QTest::newRow("komprimiert") << int(Datensicherung::Schritt::Komprimiert);
    QTest::newRow("Kopie geschrieben") << int(Datensicherung::Schritt::KopieGeschrieben);
    QTest::newRow("Kopie ersetzt") << int(Datensicherung::Schritt::KopieErsetzt);
    QTest::newRow("Ziel geschrieben") << int(Datensicherung::Schritt::ZielGeschrieben);
    QTest::newRow("Ziel ersetzt") << int(Datensicherung::Schritt::ZielErsetzt);
}

void TestDatensicherung::abbruchBeiJedemSchritt()
{
    QFETCH(int, schritt);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString sicherung = umgebung.ordner() + QStringLiteral("/Backup/Daten.varnik");
    const QString ziel = umgebung.ordner() + QStringLiteral("/Stick");
    QDir().mkpath(ziel);
    Datensicherung::Durchfuehren(auftragFuer(umgebung, ziel));  // an earlier backup and copy exist

    // The helper whose path is given by SICHERUNG_ABBRUCH runs a backup in a separate process with
    // the source, backup folder, target and step number, so the test process survives the
    // interrupted run.
    QProcess prozess;
    prozess.start(QStringLiteral(SICHERUNG_ABBRUCH),
                  {umgebung.datenbankpfad(), umgebung.ordner() + QStringLiteral("/Backup"), ziel, QString::number(schritt)});
    QVERIFY(prozess.waitForFinished(60000));
    // Exit code 9 is what the helper must return after stopping at the given step.
    QCOMPARE(prozess.exitCode(), 9);

    // After the interruption, the source, the earlier backup and the earlier copy must each still
    // be a healthy database, whichever step the run stopped at.
    QVERIFY(DatenbankGesund(umgebung.datenbankpfad()));
    QVERIFY(DatenbankGesund(sicherung));
    QVERIFY(DatenbankGesund(ziel + QStringLiteral("/Daten.varnik")));
}

void TestDatensicherung::neuVerknuepfen()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString client = umgebung.ordner() + QStringLiteral("/Client/Daten.varnik");
    // Creates a client database at its own path whose linked tables point to the environment's
    // server file.
    DatenbankAnlage::clientDatenbank(client, umgebung.datenbankpfad());
    const QString verschoben = umgebung.ordner() + QStringLiteral("/Server/DB/Daten.varnik");
    QDir().mkpath(QFileInfo(verschoben).absolutePath());
    QVERIFY(QFile::rename(umgebung.datenbankpfad(), verschoben));
    // Once the server file is moved, merely opening the client fails with error 3024.
    QCOMPARE(FehlernummerBeim([&] { Datenbank db(client); }), 3024);
    // Serverdatei reads the stored link, so it still names the old path after the move.
    QCOMPARE(Datenverknuepfung::Serverdatei(client), umgebung.datenbankpfad());

    // Relinking to the new path updates the stored link and makes the linked tables readable again
    // through a normal client connection.
    Datenverknuepfung::TabellenVerknuepfen(client, verschoben);
    QCOMPARE(Datenverknuepfung::Serverdatei(client), verschoben);
    Datenbank db(client);
    QCOMPARE(db.wert(QStringLiteral("SELECT Anwender FROM Anwender")).toString(), QStringLiteral("Administrator"));
}

void TestDatensicherung::verknuepfenOhneServer()
{
    Testumgebung umgebung;
    const QString client = umgebung.ordner() + QStringLiteral("/Client/Daten.varnik");
    DatenbankAnlage::clientDatenbank(client, umgebung.datenbankpfad());
    const QByteArray vorher = Dateiinhalt(client);
    // Relinking to a file that does not exist must fail with 3024 and leave the client file byte
    // for byte unchanged.
    QCOMPARE(FehlernummerBeim([&] { Datenverknuepfung::TabellenVerknuepfen(client, umgebung.ordner() + QStringLiteral("/leer/Daten.varnik")); }), 3024);
    QCOMPARE(Dateiinhalt(client), vorher);
}

void TestDatensicherung::verknuepfenMitFehlenderTabelle()
{
    Testumgebung umgebung;
    const QString client = umgebung.ordner() + QStringLiteral("/Client/Daten.varnik");
    DatenbankAnlage::clientDatenbank(client, umgebung.datenbankpfad());
    const QString zweiter = umgebung.ordner() + QStringLiteral("/Zweiter/Daten.varnik");
    // The second database is built without stammlisten, and its Termine table is then dropped so
    // that relinking finds one table missing.
    DatenbankAnlage::neueDatenbank(zweiter, QStringLiteral("x"), {.stammlisten = false});
    {
        Datenbank db(zweiter);
        db.ausfuehren(QStringLiteral("DROP TABLE Termine"));
    }
    // Relinking stops with 3078 at the missing table.
    QCOMPARE(FehlernummerBeim([&] { Datenverknuepfung::TabellenVerknuepfen(client, zweiter); }), 3078);
    // OhneVerknuepfungen opens the client without resolving its links, so the link table can be
    // read even though one link is broken.
    Datenbank db(client, Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);
    const QString alt = Verbindungstext(umgebung.datenbankpfad());
    QCOMPARE(db.wert(QStringLiteral("SELECT Verbindung FROM MSysVerknuepfungen WHERE Tabelle = 'Anreden'")).toString(),
             Verbindungstext(zweiter));
    // Relinking is not all or nothing: Anreden already points to the second file, while Termine
    // keeps its old connection.
    QCOMPARE(db.wert(QStringLiteral("SELECT Verbindung FROM MSysVerknuepfungen WHERE Tabelle = 'Termine'")).toString(), alt);
}

QTEST_GUILESS_MAIN(TestDatensicherung)
#include "tst_datensicherung.moc"
