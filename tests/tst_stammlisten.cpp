// Refreshing bank codes from the Bundesbank's file and adding postcodes from a
// CSV file: what lands in the tables, and that a faulty file or a database in
// use changes nothing.

#include "Datenbank.h"
#include "Stammlisten.h"
#include "Testumgebung.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <functional>

namespace {

using Zeilen = QList<QByteArray>;

// The hand-written sample of the Bundesbank's file: 8 lines, 6 main offices, Windows-1252.
Zeilen bundesbankZeilen()
{
    // Splits the text on LF and drops a trailing CR from each line, so the sample reads the same
    // with either line end. The empty piece left after the final line end is removed.
    Zeilen zeilen = Dateiinhalt(QStringLiteral(TESTDATEN "/blz_bundesbank.txt")).split('\n');
    for (QByteArray& zeile : zeilen)
        zeile.chop(zeile.endsWith('\r') ? 1 : 0);
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// Rebuilds the file with CRLF after every line, the last one included, so a changed list of lines
// becomes file content again.
QByteArray verbinden(const Zeilen& zeilen)
{
    return zeilen.join("\r\n") + "\r\n";
}

// Always writes eingabe.txt in the environment's folder and truncates it, so each call replaces
// the previous test file. A failed or short write ends the whole run through qFatal.
QString dateiAnlegen(const Testumgebung& umgebung, const QByteArray& inhalt)
{
    const QString pfad = QDir(umgebung.ordner()).filePath(QStringLiteral("eingabe.txt"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(inhalt) != inhalt.size())
        qFatal("Testdatei %s nicht geschrieben", qPrintable(pfad));
    return pfad;
}

// Every row of a table, to show that a refused import left it as it was.
QStringList tabelleninhalt(const QString& tabelle)
{
    Datenbank db;
    // ORDER BY 1 sorts by the first column, so two reads of an unchanged table give equal lists.
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(Bezeichner(tabelle)));
    QStringList zeilen;
    while (abfrage.next()) {
        QStringList werte;
        for (int i = 0; i < abfrage.record().count(); ++i)
            werte << abfrage.value(i).toString();
        zeilen << werte.join(QLatin1Char('|'));
    }
    return zeilen;
}

// Unlike tabelleninhalt, this writes NULL for null fields, so a missing value differs from an
// empty text. It keeps the order of the given SQL.
QStringList zeilenVon(const QString& sql)
{
    Datenbank db;
    QSqlQuery abfrage = db.abfragen(sql);
    QStringList zeilen;
    while (abfrage.next()) {
        QStringList werte;
        for (int i = 0; i < abfrage.record().count(); ++i)
            werte << (abfrage.isNull(i) ? QStringLiteral("NULL") : abfrage.value(i).toString());
        zeilen << werte.join(QLatin1Char('|'));
    }
    return zeilen;
}

// A running program on another workstation.
void andererArbeitsplatzMeldetSichAn()
{
    // Both the start and the last sign of life are set to now, for a session of another user,
    // workstation and process.
    const QString jetzt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Datenbank().ausfuehren(QStringLiteral("INSERT INTO MSysSitzungen (Anwender, Arbeitsplatz, ProzessID, Beginn, Lebenszeichen) "
                                          "VALUES ('Meier', 'BUERO-2', 4711, ?, ?)"),
                           {jetzt, jetzt});
}

// Covers the CSV cases the reader must handle: a header line, quoted and unquoted fields, a repeat
// in other letter case with an empty Vorwahl, and a blank line. It also has spaces around a quoted
// field, doubled quotes inside quotes, a semicolon inside quotes and a UTF-8 umlaut.
const QByteArray kOrtsliste =
    "PLZ;Ort;Vorwahl\r\n"
    "10115;Berlin;030\r\n"
    "\"33602\";\"Bielefeld\";\"0521\"\r\n"
    "33602;BIELEFELD;\r\n"
    "\r\n"
    "06108; \"Halle (Saale)\" ;0345\r\n"
    "\"01067\";\"Dresden \"\"Altstadt\"\"\";0351\r\n"
    "12345;\"Ort; mit Semikolon\";\r\n"
    "33330;G\xC3\xBCtersloh;05241\r\n";

} // namespace

class TestStammlisten : public QObject
{
    Q_OBJECT

private slots:
    // One demo environment serves the whole class.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void bundesbankdateiErsetztBanken();
    void bundesbankdateiFehlerhaft_data();
    void bundesbankdateiFehlerhaft();
    void ortslisteEinlesen_data();
    void ortslisteEinlesen();
    void ortslisteFehlerhaft_data();
    void ortslisteFehlerhaft();
    void grosseOrtsliste();
    void datenbankInBenutzung_data();
    void datenbankInBenutzung();

private:
    // One demo database for all faulty files: each of them must leave it unchanged anyway.
    std::unique_ptr<Testumgebung> m_unveraendert;
};

void TestStammlisten::initTestCase()
{
    m_unveraendert = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
}

// The program folder is set back to the shared environment's folder before every test, so a test
// reaches that database unless it makes its own Testumgebung.
void TestStammlisten::init()
{
    ProgrammordnerUebernehmen(m_unveraendert->ordner());
}

void TestStammlisten::cleanupTestCase()
{
    m_unveraendert.reset();
}

void TestStammlisten::bundesbankdateiErsetztBanken()
{
    // This test uses its own demo environment because it does change BLZ.
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString sql = QStringLiteral("SELECT BLZ, Name, Kuerzel, Kuerzel1, BIC FROM BLZ ORDER BY BLZID");
    const QStringList erwartet = {
        QStringLiteral("10000000|Bundesbank|BBk Berlin|NULL|MARKDEF1100"),
        QStringLiteral("10010010|Postbank Ndl der Deutsche Bank|Postbank Ndl DB Berlin|NULL|PBNKDEFFXXX"),
        QStringLiteral("20050550|Hamburger Sparkasse|Haspa Hamburg|NULL|HASPDEHHXXX"),
        QStringLiteral("47860125|Volksbank Bielefeld-Gütersloh|VB Bi-GT Gütersloh|NULL|GENODEM1GTL"),
        QStringLiteral("48050161|Sparkasse Bielefeld|Spk Bielefeld|NULL|SPBIDE3BXXX"),
        QStringLiteral("70020270|UniCredit Bank - HypoVereinsbank|UniCredit Bank-HypoVereinbk|NULL|HYVEDEMMXXX"),
    };

    const Stammlisten::Bankergebnis ergebnis =
        Stammlisten::BankleitzahlenErsetzen(umgebung.datenbankpfad(), dateiAnlegen(umgebung, verbinden(bundesbankZeilen())));
    // Eight lines are read, and six main offices are stored where six banks were before. Kuerzel1
    // stays NULL for every row.
    QCOMPARE(ergebnis.zeilen, 8);
    QCOMPARE(ergebnis.banken, 6);
    QCOMPARE(ergebnis.vorher, 6);
    QCOMPARE(zeilenVon(sql), erwartet);

    // A file of the years before 2013 has no IBAN rule at the end of its lines.
    Zeilen alt = bundesbankZeilen();
    // Cutting the last six bytes of each line gives the older layout without the IBAN rule, and
    // the same six banks must result.
    for (QByteArray& zeile : alt)
        zeile.chop(6);
    Stammlisten::BankleitzahlenErsetzen(umgebung.datenbankpfad(), dateiAnlegen(umgebung, verbinden(alt)));
    QCOMPARE(zeilenVon(sql), erwartet);
}

void TestStammlisten::bundesbankdateiFehlerhaft_data()
{
    QTest::addColumn<std::function<QByteArray()>>("datei");
    QTest::addColumn<QString>("meldung");

    // Builds each case lazily: every call reads the sample afresh, applies one change and joins
    // the lines again, so no case sees another case's change.
    const auto geaendert = [](const std::function<void(Zeilen&)>& aendern) {
        return std::function<QByteArray()>([aendern] {
            Zeilen zeilen = bundesbankZeilen();
            aendern(zeilen);
            return verbinden(zeilen);
        });
    };
    QTest::newRow("kurze Zeile") << geaendert([](Zeilen& z) { z[2].truncate(120); }) << "Zeile 3, Spalte 121";
    QTest::newRow("lange Zeile") << geaendert([](Zeilen& z) { z[4].append('X'); }) << "Zeile 5, Spalte 175";
    QTest::newRow("alte Zeile in neuer Datei") << geaendert([](Zeilen& z) { z[5].chop(6); }) << "Zeile 6, Spalte 169";
    QTest::newRow("Leerzeile dazwischen") << geaendert([](Zeilen& z) { z.insert(2, QByteArray()); }) << "Zeile 3, Spalte 1:";
    QTest::newRow("Buchstabe in der Bankleitzahl") << geaendert([](Zeilen& z) { z[1][2] = 'O'; }) << "Zeile 2, Spalte 3";
    QTest::newRow("unbekanntes Merkmal") << geaendert([](Zeilen& z) { z[0][8] = '3'; }) << "Zeile 1, Spalte 9";
    // Blanking the 58 bytes from index 9 empties the name field, which is reported at its first
    // column, 10.
    QTest::newRow("Name leer") << geaendert([](Zeilen& z) { z[1].replace(9, 58, QByteArray(58, ' ')); }) << "Zeile 2, Spalte 10";
    QTest::newRow("Tabulator") << geaendert([](Zeilen& z) { z[3][20] = '\t'; }) << "Zeile 4, Spalte 21";
    QTest::newRow("Byte außerhalb Windows-1252") << geaendert([](Zeilen& z) { z[3][15] = '\x81'; }) << "Zeile 4, Spalte 16";
    // Reading the sample as Latin-1 and writing it as UTF-8 makes each byte above 0x7F two bytes.
    // The message names the first such place and says the file is UTF-8.
    QTest::newRow("UTF-8 statt Windows-1252") << std::function<QByteArray()>([] {
        const QByteArray ansi = verbinden(bundesbankZeilen());
        return QString::fromLatin1(ansi).toUtf8();
    }) << "Zeile 5, Spalte 31: Die Datei ist in UTF-8 kodiert";
    // With byte index 8 set to '2' in every line, no main office is left.
    QTest::newRow("nur Filialen") << geaendert([](Zeilen& z) {
        for (QByteArray& zeile : z)
            zeile[8] = '2';
    }) << "keine Hauptstelle";
    // A single CRLF counts as a file without lines.
    QTest::newRow("leere Datei") << std::function<QByteArray()>([] { return QByteArray("\r\n"); }) << "keine Zeilen";
}

void TestStammlisten::bundesbankdateiFehlerhaft()
{
    QFETCH(std::function<QByteArray()>, datei);
    QFETCH(QString, meldung);
    const Testumgebung& umgebung = *m_unveraendert;
    // Snapshot taken before the import; the refused file must leave BLZ exactly as it was.
    const QStringList vorher = tabelleninhalt(QStringLiteral("BLZ"));
    const QString pfad = dateiAnlegen(umgebung, datei());

    // Only a DatenFehler is caught. Any other exception escapes and fails the test, and no
    // exception at all reaches QFAIL.
    try {
        Stammlisten::BankleitzahlenErsetzen(umgebung.datenbankpfad(), pfad);
        QFAIL("Die fehlerhafte Datei wurde angenommen.");
    } catch (const DatenFehler& fehler) {
        QVERIFY2(fehler.beschreibung().contains(meldung), qPrintable(fehler.beschreibung()));
    }
    QCOMPARE(tabelleninhalt(QStringLiteral("BLZ")), vorher);
}

void TestStammlisten::ortslisteEinlesen_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("UTF-8") << kOrtsliste;
    // The same list with a UTF-8 BOM and as Windows-1252 (toLatin1 of the decoded text) must give
    // the same rows.
    QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBF" + kOrtsliste);
    QTest::newRow("Windows-1252") << QString::fromUtf8(kOrtsliste).toLatin1();
}

