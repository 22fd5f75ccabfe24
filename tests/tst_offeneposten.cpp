// Open items on the demo database: paid, part-paid, cancelled, credit notes,
// reminder fees; due dates from the payment terms, overdue days, filters.
#include "Datenbank.h"
#include "OffenePosten.h"
#include "Rechnungssummen.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "Zahlungsbestand.h"

#include <QTest>

#include <optional>

using namespace OffenePosten;

namespace {

// Fixed reference date, so due dates and overdue days don't depend on when the test runs.
const QDate kHeute(2026, 12, 20);

// Builds an amount from hundredths: cent(10000) is 100,00 and cent(500) the 5,00 reminder fee.
Betrag cent(qint64 einheiten)
{
    return Betrag::ausEinheiten(einheiten);
}

// Gross of demo invoice nummer/2026 as printed, read from the database so the expectations follow
// the demo data.
Betrag brutto(int nummer)
{
    Datenbank db;
    return RechnungssummenLesen(db, Rechnungsschluessel{nummer, 2026}, Fahrtkosten::WiePapier).brutto;
}

// Records a manual payment dated 15.12.2026 and commits it in its own transaction, so the
// following Lesen sees it.
void zahlen(int nummer, Betrag betrag)
{
    Datenbank db;
    Transaktion transaktion(db);
    Zahlungsbestand::ZahlungErfassen(db, Rechnungsschluessel{nummer, 2026},
                                     {QDate(2026, 12, 15), betrag, Zahlungsbestand::Herkunft::Hand, {}, {}});
    transaktion.bestaetigen();
}

// Linear search for invoice nummer/2026; nullopt means the invoice is not an open item.
std::optional<Posten> finden(const QList<Posten>& liste, int nummer)
{
    for (const Posten& p : liste)
        if (p.rechnung == Rechnungsschluessel{nummer, 2026})
            return p;
    return std::nullopt;
}

} // namespace

class TestOffenePosten : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo); }
    void cleanup() { m_umgebung.reset(); }

    void nettotage_data();
    void nettotage();
    void offeneBetraegeUndVerzug();
    void filterUndSummen();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestOffenePosten::nettotage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("skontotage");
    QTest::addColumn<int>("netto");
    // As the rows show, the days named before "netto" win; with no netto figure the skonto days
    // are used, so an empty text gives 14.
    QTest::newRow("sofort") << "Zahlbar sofort ohne Abzug" << 0 << 0;
    QTest::newRow("ohne Skonto") << "Zahlbar innerhalb 30 Tagen ohne Abzug" << 30 << 30;
    QTest::newRow("Skonto, netto genannt") << "Zahlbar innerhalb 14 Tagen mit 2 % Skonto, 30 Tage netto" << 14 << 30;
    QTest::newRow("zwei Skonti") << "Zahlbar innerhalb 10 Tagen mit 3 % Skonto, 20 Tagen mit 2 % Skonto, 45 Tage netto" << 10 << 45;
    QTest::newRow("Tagen netto") << "2 % Skonto bei Zahlung binnen 8 Tagen, 21 Tagen netto" << 8 << 21;
    QTest::newRow("kein Text") << "" << 14 << 14;
}

void TestOffenePosten::nettotage()
{
    QFETCH(QString, text);
    QFETCH(int, skontotage);
    QFETCH(int, netto);
    QCOMPARE(Nettotage(text, skontotage), netto);
}

