// The open-items list and the bank-statement screen, driven through their
// object names: filters, sorting, sums and report output; proposals, choices
// per line, taking over and a second import.
#include "Bedienung.h"
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "Kontoauszugvorlage.h"
#include "Laufzeit.h"
#include "OffenePosten.h"
#include "Rechnungssummen.h"
#include "Testumgebung.h"
#include "Uhr.h"
#include "frmKontoauszug.h"
#include "frmOffenePosten.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace {

Betrag brutto(int nummer)
{
    // Each call opens its own Datenbank and reads the 2026 invoice totals with travel costs as on
    // paper, so the statement amounts built below match the invoice exactly.
    Datenbank db;
    return RechnungssummenLesen(db, Rechnungsschluessel{nummer, 2026}, Fahrtkosten::WiePapier).brutto;
}

int status(int nummer)
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                   {nummer})
        .toInt();
}

// Counts every row in Zahlungen; the tests compare it with a baseline to tell whether reading or
// taking over wrote payments.
qint64 zahlungen()
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT count(*) FROM Zahlungen")).toLongLong();
}

} // namespace

class TestFrmZahlungen : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this before each test function, so every test starts from fresh demo data as
    // Administrator, with the clock fixed at 2026-12-20 09:00, the same reference date the tests
    // pass to OffenePosten::Lesen.
    void init()
    {
        m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
        Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
        Uhr::setzen([] { return QDateTime(QDate(2026, 12, 20), QTime(9, 0)); });
    }
    // Clears the report starter and the fixed clock set during a test, so neither hook carries
    // over into the next test, then drops the environment.
    void cleanup()
    {
        BerichtsstarterSetzen({});
        Uhr::setzen({});
        m_umgebung.reset();
    }

    void offenePostenFilternSortierenAusgeben();
    void kontoauszugVorschlagenWaehlenUebernehmen();
    void kontoauszugUnlesbar();

private:
    // Writes the bytes into the environment's folder and returns the full path, which the tests
    // then hand to the file dialog through meldungen().waehle.
    QString datei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = m_umgebung->ordner() + QLatin1Char('/') + name;
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.write(inhalt);
        return pfad;
    }

    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestFrmZahlungen::offenePostenFilternSortierenAusgeben()
{
    frmOffenePosten fenster;
    fenster.Aufruf();
    auto* tabelle = Element<QTableWidget>(&fenster, QStringLiteral("tblPosten"));
    Datenbank db;
    const QList<OffenePosten::Posten> alle = OffenePosten::Lesen(db, {}, QDate(2026, 12, 20));
    // The unfiltered window must show as many rows as a direct read with an empty filter for the
    // same date.
    QCOMPARE(tabelle->rowCount(), alle.size());

    // Sorted by the open amount: the credit notes (negative) first.
    tabelle->horizontalHeader()->setSortIndicator(8, Qt::AscendingOrder);
    // After sorting ascending on column 8, the first row's label begins with "GS ", the credit
    // note prefix.
    QVERIFY(tabelle->item(0, 0)->text().startsWith(QStringLiteral("GS ")));
    // The order is checked on the numbers stored under Qt::UserRole, not on the formatted text,
    // since sorting text would not order amounts by value.
    for (int z = 1; z < tabelle->rowCount(); ++z)
        QVERIFY(tabelle->item(z - 1, 8)->data(Qt::UserRole).toLongLong() <= tabelle->item(z, 8)->data(Qt::UserRole).toLongLong());

    auto* kunde = Element<QComboBox>(&fenster, QStringLiteral("cmbKunde"));
    const int index = kunde->findData(5);
    // The check rejects both a missing entry (-1) and index 0.
    QVERIFY(index > 0);
    Waehlen(kunde, kunde->itemText(index));
    // The reference list uses customer 5 in the filter's second field, mirroring the combo choice.
    const QList<OffenePosten::Posten> kunde5 = OffenePosten::Lesen(db, {0, 5}, QDate(2026, 12, 20));
    QCOMPARE(tabelle->rowCount(), kunde5.size());
    // The sum label must equal Summieren over the same rows, formatted as "Summe offen: … €".
    QCOMPARE(Element<QLabel>(&fenster, QStringLiteral("lblSummeOffen"))->text(),
             QStringLiteral("Summe offen: ") + OffenePosten::Summieren(kunde5).offen.text() + QStringLiteral(" €"));

    Berichtsauftrag gestartet;
    // The lambda replaces the real report run: it records the job and reports it as shown, and
    // cleanup restores the default starter.
    BerichtsstarterSetzen([&](const Berichtsauftrag& a) {
        gestartet = a;
        return Berichtsergebnis::Angezeigt;
    });
    QTest::mouseClick(Element<QPushButton>(&fenster, QStringLiteral("cmdDrucken")), Qt::LeftButton);
    QCOMPARE(gestartet.bericht, QStringLiteral("rptOffenePosten"));
    QVERIFY(gestartet.drucken);
    // The print job carries the customer chosen in the filter.
    QCOMPARE(gestartet.kundenNr, 5);

    // The PDF is rendered for real from the program's rows.
    const QString pdf = m_umgebung->ordner() + QStringLiteral("/op.pdf");
    // Preloads the save dialog's answer so cmdPdf writes to op.pdf without user input.
    m_umgebung->meldungen().waehle(pdf);
    QTest::mouseClick(Element<QPushButton>(&fenster, QStringLiteral("cmdPdf")), Qt::LeftButton);
    QFile datei(pdf);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    // A real PDF file begins with the bytes "%PDF-".
    QVERIFY(datei.read(5) == "%PDF-");
}

