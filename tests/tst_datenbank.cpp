#include "Datenbank.h"
#include "DatenbankAnlage.h"
#include "Einstellungen.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Programmordner.h"
#include "Recordset.h"
#include "Sitzung.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <Varnik.h>

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

namespace {


// Replaces the file's contents with the bytes given. If opening fails, QVERIFY returns from this
// helper only and marks the test as failed.
void schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(daten);
}

// Each table has one row. Deleting parent 1 therefore hits the foreign key from Kind, and
// inserting the name 'Erster' again hits the UNIQUE constraint.
const QString kProbetabellen = QStringLiteral(
    "CREATE TABLE Eltern (ElternID INTEGER PRIMARY KEY, Name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE Kind (KindID INTEGER PRIMARY KEY, ElternID INTEGER REFERENCES Eltern(ElternID), Text TEXT);"
    "INSERT INTO Eltern VALUES (1, 'Erster');"
    "INSERT INTO Kind VALUES (1, 1, 'hängt an Erster');");

} // namespace

class TestDatenbank : public QObject
{
    Q_OBJECT

private slots:
    void oeffnenScheitertOhneAenderung_data();
    void oeffnenScheitertOhneAenderung();
    void maskierteDateiNachDekodierenLesbar();
    void verbindungseinstellungen();
    void textMitAnfuehrungszeichenBleibtText();
    void fehlerabbildung_data();
    void fehlerabbildung();
    void motorfehlerWerdenNummern_data();
    void motorfehlerWerdenNummern();
    void besetzteDateiMeldetInBenutzung();
    void besetzteDateiWirdEinmalAbgewartet();
    void transaktionRolltZurueck();
    void logbuchSchreiben();
    void logbuchOhneDatenbankMeldetFalse();
    void clientLiestUndSchreibtBeimServer();
    void clientOhneServerMeldet3024();
    void clientLiestJedeTabelleAusIhrerDatei();
    void sitzungenOhneVeraltete();
};

void TestDatenbank::oeffnenScheitertOhneAenderung_data()
{
    QTest::addColumn<QByteArray>("vorher");  // empty: copy of a real database
    QTest::addColumn<bool>("datei");
    QTest::addColumn<QString>("kennwort");
    QTest::addColumn<int>("erwartet");

    // The correct password: failures on the rows that use it come only from the file's content.
    const QString richtig = Datenbankkennwort();
    // No file: the open fails with 3024, and the final check shows the open creates no file
    // either.
    QTest::newRow("fehlende Datei") << QByteArray() << false << richtig << 3024;
    QTest::newRow("leere Datei") << QByteArray("") << true << richtig << 3343;
    // 4096 bytes of one repeated value, which is neither empty nor a database file.
    QTest::newRow("Zufallsbytes") << QByteArray(4096, '\x5a') << true << richtig << 3343;
    // A copy of a real database, opened with a wrong password, gives 3031.
    QTest::newRow("falsches Kennwort") << QByteArray() << true << QStringLiteral("falsch") << 3031;
    // The marker "fremd" makes the test write a valid SQLite file with an unrelated table; even
    // that file is refused with 3343.
    QTest::newRow("fremde SQLite-Datei") << QByteArray("fremd") << true << richtig << 3343;
}

void TestDatenbank::oeffnenScheitertOhneAenderung()
{
    QFETCH(QByteArray, vorher);
    QFETCH(bool, datei);
    QFETCH(QString, kennwort);
    QFETCH(int, erwartet);

    Testumgebung umgebung;
    const QString pfad = umgebung.ordner() + QStringLiteral("/probe.varnik");
    if (datei) {
        // A sentinel for the row that builds a genuine but unrelated SQLite file with the plain C
        // API.
        if (vorher == "fremd") {
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open(pfad.toUtf8().constData(), &h), SQLITE_OK);
            sqlite3_exec(h, "CREATE TABLE x (a); INSERT INTO x VALUES (1);", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        } else if (vorher.isNull()) {
            QVERIFY(QFile::copy(umgebung.datenbankpfad(), pfad));
        } else {
            schreiben(pfad, vorher);
        }
    }
    // A byte snapshot taken before the open attempt.
    const QByteArray davor = Dateiinhalt(pfad);

    QCOMPARE(FehlernummerBeim([&] { Datenbank db(pfad, kennwort); }), erwartet);
    // A failed open must leave the file byte for byte as it was, and must not create a missing
    // file.
    QCOMPARE(Dateiinhalt(pfad), davor);
    QCOMPARE(QFile::exists(pfad), datei);
}

