// Payments against invoices on the demo database: what an invoice asks for,
// part and full payments, returns, refusals, booking by hand and the
// payments of invoices booked before payments were kept.
#include "Datenbank.h"
#include "Rechnungsbuchung.h"
#include "Rechnungssummen.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "Zahlungsbestand.h"

#include <QTest>

#include <memory>

using namespace Zahlungsbestand;

namespace {

// Invoice 3 of 2026 in the demo data is used by most tests here.
const Rechnungsschluessel kRechnung3{3, 2026};

Betrag brutto(const Rechnungsschluessel& rechnung)
{
    Datenbank db;
    return RechnungssummenLesen(db, rechnung, Fahrtkosten::WiePapier).brutto;
}

// Each helper opens its own connection. The payment is committed only after ZahlungErfassen
// returns, so a throw skips bestaetigen.
Folge erfassen(const Rechnungsschluessel& rechnung, const Zahlung& zahlung)
{
    Datenbank db;
    Transaktion transaktion(db);
    const Folge folge = ZahlungErfassen(db, rechnung, zahlung);
    transaktion.bestaetigen();
    return folge;
}

Stand stand(const Rechnungsschluessel& rechnung)
{
    Datenbank db;
    return StandLesen(db, rechnung);
}

// Gives "status|GebuchtJN|Buchungsdatum" with an empty date when it is NULL, e.g. "20|0|" or
// "50|1|2026-12-05".
QString kopf(const Rechnungsschluessel& rechnung)
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT Verarbeitungsstatus || '|' || GebuchtJN || '|' || COALESCE(Buchungsdatum, '') "
                                  "FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                   {rechnung.nummer, rechnung.jahr})
        .toString();
}

// Units are cents: cent(10000) is 100,00 EUR.
Betrag cent(qint64 einheiten)
{
    return Betrag::ausEinheiten(einheiten);
}

} // namespace

class TestZahlungen : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs init before and cleanup after each test function and each data row, so every one
    // starts from a fresh demo database.
    void init() { m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo); }
    void cleanup() { m_umgebung.reset(); }

    void teilzahlungDannRestDannRueckgabe();
    void mahngebuehrGehoertZumSoll();
    void ueberzahlungBleibtSichtbar();
    void abgelehnt_data();
    void abgelehnt();
    void buchenVonHandErfasstDenRest();
    void gebuchteDemorechnungenSindBezahlt();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestZahlungen::teilzahlungDannRestDannRueckgabe()
{
    const Betrag gesamt = brutto(kRechnung3);
    // The gross must exceed 100,00 so that the first payment stays partial.
    QVERIFY(gesamt > cent(10000));
    QCOMPARE(erfassen(kRechnung3, {QDate(2026, 12, 1), cent(10000), Herkunft::Kontoauszug, QStringLiteral("RE 2026-3"), QStringLiteral("DE02120300000000202051")}),
             Folge::Erfasst);
    QCOMPARE(stand(kRechnung3).offen, gesamt - cent(10000));
    QCOMPARE(kopf(kRechnung3), QStringLiteral("20|0|"));

    // The remainder settles the invoice exactly, so it is booked with the date of this last
    // payment, 2026-12-05.
    QCOMPARE(erfassen(kRechnung3, {QDate(2026, 12, 5), gesamt - cent(10000), Herkunft::Kontoauszug, {}, {}}), Folge::Gebucht);
    QCOMPARE(kopf(kRechnung3), QStringLiteral("50|1|2026-12-05"));
    QCOMPARE(stand(kRechnung3).offen, Betrag());

    // A returned direct debit opens the invoice again.
    QCOMPARE(erfassen(kRechnung3, {QDate(2026, 12, 8), -cent(10000), Herkunft::Lastschrift, {}, {}}), Folge::Wiedereroeffnet);
    // Reopening brings back "20|0|" with the date cleared, and exactly the 100,00 returned becomes
    // open.
    QCOMPARE(kopf(kRechnung3), QStringLiteral("20|0|"));
    QCOMPARE(stand(kRechnung3).offen, cent(10000));

    Datenbank db;
    const QList<Zahlung> zahlungen = ZahlungenLesen(db, kRechnung3);
    // All three payments are kept, the negative one included. The first still carries its
    // counter-IBAN, and the last is the Lastschrift.
    QCOMPARE(zahlungen.size(), 3);
    QCOMPARE(zahlungen.first().gegenIban, QStringLiteral("DE02120300000000202051"));
    QCOMPARE(zahlungen.last().herkunft, Herkunft::Lastschrift);
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Pruefkette WHERE RechnungsNr = 3 AND RechnungsJahr = 2026 "
                                    "AND Ereignis IN ('Zahlung erfasst', 'Gebucht', 'Wieder geöffnet')"))
                 .toInt(),
             5);
}