void TestFrmZahlungen::kontoauszugVorschlagenWaehlenUebernehmen()
{
    // Three lines: invoice 9's exact gross with its reference, 5000 units naming two invoices, and
    // invoice 11's gross in USD.
    const QString pfad = datei(QStringLiteral("auszug.xml"),
                               Camt053({
                                   {brutto(9), QStringLiteral("RE 2026-9"), QStringLiteral("Kral"), {}, {}, QStringLiteral("F1")},
                                   {Betrag::ausEinheiten(5000), QStringLiteral("2026-3 2026-10"), QStringLiteral("X"), {}, {},
                                    QStringLiteral("F2")},
                                   {brutto(11), QStringLiteral("2026-11"), QStringLiteral("Y"), {}, {}, QStringLiteral("F3"), false,
                                    {}, QStringLiteral("USD")},
                               }));
    // Reading a statement alone must not add payments, as checked after the import.
    const qint64 vorher = zahlungen();
    frmKontoauszug fenster;
    fenster.Aufruf();
    m_umgebung->meldungen().waehle(pfad);
    QTest::mouseClick(Element<QPushButton>(&fenster, QStringLiteral("cmdEinlesen")), Qt::LeftButton);
    auto* tabelle = Element<QTableWidget>(&fenster, QStringLiteral("tblUmsaetze"));
    QCOMPARE(tabelle->rowCount(), 3);
    auto* erste = Element<QComboBox>(&fenster, QStringLiteral("cmbRechnung_0"));
    auto* zweite = Element<QComboBox>(&fenster, QStringLiteral("cmbRechnung_1"));
    auto* dritte = Element<QComboBox>(&fenster, QStringLiteral("cmbRechnung_2"));
    QVERIFY(erste->currentText().startsWith(QStringLiteral("2026-9 ")));
    QCOMPARE(zweite->currentText(), QStringLiteral("(keine)"));
    // Three entries: "(keine)" and two more, one of them 2026-10, which is chosen below.
    QCOMPARE(zweite->count(), 3);
    QVERIFY(tabelle->item(1, 6)->text().startsWith(QStringLiteral("Mehrere Rechnungen passen gleich gut")));
    // The USD line cannot be assigned, so taking over skips it.
    QVERIFY(!dritte->isEnabled());
    QCOMPARE(zahlungen(), vorher);

    // The user settles the two-candidate line himself, then takes all over.
    Waehlen(zweite, zweite->itemText(zweite->findData(QStringLiteral("2026-10"))));
    QTest::mouseClick(Element<QPushButton>(&fenster, QStringLiteral("cmdAlleUebernehmen")), Qt::LeftButton);
    QCOMPARE(m_umgebung->meldungen().texte().last(), QStringLiteral("2 Umsätze übernommen."));
    QCOMPARE(zahlungen(), vorher + 2);
    // Invoice 9, paid its full gross, reaches status 50 and is booked; invoice 10, paid 5000
    // units, reaches only 20.
    QCOMPARE(status(9), 50);
    QCOMPARE(status(10), 20);
    QCOMPARE(tabelle->item(0, 7)->text(), QStringLiteral("Zahlung erfasst, Rechnung gebucht (2026-9)"));
    QCOMPARE(tabelle->item(1, 7)->text(), QStringLiteral("Zahlung erfasst (2026-10)"));
    QVERIFY(!erste->isEnabled());

    // Read again: known, and nothing left to take over twice.
    m_umgebung->meldungen().waehle(pfad);
    QTest::mouseClick(Element<QPushButton>(&fenster, QStringLiteral("cmdEinlesen")), Qt::LeftButton);
    // The second import is recognised by its statement identifier, and its lines are offered
    // already taken over.
    QVERIFY(m_umgebung->meldungen().texte().last().startsWith(QStringLiteral("Der Kontoauszug 2026-12-18-001 wurde am ")));
    QVERIFY(!Element<QComboBox>(&fenster, QStringLiteral("cmbRechnung_0"))->isEnabled());
    QVERIFY(!Element<QComboBox>(&fenster, QStringLiteral("cmbRechnung_1"))->isEnabled());
    QTest::mouseClick(Element<QPushButton>(&fenster, QStringLiteral("cmdAlleUebernehmen")), Qt::LeftButton);
    // Taking over again finds nothing, so no payment is written twice.
    QCOMPARE(m_umgebung->meldungen().texte().last(), QStringLiteral("0 Umsätze übernommen."));
    QCOMPARE(zahlungen(), vorher + 2);
}

void TestFrmZahlungen::kontoauszugUnlesbar()
{
    frmKontoauszug fenster;
    fenster.Aufruf();
    // A ZIP holding only a PNG must be rejected with a message naming that entry, leaving the
    // table empty.
    m_umgebung->meldungen().waehle(datei(QStringLiteral("auszug.zip"), ZipArchiv({{QStringLiteral("bild.png"), "x"}})));
    QTest::mouseClick(Element<QPushButton>(&fenster, QStringLiteral("cmdEinlesen")), Qt::LeftButton);
    QCOMPARE(m_umgebung->meldungen().texte().last(),
             QStringLiteral("Das ZIP-Archiv auszug.zip enthält „bild.png“; erwartet werden nur Kontoauszüge im Format camt.053 (XML)."));
    QCOMPARE(Element<QTableWidget>(&fenster, QStringLiteral("tblUmsaetze"))->rowCount(), 0);
}

// Generates main, which runs each private slot as a test, with init before and cleanup after each
// one.
QTEST_MAIN(TestFrmZahlungen)
#include "tst_frmZahlungen.moc"
