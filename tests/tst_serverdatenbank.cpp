// What only a PostgreSQL server has: making a database there with the tool,
// moving a server file onto it, and the server's German order and folding.
// Runs only as tst_serverdatenbank_pg, against the test server.

#include "Datenbank.h"
#include "DatenbankAnlage.h"
#include "Testserver.h"
#include "Testumgebung.h"
#include "Textordnung.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>

namespace {

// Result of one run of the command-line tool: its exit code, and its stdout followed by stderr as
// one text. A message can then be checked with contains() whichever stream it went to.
struct Lauf {
    int exitCode;
    QString ausgabe;
};

// Starts the tool with the given arguments and waits up to 300000 ms for it to finish before it
// reads the exit code and both outputs.
Lauf werkzeug(const QStringList& argumente)
{
    QProcess prozess;
    prozess.start(Testumgebung::werkzeug(QStringLiteral("torvanis-db")), argumente);
    prozess.waitForFinished(300000);
    return {prozess.exitCode(), QString::fromUtf8(prozess.readAllStandardOutput() + prozess.readAllStandardError())};
}

// Every row of a table as one text, sorted: equal lists are equal tables.
QStringList zeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten)
{
    QStringList namen;
    for (const QString& spalte : spalten)
        namen << Bezeichner(spalte);
    // Column names are quoted with Bezeichner and listed in the caller's order. Both databases are
    // then read with the same columns in the same order, whatever order their tables declare.
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT %1 FROM %2").arg(namen.join(QStringLiteral(", ")), Bezeichner(tabelle)));
    QStringList texte;
    while (abfrage.next()) {
        QStringList werte;
        for (int i = 0; i < spalten.size(); ++i) {
            const QVariant wert = abfrage.value(i);
            // NULL gets its own marker so it differs from an empty text. Byte arrays are turned
            // into hex, so binary values from both databases become comparable text.
            werte << (wert.isNull() ? QStringLiteral("<NULL>")
                                    : wert.typeId() == QMetaType::QByteArray ? QString::fromLatin1(wert.toByteArray().toHex())
                                                                              : wert.toString());
        }
        texte << werte.join(QLatin1Char('|'));
    }
    // Sorting removes row order, which neither database guarantees without ORDER BY.
    std::sort(texte.begin(), texte.end());
    return texte;
}

} // namespace

class TestServerdatenbank : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void werkzeugLegtNurInLeererDatenbankAn();
    void umzugGleichtDerDatei();
    void umzugInNichtLeereAbgelehnt();
    void umzugMitFehlerLaesstNichtsZurueck();
    void faltungWieImProgramm();
    void deutscheOrdnung();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
    QString m_demodatei;
};

// Each test gets a fresh environment. m_demodatei only names a file in its folder; the tests that
// need the file make it with neueDatenbank.
void TestServerdatenbank::init()
{
    m_umgebung = std::make_unique<Testumgebung>();
    m_demodatei = QDir(m_umgebung->ordner()).filePath(QStringLiteral("Demo.varnik"));
}

void TestServerdatenbank::cleanup()
{
    m_umgebung.reset();
}

void TestServerdatenbank::werkzeugLegtNurInLeererDatenbankAn()
{
    const LeereServerdatenbank leer;
    const QStringList aufruf = {QStringLiteral("neu"), QStringLiteral("--postgresql"), leer.verbindung(),
                                QStringLiteral("--admin-kennwort"), QStringLiteral("Geheim9"), QStringLiteral("--demo")};
    // The first run fills the empty server database with the admin user, the postcodes and demo
    // customers.
    const Lauf erster = werkzeug(aufruf);
    QVERIFY2(erster.exitCode == 0, qPrintable(erster.ausgabe));
    {
        Datenbank db(leer.ziel());
        QCOMPARE(db.wert(QStringLiteral("SELECT Anwender FROM Anwender")).toString(), QStringLiteral("Administrator"));
        QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM PLZ")).toInt() > 1000);
        QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt() > 0);
    }
    // A second run against the now filled database must refuse with exit code 1 and say the
    // database is not empty. Giving a file as well as the server is a usage error, with code 2.
    const Lauf zweiter = werkzeug(aufruf);
    QCOMPARE(zweiter.exitCode, 1);
    QVERIFY2(zweiter.ausgabe.contains(QStringLiteral("nicht leer")), qPrintable(zweiter.ausgabe));
    // Neither a file nor a second server in one call.
    QCOMPARE(werkzeug(QStringList(aufruf) << QStringLiteral("Daten.varnik")).exitCode, 2);
}

