/*
 * Checks the tax helpers that need neither a database nor a window: the format check for VAT IDs
 * by country prefix, the mapping from vehicle code to ISO code with EU membership, and how stored
 * header columns are read back as a treatment. The tests run without a GUI via QTEST_GUILESS_MAIN.
 */
#include "Laender.h"
#include "Steuerbehandlung.h"
#include "UStIdNr.h"

#include <QtTest>

// The tax master data the invoices rely on: VAT IDs per country prefix,
// countries by vehicle code, the stored treatments.
class TestSteuerdaten : public QObject
{
    Q_OBJECT

private slots:
    void ustIdNr_data();
    void ustIdNr();
    void laender();
    void gespeicherteSteuer();
};

void TestSteuerdaten::ustIdNr_data()
{
    // An empty input counts as valid; blanks and lower case are accepted, and the Norwegian row
    // passes without a format check.
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<bool>("gueltig");
    QTest::newRow("leer") << "" << true;
    QTest::newRow("DE") << "DE 123 456 789" << true;
    QTest::newRow("DE kurz") << "DE12345678" << false;
    QTest::newRow("DE Buchstabe") << "DE12345678X" << false;
    QTest::newRow("AT") << "atu12345678" << true;
    QTest::newRow("AT ohne U") << "AT12345678" << false;
    QTest::newRow("NL") << "NL123456789B01" << true;
    QTest::newRow("NL ohne B") << "NL12345678901" << false;
    QTest::newRow("FR") << "FR XX 123456789" << true;
    QTest::newRow("FR mit O") << "FRO1123456789" << false;
    QTest::newRow("ES Buchstabe vorn") << "ESA12345678" << true;
    QTest::newRow("ES Buchstabe hinten") << "ES12345678Z" << true;
    QTest::newRow("ES nur Ziffern") << "ES123456789" << false;
    QTest::newRow("IE alt") << "IE1A23456B" << true;
    QTest::newRow("IE neu") << "IE1234567WA" << true;
    QTest::newRow("SE") << "SE123456789001" << true;
    QTest::newRow("SE falsches Ende") << "SE123456789012" << false;
    QTest::newRow("EL") << "EL123456789" << true;
    QTest::newRow("GR statt EL") << "GR123456789" << false;
    QTest::newRow("CH UID") << "CHE-123.456.789 MWST" << true;
    QTest::newRow("CH zu kurz") << "CHE-123.456.78" << false;
    QTest::newRow("Norwegen ungeprüft") << "NO123456789MVA" << true;
    QTest::newRow("ohne Länderkennzeichen") << "123456789" << false;
}

void TestSteuerdaten::ustIdNr()
{
    QFETCH(QString, eingabe);
    QFETCH(bool, gueltig);
    const QString fehler = UStIdNr::formatfehler(eingabe);
    // The format error is shown with the message so that a failing row shows why.
    QVERIFY2(fehler.isEmpty() == gueltig, qPrintable(fehler));
    if (!gueltig)
        QVERIFY(fehler.startsWith(QStringLiteral("Die USt-IdNr. ") + UStIdNr::bereinigt(eingabe)));
}

void TestSteuerdaten::laender()
{
    // Each case gives vehicle code, expected ISO code and EU membership; an empty code maps to DE,
    // and an unknown one gives a null string that is not in the EU.
    const QList<std::tuple<QString, QString, bool>> faelle = {
        {QStringLiteral("A"), QStringLiteral("AT"), true},  {QStringLiteral(""), QStringLiteral("DE"), true},
        {QStringLiteral("CH"), QStringLiteral("CH"), false}, {QStringLiteral("fl"), QStringLiteral("LI"), false},
        {QStringLiteral("PL"), QStringLiteral("PL"), true}, {QStringLiteral("GB"), QStringLiteral("GB"), false},
        {QStringLiteral("XYZ"), QString(), false},
    };
    for (const auto& [kennzeichen, iso, eu] : faelle) {
        QCOMPARE(Laender::isoCode(kennzeichen), iso);
        QCOMPARE(Laender::inEu(iso), eu);
    }
}

void TestSteuerdaten::gespeicherteSteuer()
{
    using S = Steuerbehandlung;
    // VAT charged: taxable, whatever the column says.
    QCOMPARE(Steuerbehandlungen::ausSpalten(1, {}, true).behandlung, S::Steuerpflichtig);
    // No VAT but "taxable" (rows from before the treatment): tax-free, general reason.
    const auto alt = Steuerbehandlungen::ausSpalten(0, {}, false);
    QCOMPARE(alt.behandlung, S::Steuerfrei);
    QCOMPARE(alt.befreiungsgrund, Steuerbehandlungen::AllgemeinerBefreiungsgrund);
    // Column 1 without VAT comes back as reverse charge; a stored reason 0 is kept, and an unknown
    // value such as 99 falls back to tax-free.
    const auto rc = Steuerbehandlungen::ausSpalten(1, {}, false);
    QCOMPARE(rc.behandlung, S::ReverseCharge);
    QCOMPARE(Steuerbehandlungen::ausSpalten(4, 0, false).befreiungsgrund, 0);
    QCOMPARE(Steuerbehandlungen::ausSpalten(99, {}, false).behandlung, S::Steuerfrei);
}

QTEST_GUILESS_MAIN(TestSteuerdaten)
#include "tst_steuerdaten.moc"
