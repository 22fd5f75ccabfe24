/*
 * Tests the numbering ranges kept in table NummernKreise. It covers reading the next number
 * without storing it and drawing it with the increment stored. It also covers the error numbers a
 * failed draw reports, a range held by another connection's open transaction, and two separate
 * processes drawing from one range at once. Each test gets a fresh Testumgebung from init, and
 * cleanup puts the database wait time back to 5000 first. The helpers gespeichert and wertSetzen
 * read and write a range row with plain SQL, so stored values are checked apart from the functions
 * under test.
 */
#include "Datenbank.h"
#include "Nummernkreise.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <set>

namespace {

// Reads one column of the range row for the given key through a fresh Datenbank. The column name
// is spliced into the SQL text while the key is bound as a parameter, so only fixed column names
// from the tests belong here.
QVariant gespeichert(const QString& spalte, const QString& schluessel = QStringLiteral("Kunde"))
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT %1 FROM NummernKreise WHERE Schluessel = ?").arg(spalte), {schluessel});
}

// Overwrites the stored value of a range, and the next number handed out is one above it: 41 gives
// 42 in lesenUndZiehen.
void wertSetzen(int wert, const QString& schluessel = QStringLiteral("Kunde"))
{
    Datenbank db;
    db.ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = ?"), {wert, schluessel});
}

} // namespace

class TestNummernkreise : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lesenUndZiehen();
    void fehlschlaege_data();
    void fehlschlaege();
    void gesperrterKreis();
    void zweiProgramme();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestNummernkreise::init()
{
    m_umgebung = std::make_unique<Testumgebung>();
}

void TestNummernkreise::cleanup()
{
    // gesperrterKreis lowers this static wait time to 100, so without the reset a later test would
    // inherit the short timeout.
    Datenbank::setzeWartezeit(5000);
    m_umgebung.reset();
}

void TestNummernkreise::lesenUndZiehen()
{
    wertSetzen(41);

    // Reading twice returns 42 both times and the row keeps 41, so reading only previews the next
    // number.
    QCOMPARE(NaechsteNummerLesen(QStringLiteral("Kunde"), 1), 42);
    QCOMPARE(NaechsteNummerLesen(QStringLiteral("Kunde"), 1), 42);
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), 41);

    // Drawing stores what it returns: 41 becomes 42, then the next draw gives 43.
    QCOMPARE(NaechsteNummer(QStringLiteral("Kunde"), 1), 42);
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), 42);
    QCOMPARE(NaechsteNummer(QStringLiteral("Kunde"), 1), 43);
    // Keys are compared ignoring letter case.
    QCOMPARE(NaechsteNummer(QStringLiteral("KUNDE"), 1), 44);

    QVERIFY(gespeichert(QStringLiteral("DatumAenderung")).isNull());  // drawing is no correction
    // Only the Kunde row was touched by these draws, so the Anrede row still holds 0.
    QCOMPARE(gespeichert(QStringLiteral("Wert"), QStringLiteral("Anrede")).toInt(), 0);
    QCOMPARE(NaechsteNummer(QStringLiteral("term"), 1), 1);

    // Invoice numbers run on past 16 bits, up to 2147483647.
    const QString reAus = QStringLiteral("ReAus");
    // 32767 is the largest 16-bit signed value; the next number 32768 must come back from both
    // reading and drawing.
    wertSetzen(32767, reAus);
    QCOMPARE(NaechsteNummerLesen(reAus, 1), 32768);
    QCOMPARE(NaechsteNummer(reAus, 1), 32768);
    // At 2147483647, the largest 32-bit signed value, both calls fail with error number 6 and the
    // stored value stays as it was.
    wertSetzen(2147483647, reAus);
    QCOMPARE(FehlernummerBeim([&] { NaechsteNummer(reAus, 1); }), 6);
    QCOMPARE(FehlernummerBeim([&] { NaechsteNummerLesen(reAus, 1); }), 6);
    QCOMPARE(gespeichert(QStringLiteral("Wert"), reAus).toLongLong(), 2147483647);
}

void TestNummernkreise::fehlschlaege_data()
{
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<int>("wert");  // stored for "Kunde" before the draw
    QTest::addColumn<int>("fehlerNr");

    // A key with no row fails with 3021, and so does a key with quotes and an OR clause, which
    // must be matched literally and reach no row. Unlike ReAus, Kunde already fails at 32767, so
    // the limit differs per range.
    QTest::newRow("Schlüssel ohne Zeile") << "Gibtsnicht" << 41 << 3021;
    QTest::newRow("Anführungszeichen im Schlüssel") << "Kunde' OR '1'='1" << 41 << 3021;
    QTest::newRow("Kreis erschöpft") << "Kunde" << 32767 << 6;
}

