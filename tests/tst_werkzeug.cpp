/*
 * Runs the torvanis-db command-line tool as a separate process against throwaway databases from
 * Testumgebung, then checks its exit code, its printed text and the database it leaves behind.
 * Each test first builds its input: a database, a CSV, an e-invoice XML from ERechnungsmuster or a
 * bank statement from Camt053. It then calls starten once per command and opens the resulting file
 * with Datenbank to check rows. The tests expect exit code 0 for success, 1 for a call that was
 * understood but failed, and 2 for a malformed call that prints the usage. Einvoice::Pruefen is
 * checked directly, without the tool.
 */
#include "Datenbank.h"
#include "ERechnungsmuster.h"
#include "EinvoicePruefer.h"
#include "Kontoauszugvorlage.h"
#include "Rechnungssummen.h"
#include "Testumgebung.h"

#include <QProcess>
#include <QtTest>

namespace {

// Result of one tool run. ausgabe is stdout followed by stderr, so contains-checks match text on
// either stream while startsWith-checks see stdout first. fehlerausgabe is stderr alone, for
// messages that must appear there.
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
    // The wait allows up to 120000 ms; both streams are read only after it returns.
    prozess.waitForFinished(120000);
    const QString fehler = QString::fromUtf8(prozess.readAllStandardError());
    // stderr is read once and used twice: appended after stdout for ausgabe, and kept on its own
    // for fehlerausgabe.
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
    void erechnungEinlesen();
    void kontoauszug();
};

void TestWerkzeug::neuUndClient()
{
    Testumgebung umgebung;
    const QString server = umgebung.ordner() + QStringLiteral("/Server/DB/Daten.varnik");
    const QString client = umgebung.ordner() + QStringLiteral("/Client/DB/Daten.varnik");

    // Only the server file gets --demo; the client file is then created with --server pointing at
    // it.
    Lauf lauf = starten({QStringLiteral("neu"), server, QStringLiteral("--admin-kennwort"), QStringLiteral("k"), QStringLiteral("--demo")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    lauf = starten({QStringLiteral("client"), client, QStringLiteral("--server"), server});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));

    Datenbank db(client);
    // Kunden has rows in the client file even though the client itself was created without --demo.
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt() > 0);
    // upper() makes the LIKE catch any spelling such as MSys or msys. None of those may be listed,
    // while at least 34 other rows must be.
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
    // Equal total and distinct counts mean that no bank code appears twice in BLZ.
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM BLZ")).toInt(), db.wert(QStringLiteral("SELECT count(DISTINCT BLZ) FROM BLZ")).toInt());
    QVERIFY(db.wert(QStringLiteral("SELECT count(DISTINCT PLZ) FROM PLZ")).toInt() >= 8000);
    // PLZ needs at least 12000 rows over at least 8000 distinct codes, so one postcode may carry
    // several rows.
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM PLZ")).toInt() >= 12000);
    // Dialling codes matched by place name reach most postcodes.
    QVERIFY(db.wert(QStringLiteral("SELECT count(DISTINCT PLZ) FROM PLZ WHERE Vorwahl IS NOT NULL")).toInt() * 2
            > db.wert(QStringLiteral("SELECT count(DISTINCT PLZ) FROM PLZ")).toInt());
    // ORDER BY PLZ sorts as text ('09111' < '10115' < '33602' < '80331'), so 0371 comes first even
    // though 09111 is last in the IN list.
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Vorwahl FROM PLZ WHERE PLZ IN ('10115', '33602', '80331', '09111') ORDER BY PLZ")),
             (QStringList{"0371", "030", "0521", "089"}));
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Name || '|' || BIC FROM BLZ WHERE BLZ = 10000000")),
             QStringList{QStringLiteral("Bundesbank|MARKDEF1100")});
    // qryPLZOrt is checked both ways: from postcode to place, and from place to a list that must
    // contain 33602.
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Ort FROM qryPLZOrt WHERE PLZ = '10117'")), QStringList{QStringLiteral("Berlin")});
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Ort FROM qryPLZOrt WHERE PLZ = '80331'")), QStringList{QStringLiteral("München")});
    QVERIFY(db.ersteSpalte(QStringLiteral("SELECT PLZ FROM qryPLZOrt WHERE Ort = 'Bielefeld'")).contains(QStringLiteral("33602")));
}

