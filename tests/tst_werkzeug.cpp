#include "Datenbank.h"
#include "EinvoicePruefer.h"
#include "Testumgebung.h"

#include <QProcess>
#include <QtTest>

namespace {

struct Lauf {
    int exitCode;
    QString ausgabe;
    QString fehlerausgabe;
};

// Runs the tool in the given working folder (where a file name without a
// folder would land).
Lauf starten(const QStringList& argumente, const QString& arbeitsordner = QString())
{
    QProcess prozess;
    prozess.setWorkingDirectory(arbeitsordner);
    prozess.start(Testumgebung::werkzeug(QStringLiteral("torvanis-db")), argumente);
    prozess.waitForFinished(120000);
    const QString fehler = QString::fromUtf8(prozess.readAllStandardError());
    return {prozess.exitCode(), QString::fromUtf8(prozess.readAllStandardOutput()) + fehler, fehler};
}

} // namespace

class TestWerkzeug : public QObject
{
    Q_OBJECT

private slots:
    void neuUndClient();
    void neuMitStammlisten();
    void stammlistenAusDateien();
    void lizenzenImProgrammordner();
    void verweigertVorhandeneDatei();
    void falscheAufrufe_data();
    void falscheAufrufe();
    void einvoicePruefer_data();
    void einvoicePruefer();
};

void TestWerkzeug::neuUndClient()
{
    Testumgebung umgebung;
    const QString server = umgebung.ordner() + QStringLiteral("/Server/DB/Daten.varnik");
    const QString client = umgebung.ordner() + QStringLiteral("/Client/DB/Daten.varnik");

    Lauf lauf = starten({QStringLiteral("neu"), server, QStringLiteral("--admin-kennwort"), QStringLiteral("k"), QStringLiteral("--demo")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    lauf = starten({QStringLiteral("client"), client, QStringLiteral("--server"), server});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));

    Datenbank db(client);
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt() > 0);
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM main.MSysVerknuepfungen WHERE upper(Tabelle) LIKE 'MSYS%'")).toInt(), 0);
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM main.MSysVerknuepfungen")).toInt() >= 34);

    // The demo's own rows stay as they are beside the full lists.
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM BLZ")).toInt() >= 3000);
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Kuerzel FROM BLZ WHERE BLZ = 48050161")), QStringList{QStringLiteral("Spk Bielefeld")});
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Vorwahl FROM PLZ WHERE PLZ = '33602'")), QStringList{QStringLiteral("0521")});
}

// Every new database knows the German bank codes and postcodes.
void TestWerkzeug::neuMitStammlisten()
{
    Testumgebung umgebung;
    const QString datei = umgebung.ordner() + QStringLiteral("/Neu/Daten.varnik");
    const Lauf lauf = starten({QStringLiteral("neu"), datei, QStringLiteral("--admin-kennwort"), QStringLiteral("k")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));

    Datenbank db(datei);
    QCOMPARE(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QVERIFY(db.wert(QStringLiteral("SELECT count(DISTINCT BLZ) FROM BLZ")).toInt() >= 3000);
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM BLZ")).toInt(), db.wert(QStringLiteral("SELECT count(DISTINCT BLZ) FROM BLZ")).toInt());
    QVERIFY(db.wert(QStringLiteral("SELECT count(DISTINCT PLZ) FROM PLZ")).toInt() >= 8000);
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM PLZ")).toInt() >= 12000);
    // Dialling codes matched by place name reach most postcodes.
    QVERIFY(db.wert(QStringLiteral("SELECT count(DISTINCT PLZ) FROM PLZ WHERE Vorwahl IS NOT NULL")).toInt() * 2
            > db.wert(QStringLiteral("SELECT count(DISTINCT PLZ) FROM PLZ")).toInt());
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Vorwahl FROM PLZ WHERE PLZ IN ('10115', '33602', '80331', '09111') ORDER BY PLZ")),
             (QStringList{"0371", "030", "0521", "089"}));
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Name || '|' || BIC FROM BLZ WHERE BLZ = 10000000")),
             QStringList{QStringLiteral("Bundesbank|MARKDEF1100")});
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Ort FROM qryPLZOrt WHERE PLZ = '10117'")), QStringList{QStringLiteral("Berlin")});
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Ort FROM qryPLZOrt WHERE PLZ = '80331'")), QStringList{QStringLiteral("München")});
    QVERIFY(db.ersteSpalte(QStringLiteral("SELECT PLZ FROM qryPLZOrt WHERE Ort = 'Bielefeld'")).contains(QStringLiteral("33602")));
}