// The demo file on the server: every table row by row as in the file, and
// the numbers go on where the file's stopped.
void TestServerdatenbank::umzugGleichtDerDatei()
{
    // The file is made with demo data and without stammlisten; the move then copies it to an empty
    // server database.
    DatenbankAnlage::neueDatenbank(m_demodatei, Testumgebung::adminKennwort(), {.demo = true, .stammlisten = false});
    const LeereServerdatenbank leer;
    const Lauf lauf = werkzeug({QStringLiteral("umziehen"), m_demodatei, QStringLiteral("--postgresql"), leer.verbindung()});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    // The tool reports each table with its row count and a 16-digit hex checksum; only the Kunden
    // line is checked here.
    QVERIFY2(lauf.ausgabe.contains(QRegularExpression(QStringLiteral("Kunden\\s+: \\d+ Zeilen, Prüfsumme [0-9a-f]{16}"))),
             qPrintable(lauf.ausgabe));

    Datenbank datei(m_demodatei);
    Datenbank server(leer.ziel());
    int verglichen = 0;
    // Tables come from the file's sqlite_master, leaving out names that begin with MSys or sqlite.
    // Every other table must be on the server with the same rows, read through the column list of
    // the file's table layout.
    for (const QString& tabelle : datei.ersteSpalte(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'MSys%' AND name NOT LIKE 'sqlite%'"))) {
        const QStringList spalten = datei.tabellenaufbau(tabelle).spalten;
        QCOMPARE(zeilen(server, tabelle, spalten), zeilen(datei, tabelle, spalten));
        ++verglichen;
    }
    // Makes sure that an empty table list cannot let the loop pass without comparing anything.
    QVERIFY(verglichen > 20);
    QCOMPARE(server.wert(QStringLiteral("SELECT Passwort FROM Anwender WHERE Anwender = 'Administrator'")),
             datei.wert(QStringLiteral("SELECT Passwort FROM Anwender WHERE Anwender = 'Administrator'")));
    // A row without its key gets the next number after the moved ones.
    const qlonglong hoechste = server.wert(QStringLiteral("SELECT max(PLZID) FROM PLZ")).toLongLong();
    // The insert gives no PLZID, so the server's key sequence must go on after the moved rows. For
    // example, after a moved maximum of 500 the new row gets 501.
    server.ausfuehren(QStringLiteral("INSERT INTO PLZ (PLZ, Ort) VALUES ('99999', 'Neuort')"));
    QCOMPARE(server.wert(QStringLiteral("SELECT PLZID FROM PLZ WHERE Ort = 'Neuort'")).toLongLong(), hoechste + 1);
}

void TestServerdatenbank::umzugInNichtLeereAbgelehnt()
{
    DatenbankAnlage::neueDatenbank(m_demodatei, Testumgebung::adminKennwort(), {.demo = true, .stammlisten = false});
    const LeereServerdatenbank ziel;
    // The target first gets a fresh schema without demo data. The move must then refuse with error
    // number 58 and leave Kunden at zero rows.
    DatenbankAnlage::neueDatenbank(ziel.ziel(), Testumgebung::adminKennwort(), {.stammlisten = false});
    QCOMPARE(FehlernummerBeim([&] { DatenbankAnlage::umziehen(m_demodatei, ziel.ziel()); }), 58);
    Datenbank server(ziel.ziel());
    QCOMPARE(server.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 0);
}

// A row the server refuses, late in the move: nothing stays, and the
// database is as empty as before (a new one can be made in it).
void TestServerdatenbank::umzugMitFehlerLaesstNichtsZurueck()
{
    DatenbankAnlage::neueDatenbank(m_demodatei, Testumgebung::adminKennwort(), {.demo = true, .stammlisten = false});
    {
        Datenbank datei(m_demodatei);
        // The file takes a non-numeric FehlerNr, but the server refuses it, so the move fails
        // while it runs.
        datei.ausfuehren(QStringLiteral("INSERT INTO Logbuch (FehlerNr, Beschreibung) VALUES ('keine Zahl', 'Falsch')"));
    }
    const LeereServerdatenbank leer;
    QVERIFY(FehlernummerBeim([&] { DatenbankAnlage::umziehen(m_demodatei, leer.ziel()); }) != 0);
    // A new database must then succeed (error number 0) in the same server database, which shows
    // that the failed move left nothing behind.
    QCOMPARE(FehlernummerBeim([&] {
                 DatenbankAnlage::neueDatenbank(leer.ziel(), Testumgebung::adminKennwort(), {.stammlisten = false});
             }),
             0);
}

void TestServerdatenbank::faltungWieImProgramm()
{
    Datenbank db;
    const QStringList texte = {"Müller", "MÜLLER", "Straße", "STRASSE", "Œuvre", "Æbleskiver", "Ørsted", "Łódź",
                               QStringLiteral("Mu\u0308ller"), "Émile", "İstanbul", "Ǆemal", "ẞ", "Ελλάδα", "Zander", ""};
    // Each text is folded by the database function faltung and by Textordnung::falten, and both
    // must agree, including for combining marks, one-letter ligatures and the empty text.
    for (const QString& text : texte)
        QCOMPARE(db.wert(QStringLiteral("SELECT faltung(?)"), {text}).toString(), Textordnung::falten(text));
    // NULL must come back as NULL, not folded to an empty text.
    QVERIFY(db.wert(QStringLiteral("SELECT faltung(NULL)")).isNull());
}

void TestServerdatenbank::deutscheOrdnung()
{
    Datenbank db;
    const QStringList namen{"Ärger", "Apfel", "Zander", "Özdemir", "Oberst", "Peters", "Müller", "Mueller", "Übel", "Ulm"};
    db.ausfuehren(QStringLiteral("CREATE TEMP TABLE Namen (Name TEXT)"));
    for (const QString& name : namen)
        db.ausfuehren(QStringLiteral("INSERT INTO Namen (Name) VALUES (?)"), {name});
    // COLLATE DEUTSCH sorts an umlaut as its base letter: Ärger follows Apfel, Özdemir follows
    // Oberst, Übel comes before Ulm, and Mueller comes before Müller because e sorts before l.
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Name FROM Namen ORDER BY Name COLLATE DEUTSCH")),
             (QStringList{"Apfel", "Ärger", "Mueller", "Müller", "Oberst", "Özdemir", "Peters", "Übel", "Ulm", "Zander"}));
}

QTEST_GUILESS_MAIN(TestServerdatenbank)
#include "tst_serverdatenbank.moc"
