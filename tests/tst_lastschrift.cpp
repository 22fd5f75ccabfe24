// SEPA direct debits: the checks of creditor identifier and mandate.

#include "Lastschriftmandat.h"

#include <QTest>

class TestLastschrift : public QObject
{
    Q_OBJECT

private slots:
    void glaeubigerID_data();
    void glaeubigerID();
    void mandat_data();
    void mandat();
    void zeichensatz();
};

void TestLastschrift::glaeubigerID_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("fehler");  // start of the message, empty when valid
    const QString form = QStringLiteral("Die Gläubiger-ID muss aus DE");
    QTest::newRow("Test-ID") << "DE98ZZZ09999999999" << "";
    QTest::newRow("klein, mit Leerzeichen") << "de98 zzz0 9999 9999 99" << "";
    QTest::newRow("andere Nummer") << "DE79ZZZ01234567890" << "";
    QTest::newRow("Prüfziffer falsch") << "DE97ZZZ09999999999" << "Die Prüfziffern der Gläubiger-ID DE97ZZZ09999999999";
    QTest::newRow("Ziffer vertauscht") << "DE98ZZZ09999999990" << "Die Prüfziffern";
    QTest::newRow("ohne ZZZ") << "DE98ABC09999999999" << form;
    QTest::newRow("zu kurz") << "DE98ZZZ0999999999" << form;
    QTest::newRow("anderes Land") << "AT61ZZZ01234567890" << form;
    QTest::newRow("Sonderzeichen") << "DE98ZZZ0999999999-" << form;
    QTest::newRow("leer") << "" << form;
}

void TestLastschrift::glaeubigerID()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, fehler);
    const QString meldung = GlaeubigerID::fehler(eingabe);
    QVERIFY2(fehler.isEmpty() ? meldung.isEmpty() : meldung.startsWith(fehler), qPrintable(meldung));
    QCOMPARE(GlaeubigerID::gueltig(eingabe), fehler.isEmpty());
}

void TestLastschrift::mandat_data()
{
    QTest::addColumn<QString>("referenz");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QStringList>("maengel");  // starts of the messages
    const QDate heute(2026, 12, 14);
    const QString iban = QStringLiteral("DE89 3704 0044 0532 0130 00");
    QTest::newRow("vollständig") << "M-2026/17 (neu)" << heute << "CORE" << iban << "COBADEFFXXX" << QStringList{};
    QTest::newRow("B2B ohne BIC") << "A.B,C'D+E?F:G" << QDate(2020, 1, 1) << "B2B" << iban << "" << QStringList{};
    QTest::newRow("BIC achtstellig") << "X" << heute << "CORE" << iban << "cobadeff" << QStringList{};
    QTest::newRow("leer") << "" << QDate() << "" << "" << ""
                          << QStringList{"Die Mandatsreferenz fehlt", "Das Datum der Unterschrift des Mandats fehlt",
                                         "Die Art des Mandats", "Die IBAN des Mandats fehlt"};
    QTest::newRow("Referenz mit Umlaut") << "Müller-1" << heute << "CORE" << iban << "" << QStringList{"Die Mandatsreferenz darf"};
    QTest::newRow("Referenz zu lang") << QString(36, QLatin1Char('A')) << heute << "CORE" << iban << ""
                                      << QStringList{"Die Mandatsreferenz darf"};
    QTest::newRow("Referenz 35 Zeichen") << QString(35, QLatin1Char('A')) << heute << "CORE" << iban << "" << QStringList{};
    QTest::newRow("Unterschrift morgen") << "X" << heute.addDays(1) << "CORE" << iban << ""
                                         << QStringList{"Das Datum der Unterschrift des Mandats liegt in der Zukunft"};
    QTest::newRow("Art COR1") << "X" << heute << "COR1" << iban << "" << QStringList{"Die Art des Mandats"};
    QTest::newRow("IBAN-Prüfziffer falsch") << "X" << heute << "CORE" << "DE88370400440532013000" << ""
                                            << QStringList{"Die IBAN des Mandats ist ungültig"};
    QTest::newRow("BIC falsch") << "X" << heute << "CORE" << iban << "COBA1EFF" << QStringList{"Die BIC des Mandats"};
}

void TestLastschrift::mandat()
{
    QFETCH(QString, referenz);
    QFETCH(QDate, datum);
    QFETCH(QString, art);
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QStringList, maengel);
    const QStringList gefunden = Mandatspruefung::Maengel({referenz, datum, art, false, iban, bic}, QDate(2026, 12, 14));
    QCOMPARE(gefunden.size(), maengel.size());
    for (qsizetype i = 0; i < maengel.size(); ++i)
        QVERIFY2(gefunden.at(i).startsWith(maengel.at(i)), qPrintable(gefunden.at(i)));
}

void TestLastschrift::zeichensatz()
{
    QVERIFY(Sepa::zeichensatz(QStringLiteral("Rechnung 2026-17 (Teil 1/2): 12,50 + 3.00 'x'?")));
    QVERIFY(!Sepa::zeichensatz(QStringLiteral("Kröger")));
    QVERIFY(!Sepa::zeichensatz(QStringLiteral("A&B")));
    QCOMPARE(Sepa::umgesetzt(QStringLiteral("Baustoffe Kröger GmbH & Co. KG"), 70), QStringLiteral("Baustoffe Kroeger GmbH + Co. KG"));
    QCOMPARE(Sepa::umgesetzt(QStringLiteral("Özdemir, Selin – Straße; André"), 70), QStringLiteral("Oezdemir, Selin Strasse Andre"));
    QCOMPARE(Sepa::umgesetzt(QStringLiteral("Äußerst   lang"), 8), QStringLiteral("Aeussers"));
}

QTEST_MAIN(TestLastschrift)
#include "tst_lastschrift.moc"