// The refreshes report what they did; a file in use is refused.
void TestWerkzeug::stammlistenAusDateien()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Lauf lauf = starten({QStringLiteral("blz"), umgebung.datenbankpfad(), QStringLiteral("--aus"), QStringLiteral(TESTDATEN "/blz_bundesbank.txt")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    QCOMPARE(lauf.ausgabe.trimmed(), QStringLiteral("Bankleitzahlen ersetzt: 6 Banken (Hauptstellen) aus 8 Zeilen; vorher 6 Zeilen."));

    const QString csv = umgebung.ordner() + QStringLiteral("/orte.csv");
    QFile datei(csv);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("PLZ;Ort;Vorwahl\r\n33602;Bielefeld;0521\r\n10117;Berlin;030\r\n");
    datei.close();
    lauf = starten({QStringLiteral("plz"), umgebung.datenbankpfad(), QStringLiteral("--aus"), csv});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    QCOMPARE(lauf.ausgabe.trimmed(),
             QStringLiteral("Postleitzahlen eingelesen: 2 Zeilen, 1 neu, 0 Vorwahlen ergänzt, 1 doppelt übersprungen."));

    lauf = starten({QStringLiteral("plz"), umgebung.datenbankpfad(), QStringLiteral("--aus"), QStringLiteral(TESTDATEN "/blz_bundesbank.txt")});
    QCOMPARE(lauf.exitCode, 1);
    QVERIFY2(lauf.ausgabe.contains(QStringLiteral("Zeile 1: 1 Spalten statt 3")), qPrintable(lauf.ausgabe));
}

void TestWerkzeug::lizenzenImProgrammordner()
{
    const QString lizenzen = QString::fromUtf8(Dateiinhalt(Testumgebung::werkzeug(QStringLiteral("LIZENZEN"))));
    QVERIFY(lizenzen.contains(QStringLiteral("© OpenStreetMap-Mitwirkende")));
    QVERIFY(lizenzen.contains(QStringLiteral("Open Data Commons Open Database License")));
    QVERIFY(lizenzen.contains(QStringLiteral("MIT License")));
    QVERIFY(lizenzen.contains(QStringLiteral("The Libphonenumber Authors")));
    QVERIFY(lizenzen.contains(QStringLiteral("Apache License\nVersion 2.0")));
}

void TestWerkzeug::verweigertVorhandeneDatei()
{
    Testumgebung umgebung;
    QFile datei(umgebung.datenbankpfad());
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray vorher = datei.readAll();
    datei.close();

    const Lauf neu = starten({QStringLiteral("neu"), umgebung.datenbankpfad(), QStringLiteral("--admin-kennwort"), QStringLiteral("x")});
    QCOMPARE(neu.exitCode, 1);
    QVERIFY2(neu.ausgabe.contains(QStringLiteral("existiert bereits")), qPrintable(neu.ausgabe));
    const Lauf client = starten({QStringLiteral("client"), umgebung.datenbankpfad(), QStringLiteral("--server"), umgebung.datenbankpfad()});
    QCOMPARE(client.exitCode, 1);

    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), vorher);
}