// The refreshes report what they did; a file in use is refused.
void TestWerkzeug::stammlistenAusDateien()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    // The summary line is compared exactly after trimming: the 8 lines of the file gave 6 banks,
    // replacing 6 earlier rows.
    Lauf lauf = starten({QStringLiteral("blz"), umgebung.datenbankpfad(), QStringLiteral("--aus"), QStringLiteral(TESTDATEN "/blz_bundesbank.txt")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    QCOMPARE(lauf.ausgabe.trimmed(), QStringLiteral("Bankleitzahlen ersetzt: 6 Banken (Hauptstellen) aus 8 Zeilen; vorher 6 Zeilen."));

    const QString csv = umgebung.ordner() + QStringLiteral("/orte.csv");
    QFile datei(csv);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // A header plus two data rows with CRLF endings. The summary counts 2 lines, so the header is
    // not counted as a row.
    datei.write("PLZ;Ort;Vorwahl\r\n33602;Bielefeld;0521\r\n10117;Berlin;030\r\n");
    datei.close();
    lauf = starten({QStringLiteral("plz"), umgebung.datenbankpfad(), QStringLiteral("--aus"), csv});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    QCOMPARE(lauf.ausgabe.trimmed(),
             QStringLiteral("Postleitzahlen eingelesen: 2 Zeilen, 1 neu, 0 Vorwahlen ergänzt, 1 doppelt übersprungen."));

    // The bank file fed to plz splits into 1 column on its first line where 3 are needed, so the
    // run ends with exit 1.
    lauf = starten({QStringLiteral("plz"), umgebung.datenbankpfad(), QStringLiteral("--aus"), QStringLiteral(TESTDATEN "/blz_bundesbank.txt")});
    QCOMPARE(lauf.exitCode, 1);
    QVERIFY2(lauf.ausgabe.contains(QStringLiteral("Zeile 1: 1 Spalten statt 3")), qPrintable(lauf.ausgabe));
}

void TestWerkzeug::lizenzenImProgrammordner()
{
    // LIZENZEN is looked up through Testumgebung::werkzeug, the same way as the tool itself. The
    // Apache check needs a line break between the two parts.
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
    // The full bytes are kept, so any write shows as a difference, even one that leaves the size
    // unchanged.
    const QByteArray vorher = datei.readAll();
    datei.close();

    const Lauf neu = starten({QStringLiteral("neu"), umgebung.datenbankpfad(), QStringLiteral("--admin-kennwort"), QStringLiteral("x")});
    QCOMPARE(neu.exitCode, 1);
    QVERIFY2(neu.ausgabe.contains(QStringLiteral("existiert bereits")), qPrintable(neu.ausgabe));
    // The same existing file as both client target and server must also be refused with exit 1.
    const Lauf client = starten({QStringLiteral("client"), umgebung.datenbankpfad(), QStringLiteral("--server"), umgebung.datenbankpfad()});
    QCOMPARE(client.exitCode, 1);

    // The same QFile is reopened after the runs, and the whole content must match the earlier
    // snapshot.
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), vorher);
}