void TestZahlungen::mahngebuehrGehoertZumSoll()
{
    {
        Datenbank db;
        // A fee of 500 cents is set on reminder stage 1; it counts only once the reminder is
        // printed (GedrucktJN = 1).
        db.ausfuehren(QStringLiteral("UPDATE Mahnstufen SET Mahngebuehr = 500 WHERE MahnstufenID = 1"));
    }
    // An unprinted reminder charges nothing yet.
    QCOMPARE(stand(kRechnung3).gebuehren, Betrag());
    {
        Datenbank db;
        db.ausfuehren(QStringLiteral("UPDATE Mahnvorschlag SET GedrucktJN = 1 WHERE RechnungsNr = 3 AND RechnungsJahr = 2026"));
    }
    const Stand s = stand(kRechnung3);
    QCOMPARE(s.gebuehren, cent(500));
    QCOMPARE(s.soll, brutto(kRechnung3) + cent(500));
    // The gross alone does not settle it.
    QCOMPARE(erfassen(kRechnung3, {QDate(2026, 12, 20), brutto(kRechnung3), Herkunft::Kontoauszug, {}, {}}), Folge::Erfasst);
    // After paying the gross alone, exactly the 5,00 fee stays open.
    QCOMPARE(stand(kRechnung3).offen, cent(500));
}

void TestZahlungen::ueberzahlungBleibtSichtbar()
{
    QCOMPARE(erfassen(kRechnung3, {QDate(2026, 12, 3), brutto(kRechnung3) + cent(1), Herkunft::Hand, {}, {}}), Folge::Gebucht);
    // One cent over still books the invoice, and offen goes to -1 cent rather than being held at
    // zero.
    QCOMPARE(stand(kRechnung3).offen, -cent(1));
}

void TestZahlungen::abgelehnt_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<qint64>("betrag");
    QTest::addColumn<QString>("meldung");
    // Rows cover a draft (7), a cancelled invoice (4), a missing one (999), a zero amount and an
    // invalid date.
    QTest::newRow("Entwurf") << 7 << QDate(2026, 12, 9) << qint64(100) << QStringLiteral("Die Rechnung 2026-7 ist noch nicht gedruckt.");
    QTest::newRow("storniert") << 4 << QDate(2026, 12, 9) << qint64(100) << QStringLiteral("Die Rechnung 2026-4 ist storniert.");
    QTest::newRow("fehlt") << 999 << QDate(2026, 12, 9) << qint64(100) << QStringLiteral("Die Rechnung 2026-999 ist nicht vorhanden.");
    QTest::newRow("null") << 3 << QDate(2026, 12, 9) << qint64(0) << QStringLiteral("Eine Zahlung über 0,00 EUR wird nicht erfasst.");
    QTest::newRow("ohne Datum") << 3 << QDate() << qint64(100) << QStringLiteral("Die Zahlung hat kein gültiges Datum.");
}

void TestZahlungen::abgelehnt()
{
    QFETCH(int, nummer);
    QFETCH(QDate, datum);
    QFETCH(qint64, betrag);
    QFETCH(QString, meldung);
    Datenbank db;
    const qint64 vorher = db.wert(QStringLiteral("SELECT count(*) FROM Zahlungen")).toLongLong();
    // The throw leaves bestaetigen uncalled, and the count of Zahlungen must match vorher.
    try {
        Transaktion transaktion(db);
        ZahlungErfassen(db, Rechnungsschluessel{nummer, 2026}, {datum, cent(betrag), Herkunft::Hand, {}, {}});
        QFAIL("nicht abgelehnt");
    } catch (const ZahlungAbgelehnt& fehler) {
        QCOMPARE(fehler.meldung(), meldung);
    }
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Zahlungen")).toLongLong(), vorher);
}

void TestZahlungen::buchenVonHandErfasstDenRest()
{
    erfassen(kRechnung3, {QDate(2026, 12, 1), cent(2500), Herkunft::Kontoauszug, {}, {}});
    // RechnungBuchen takes the key as text "2026-3". It adds the outstanding rest as a Hand
    // payment dated on the booking day.
    QVERIFY(Rechnungsbuchung::RechnungBuchen(QStringLiteral("2026-3"), QDate(2026, 12, 14)));
    QCOMPARE(stand(kRechnung3).offen, Betrag());
    Datenbank db;
    const QList<Zahlung> zahlungen = ZahlungenLesen(db, kRechnung3);
    QCOMPARE(zahlungen.size(), 2);
    QCOMPARE(zahlungen.last().betrag, brutto(kRechnung3) - cent(2500));
    QCOMPARE(zahlungen.last().datum, QDate(2026, 12, 14));
    QCOMPARE(zahlungen.last().herkunft, Herkunft::Hand);
}

void TestZahlungen::gebuchteDemorechnungenSindBezahlt()
{
    // Demo invoices 1 and 2 each have exactly one payment, equal to their gross, on their own
    // dates.
    for (const Rechnungsschluessel rechnung : {Rechnungsschluessel{1, 2026}, Rechnungsschluessel{2, 2026}}) {
        Datenbank db;
        const QList<Zahlung> zahlungen = ZahlungenLesen(db, rechnung);
        QCOMPARE(zahlungen.size(), 1);
        QCOMPARE(zahlungen.first().betrag, brutto(rechnung));
        QCOMPARE(zahlungen.first().datum, rechnung.nummer == 1 ? QDate(2026, 10, 21) : QDate(2026, 11, 18));
        QCOMPARE(StandLesen(db, rechnung).offen, Betrag());
    }
}

QTEST_MAIN(TestZahlungen)
#include "tst_zahlungen.moc"
