// Exact money, quantities and percentages, and the German number parser.
#include "Anzeigeformat.h"
#include "DatenFehler.h"
#include "Festkomma.h"

#include <QTest>

using Zahleneingabe::Fehler;

// Qt Test runs each private slot as a test; every slot ending in _data fills the table that its
// namesake reads one row at a time with QFETCH.
class TestFestkomma : public QObject
{
    Q_OBJECT

private slots:
    void lesen_data();
    void lesen();
    void rechnen_data();
    void rechnen();
    void ueberlaufWirdVerweigert();
    void textUndAnzeige();
    void ganzzahlen();
};

// Each row gives the input text, the number of decimal places allowed, the expected error code and
// the value in smallest units, which is the number times 10 to the power of stellen. For example
// "1.234,50" with 2 places gives 123450.
void TestFestkomma::lesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<qint64>("einheiten");

    // Error codes are stored as int. Rows that expect an error carry 0 units, which lesen never
    // compares.
    const auto ok = static_cast<int>(Fehler::Keiner);
    QTest::newRow("Komma") << "12,5" << 2 << ok << qint64(1250);
    QTest::newRow("Tausenderpunkt") << "1.234,50" << 2 << ok << qint64(123450);
    QTest::newRow("Millionen") << "1.234.567,89" << 2 << ok << qint64(123456789);
    QTest::newRow("Leerzeichen") << " 7 " << 2 << ok << qint64(700);
    QTest::newRow("negativ") << "-5" << 2 << ok << qint64(-500);
    QTest::newRow("Plus") << "+5" << 0 << ok << qint64(5);
    QTest::newRow("Eurozeichen") << "1.160,00 €" << 2 << ok << qint64(116000);
    // A missing integer part is accepted: ",5" with 3 places is 0,5 × 1000 = 500.
    QTest::newRow("nur Nachkomma") << ",5" << 3 << ok << qint64(500);
    // Trailing zeros past the allowed places are dropped rather than refused. Compare "12,345",
    // which is refused.
    QTest::newRow("Nullen hinten zählen nicht") << "12,500" << 2 << ok << qint64(1250);
    QTest::newRow("minus null ist null") << "-0,00" << 2 << ok << qint64(0);
    QTest::newRow("Menge") << "1,5" << 3 << ok << qint64(1500);
    QTest::newRow("Prozent") << "12,5" << 2 << ok << qint64(1250);
    // This is the largest value the rows expect to pass; the row "zu groß" has one digit more and
    // must report Ueberlauf.
    QTest::newRow("größter Wert") << "99.999.999.999,99" << 2 << ok << qint64(9999999999999);

    QTest::newRow("leer") << "" << 2 << int(Fehler::Leer) << qint64(0);
    QTest::newRow("nur Blanks") << "   " << 2 << int(Fehler::Leer) << qint64(0);
    QTest::newRow("Buchstaben") << "abc" << 2 << int(Fehler::KeineZahl) << qint64(0);
    // A point is accepted only as a thousands separator before full groups, as in the rows above,
    // so "12.5" and "1.2.3" are not numbers.
    QTest::newRow("Punkt als Komma") << "12.5" << 2 << int(Fehler::KeineZahl) << qint64(0);
    QTest::newRow("falsche Gruppen") << "1.2.3" << 2 << int(Fehler::KeineZahl) << qint64(0);
    QTest::newRow("zwei Kommas") << "1,2,3" << 2 << int(Fehler::KeineZahl) << qint64(0);
    QTest::newRow("Zeichen dazwischen") << "12a" << 2 << int(Fehler::KeineZahl) << qint64(0);
    QTest::newRow("nur Vorzeichen") << "-" << 2 << int(Fehler::KeineZahl) << qint64(0);
    QTest::newRow("Leerzeichen innen") << "1 234" << 2 << int(Fehler::KeineZahl) << qint64(0);
    QTest::newRow("drei Stellen für Cent") << "12,345" << 2 << int(Fehler::ZuVieleStellen) << qint64(0);
    QTest::newRow("Bruch in Ganzzahl") << "1,5" << 0 << int(Fehler::ZuVieleStellen) << qint64(0);
    QTest::newRow("zu groß") << "99999999999999" << 2 << int(Fehler::Ueberlauf) << qint64(0);
    // Sixty nines must be reported as an overflow, not as unreadable text, so the parser cannot
    // refuse input by length alone.
    QTest::newRow("sehr lang") << QString(60, QLatin1Char('9')) << 2 << int(Fehler::Ueberlauf) << qint64(0);
}