// A received e-invoice booked without a screen: what was booked on stdout, a
// warning when the buyer is none of the Mandants; the same invoice again, or
// an account not in the list, books nothing and ends non-zero.
void TestWerkzeug::erechnungEinlesen()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString datenbank = umgebung.datenbankpfad();
    ERechnungsmuster muster;
    // The buyer differs from Mandant 1's name, Brandt Transporte GmbH, so the booking run must
    // warn and fall back to Mandant 1.
    muster.kaeufer = QStringLiteral("Brandt Transport");
    const QString datei = umgebung.ordner() + QStringLiteral("/werkstatt.xml");
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(muster.xml());
    f.close();

    // An account missing from the list is refused with exit 1, and the message must go to stderr.
    const Lauf falschesKonto = starten({"erechnung-einlesen", datenbank, "--aus", datei, "--konto", "9999"});
    QCOMPARE(falschesKonto.exitCode, 1);
    QVERIFY2(falschesKonto.fehlerausgabe.contains(QStringLiteral("Das Konto 9999 steht nicht in der Kontenliste.")),
             qPrintable(falschesKonto.fehlerausgabe));

    const Lauf lauf = starten({"erechnung-einlesen", datenbank, "--aus", datei, "--konto", "8300"});
    QCOMPARE(lauf.exitCode, 0);
    QVERIFY2(lauf.fehlerausgabe.contains(QStringLiteral("Warnung: Der Käufer „Brandt Transport“ ist keiner der Mandanten; "
                                                        "die Rechnung übernimmt Mandant 1 (Brandt Transporte GmbH).")),
             qPrintable(lauf.fehlerausgabe));
    // Booking numbers carry the current year while the invoice is dated 20.11.2026, so the
    // expected texts are built from QDate::currentDate().
    const QString jahr = QString::number(QDate::currentDate().year());
    // The two VAT rates (7 % and 19 %) come out as two bookings, 7 and 8, with 32,64 and 72,59
    // EUR.
    for (const QString& teil : {QStringLiteral("E-Rechnung übernommen: WK-2026-0815 vom 20.11.2026 von Werkstatt Nord GmbH"),
                                QStringLiteral("Buchung 7/%1: S 32,64 EUR, USt 7 %").arg(jahr),
                                QStringLiteral("Buchung 8/%1: S 72,59 EUR, USt 19 %").arg(jahr)})
        QVERIFY2(lauf.ausgabe.contains(teil), qPrintable(lauf.ausgabe));
    {
        // The braces close this connection before the tool runs again.
        Datenbank db(datenbank);
        // Exactly two journal rows on revenue account 8300 with a BelegID, matching the two
        // bookings printed above.
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Buchungsjournal b JOIN Erloeskonten e ON e.ErloeskontoID = "
                                        "b.ErloeskontoID WHERE e.Erloeskonto = 8300 AND b.BelegID IS NOT NULL")).toInt(), 2);
    }
    // The repeat uses --mandant 1 instead of --konto and is still refused as the same file, naming
    // the first booking 7.
    const Lauf nochmal = starten({"erechnung-einlesen", datenbank, "--aus", datei, "--mandant", "1"});
    QCOMPARE(nochmal.exitCode, 1);
    QVERIFY2(nochmal.fehlerausgabe.contains(QStringLiteral("Diese Datei wurde bereits übernommen, als Buchung 7/%1").arg(jahr)),
             qPrintable(nochmal.fehlerausgabe));
}