void TestNummernkreise::fehlschlaege()
{
    QFETCH(QString, schluessel);
    QFETCH(int, wert);
    QFETCH(int, fehlerNr);

    wertSetzen(wert);

    // Drawing and reading must fail with the same error number for each row.
    QCOMPARE(FehlernummerBeim([&] { NaechsteNummer(schluessel, 1); }), fehlerNr);
    QCOMPARE(FehlernummerBeim([&] { NaechsteNummerLesen(schluessel, 1); }), fehlerNr);

    // A failed call changes nothing: Kunde keeps its value, every other range still sums to 0, and
    // no row enters Logbuch.
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), wert);
    Datenbank db;
    QCOMPARE(db.wert(QStringLiteral("SELECT sum(Wert) FROM NummernKreise WHERE Schluessel <> 'Kunde'")).toInt(), 0);
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Logbuch")).toInt(), 0);  // the caller logs
}

void TestNummernkreise::gesperrterKreis()
{
    wertSetzen(7);
    {
        // A second connection updates the Kunde row inside an open transaction, so a draw has to
        // wait for it; with the wait time cut to 100 the draw gives up with error 3045.
        Datenbank anderes;
        Transaktion sperre(anderes);
        anderes.ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = 99 WHERE Schluessel = 'Kunde'"));
        Datenbank::setzeWartezeit(100);

        QCOMPARE(FehlernummerBeim([] { NaechsteNummer(QStringLiteral("Kunde"), 1); }), 3045);
    }  // the other program gives up its change

    // Once the transaction is left without bestaetigen its 99 is gone and 7 remains, and the next
    // draw gives 8.
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), 7);
    QCOMPARE(NaechsteNummer(QStringLiteral("Kunde"), 1), 8);
}

// Two programs draw from one range at once. Both wait for a shared start file,
// so neither has drawn before the other is ready; whatever their order then,
// every number is drawn once and none is skipped.
void TestNummernkreise::zweiProgramme()
{
    constexpr int kStart = 100;
    constexpr int kJe = 1000;
    wertSetzen(kStart);
    // The start file doesn't exist yet; each child gets the environment folder, the key, the count
    // to draw and this path.
    const QString startdatei = QDir(m_umgebung->ordner()).filePath(QStringLiteral("los"));

    QList<QProcess*> programme;
    for (int i = 0; i < 2; ++i) {
        auto* programm = new QProcess(this);
        programm->start(QStringLiteral(NUMMERNZIEHEN),
                        {m_umgebung->ordner(), QStringLiteral("Kunde"), QString::number(kJe), startdatei});
        programme << programm;
    }
    for (QProcess* programm : std::as_const(programme)) {
        // Each child prints "bereit" before waiting for the start file, so reading it from both,
        // with the stored value still 100, shows neither has drawn.
        QVERIFY(programm->waitForReadyRead(60000));
        QCOMPARE(programm->readLine(), QByteArray("bereit\n"));
    }
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), kStart);
    // Creating the empty file releases both children together.
    QFile los(startdatei);
    QVERIFY(los.open(QIODevice::WriteOnly));
    los.close();

    std::set<int> nummern;
    for (QProcess* programm : std::as_const(programme)) {
        QVERIFY(programm->waitForFinished(240000));
        const QString ausgabe = QString::fromUtf8(programm->readAllStandardOutput());
        QVERIFY2(programm->exitCode() == 0, qPrintable(ausgabe.right(200)));
        const QStringList zeilen = ausgabe.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Each child prints one number per line, exactly kJe lines.
        QCOMPARE(zeilen.size(), kJe);
        for (const QString& zeile : zeilen)
            nummern.insert(zeile.toInt());
    }

    // With kStart 100 and kJe 1000, the set must hold 2000 distinct numbers from 101 to 2100, and
    // the stored value must end at 2100.
    QCOMPARE(static_cast<int>(nummern.size()), 2 * kJe);  // no number twice
    QCOMPARE(*nummern.begin(), kStart + 1);
    QCOMPARE(*nummern.rbegin(), kStart + 2 * kJe);       // and no gap
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), kStart + 2 * kJe);
}

QTEST_GUILESS_MAIN(TestNummernkreise)
#include "tst_nummernkreise.moc"
