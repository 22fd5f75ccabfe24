// Invoice keys, the dated VAT rate and the exact invoice totals.
#include "Datenbank.h"
#include "Rechnungssummen.h"
#include "Testumgebung.h"

#include <QTest>

class TestRechnungssummen : public QObject
{
    Q_OBJECT

private slots:
    void schluessel_data();
    void schluessel();
    void summen_data();
    void summen();
    void mwstSatzNachDatum();
    void gespeicherteRechnung();
    void bruchImBetrag_data();
    void bruchImBetrag();
};

Q_DECLARE_METATYPE(std::optional<Rechnungsschluessel>)

void TestRechnungssummen::schluessel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("nummer");  // 0: no key
    QTest::addColumn<int>("jahr");
    QTest::newRow("einfach") << "2004-17" << 17 << 2004;
    QTest::newRow("dreistellig") << "2004-123" << 123 << 2004;
    // 2147483647 is the largest qint32 and is read; one more gives no key.
    QTest::newRow("gross") << "2026-2147483647" << 2147483647 << 2026;
    QTest::newRow("ohne Nummer") << "2004-" << 0 << 0;
    QTest::newRow("leer") << "" << 0 << 0;
    QTest::newRow("Buchstabe") << "20a4-17" << 0 << 0;
    QTest::newRow("zu gross") << "2026-2147483648" << 0 << 0;
    // Number 0 is no key either.
    QTest::newRow("null") << "2026-0" << 0 << 0;
}

void TestRechnungssummen::schluessel()
{
    QFETCH(QString, text);
    QFETCH(qint32, nummer);
    QFETCH(int, jahr);
    const std::optional<Rechnungsschluessel> gelesen = Rechnungsschluessel::lesen(text);
    QCOMPARE(gelesen.has_value(), nummer != 0);
    if (gelesen) {
        QCOMPARE(gelesen->nummer, nummer);
        QCOMPARE(gelesen->jahr, jahr);
        // text() rebuilds the same string: year 2004 and number 17 give "2004-17".
        QCOMPARE(gelesen->text(), text);
    }
}

void TestRechnungssummen::summen_data()
{
    // Positions as "quantity;price;discount", travel costs, VAT flag and rate.
    QTest::addColumn<QStringList>("positionen");
    QTest::addColumn<QString>("fahrtkosten");
    QTest::addColumn<bool>("mitMwSt");
    QTest::addColumn<QString>("satz");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("beschriftung");

    // 19 % of 1.000,00 is 190,00; the gross is the sum of both.
    QTest::newRow("1000 zu 19") << QStringList{"1;1000;0"} << "0" << true << "19"
                                << "EUR: 1.000,00 €\r\nMwSt:   190,00 €\r\nBetrag: 1.190,00 €" << "MwSt 19%";
    QTest::newRow("1000 zu 16") << QStringList{"1;1000;0"} << "0" << true << "16"
                                << "EUR: 1.000,00 €\r\nMwSt:   160,00 €\r\nBetrag: 1.160,00 €" << "MwSt 16%";
    // Each position rounds to the cent on its own: 3 × 0,50.
    QTest::newRow("1,5 x 0,33 dreimal") << QStringList{"1,5;0,33;0", "1,5;0,33;0", "1,5;0,33;0"} << "0" << false
                                        << "19" << "EUR: 1,50 €\r\nMwSt:   0.00 €\r\nBetrag: 1,50 €" << "MwSt 0%";
    // Double arithmetic gives 1,995 → 2,00 only by luck; the exact rule rounds 1,995 up.
    QTest::newRow("10,50 zu 19") << QStringList{"1;10,50;0"} << "0" << true << "19"
                                 << "EUR: 10,50 €\r\nMwSt:   2,00 €\r\nBetrag: 12,50 €" << "MwSt 19%";
    // 2 × 100 = 200, less 12,5 % is 175,00; 7 % of that is 12,25, for 187,25 in all.
    QTest::newRow("Rabatt 12,5") << QStringList{"2;100;12,5"} << "0" << true << "7"
                                 << "EUR: 175,00 €\r\nMwSt:   12,25 €\r\nBetrag: 187,25 €" << "MwSt 7%";
    // Travel costs join the net before VAT: 100 + 50 = 150, and 19 % of 150 is 28,50.
    QTest::newRow("Fahrtkosten") << QStringList{"1;100;0"} << "50" << true << "19"
                                 << "EUR: 150,00 €\r\nMwSt:   28,50 €\r\nBetrag: 178,50 €" << "MwSt 19%";
    // With mitMwSt false the label reads MwSt 0% although the rate column holds 19.
    QTest::newRow("keine Positionen") << QStringList{} << "0" << false << "19"
                                      << "EUR: 0,00 €\r\nMwSt:   0.00 €\r\nBetrag: 0,00 €" << "MwSt 0%";
}