void TestFestkomma::lesen()
{
    QFETCH(QString, text);
    QFETCH(int, stellen);
    QFETCH(int, fehler);
    QFETCH(qint64, einheiten);
    const Zahleneingabe::Ergebnis ergebnis = Zahleneingabe::lesen(text, stellen);
    QCOMPARE(static_cast<int>(ergebnis.fehler), fehler);
    // Units are only compared on success. A success must carry an empty message and a failure a
    // non-empty one.
    if (ergebnis.ok()) {
        QCOMPARE(ergebnis.einheiten, einheiten);
        QVERIFY(ergebnis.meldung().isEmpty());
    } else {
        QVERIFY(!ergebnis.meldung().isEmpty());
    }
}

// Products and sums where binary floating point and exact decimals differ.
void TestFestkomma::rechnen_data()
{
    // Both columns are strings: each result is turned into text here, so rechnen only compares two
    // texts.
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<QString>("erwartet");

    // These helpers dereference the optional from ausText without a check, so every literal passed
    // to them must parse.
    const auto b = [](const char* t) { return *Betrag::ausText(QString::fromUtf8(t)); };
    const auto m = [](const char* t) { return *Menge::ausText(QString::fromUtf8(t)); };
    const auto p = [](const char* t) { return *Prozent::ausText(QString::fromUtf8(t)); };

    // 2,50 × 19 % = 0,475, which rounds to 0,48. The next row, 10,50 × 19 % = 1,995, rounds to
    // 2,00.
    QTest::newRow("19 % von 2,50") << Anteil(b("2,50"), p("19")).text() << "0,48";
    QTest::newRow("19 % von 10,50") << Anteil(b("10,50"), p("19")).text() << "2,00";
    QTest::newRow("brutto 10,50") << (b("10,50") + Anteil(b("10,50"), p("19"))).text() << "12,50";
    QTest::newRow("1,5 × 0,33") << (m("1,5") * b("0,33")).text() << "0,50";
    QTest::newRow("3 × 33,33") << (m("3") * b("33,33")).text() << "99,99";
    QTest::newRow("0,1 + 0,2") << (b("0,1") + b("0,2")).text() << "0,30";
    // -0,005 becomes -0,01, so a half is rounded away from zero. The next row, 0,00499, rounds
    // down to 0,00.
    QTest::newRow("halber Cent negativ") << (m("0,5") * b("-0,01")).text() << "-0,01";
    QTest::newRow("knapp unter halb") << (m("0,499") * b("0,01")).text() << "0,00";
    QTest::newRow("Rabatt 10 %") << Rabattiert(b("10"), p("10")).text() << "9,00";
    // 0,99 less 12,5 % is 0,86625, which rounds to 0,87.
    QTest::newRow("Rabatt 12,5 %") << Rabattiert(b("0,99"), p("12,5")).text() << "0,87";
    QTest::newRow("Zeilenwert einmal gerundet") << Nettowert(m("3"), b("10"), p("10")).text() << "27,00";
    // 7 × 0,15 = 1,05, and half of that is 0,525, which rounds to 0,53.
    QTest::newRow("Zeilenwert 7 × 0,15 − 50 %") << Nettowert(m("7"), b("0,15"), p("50")).text() << "0,53";
    QTest::newRow("Rabatt 100 %") << Nettowert(m("2"), b("10"), p("100")).text() << "0,00";
}

void TestFestkomma::rechnen()
{
    QFETCH(QString, ergebnis);
    QFETCH(QString, erwartet);
    QCOMPARE(ergebnis, erwartet);
}