void TestWerkzeug::falscheAufrufe_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("ohne Argumente") << QStringList() << 2;
    QTest::newRow("ohne Kennwort") << QStringList{"neu", "@/x.varnik"} << 2;
    QTest::newRow("unbekannter Befehl") << QStringList{"kopieren", "@/x.varnik"} << 2;
    QTest::newRow("Client ohne Server") << QStringList{"client", "@/x.varnik"} << 2;
    QTest::newRow("Server fehlt") << QStringList{"client", "@/x.varnik", "--server", "@/gibtsnicht.varnik"} << 1;
    QTest::newRow("Bankleitzahlen ohne Datei") << QStringList{"blz", "@/DB/Daten.varnik"} << 2;
    QTest::newRow("Postleitzahlen aus fehlender Datei") << QStringList{"plz", "@/DB/Daten.varnik", "--aus", "@/gibtsnicht.csv"} << 1;
    QTest::newRow("unbekannte Option") << QStringList{"neu", "@/x.varnik", "--admin-kennwort", "k", "--bogus", "1"} << 2;
    QTest::newRow("Option eines anderen Befehls") << QStringList{"neu", "@/x.varnik", "--admin-kennwort", "k", "--server", "@/DB/Daten.varnik"} << 2;
    QTest::newRow("Option mit einem Strich") << QStringList{"neu", "@/x.varnik", "-admin-kennwort", "k"} << 2;
    QTest::newRow("Wert fehlt am Ende") << QStringList{"neu", "@/x.varnik", "--admin-kennwort"} << 2;
    QTest::newRow("Wert fehlt vor Option") << QStringList{"neu", "@/x.varnik", "--admin-kennwort", "--demo"} << 2;
    QTest::newRow("Server ohne Wert") << QStringList{"client", "@/x.varnik", "--server"} << 2;
    QTest::newRow("Option doppelt") << QStringList{"neu", "@/x.varnik", "--admin-kennwort", "a", "--admin-kennwort", "b"} << 2;
    QTest::newRow("überzähliges Argument") << QStringList{"neu", "@/x.varnik", "y.varnik", "--admin-kennwort", "k"} << 2;
    QTest::newRow("Argument nach Wert") << QStringList{"plz", "@/DB/Daten.varnik", "--aus", "@/orte.csv", "noch"} << 2;
    QTest::newRow("Option als Dateiname") << QStringList{"neu", "--aus", "orte.csv", "--admin-kennwort", "k"} << 2;
    QTest::newRow("Datei und Server zugleich") << QStringList{"neu", "@/x.varnik", "--postgresql", "host=localhost", "--admin-kennwort", "k"} << 2;
    QTest::newRow("Umzug ohne Server") << QStringList{"umziehen", "@/DB/Daten.varnik"} << 2;
    QTest::newRow("Schalter als Dateiname") << QStringList{"neu", "--demo", "--admin-kennwort", "k"} << 2;
}

// A wrong call shows the usage and creates nothing, neither the named file
// nor one named after a stray word in the working folder.
void TestWerkzeug::falscheAufrufe()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, exitCode);
    Testumgebung umgebung;
    for (QString& argument : argumente)
        argument.replace(QLatin1Char('@'), umgebung.ordner());
    const QDir ordner(umgebung.ordner());
    const QStringList vorher = ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Lauf lauf = starten(argumente, umgebung.ordner());
    QCOMPARE(lauf.exitCode, exitCode);
    if (exitCode == 2)
        QVERIFY2(lauf.fehlerausgabe.contains(QStringLiteral("Aufruf:")), qPrintable(lauf.fehlerausgabe));
    QCOMPARE(ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
}

void TestWerkzeug::einvoicePruefer_data()
{
    QTest::addColumn<QByteArray>("skript");
    QTest::addColumn<Einvoice::Urteil>("urteil");
    using enum Einvoice::Urteil;
    QTest::newRow("fehlt") << QByteArray() << Gescheitert;
    QTest::newRow("läuft nicht") << QByteArray("echo 'java fehlt'; exit 2") << Gescheitert;
    QTest::newRow("hängt") << QByteArray("exec sleep 60") << Gescheitert;
    QTest::newRow("ungültig") << QByteArray("echo 'invalid: 1 errors, 0 warnings'; exit 1") << Gescheitert;
    QTest::newRow("gültig") << QByteArray("echo valid") << Bestanden;
    QTest::newRow("Exit 0 ohne valid") << QByteArray("echo fertig") << Gescheitert;
}

// The e-invoice tests never skip: a validator that is missing, cannot run or
// hangs fails like an invalid file. A script stands in for the validator.
void TestWerkzeug::einvoicePruefer()
{
    QFETCH(QByteArray, skript);
    QFETCH(Einvoice::Urteil, urteil);
    const QTemporaryDir ordner;
    const QString validator = ordner.filePath(QStringLiteral("validate"));
    if (!skript.isEmpty()) {
        QFile datei(validator);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("#!/bin/sh\n" + skript + '\n');
        datei.close();
        QVERIFY(datei.setPermissions(datei.permissions() | QFileDevice::ExeOwner));
    }
    const Einvoice::Befund befund = Einvoice::Pruefen(validator, ordner.filePath(QStringLiteral("r.xml")), 2000);
    QVERIFY2(befund.urteil == urteil, qPrintable(befund.text));
}

QTEST_GUILESS_MAIN(TestWerkzeug)
#include "tst_werkzeug.moc"