void TestStammlisten::ortslisteEinlesen()
{
    QFETCH(QByteArray, inhalt);
    Testumgebung umgebung;
    // Two rows already exist: 'berlin' without a Vorwahl, and Halle with its Vorwahl.
    Datenbank().ausfuehren(QStringLiteral("INSERT INTO PLZ (PLZ, Ort, Vorwahl) VALUES ('10115', 'berlin', NULL), ('06108', 'Halle (Saale)', '0345')"));

    const Stammlisten::Ortsergebnis ergebnis = Stammlisten::PostleitzahlenEinlesen(umgebung.datenbankpfad(), dateiAnlegen(umgebung, inhalt));
    // Trace: the header and the blank line are skipped, which leaves 7 rows. Bielefeld, Dresden,
    // the semicolon place and Gütersloh are new (4). Berlin matches 'berlin' regardless of case
    // and gains 030 (1). BIELEFELD and Halle repeat existing rows (2).
    QCOMPARE(ergebnis.gelesen, 7);
    QCOMPARE(ergebnis.neu, 4);
    QCOMPARE(ergebnis.vorwahlErgaenzt, 1);
    QCOMPARE(ergebnis.doppelt, 2);
    // Existing rows keep their spelling ('berlin' stays lower case), and new rows follow in file
    // order. The quotes and the spaces around them are gone.
    QCOMPARE(zeilenVon(QStringLiteral("SELECT PLZ, Ort, Vorwahl FROM PLZ ORDER BY PLZID")),
             QStringList({QStringLiteral("10115|berlin|030"), QStringLiteral("06108|Halle (Saale)|0345"),
                          QStringLiteral("33602|Bielefeld|0521"), QStringLiteral("01067|Dresden \"Altstadt\"|0351"),
                          QStringLiteral("12345|Ort; mit Semikolon|NULL"), QStringLiteral("33330|Gütersloh|05241")}));
}