void TestRechnungssummen::summen()
{
    QFETCH(QStringList, positionen);
    QFETCH(QString, fahrtkosten);
    QFETCH(bool, mitMwSt);
    QFETCH(QString, satz);
    QFETCH(QString, text);
    QFETCH(QString, beschriftung);

    // menge sums the quantities of all positions and goes to SummenBilden beside their values.
    QList<Betrag> werte;
    Menge menge;
    for (const QString& position : positionen) {
        const QStringList teile = position.split(QLatin1Char(';'));
        // Every row holds readable texts, so each parsed value is taken without a check.
        const Menge m = *Menge::ausText(teile.at(0));
        menge += m;
        // Positionswert rounds each position on its own: 1,5 × 0,33 = 0,495 gives 0,50, and three
        // of them make 1,50.
        werte.append(Positionswert(m, *Betrag::ausText(teile.at(1)), *Prozent::ausText(teile.at(2))));
    }
    const Rechnungssummen summen =
        SummenBilden(werte, menge, *Betrag::ausText(fahrtkosten), mitMwSt, *Prozent::ausText(satz));
    QCOMPARE(SummenText(summen), text);
    QCOMPARE(MwStBeschriftung(summen), beschriftung);
    // Net plus VAT must equal the gross exactly, to the cent.
    QCOMPARE(summen.netto + summen.mwst, summen.brutto);
}

void TestRechnungssummen::mwstSatzNachDatum()
{
    Testumgebung umgebung;
    Datenbank db;
    // Dates on both sides of each change: 16 up to 2006-12-31, 19 from 2007, 16 from 2020-07-01 to
    // 2020-12-31, and 19 again from 2021.
    const QList<std::pair<QDate, QString>> faelle{
        {QDate(2006, 12, 31), "16"}, {QDate(2007, 1, 1), "19"},  {QDate(2020, 6, 30), "19"},
        {QDate(2020, 7, 1), "16"},   {QDate(2020, 12, 31), "16"}, {QDate(2021, 1, 1), "19"},
        {QDate(2026, 12, 13), "19"},
    };
    for (const auto& [tag, satz] : faelle)
        QCOMPARE(MwStSatzAm(db, tag).textKurz(), satz);
    // A future change is a new row.
    db.ausfuehren(QStringLiteral("INSERT INTO MwStSaetze (GueltigAb, Satz) VALUES ('2030-01-01', 2100)"));
    // MwStSaetze holds rates in hundredths of a percent: 2100 reads as 21, valid from its
    // GueltigAb day.
    QCOMPARE(MwStSatzAm(db, QDate(2030, 1, 1)).textKurz(), QStringLiteral("21"));
}

void TestRechnungssummen::gespeicherteRechnung()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    const Rechnungssummen summen = RechnungssummenLesen(db, {7, 2026}, Fahrtkosten::Ohne);
    // 587,50 at 19 % is 111,625, which rounds up to 111,63; 587,50 + 111,63 = 699,13.
    QCOMPARE(SummenText(summen), QStringLiteral("EUR: 587,50 €\r\nMwSt:   111,63 €\r\nBetrag: 699,13 €"));
    // The stored rate holds, whatever the rate table says later.
    db.ausfuehren(QStringLiteral("UPDATE MwStSaetze SET Satz = 2500"));
    // 2500 would be 25 %, yet the totals keep the rate stored on the invoice.
    QCOMPARE(RechnungssummenLesen(db, {7, 2026}, Fahrtkosten::Ohne).mwst, summen.mwst);
    // The printed invoice counts travel costs once.
    const Rechnungssummen mitFahrt = RechnungssummenLesen(db, {3, 2026}, Fahrtkosten::WiePapier);
    const Rechnungssummen ohneFahrt = RechnungssummenLesen(db, {3, 2026}, Fahrtkosten::Ohne);
    QVERIFY(mitFahrt.fahrtkosten > Betrag());
    // WiePapier adds the travel costs to the net once; Ohne leaves them out.
    QCOMPARE(mitFahrt.netto, ohneFahrt.netto + mitFahrt.fahrtkosten);
}

// A fraction another program wrote into a units column stops the totals
// with an error; it is never rounded into an amount.
void TestRechnungssummen::bruchImBetrag_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("Stundenlohn") << "UPDATE RechnungsPositionen SET Stundenlohn = 3800.5 WHERE RechnungsNr = 3";
    QTest::newRow("Menge") << "UPDATE RechnungsPositionen SET AnzahlStunden = 12000.25 WHERE RechnungsNr = 3";
    QTest::newRow("Kilometerbetrag") << "UPDATE Fahrkosten SET Kilometerbetrag = 55.5 WHERE RechnungsNr = 3";
    QTest::newRow("MwSt-Satz") << "UPDATE RechnungsKopf SET MwStSatz = 1900.5 WHERE RechnungsNr = 3";
}

void TestRechnungssummen::bruchImBetrag()
{
    QFETCH(QString, sql);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    // Each row writes a fraction into one column of the rows for invoice number 3.
    FremdSchreiben(db, sql);
    // 13 is the number Recordset gives for a fraction in a units column.
    QCOMPARE(FehlernummerBeim([&] { RechnungssummenLesen(db, {3, 2026}, Fahrtkosten::WiePapier); }), 13);
}

QTEST_GUILESS_MAIN(TestRechnungssummen)
#include "tst_rechnungssummen.moc"