void TestDatenbank::maskierteDateiNachDekodierenLesbar()
{
    Testumgebung umgebung;
    const QString pfad = umgebung.datenbankpfad();
    Varnik::clsCodieren codieren;
    // Masks the database file in place with the key "Test".
    codieren.Kodieren(pfad.toStdString(), "Test");
    const QByteArray maskiert = Dateiinhalt(pfad);

    // The masked file is refused as not a database, and it is not changed by the attempt.
    QCOMPARE(FehlernummerBeim([&] { Datenbank db(pfad); }), 3343);
    QCOMPARE(Dateiinhalt(pfad), maskiert);

    // Unmasking with the same key makes it readable again, with the seeded user.
    codieren.Dekodieren(pfad.toStdString(), "Test");
    Datenbank db(pfad);
    QCOMPARE(db.wert(QStringLiteral("SELECT Anwender FROM Anwender")).toString(), QStringLiteral("Administrator"));
}

void TestDatenbank::verbindungseinstellungen()
{
    Testumgebung umgebung;
    Datenbank db;
    // The default connection opens the environment's database file.
    QCOMPARE(db.pfad(), umgebung.datenbankpfad());
    // Foreign keys are enforced, the rollback journal is deleted after each transaction, and
    // synchronous 2 is SQLite's FULL level.
    QCOMPARE(db.wert(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    QCOMPARE(db.wert(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    QCOMPARE(db.wert(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
}

void TestDatenbank::textMitAnfuehrungszeichenBleibtText()
{
    Testumgebung umgebung;
    Datenbank db;
    db.skriptAusfuehren(kProbetabellen);
    // Quotes, text that looks like SQL, the LIKE wildcards % and _, and a backslash. All are
    // passed as bound "?" values, on insert and on lookup alike.
    const QStringList texte = {QStringLiteral("O'Brien"), QStringLiteral("x'; DROP TABLE Kind; --"),
                               QStringLiteral("\"Müller\" & Söhne"), QStringLiteral("100% _sicher_ \\")};
    // Pre-increment gives the keys 11 to 14, clear of row 1 from kProbetabellen.
    int schluessel = 10;
    for (const QString& text : texte)
        db.ausfuehren(QStringLiteral("INSERT INTO Eltern (ElternID, Name) VALUES (?, ?)"), {++schluessel, text});

    for (const QString& text : texte) {
        const Recordset gefunden = Recordset::sql(db, QStringLiteral("SELECT * FROM Eltern WHERE Name = ?"), {text});
        QCOMPARE(gefunden.anzahl(), 1);
        // Reading the column as "name" while the table declares "Name" shows that lookup by column
        // name ignores case.
        QCOMPARE(gefunden.text(QStringLiteral("name")), text);
    }
    // Kind still exists after the text containing "DROP TABLE Kind" was stored.
    QVERIFY(db.hatTabelle(QStringLiteral("Kind")));
    // A table name that carries a second statement is refused as a missing table (3078), and
    // nothing is executed.
    QCOMPARE(FehlernummerBeim([&] { Recordset::tabelle(db, QStringLiteral("Kind; DROP TABLE Kind")); }), 3078);
}

void TestDatenbank::fehlerabbildung_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("vorgang");
    QTest::addColumn<int>("erwartet");

    const int lesen = int(Vorgang::Lesen);
    const int schreiben = int(Vorgang::Schreiben);
    const int loeschen = int(Vorgang::Loeschen);
    // Each row maps a SQLite result code, plus the engine message and the kind of operation, to
    // one error number. A foreign-key failure gives 3200 on delete and 3201 on write. SQLITE_ERROR
    // is told apart by its message: missing table gives 3078, missing column 3265, anything else
    // 3000.
    QTest::newRow("Primärschlüssel") << SQLITE_CONSTRAINT_PRIMARYKEY << QString() << schreiben << 3022;
    QTest::newRow("eindeutiger Index") << SQLITE_CONSTRAINT_UNIQUE << QString() << schreiben << 3022;
    QTest::newRow("Fremdschlüssel beim Löschen") << SQLITE_CONSTRAINT_FOREIGNKEY << QString() << loeschen << 3200;
    QTest::newRow("Fremdschlüssel beim Schreiben") << SQLITE_CONSTRAINT_FOREIGNKEY << QString() << schreiben << 3201;
    QTest::newRow("Pflichtwert") << SQLITE_CONSTRAINT_NOTNULL << QString() << schreiben << 94;
    QTest::newRow("besetzt") << SQLITE_BUSY << QString() << lesen << 3045;
    QTest::newRow("besetzt, Wiederherstellung") << SQLITE_BUSY_RECOVERY << QString() << lesen << 3045;
    QTest::newRow("gesperrt") << SQLITE_LOCKED << QString() << schreiben << 3045;
    QTest::newRow("keine Datenbank") << SQLITE_NOTADB << QString() << lesen << 3343;
    QTest::newRow("beschädigt") << SQLITE_CORRUPT << QString() << lesen << 3049;
    QTest::newRow("nicht zu öffnen") << SQLITE_CANTOPEN << QString() << lesen << 3051;
    QTest::newRow("schreibgeschützt") << SQLITE_READONLY << QString() << schreiben << 3051;
    QTest::newRow("Datenträger voll") << SQLITE_FULL << QString() << schreiben << 61;
    QTest::newRow("E/A-Fehler") << SQLITE_IOERR_WRITE << QString() << schreiben << 3043;
    QTest::newRow("fehlende Tabelle") << SQLITE_ERROR << QStringLiteral("no such table: Kunden") << lesen << 3078;
    QTest::newRow("fehlende Spalte") << SQLITE_ERROR << QStringLiteral("no such column: x") << lesen << 3265;
    QTest::newRow("Syntaxfehler") << SQLITE_ERROR << QStringLiteral("near \"x\": syntax error") << lesen << 3000;
}

void TestDatenbank::fehlerabbildung()
{
    QFETCH(int, code);
    QFETCH(QString, meldung);
    QFETCH(int, vorgang);
    QFETCH(int, erwartet);
    QCOMPARE(fehlernummerAusSqlite(code, meldung, Vorgang(vorgang)), erwartet);
    // Every number the mapping can return must have a non-empty error text.
    QVERIFY(!fehlertext(erwartet).isEmpty());
}

void TestDatenbank::motorfehlerWerdenNummern_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("erwartet");

    // The same mapping, this time through statements that really fail against kProbetabellen.
    QTest::newRow("doppelter Schlüssel") << QStringLiteral("INSERT INTO Eltern VALUES (1, 'Zweiter')") << 3022;
    QTest::newRow("doppelter eindeutiger Wert") << QStringLiteral("INSERT INTO Eltern VALUES (2, 'Erster')") << 3022;
    QTest::newRow("verknüpfte Datensätze") << QStringLiteral("DELETE FROM Eltern WHERE ElternID = 1") << 3200;
    QTest::newRow("fehlender Elterndatensatz") << QStringLiteral("INSERT INTO Kind VALUES (2, 99, 'x')") << 3201;
    QTest::newRow("fehlender Pflichtwert") << QStringLiteral("INSERT INTO Eltern VALUES (3, NULL)") << 94;
    QTest::newRow("fehlende Tabelle") << QStringLiteral("DELETE FROM Gibtsnicht") << 3078;
}

void TestDatenbank::motorfehlerWerdenNummern()
{
    QFETCH(QString, sql);
    QFETCH(int, erwartet);

    Testumgebung umgebung;
    Datenbank db;
    db.skriptAusfuehren(kProbetabellen);
    QCOMPARE(FehlernummerBeim([&] { db.ausfuehren(sql); }), erwartet);
    // The failed statement leaves Eltern with its single row, including the refused delete.
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Eltern")).toInt(), 1);
}

void TestDatenbank::besetzteDateiMeldetInBenutzung()
{
    Testumgebung umgebung;
    // The wait time is static, so the change lasts for the whole process; the end of this test
    // sets it back to 5000 for the other tests.
    Datenbank::setzeWartezeit(200);
    Datenbank halter;
    Transaktion sperre(halter);
    // After the update, halter holds an open write transaction that locks the file.
    halter.ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = Wert + 1"));

    Datenbank zweiter;
    // Starting a transaction on a second connection and writing through it both give up after the
    // wait with 3045.
    QCOMPARE(FehlernummerBeim([&] { Transaktion t(zweiter); }), 3045);
    QCOMPARE(FehlernummerBeim([&] { zweiter.ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = 0")); }), 3045);
    Datenbank::setzeWartezeit(5000);
}

void TestDatenbank::besetzteDateiWirdEinmalAbgewartet()
{
    Testumgebung umgebung;
    // The callback receives true when a wait starts and false when it ends.
    Datenbank::setzeWartezeit(300);
    QList<bool> anzeige;
    Datenbank::setzeWarteanzeige([&anzeige](bool wartet) { anzeige << wartet; });
    // zweiter is opened before the lock exists, because opening a connection while the file is
    // locked itself fails with 3045, as shown for the third connection below.
    Datenbank zweiter;
    Datenbank halter;
    halter.ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
    const auto lesen = [&] { zweiter.wert(QStringLiteral("SELECT count(*) FROM Anwender")); };

    // One action: the first statement waits and gives up, those after it do not wait again.
    QElapsedTimer uhr;
    uhr.start();
    // Only the first statement of an action waits; the three failures after it return at once,
    // with no further callback entries. So the block stays well under 5000 ms.
    QCOMPARE(FehlernummerBeim(lesen), 3045);
    QCOMPARE(anzeige, (QList<bool>{true, false}));
    QCOMPARE(FehlernummerBeim(lesen), 3045);
    QCOMPARE(FehlernummerBeim([] { Datenbank dritter; }), 3045);
    QCOMPARE(FehlernummerBeim([&] { zweiter.ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = 0")); }), 3045);
    QCOMPARE(anzeige.size(), 2);
    QVERIFY(uhr.elapsed() < 5000);

    // The event loop turned: the user's next action waits once more.
    QCoreApplication::processEvents();
    QCOMPARE(FehlernummerBeim(lesen), 3045);
    QCOMPARE(anzeige, (QList<bool>{true, false, true, false}));

    // A lock let go during the wait is not an error.
    halter.ausfuehren(QStringLiteral("ROLLBACK"));
    // Zero means no error was raised, so the read succeeds once the lock is gone.
    QCOMPARE(FehlernummerBeim(lesen), 0);
    // Clears the callback and restores the wait time, because both settings are static.
    Datenbank::setzeWarteanzeige({});
    Datenbank::setzeWartezeit(5000);
}

void TestDatenbank::transaktionRolltZurueck()
{
    Testumgebung umgebung;
    Datenbank db;
    db.skriptAusfuehren(kProbetabellen);
    try {
        Transaktion transaktion(db);
        db.ausfuehren(QStringLiteral("INSERT INTO Eltern VALUES (2, 'Zweiter')"));
        // 'Erster' already exists, so this insert throws 3022. The transaction is left without
        // bestaetigen, its rollback also removes row 2, and the count stays at 1.
        db.ausfuehren(QStringLiteral("INSERT INTO Eltern VALUES (3, 'Erster')"));
        transaktion.bestaetigen();
    } catch (const DatenFehler& fehler) {
        QCOMPARE(fehler.nummer(), 3022);
    }
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Eltern")).toInt(), 1);

    {
        // Confirmed before the scope ends, so the insert is kept and the count becomes 2.
        Transaktion transaktion(db);
        db.ausfuehren(QStringLiteral("INSERT INTO Eltern VALUES (2, 'Zweiter')"));
        transaktion.bestaetigen();
    }
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Eltern")).toInt(), 2);
}

void TestDatenbank::logbuchSchreiben()
{
    Testumgebung umgebung;
    const QDateTime zeitpunkt(QDate(2026, 12, 12), QTime(9, 30, 15));
    // Writes a log row with an explicit time and user and reports success through its return
    // value.
    QVERIFY(LogbuchSchreiben(3021, QStringLiteral("Kein aktueller Datensatz."), QStringLiteral("Fehler beim ermitteln der AnredeID."),
                             QStringLiteral("FindeAnredeID"), zeitpunkt, QStringLiteral("Meier")));

    // FehlerProtokollieren takes its user from Laufzeit::AktuellerAnwender, and its number and
    // engine text from the DatenFehler.
    Laufzeit::AktuellerAnwender = QStringLiteral("Schulz");
    QVERIFY(FehlerProtokollieren(DatenFehler(3200, QStringLiteral("in Beziehung")), QStringLiteral("Fehler beim Löschen"),
                                 QStringLiteral("AnredeLoeschen;Formular=Anreden")));

    Datenbank db;
    Recordset logbuch = Recordset::sql(db, QStringLiteral("SELECT * FROM Logbuch ORDER BY Datum"));
    QCOMPARE(logbuch.anzahl(), 2);
    logbuch.geheZuErstem();
    QCOMPARE(logbuch.zahl(QStringLiteral("FehlerNr")), 3021);
    QCOMPARE(logbuch.text(QStringLiteral("Description")), QStringLiteral("Kein aktueller Datensatz."));
    QCOMPARE(logbuch.text(QStringLiteral("Beschreibung")), QStringLiteral("Fehler beim ermitteln der AnredeID."));
    QCOMPARE(logbuch.text(QStringLiteral("Funktionsname")), QStringLiteral("FindeAnredeID"));
    // The explicit time comes back unchanged, to the second.
    QCOMPARE(logbuch.zeitpunkt(QStringLiteral("Datum")), zeitpunkt);
    QCOMPARE(logbuch.text(QStringLiteral("Anwender")), QStringLiteral("Meier"));
    logbuch.geheZuNaechstem();
    QCOMPARE(logbuch.zahl(QStringLiteral("FehlerNr")), 3200);
    QCOMPARE(logbuch.text(QStringLiteral("Anwender")), QStringLiteral("Schulz"));
    // The function-name field keeps the text after ";" verbatim.
    QCOMPARE(logbuch.text(QStringLiteral("Funktionsname")), QStringLiteral("AnredeLoeschen;Formular=Anreden"));
}

void TestDatenbank::logbuchOhneDatenbankMeldetFalse()
{
    Testumgebung umgebung;
    // With the database file deleted, writing to the log returns false and does not create a new
    // file.
    QVERIFY(QFile::remove(umgebung.datenbankpfad()));
    QVERIFY(!LogbuchSchreiben(5, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QDateTime::currentDateTime(), QString()));
    QVERIFY(!QFile::exists(umgebung.datenbankpfad()));
}

void TestDatenbank::clientLiestUndSchreibtBeimServer()
{
    Testumgebung umgebung;
    const QString client = umgebung.ordner() + QStringLiteral("/Client/DB/Daten.varnik");
    // Creates a client file in a subfolder, whose tables link to the environment's database.
    DatenbankAnlage::clientDatenbank(client, umgebung.datenbankpfad());

    {
        Datenbank db(client);
        QCOMPARE(db.wert(QStringLiteral("SELECT Anwender FROM Anwender")).toString(), QStringLiteral("Administrator"));
        Recordset anreden = Recordset::tabelle(db, QStringLiteral("Anreden"));
        // A row added through the client lands in the server file, as read back below after the
        // client is closed.
        anreden.hinzufuegen();
        anreden.setze(QStringLiteral("AnredeID"), 901);
        anreden.setze(QStringLiteral("Anrede"), QStringLiteral("Frau Dr."));
        anreden.aktualisieren();
        // MSysVerknuepfungen stores one connection text per table. It resolves to the server path
        // and does not contain the database password.
        const QString verbindung = db.wert(QStringLiteral("SELECT Verbindung FROM MSysVerknuepfungen WHERE Tabelle = 'Anwender'")).toString();
        QCOMPARE(DateiAusVerbindung(verbindung), umgebung.datenbankpfad());
        QVERIFY(!verbindung.contains(Datenbankkennwort()));
        // One server file: no stand-ins, names resolve as attached.
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM sqlite_temp_master")).toInt(), 0);
    }
    Datenbank server;
    QCOMPARE(server.wert(QStringLiteral("SELECT Anrede FROM Anreden WHERE AnredeID = 901")).toString(), QStringLiteral("Frau Dr."));
}

void TestDatenbank::clientOhneServerMeldet3024()
{
    Testumgebung umgebung;
    const QString client = umgebung.ordner() + QStringLiteral("/Client/Daten.varnik");
    DatenbankAnlage::clientDatenbank(client, umgebung.datenbankpfad());
    // With the server moved away, opening the client gives 3024, and the server file is not
    // created again at its old path.
    QVERIFY(QFile::rename(umgebung.datenbankpfad(), umgebung.ordner() + QStringLiteral("/verschoben.varnik")));
    QCOMPARE(FehlernummerBeim([&] { Datenbank db(client); }), 3024);
    QVERIFY(!QFile::exists(umgebung.datenbankpfad()));
}

// A client re-linked in part: customers and number ranges in a second server
// file, everything else in the first. Both files hold every table.
void TestDatenbank::clientLiestJedeTabelleAusIhrerDatei()
{
    Testumgebung umgebung;
    const QString erster = umgebung.datenbankpfad();
    const QString zweiter = umgebung.ordner() + QStringLiteral("/Zweiter/DB/Daten.varnik");
    const QString client = umgebung.ordner() + QStringLiteral("/Client/DB/Daten.varnik");
    // The second server is created without demo data or master lists, and the client first links
    // every table to the first server.
    DatenbankAnlage::neueDatenbank(zweiter, Testumgebung::adminKennwort(), {.demo = false, .stammlisten = false});
    DatenbankAnlage::clientDatenbank(client, erster);
    {
        // OhneVerknuepfungen opens the client without resolving its links, so the link table can
        // be edited. The scope closes the connection before the client is reopened.
        Datenbank db(client, Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);
        for (const QString& tabelle : {QStringLiteral("Kunden"), QStringLiteral("NummernKreise")})
            db.ausfuehren(QStringLiteral("UPDATE MSysVerknuepfungen SET Verbindung = ? WHERE Tabelle = ?"),
                          {Verbindungstext(zweiter), tabelle});
    }
    // Each file gets rows the other lacks, so a read shows which file it came from.
    Datenbank(erster).ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name) VALUES (1, 'Nur im ersten')"));
    Datenbank(erster).ausfuehren(QStringLiteral("INSERT INTO Anreden (AnredeID, Anrede) VALUES (1, 'Herr')"));
    Datenbank(zweiter).ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name) VALUES (2, 'Nur im zweiten')"));
    const auto imZweiten = [&](const QString& sql) { return Datenbank(zweiter).wert(sql); };

    // Kunden and the saved query qryKundenAnzeigen read from the second file, and Anreden from the
    // first. A join across the two files also works.
    Datenbank db(client);
    // Reading: each table from its own file, saved queries included.
    QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(Name) FROM Kunden")).toString(), QStringLiteral("Nur im zweiten"));
    QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(Anrede) FROM Anreden")).toString(), QStringLiteral("Herr"));
    QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(KundenNr) FROM qryKundenAnzeigen")).toInt(), 2);
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Kunden k JOIN Anreden a ON a.AnredeID = 1")).toInt(), 1);

    // A dynaset writes into the linked file: counts, read-back and conflicts as on one file.
    Recordset kunden = Recordset::tabelle(db, QStringLiteral("Kunden"));
    // Edits the current row (customer 2, the only one visible) and then adds customer 3, both
    // through the link into the second file.
    kunden.bearbeiten();
    kunden.setze(QStringLiteral("Ort"), QStringLiteral("Hamm"));
    kunden.aktualisieren();
    kunden.hinzufuegen();
    kunden.setze(QStringLiteral("KundenNr"), 3);
    kunden.setze(QStringLiteral("Name"), QStringLiteral("Neu"));
    kunden.aktualisieren();
    kunden.geheZuLetztem();
    // KategorieID was never set, yet the column's default 2 is read back after the insert.
    QCOMPARE(kunden.zahl(QStringLiteral("KategorieID")), 2);  // the table's default, read back
    QCOMPARE(imZweiten(QStringLiteral("SELECT group_concat(KundenNr || Ort) FROM Kunden WHERE Ort IS NOT NULL")).toString(),
             QStringLiteral("2Hamm"));
    // Changing row 3 directly in the file makes the recordset's delete fail with a conflict
    // (3197); a second delete goes through, leaving customer 2 alone.
    Datenbank(zweiter).ausfuehren(QStringLiteral("UPDATE Kunden SET Name = 'Anders' WHERE KundenNr = 3"));
    QCOMPARE(FehlernummerBeim([&] { kunden.loeschen(); }), 3197);
    kunden.loeschen();
    QCOMPARE(imZweiten(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 1);

    // Statements of their own, RETURNING included.
    QCOMPARE(db.ausfuehren(QStringLiteral("UPDATE Kunden SET Ort = ? WHERE KundenNr = 2"), {QStringLiteral("Soest")}), 1);
    const int wert = imZweiten(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Kunde'")).toInt();
    // RETURNING passes through the link and yields the second file's counter plus one. The first
    // file's counter, which started at the same value, and its customers stay untouched.
    QCOMPARE(db.wert(QStringLiteral("UPDATE NummernKreise SET Wert = Wert + 1 WHERE Schluessel = 'Kunde' RETURNING Wert")).toInt(),
             wert + 1);
    QCOMPARE(Datenbank(erster).wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Kunde'")).toInt(), wert);
    QCOMPARE(Datenbank(erster).wert(QStringLiteral("SELECT group_concat(Name) FROM Kunden")).toString(), QStringLiteral("Nur im ersten"));
}

void TestDatenbank::sitzungenOhneVeraltete()
{
    Testumgebung umgebung;
    Datenbank db;
    const QString jetzt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString alt = QDateTime::currentDateTime().addSecs(-600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString einfuegen = QStringLiteral(
        "INSERT INTO MSysSitzungen (Anwender, Arbeitsplatz, ProzessID, Beginn, Lebenszeichen) VALUES (?, ?, ?, ?, ?)");
    // Three other sessions: a current one on another workstation, one whose heartbeat is 600
    // seconds old, and one on this workstation with process id 0x7ffffff0.
    db.ausfuehren(einfuegen, {QStringLiteral("Fern"), QStringLiteral("anderer-rechner"), 4711, jetzt, jetzt});
    db.ausfuehren(einfuegen, {QStringLiteral("Alt"), QStringLiteral("anderer-rechner"), 4712, alt, alt});
    db.ausfuehren(einfuegen, {QStringLiteral("Tot"), Sitzung::arbeitsplatz(), 0x7ffffff0, jetzt, jetzt});

    qint64 eigene = 0;
    {
        Sitzung sitzung;
        sitzung.anwenderSetzen(QStringLiteral("Ich"));
        eigene = sitzung.id();
        QStringList namen;
        // With the own id excluded, only "Fern" is listed, so both the old row and the "Tot" row
        // on this workstation are left out.
        for (const FremdeSitzung& fremd : AndereSitzungen(db, eigene))
            namen << fremd.anwender;
        QCOMPARE(namen, QStringList{QStringLiteral("Fern")});
        // Passing 0 excludes no session as its own, and the count is 2.
        QCOMPARE(AndereSitzungen(db, 0).size(), 2);
    }
    // Destroying the Sitzung removes its own row from MSysSitzungen.
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM MSysSitzungen WHERE SitzungID = ?"), {eigene}).toInt(), 0);
}

// QTEST_GUILESS_MAIN uses a QCoreApplication, which is enough for the event-loop turn in the busy
// test.
QTEST_GUILESS_MAIN(TestDatenbank)
#include "tst_datenbank.moc"