void TestWerkzeug::falscheAufrufe_data()
{
    // '@' stands for the test folder and is filled in by falscheAufrufe. Exit 2 rows are malformed
    // calls that must print the usage; exit 1 rows parse but fail on a missing file.
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("ohne Argumente") << QStringList() << 2;
    QTest::newRow("ohne Kennwort") << QStringList{"neu", "@/x.varnik"} << 2;
    QTest::newRow("unbekannter Befehl") << QStringList{"kopieren", "@/x.varnik"} << 2;
    QTest::newRow("Client ohne Server") << QStringList{"client", "@/x.varnik"} << 2;
    // The arguments are complete, but the named server file does not exist, so this is exit 1
    // rather than 2.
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
    // An option word in the file position is refused as a name; "--demo" below is refused the same
    // way.
    QTest::newRow("Option als Dateiname") << QStringList{"neu", "--aus", "orte.csv", "--admin-kennwort", "k"} << 2;
    // A file path together with --postgresql names two targets at once.
    QTest::newRow("Datei und Server zugleich") << QStringList{"neu", "@/x.varnik", "--postgresql", "host=localhost", "--admin-kennwort", "k"} << 2;
    QTest::newRow("Umzug ohne Server") << QStringList{"umziehen", "@/DB/Daten.varnik"} << 2;
    QTest::newRow("Schalter als Dateiname") << QStringList{"neu", "--demo", "--admin-kennwort", "k"} << 2;
    QTest::newRow("E-Rechnung ohne Quelle") << QStringList{"erechnung-einlesen", "@/DB/Daten.varnik"} << 2;
    // A non-numeric --konto is a call error (2). A numeric but unknown account, as in
    // erechnungEinlesen, fails with 1 instead.
    QTest::newRow("E-Rechnung mit Konto als Text")
        << QStringList{"erechnung-einlesen", "@/DB/Daten.varnik", "--aus", "@/r.xml", "--konto", "Bank"} << 2;
    QTest::newRow("E-Rechnung aus fehlender Datei") << QStringList{"erechnung-einlesen", "@/DB/Daten.varnik", "--aus", "@/r.xml"} << 1;
    QTest::newRow("Kontoauszug ohne Datei") << QStringList{"kontoauszug", "@/DB/Daten.varnik", "--buchen"} << 2;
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
    // Hidden entries are included, so no file created by a refused call escapes the comparison.
    const QStringList vorher = ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The test folder is also the working folder, so relative names such as "y.varnik" or
    // "orte.csv" would land in the listed folder.
    const Lauf lauf = starten(argumente, umgebung.ordner());
    QCOMPARE(lauf.exitCode, exitCode);
    // Only the usage cases (exit 2) must print "Aufruf:" on stderr; the exit 1 cases are checked
    // only for code and folder.
    if (exitCode == 2)
        QVERIFY2(lauf.fehlerausgabe.contains(QStringLiteral("Aufruf:")), qPrintable(lauf.fehlerausgabe));
    QCOMPARE(ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
}

void TestWerkzeug::einvoicePruefer_data()
{
    QTest::addColumn<QByteArray>("skript");
    QTest::addColumn<Einvoice::Urteil>("urteil");
    using enum Einvoice::Urteil;
    // An empty script means no validator file is written at all.
    QTest::newRow("fehlt") << QByteArray() << Gescheitert;
    QTest::newRow("läuft nicht") << QByteArray("echo 'java fehlt'; exit 2") << Gescheitert;
    // exec lets sleep replace the shell, so the process Pruefen waits on is the sleep itself.
    QTest::newRow("hängt") << QByteArray("exec sleep 60") << Gescheitert;
    // Its text holds "valid" inside "invalid", yet the row must fail.
    QTest::newRow("ungültig") << QByteArray("echo 'invalid: 1 errors, 0 warnings'; exit 1") << Gescheitert;
    QTest::newRow("gültig") << QByteArray("echo valid") << Bestanden;
    // Exit code 0 alone does not pass; the output must say valid.
    QTest::newRow("Exit 0 ohne valid") << QByteArray("echo fertig") << Gescheitert;
}

// The e-invoice tests never skip: a validator that is missing, cannot run or
// hangs fails like an invalid file. A script stands in for the validator.
void TestWerkzeug::einvoicePruefer()
{
    QFETCH(QByteArray, skript);
    QFETCH(Einvoice::Urteil, urteil);
    // QTemporaryDir removes the folder, validator included, when the test ends.
    const QTemporaryDir ordner;
    const QString validator = ordner.filePath(QStringLiteral("validate"));
    if (!skript.isEmpty()) {
        QFile datei(validator);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // Shebang line plus the row's script; the owner execute bit is added afterwards, so the
        // file can be started.
        datei.write("#!/bin/sh\n" + skript + '\n');
        datei.close();
        QVERIFY(datei.setPermissions(datei.permissions() | QFileDevice::ExeOwner));
    }
    // r.xml is never created; the verdict depends only on what the script prints and returns. 2000
    // is passed as the third argument.
    const Einvoice::Befund befund = Einvoice::Pruefen(validator, ordner.filePath(QStringLiteral("r.xml")), 2000);
    QVERIFY2(befund.urteil == urteil, qPrintable(befund.text));
}

QTEST_GUILESS_MAIN(TestWerkzeug)
// Proposals one line each; --buchen takes only the exact, unambiguous
// matches and never the same transaction twice; a refused file books nothing.
void TestWerkzeug::kontoauszug()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    // Both helpers open their own Datenbank per call without a path. They read invoice data for
    // the given number in year 2026.
    const auto brutto = [](int nummer) {
        Datenbank db;
        return RechnungssummenLesen(db, Rechnungsschluessel{nummer, 2026}, Fahrtkosten::WiePapier).brutto;
    };
    const auto status = [](int nummer) {
        Datenbank db;
        return db.wert(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                       {nummer})
            .toInt();
    };
    const QString auszug = umgebung.ordner() + QStringLiteral("/auszug.xml");
    {
        QFile datei(auszug);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // Four entries. W1 is the exact gross of invoice 9 with its reference. W2 is 50,00 naming
        // invoice 10. W3 is 50,00 naming invoices 3 and 10. W4 is the gross of invoice 11 in CHF.
        datei.write(Camt053({
            {brutto(9), QStringLiteral("RE 2026-9"), QStringLiteral("Spedition Kral"), {}, {}, QStringLiteral("W1")},
            {Betrag::ausEinheiten(5000), QStringLiteral("Rechnung 10/2026"), QStringLiteral("Zahler"), {}, {}, QStringLiteral("W2")},
            {Betrag::ausEinheiten(5000), QStringLiteral("2026-3 2026-10"), QStringLiteral("Zahler"), {}, {}, QStringLiteral("W3")},
            {brutto(11), QStringLiteral("2026-11"), QStringLiteral("Zahler"), {}, {}, QStringLiteral("W4"), false, {}, QStringLiteral("CHF")},
        }));
    }
    // --vorschlaege prints one tab-separated line per entry: amount with currency, payer, invoice
    // or "keine", a number, and a text.
    Lauf lauf = starten({QStringLiteral("kontoauszug"), umgebung.datenbankpfad(), QStringLiteral("--aus"), auszug,
                         QStringLiteral("--vorschlaege")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    QStringList zeilen = lauf.ausgabe.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(zeilen.size(), 4);
    QVERIFY2(zeilen.at(0).startsWith(brutto(9).text() + QStringLiteral(" EUR\tSpedition Kral\t2026-9\t")), qPrintable(zeilen.at(0)));
    // ausEinheiten(5000) is printed as 50,00 EUR. W2 is matched to 2026-10 with 50 in the fourth
    // column.
    QVERIFY2(zeilen.at(1).startsWith(QStringLiteral("50,00 EUR\tZahler\t2026-10\t50\t")), qPrintable(zeilen.at(1)));
    // W3 names two invoices, so it gets no invoice, 0, and the tie text.
    QCOMPARE(zeilen.at(2), QStringLiteral("50,00 EUR\tZahler\tkeine\t0\tMehrere Rechnungen passen gleich gut: bitte selbst wählen."));
    QCOMPARE(zeilen.at(3), brutto(11).text() + QStringLiteral(" CHF\tZahler\tkeine\t0\tBetrag in CHF: nicht zugeordnet."));
    // Proposals book nothing: invoice 9 keeps status 20.
    QCOMPARE(status(9), 20);

    // Only W1 is booked: invoice 9 moves from 20 to 50, while invoice 10 stays at 20 because W2 is
    // not booked.
    lauf = starten({QStringLiteral("kontoauszug"), umgebung.datenbankpfad(), QStringLiteral("--aus"), auszug, QStringLiteral("--buchen")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    QVERIFY2(lauf.ausgabe.contains(QStringLiteral("\tgebucht\n")), qPrintable(lauf.ausgabe));
    QVERIFY2(lauf.ausgabe.trimmed().endsWith(QStringLiteral("Gebucht: 1 von 4 Umsätzen")), qPrintable(lauf.ausgabe));
    QCOMPARE(status(9), 50);
    QCOMPARE(status(10), 20);

    // The same statement again is recognised by its ID and books 0 of 4. The exit code is not
    // checked here.
    lauf = starten({QStringLiteral("kontoauszug"), umgebung.datenbankpfad(), QStringLiteral("--aus"), auszug, QStringLiteral("--buchen")});
    QVERIFY2(lauf.ausgabe.startsWith(QStringLiteral("Der Kontoauszug 2026-12-18-001 wurde am ")), qPrintable(lauf.ausgabe));
    QVERIFY2(lauf.ausgabe.contains(QStringLiteral("Bereits übernommen")), qPrintable(lauf.ausgabe));
    QVERIFY2(lauf.ausgabe.trimmed().endsWith(QStringLiteral("Gebucht: 0 von 4 Umsätzen")), qPrintable(lauf.ausgabe));

    {
        QFile datei(auszug);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // The QFile closes at the end of the braces, before the tool reads "kein XML" from the
        // same path.
        datei.write("kein XML");
    }
    lauf = starten({QStringLiteral("kontoauszug"), umgebung.datenbankpfad(), QStringLiteral("--aus"), auszug, QStringLiteral("--buchen")});
    QCOMPARE(lauf.exitCode, 1);
    // The message names the file by its bare name, not its full path, and goes to stderr.
    QVERIFY2(lauf.fehlerausgabe.startsWith(QStringLiteral("Die Datei auszug.xml ist kein lesbares XML")), qPrintable(lauf.fehlerausgabe));
}

#include "tst_werkzeug.moc"