void TestStammlisten::ortslisteFehlerhaft_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    // A file without a header line is accepted too. Lines count from the first line of the file,
    // and every line needs exactly three columns.
    QTest::newRow("Spalte fehlt") << QByteArray("10115;Berlin;030\n33602;Bielefeld\n") << "Zeile 2: 2 Spalten statt 3";
    QTest::newRow("Spalte zu viel") << QByteArray("10115;Berlin;030;x\n") << "Zeile 1: 4 Spalten statt 3";
    QTest::newRow("Ort leer") << QByteArray("PLZ;Ort;Vorwahl\n10115;Berlin;030\n33602;  ;0521\n") << "Zeile 3, Spalte 2 (Ort)";
    QTest::newRow("Ort leer in Anführungszeichen") << QByteArray("33602;\"\";0521\n") << "Zeile 1, Spalte 2 (Ort)";
    QTest::newRow("Postleitzahl vierstellig") << QByteArray("1067;Dresden;0351\n") << "Zeile 1, Spalte 1 (PLZ)";
    QTest::newRow("Vorwahl mit Buchstaben") << QByteArray("10115;Berlin;O30\n") << "Zeile 1, Spalte 3 (Vorwahl)";
    QTest::newRow("Anführungszeichen offen") << QByteArray("10115;\"Berlin;030\n") << "Zeile 1, Spalte 2 (Ort): Das Anführungszeichen";
    QTest::newRow("Text nach Anführungszeichen") << QByteArray("10115;\"Berlin\" Mitte;030\n") << "Zeile 1, Spalte 2 (Ort): Text nach";
    QTest::newRow("weder UTF-8 noch Windows-1252") << QByteArray("10115;Berlin;030\n33602;Bielef\x81ld;0521\n") << "Zeile 2, Spalte 13";
    QTest::newRow("nur Kopfzeile") << QByteArray("PLZ;Ort;Vorwahl\n") << "keine Postleitzahlen";
}