void TestFestkomma::ueberlaufWirdVerweigert()
{
    // gross is one unit below Grenze. Each computation below passes that bound in one direction
    // and must throw.
    const Betrag gross = Betrag::ausEinheiten(Zahleneingabe::Grenze - 1);
    // pruefen returns true only for a DatenFehler with number Ueberlauf. No exception, or another
    // number, gives false, and other exception types leave the test.
    const auto pruefen = [](auto rechnung) {
        try {
            rechnung();
        } catch (const DatenFehler& fehler) {
            return fehler.nummer() == Fehlernummer::Ueberlauf;
        }
        return false;
    };
    QVERIFY(pruefen([&] { return gross + Betrag::ausEinheiten(1); }));
    QVERIFY(pruefen([&] { return -gross - Betrag::ausEinheiten(1); }));
    QVERIFY(pruefen([&] { return gross * 2; }));
    // Even the factor 1,001 takes gross past the bound.
    QVERIFY(pruefen([&] { return gross * *Menge::ausText(QStringLiteral("1,001")); }));
    // Extreme qint64 inputs must be refused, not wrapped around.
    QVERIFY(pruefen([&] { return Betrag::ganz(std::numeric_limits<qint64>::max()); }));
    QVERIFY(pruefen([&] { return Betrag::ausEinheiten(std::numeric_limits<qint64>::min()); }));
    // Subtracting the largest value from itself must give 0 without throwing.
    QCOMPARE((gross - gross).einheiten(), 0);
}

void TestFestkomma::textUndAnzeige()
{
    // An amount always shows two places with point grouping, while a quantity drops trailing
    // zeros.
    QCOMPARE(Anzeigeformat::betrag(Betrag::ausEinheiten(123450)), QStringLiteral("1.234,50"));
    QCOMPARE(Anzeigeformat::betrag(Betrag::ausEinheiten(-5)), QStringLiteral("-0,05"));
    QCOMPARE(Anzeigeformat::betrag(Betrag::ganz(7)), QStringLiteral("7,00"));
    QCOMPARE(Anzeigeformat::betragEuro(Betrag::ausEinheiten(116000)), QStringLiteral("1.160,00 €"));
    QCOMPARE(Anzeigeformat::betrag(Betrag::ausEinheiten(99999999999)), QStringLiteral("999.999.999,99"));
    QCOMPARE(Anzeigeformat::menge(Menge::ausEinheiten(1500)), QStringLiteral("1,5"));
    QCOMPARE(Anzeigeformat::menge(Menge::ganz(3)), QStringLiteral("3"));
    QCOMPARE(Anzeigeformat::prozent(Prozent::ausEinheiten(1250)), QStringLiteral("12,5"));
    // A percentage is kept with two places but shown with one by default, so 12,25 is shown as
    // 12,3. A second argument of 0 shows no places.
    QCOMPARE(Anzeigeformat::prozent(Prozent::ausEinheiten(1225)), QStringLiteral("12,3"));
    QCOMPARE(Anzeigeformat::prozent(Prozent::ganz(16), 0), QStringLiteral("16"));
    // What is shown reads back as the same value.
    for (const qint64 einheiten : {qint64(0), qint64(1), qint64(-99), qint64(123456789), Zahleneingabe::Grenze - 1}) {
        // What text() writes, ausText reads back to the same units, including negative values and
        // the largest value.
        const Betrag wert = Betrag::ausEinheiten(einheiten);
        QCOMPARE(Betrag::ausText(wert.text())->einheiten(), einheiten);
    }
}

void TestFestkomma::ganzzahlen()
{
    // ganzzahl trims blanks, accepts thousands points and checks the inclusive range min to max.
    // It returns nullopt for a fraction, a negative number below min, or a value past max.
    QCOMPARE(Zahleneingabe::ganzzahl(QStringLiteral(" 10020030 "), 0, 99999999), std::optional<qint64>(10020030));
    QCOMPARE(Zahleneingabe::ganzzahl(QStringLiteral("32.767"), 0, 32767), std::optional<qint64>(32767));
    QCOMPARE(Zahleneingabe::ganzzahl(QStringLiteral("32768"), 0, 32767), std::nullopt);
    QCOMPARE(Zahleneingabe::ganzzahl(QStringLiteral("-1"), 0, 32767), std::nullopt);
    QCOMPARE(Zahleneingabe::ganzzahl(QStringLiteral("1,5"), 0, 32767), std::nullopt);
    QCOMPARE(Zahleneingabe::ganzzahl(QStringLiteral("12.5"), 0, 32767), std::nullopt);
}

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFestkomma)
#include "tst_festkomma.moc"