void TestOffenePosten::offeneBetraegeUndVerzug()
{
    // 2026-3: part-paid, with a printed second reminder (fee 5,00); 2026-6 paid in full.
    zahlen(3, cent(10000));
    // Invoice 6 is paid its full gross, so it must drop out of the list.
    zahlen(6, brutto(6));
    {
        // A printed reminder at level 2 for invoice 3 of customer 2, whose 5,00 fee is added to
        // what is open.
        Datenbank db;
        db.ausfuehren(QStringLiteral("INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID, KundenNr, GedrucktJN) "
                                     "VALUES (3, 2026, 2, 2, 1)"));
    }
    Datenbank db;
    const QList<Posten> liste = Lesen(db, {}, kHeute);

    struct Erwartet {
        int nummer;
        Betrag offen;
        QDate faellig;
        int tage;
        int mahnstufe;
    };
    // Invoice 3 worked through: gross plus 5,00 fee minus 100,00 paid is open; due 05.12 is 30
    // days after 05.11, and 20.12 lies 15 days past it. Items not yet due show 0 days.
    const QList<Erwartet> erwartet{
        // term 3 "30 Tagen ohne Abzug" from 05.11.
        {3, brutto(3) + cent(500) - cent(10000), QDate(2026, 12, 5), 15, 2},
        // term 3 from 11.12.
        {9, brutto(9), QDate(2027, 1, 10), 0, 0},
        // term 2 "14 Tagen mit 2 % Skonto, 30 Tage netto" from 12.12.
        {11, brutto(11), QDate(2027, 1, 11), 0, 0},
        // credit notes lower what is owed; no due date
        {5, -brutto(5), QDate(), 0, 0},
        {12, -brutto(12), QDate(), 0, 0},
    };
    for (const Erwartet& e : erwartet) {
        const std::optional<Posten> p = finden(liste, e.nummer);
        // Names the missing invoice in the failure message.
        QVERIFY2(p, qPrintable(QString::number(e.nummer)));
        QCOMPARE(p->offen, e.offen);
        QCOMPARE(p->faellig, e.faellig);
        QCOMPARE(p->tageUeberfaellig, e.tage);
        QCOMPARE(p->mahnstufe, e.mahnstufe);
    }
    QCOMPARE(finden(liste, 3)->bezahlt, cent(10000));
    QCOMPARE(finden(liste, 3)->gebuehren, cent(500));
    QCOMPARE(finden(liste, 3)->kunde, QStringLiteral("Getränke Meier KG"));
    QVERIFY(finden(liste, 5)->gutschrift);
    // paid (now booked), booked, cancelled, drafts
    for (const int nummer : {6, 1, 2, 4, 7, 8})
        QVERIFY2(!finden(liste, nummer), qPrintable(QString::number(nummer)));
}

void TestOffenePosten::filterUndSummen()
{
    Datenbank db;
    const QList<Posten> alle = Lesen(db, {}, kHeute);
    // Mandant 0 with a customer number keeps only that customer's items.
    const QList<Posten> kunde5 = Lesen(db, {.mandant = 0, .kundenNr = 5}, kHeute);
    QVERIFY(finden(kunde5, 5) && finden(kunde5, 11));
    for (const Posten& p : kunde5)
        QCOMPARE(p.kundenNr, 5);
    // Mandant 1 gives the same count as no filter at all, while mandant 99 gives nothing.
    QCOMPARE(Lesen(db, {.mandant = 1, .kundenNr = 0}, kHeute).size(), alle.size());
    QVERIFY(Lesen(db, {.mandant = 99, .kundenNr = 0}, kHeute).isEmpty());

    // Summieren counts the items and adds their open amounts; the loop below rebuilds that sum on
    // its own to compare.
    const Summen s = Summieren(kunde5);
    QCOMPARE(s.anzahl, kunde5.size());
    Betrag offen;
    for (const Posten& p : kunde5)
        offen += p.offen;
    QCOMPARE(s.offen, offen);
    // Customer 5 owes 2026-11 and the direct debit 2026-14; the credit note counts against them.
    QVERIFY(finden(kunde5, 14));
    // The credit note is negative, so it lowers the customer's total.
    QVERIFY(finden(kunde5, 5)->offen < Betrag());
    QCOMPARE(s.offen, finden(kunde5, 11)->offen + finden(kunde5, 14)->offen + finden(kunde5, 5)->offen);
    // 2026-3 is overdue by 20.12.
    QCOMPARE(Summieren(Lesen(db, {.mandant = 0, .kundenNr = 2}, kHeute)).ueberfaellig, finden(alle, 3)->offen);
}

QTEST_MAIN(TestOffenePosten)
#include "tst_offeneposten.moc"