void TestStammlisten::ortslisteFehlerhaft()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    const Testumgebung& umgebung = *m_unveraendert;
    const QStringList vorher = tabelleninhalt(QStringLiteral("PLZ"));

    try {
        Stammlisten::PostleitzahlenEinlesen(umgebung.datenbankpfad(), dateiAnlegen(umgebung, inhalt));
        QFAIL("Die fehlerhafte Datei wurde angenommen.");
    } catch (const DatenFehler& fehler) {
        QVERIFY2(fehler.beschreibung().contains(meldung), qPrintable(fehler.beschreibung()));
    }
    QCOMPARE(tabelleninhalt(QStringLiteral("PLZ")), vorher);
}

// 10 MB of rows in which 20,000 postcode rows repeat with umlauts in other letter cases.
void TestStammlisten::grosseOrtsliste()
{
    constexpr int kEindeutig = 20000;
    Testumgebung umgebung;
    QByteArray inhalt;
    inhalt.reserve(11 * 1024 * 1024);
    int zeilen = 0;
    // Rows are appended until the content reaches 10 MB; zeilen counts them for the checks.
    for (; inhalt.size() < 10 * 1024 * 1024; ++zeilen) {
        const int nummer = zeilen % kEindeutig;
        // Every other block of 20000 rows spells the place in capitals. Row 20003, for example,
        // gives 10003 and ÖLMÜHLE-3, a repeat of row 3 differing only in case, with the Vorwahl
        // 02003.
        const QByteArray ort = (zeilen / kEindeutig) % 2 ? "ÖLMÜHLE-" : "Ölmühle-";
        inhalt += QByteArray::number(10000 + nummer) + ';' + ort + QByteArray::number(nummer) + ";0" + QByteArray::number(2000 + nummer % 7000) + "\r\n";
    }

    const Stammlisten::Ortsergebnis ergebnis = Stammlisten::PostleitzahlenEinlesen(umgebung.datenbankpfad(), dateiAnlegen(umgebung, inhalt));
    // Every row is read, only the first block is new, and the rest count as duplicates.
    // integrity_check confirms the file after the large import.
    QCOMPARE(ergebnis.gelesen, zeilen);
    QCOMPARE(ergebnis.neu, kEindeutig);
    QCOMPARE(ergebnis.doppelt, zeilen - kEindeutig);
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT count(*) FROM PLZ")).toInt(), kEindeutig);
    QCOMPARE(Datenbank().wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestStammlisten::datenbankInBenutzung_data()
{
    QTest::addColumn<QString>("tabelle");
    QTest::newRow("Bankleitzahlen") << QStringLiteral("BLZ");
    QTest::newRow("Postleitzahlen") << QStringLiteral("PLZ");
}

void TestStammlisten::datenbankInBenutzung()
{
    QFETCH(QString, tabelle);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    // A current session of another workstation must stop both imports with error number 3045 and
    // leave the table unchanged.
    andererArbeitsplatzMeldetSichAn();
    const QStringList vorher = tabelleninhalt(tabelle);

    const int nummer = FehlernummerBeim([&] {
        if (tabelle == QLatin1String("BLZ"))
            Stammlisten::BankleitzahlenErsetzen(umgebung.datenbankpfad(), dateiAnlegen(umgebung, verbinden(bundesbankZeilen())));
        else
            Stammlisten::PostleitzahlenEinlesen(umgebung.datenbankpfad(), dateiAnlegen(umgebung, kOrtsliste));
    });
    QCOMPARE(nummer, 3045);
    QCOMPARE(tabelleninhalt(tabelle), vorher);
}

QTEST_GUILESS_MAIN(TestStammlisten)
#include "tst_stammlisten.moc"
