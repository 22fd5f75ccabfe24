// Invoice statistics and reprint on a real database: each invoice's own
// figures at its own rate, credit notes negative, months by creation or
// booking date, the Mandant filter, and what a reprint passes to the report.
#include "Bedienung.h"
#include "Berichtsaufruf.h"
#include "Berichtsinhalt.h"
#include "Berichtslayout.h"
#include "Berichtssatz.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Nachschlagen.h"
#include "Rechnungsstatistik.h"
#include "Uhr.h"
#include "frmRechnungGesamt.h"
#include "frmRechnungsberichtNachdruck.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Each call uses its own short-lived Datenbank for a single statement.
void ausfuehren(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    db.ausfuehren(sql, werte);
}

// An invoice with one position (quantity in thousandths, price in cents).
struct Probe {
    // monat also sets DatumAnlage to the second day of that month in jahr, which is the creation
    // date the statistics group by.
    int nummer, jahr, adressenID, monat;
    bool gutschrift;
    // 20 or more sets GedrucktJN. In the screens, 20 appears as "gedruckt" and 50 as "gebucht".
    int status;
    // Null for an unbooked invoice. Otherwise an ISO date, which also sets GebuchtJN.
    const char* buchungsdatum;
    // VAT rate in hundredths of a percent: 1600 is 16 %.
    int satz;
    int menge, preis;
};

void anlegen(const Probe& p)
{
    // A null pointer becomes a null QVariant and so stores NULL as Buchungsdatum.
    const QVariant buchung = p.buchungsdatum ? QVariant(QString::fromLatin1(p.buchungsdatum)) : QVariant();
    // Every sample has MwStJN 1 and KundenNr 1. AdressenID picks the Mandant.
    ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, MwStJN, "
                              "MwStSatz, GutschriftJN, Verarbeitungsstatus, GedrucktJN, GebuchtJN, Buchungsdatum, DatumAnlage) "
                              "VALUES (?, ?, ?, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
               {p.nummer, p.jahr, p.adressenID, p.monat, p.satz, int(p.gutschrift), p.status, int(p.status >= 20),
                int(p.buchungsdatum != nullptr), buchung, QDate(p.jahr, p.monat, 2).toString(Qt::ISODate)});
    // Quantity goes into AnzahlStunden and price into Stundenlohn, with no flat rate and no
    // discount, so net is quantity times price.
    ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
                              "Stundenlohn, Tagespauschale, Rabatt, Waehrung, Taetigkeit) VALUES (?, ?, 1, ?, ?, 0, 0, '€', 'x')"),
               {p.nummer, p.jahr, p.menge, p.preis});
}

void probenAnlegen()
{
    // The second Mandant, ID 2, is used by the Mandant filters and by FindeMandantID.
    ausfuehren(QStringLiteral("INSERT INTO Adressen (AdressenID, Name) VALUES (2, 'Zweite Spedition')"));
    // 101 and 102 give March 2006 a net of 90,00 and VAT of 14,40, yet a quantity of 2,000: the
    // credit note's quantity still adds. 103 is created in May 2006 but booked in January 2007,
    // and 107 moves from February to May 2007 when grouped by booking date.
    const QList<Probe> proben{
        {101, 2006, 1, 3, false, 20, nullptr, 1600, 1000, 10000},       // 100,00 + 16,00
        {102, 2006, 1, 3, true, 20, nullptr, 1600, 1000, 1000},         // credit note: −10,00 − 1,60
        {103, 2006, 1, 5, false, 50, "2007-01-15", 1600, 2000, 5000},   // booked in the next year
        {104, 2007, 1, 1, false, 20, nullptr, 1900, 1000, 3},           // 0,03 + 0,0057 → 0,01
        {105, 2007, 1, 1, false, 20, nullptr, 1900, 1000, 3},           // the same; on the sum 0,06 it would be 0,01
        {106, 2007, 2, 1, false, 20, nullptr, 1900, 1000, 100000},      // the second Mandant
        {107, 2007, 1, 2, false, 50, "2007-05-10", 1900, 1000, 20000},  // 200,00 + 38,00
        {109, 2026, 2, 12, false, 20, nullptr, 1900, 1000, 100},        // the second Mandant's reprint line
    };
    for (const Probe& probe : proben)
        anlegen(probe);
}

// A statistics line as the screen shows it.
QStringList zeile(const QTreeWidgetItem* eintrag)
{
    // One text per column, in column order.
    QStringList texte;
    for (int i = 0; i < eintrag->columnCount(); ++i)
        texte << eintrag->text(i);
    return texte;
}

// The marks "Kopie" and "Rechnung storniert" on the pages the report sets up.
QStringList markenAufDenSeiten(const Berichtsauftrag& auftrag)
{
    // Reads the content and sets the pages the way the report would for this request. No content
    // yields the single entry "keine Zeilen".
    const Berichtslayout layout = LayoutLaden(auftrag.bericht);
    Datenbank db;
    const std::optional<Berichtsinhalt> inhalt = BerichtsinhaltLesen(db, layout, auftrag);
    if (!inhalt)
        return {QStringLiteral("keine Zeilen")};
    QStringList texte;
    for (const Berichtsseite& seite : BerichtSetzen(layout, inhalt->daten, inhalt->werte).seiten)
        texte << seite.texte();
    QStringList marken;
    // The marks are tested in a fixed order, so the result can be compared with the expected list
    // whatever page they appear on.
    for (const QString& marke : {QStringLiteral("Kopie"), QStringLiteral("Rechnung storniert")}) {
        if (texte.contains(marke))
            marken << marke;
    }
    return marken;
}

QStringList zeilen(const QTreeWidget* liste)
{
    QStringList texte;
    // Only top-level items count; each becomes its column texts joined by '|'.
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        texte << zeile(liste->topLevelItem(i)).join(QLatin1Char('|'));
    return texte;
}

} // namespace

class TestRechnungsauswertung : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statistik_data();
    void statistik();
    void statistikFenster();
    void nachdruckListe();
    void nachdruck_data();
    void nachdruck();
    void nachdruckERechnung_data();
    void nachdruckERechnung();

private:
    frmRechnungsberichtNachdruck* nachdruckZeigen(const QString& monat, int zeile);

    // Rebuilt in init, so each test starts from the demo data plus the samples.
    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<QWidget> m_fenster;
    // Every report request the replaced launcher receives, in order.
    QList<Berichtsauftrag> m_auftraege;
};

void TestRechnungsauswertung::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    // A fixed clock on 13.12.2026 makes the windows open on year 2026 and month December.
    Uhr::setzen([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
    m_auftraege.clear();
    // Replaces the report launcher: each request is recorded and answered as shown, so no report
    // actually runs. cleanup removes the replacement.
    BerichtsstarterSetzen([this](const Berichtsauftrag& auftrag) {
        m_auftraege << auftrag;
        return Berichtsergebnis::Angezeigt;
    });
    // Samples go in after the environment exists, on top of the demo data.
    probenAnlegen();
}

void TestRechnungsauswertung::cleanup()
{
    // Teardown runs in the reverse order of init: the window first, the environment last.
    m_fenster.reset();
    BerichtsstarterSetzen({});
    Uhr::setzen({});
    m_umgebung.reset();
}

void TestRechnungsauswertung::statistik_data()
{
    using Rechnungsstatistik::Zuordnung;
    QTest::addColumn<int>("jahr");
    QTest::addColumn<int>("mandant");
    QTest::addColumn<int>("zuordnung");
    // Mandant 0 means all Mandanten. Each expected list ends with the summary row, which has month
    // 0 and status 0.
    QTest::addColumn<QStringList>("erwartet");  // month|status|quantity|net|gross|VAT
    QTest::newRow("2006 zu 16 %, Gutschrift negativ")
        << 2006 << 0 << int(Zuordnung::Erstellungsdatum)
        << QStringList{"3|20|2,000|90,00|104,40|14,40", "5|50|2,000|100,00|116,00|16,00",
                       "0|0|4,000|190,00|220,40|30,40"};
    // Mandant 1 leaves out 106. 104 and 105 each round their own VAT to 0,01, so VAT is 0,02 and
    // gross 0,08.
    QTest::newRow("2007 zu 19 %, MwSt je Rechnung")
        << 2007 << 1 << int(Zuordnung::Erstellungsdatum)
        << QStringList{"1|20|2,000|0,06|0,08|0,02", "2|50|1,000|200,00|238,00|38,00", "0|0|3,000|200,06|238,08|38,02"};
    QTest::newRow("2007 alle Mandanten")
        << 2007 << 0 << int(Zuordnung::Erstellungsdatum)
        << QStringList{"1|20|3,000|1.000,06|1.190,08|190,02", "2|50|1,000|200,00|238,00|38,00",
                       "0|0|4,000|1.200,06|1.428,08|228,02"};
    // Unbooked invoices go to month 0. 103 of 2006 appears in month 1 through its booking date,
    // and 107 in month 5.
    QTest::newRow("2007 nach Buchung, Monat 0 offen")
        << 2007 << 0 << int(Zuordnung::Buchungsdatum)
        << QStringList{"0|20|3,000|1.000,06|1.190,08|190,02", "1|50|2,000|100,00|116,00|16,00",
                       "5|50|1,000|200,00|238,00|38,00", "0|0|6,000|1.300,06|1.544,08|244,02"};
    // Only 101 and 102 remain, both unbooked, because 103's booking date is in 2007.
    QTest::newRow("2006 nach Buchung") << 2006 << 0 << int(Zuordnung::Buchungsdatum)
                                       << QStringList{"0|20|2,000|90,00|104,40|14,40", "0|0|2,000|90,00|104,40|14,40"};
    // An empty year yields just a zeroed summary row.
    QTest::newRow("leeres Jahr") << 2010 << 0 << int(Zuordnung::Erstellungsdatum)
                                 << QStringList{"0|0|0,000|0,00|0,00|0,00"};
}

void TestRechnungsauswertung::statistik()
{
    QFETCH(int, jahr);
    QFETCH(int, mandant);
    QFETCH(int, zuordnung);
    QFETCH(QStringList, erwartet);
    const Rechnungsstatistik::Jahresstatistik statistik = Rechnungsstatistik::StatistikLesen(
        static_cast<qint16>(jahr), mandant, static_cast<Rechnungsstatistik::Zuordnung>(zuordnung));
    QStringList gelesen;
    // The summary is appended to the month rows so both compare as one list. The amounts use their
    // own text() with a decimal comma.
    for (const auto& z : statistik.zeilen + QList{statistik.summe})
        gelesen << QStringList{QString::number(z.monat), QString::number(z.status), z.menge.text(),
                               z.vorSteuer.text(), z.gesamtUmsatz.text(), z.mwst.text()}
                       .join(QLatin1Char('|'));
    QCOMPARE(gelesen, erwartet);
}

void TestRechnungsauswertung::statistikFenster()
{
    auto* fenster = new frmRechnungGesamt;
    // m_fenster owns the window, so cleanup destroys it.
    m_fenster.reset(fenster);
    fenster->Aufruf();
    auto* jahr = Element<QComboBox>(fenster, QStringLiteral("cmbJahr"));
    auto* mandant = Element<QComboBox>(fenster, QStringLiteral("cmbMandant"));
    auto* liste = Element<QTreeWidget>(fenster, QStringLiteral("lvTable"));
    auto* gesamt = Element<QTreeWidget>(fenster, QStringLiteral("lvTableGesamt"));
    // Year and Mandant are preselected from the fixed clock, and the list fills without any
    // action.
    QCOMPARE(jahr->currentText(), QStringLiteral("2026"));
    QCOMPARE(mandant->currentText(), QStringLiteral("Brandt Transporte GmbH"));
    QVERIFY(liste->topLevelItemCount() > 0);  // the current year at once

    // Setting the year alone refreshes the list. The screen shows quantities with two decimals,
    // amounts in €, and the status as a word.
    jahr->setCurrentText(QStringLiteral("2006"));
    QCOMPARE(zeilen(liste), (QStringList{"März|2,00|90,00 €|104,40 €|14,40 €|gedruckt",
                                         "Mai|2,00|100,00 €|116,00 €|16,00 €|gebucht"}));
    QCOMPARE(zeilen(gesamt), QStringList{"Jahres-Billanz:|4,00|190,00 €|220,40 €|30,40 €"});
    // Grouping by booking date: 103 was booked in 2007, so only the unbooked March rows of 2006
    // remain, as "Noch Offen".
    Element<QRadioButton>(fenster, QStringLiteral("optSortiert_1"))->setChecked(true);
    QCOMPARE(zeilen(liste), QStringList{"Noch Offen|2,00|90,00 €|104,40 €|14,40 €|gedruckt"});

    jahr->setCurrentText(QStringLiteral("2007"));
    // For the second Mandant, only 106 is in 2007, unbooked.
    Waehlen(mandant, QStringLiteral("Zweite Spedition"));
    QCOMPARE(zeilen(liste), QStringList{"Noch Offen|1,00|1.000,00 €|1.190,00 €|190,00 €|gedruckt"});

    // A year text containing a letter empties the list and zeroes the totals.
    jahr->setEditText(QStringLiteral("20O4"));
    QCOMPARE(liste->topLevelItemCount(), 0);
    QCOMPARE(zeilen(gesamt), QStringList{"Jahres-Billanz:|0,00|0,00 €|0,00 €|0,00 €"});
    // Printing without a valid year must produce no report request.
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbFunktionen")), QStringLiteral("Drucken"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    QVERIFY(m_auftraege.isEmpty());  // no year, no report

    // With a valid year again, one print request carries year 2007, Mandant 2, no invoice number
    // and no copy.
    jahr->setEditText(QStringLiteral("2007"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    QCOMPARE(m_auftraege.size(), 1);
    const Berichtsauftrag& auftrag = m_auftraege.first();
    QCOMPARE(auftrag.bericht, QStringLiteral("rptRechnungsStatistik"));
    QVERIFY(auftrag.drucken);
    QCOMPARE(int(auftrag.jahr), 2007);
    QCOMPARE(auftrag.mandant, 2);
    QCOMPARE(int(auftrag.rechnungsNr), 0);
    QVERIFY(!auftrag.kopie);
    // No message was shown along the way.
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());
}

// Words, "X" flags and the Mandant filter; no Mandant chosen lists all.
void TestRechnungsauswertung::nachdruckListe()
{
    auto* fenster = new frmRechnungsberichtNachdruck;
    m_fenster.reset(fenster);
    fenster->Aufruf();
    auto* liste = Element<QTreeWidget>(fenster, QStringLiteral("lvTable"));
    QCOMPARE(Element<QComboBox>(fenster, QStringLiteral("cmbMonat"))->currentText(), QStringLiteral("Dezember"));
    QStringList dezember = zeilen(liste);
    // Ten December lines from the demo data plus sample 109, which comes last.
    QCOMPARE(dezember.size(), 10);
    QVERIFY(dezember.at(0).startsWith(QStringLiteral("6|8|")));
    QVERIFY(dezember.at(0).endsWith(QStringLiteral("|01.12.2026|X||||gedruckt")));
    QVERIFY(dezember.at(1).endsWith(QStringLiteral("|08.12.2026|||||erfasset")));
    QVERIFY(dezember.at(9).startsWith(QStringLiteral("109|")));

    // The Mandant filter takes effect on refresh and leaves only 109.
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbMandant")), QStringLiteral("Zweite Spedition"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAktualisieren")), Qt::LeftButton);
    QCOMPARE(liste->topLevelItemCount(), 1);

    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbMandant")), QStringLiteral("Brandt Transporte GmbH"));
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbMonat")), QStringLiteral("Oktober"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAktualisieren")), Qt::LeftButton);
    // The October line carries two X flags and a booking date before the status.
    QVERIFY(zeilen(liste).at(0).endsWith(QStringLiteral("|02.10.2026|X|X|21.10.2026||gebucht")));
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbMonat")), QStringLiteral("November"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAktualisieren")), Qt::LeftButton);
    const QStringList november = zeilen(liste);
    QCOMPARE(november.size(), 3);
    QVERIFY(november.at(1).endsWith(QStringLiteral("|X||||storno")));
    QVERIFY(november.at(2).endsWith(QStringLiteral("|X|||X|gedruckt")));

    // An empty name and an unknown name both give 0. The name with an apostrophe must not produce
    // a log entry either.
    QCOMPARE(FindeMandantID(QStringLiteral("Zweite Spedition")), qint16(2));
    QCOMPARE(FindeMandantID(QString()), qint16(0));
    QCOMPARE(FindeMandantID(QStringLiteral("O'Neill")), qint16(0));
    QVERIFY(Logbucheintraege().isEmpty());
}

// The reprint screen on a month's list with line `zeile` chosen (-1: none).
frmRechnungsberichtNachdruck* TestRechnungsauswertung::nachdruckZeigen(const QString& monat, int zeile)
{
    auto* fenster = new frmRechnungsberichtNachdruck;
    m_fenster.reset(fenster);
    fenster->Aufruf();
    // The month is chosen and refreshed before a line is selected, so the selection lands on the
    // refreshed list. A negative zeile selects nothing.
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbMonat")), monat);
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAktualisieren")), Qt::LeftButton);
    auto* liste = Element<QTreeWidget>(fenster, QStringLiteral("lvTable"));
    if (zeile >= 0)
        liste->setCurrentItem(liste->topLevelItem(zeile));
    return fenster;
}

void TestRechnungsauswertung::nachdruck_data()
{
    QTest::addColumn<QString>("monat");
    QTest::addColumn<int>("zeile");  // -1: none selected
    // true picks optKopie_0 (copy) and false picks optKopie_1 (original).
    QTest::addColumn<bool>("kopie");
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<QString>("bericht");  // empty: no report
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("mandant");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QStringList>("marken");  // "Kopie" and "Rechnung storniert" on the rendered pages
    const QStringList kopieStorno{"Kopie", "Rechnung storniert"};
    QTest::newRow("storno als Kopie gedruckt") << "November" << 1 << true << "Drucken" << "rptRechnung" << 4 << 1 << ""
                                               << kopieStorno;
    QTest::newRow("storno als Original") << "November" << 1 << false << "Vorschau" << "rptRechnung" << 4 << 1 << ""
                                         << QStringList{"Rechnung storniert"};
    // Credit note 5 goes to rptGutschrift, and only the copy carries a mark.
    QTest::newRow("Gutschrift Original") << "November" << 2 << false << "Vorschau" << "rptGutschrift" << 5 << 1 << ""
                                         << QStringList{};
    QTest::newRow("Gutschrift als Kopie") << "November" << 2 << true << "Vorschau" << "rptGutschrift" << 5 << 1 << ""
                                          << QStringList{"Kopie"};
    QTest::newRow("zweiter Mandant ohne Auswahl") << "Dezember" << 9 << true << "Vorschau" << "rptRechnung" << 109 << 2
                                                  << "" << QStringList{"Kopie"};
    // Without a selected line, both printing and saving an e-invoice show the same request to
    // choose an invoice, and no report starts.
    QTest::newRow("keine Zeile") << "November" << -1 << true << "Drucken" << "" << 0 << 0
                                 << "Bitte wählen Sie die Rechnung aus, die Sie Nachdrucken möchten" << QStringList{};
    QTest::newRow("E-Rechnung ohne Zeile") << "November" << -1 << true << "E-Rechnung speichern …" << "" << 0 << 0
                                           << "Bitte wählen Sie die Rechnung aus, die Sie Nachdrucken möchten"
                                           << QStringList{};
    QTest::newRow("ungedrucktes Original") << "Dezember" << 1 << false << "Drucken" << "" << 0 << 0
                                           << "Die Rechnung wurde noch nicht gedruckt. Das Original drucken Sie im "
                                              "Rechnungsfenster; hier ist nur eine Kopie möglich."
                                           << QStringList{};
}

// The line's own invoice, year and Mandant go to the report, whatever the
// selection boxes show meanwhile.
void TestRechnungsauswertung::nachdruck()
{
    QFETCH(QString, monat);
    QFETCH(int, zeile);
    QFETCH(bool, kopie);
    QFETCH(QString, funktion);
    QFETCH(QString, bericht);
    QFETCH(int, nummer);
    QFETCH(int, mandant);
    QFETCH(QString, meldung);
    QFETCH(QStringList, marken);
    frmRechnungsberichtNachdruck* fenster = nachdruckZeigen(monat, zeile);
    Element<QRadioButton>(fenster, kopie ? QStringLiteral("optKopie_0") : QStringLiteral("optKopie_1"))->setChecked(true);
    // The year is changed after listing, yet the request below must still carry 2026 from the
    // line.
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbJahr")), QStringLiteral("2025"));  // not read again
    Ausfuehren(fenster, funktion);

    // value(0) gives an empty text when no message was shown.
    QCOMPARE(m_umgebung->meldungen().texte().value(0), meldung);
    if (bericht.isEmpty()) {
        QVERIFY(m_auftraege.isEmpty());
        return;
    }
    QCOMPARE(m_auftraege.size(), 1);
    const Berichtsauftrag& auftrag = m_auftraege.first();
    QCOMPARE(auftrag.bericht, bericht);
    QCOMPARE(auftrag.drucken, funktion == QStringLiteral("Drucken"));
    QCOMPARE(auftrag.rechnungsNr, nummer);
    QCOMPARE(int(auftrag.jahr), 2026);
    QCOMPARE(auftrag.kopie, kopie);
    QCOMPARE(auftrag.mandant, mandant);
    // No month and a single copy go with an invoice request.
    QCOMPARE(int(auftrag.monat), 0);
    QCOMPARE(int(auftrag.kopien), 1);
    // Sets the requested report's pages to see which marks really appear.
    QCOMPARE(markenAufDenSeiten(auftrag), marken);
}

void TestRechnungsauswertung::nachdruckERechnung_data()
{
    QTest::addColumn<QString>("monat");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("datei");
    // Byte snippets the saved file must contain; the first one must also start it.
    QTest::addColumn<QByteArrayList>("inhalt");  // empty: no file
    QTest::addColumn<QString>("meldung");        // after the file chooser
    // A .pdf name for credit note 5 gives a PDF file whose data carries the ID 2026-5.
    QTest::newRow("Gutschrift als ZUGFeRD")
        << "November" << 2 << "Gutschrift.pdf"
        << QByteArrayList{"%PDF", "/AFRelationship /Alternative", "<ram:ID>2026-5</ram:ID>", "<ram:TypeCode>381</ram:TypeCode>"}
        << "E-Rechnung gespeichert: ";
    // A name without an extension gets .xml appended and yields an XML file for invoice 3.
    QTest::newRow("Rechnung als XRechnung") << "November" << 0 << "Rechnung"
                                            << QByteArrayList{"<?xml", "<ram:ID>2026-3</ram:ID>", "<ram:TypeCode>380</ram:TypeCode>"}
                                            << "E-Rechnung gespeichert: ";
    // An unprinted invoice is refused with a message and no file is written.
    QTest::newRow("Entwurf") << "Dezember" << 1 << "Entwurf.xml" << QByteArrayList{}
                             << "Die Rechnung 2026-7 ist noch nicht gedruckt; ein Entwurf wird nicht als E-Rechnung ausgegeben.";
}

// The chosen entry, invoice or credit note, is saved in the format of the
// chosen name; a draft is refused without a file.
void TestRechnungsauswertung::nachdruckERechnung()
{
    QFETCH(QString, monat);
    QFETCH(int, zeile);
    QFETCH(QString, datei);
    QFETCH(QByteArrayList, inhalt);
    QFETCH(QString, meldung);
    frmRechnungsberichtNachdruck* fenster = nachdruckZeigen(monat, zeile);
    const QString gewaehlt = QDir(m_umgebung->ordner()).filePath(datei);
    // gewaehlt is what the file chooser returns. ziel is where the file should land: a .pdf or
    // .xml name is used as is, any other name gets .xml appended.
    const QString ziel = gewaehlt.endsWith(QLatin1String(".pdf")) || gewaehlt.endsWith(QLatin1String(".xml"))
                             ? gewaehlt
                             : gewaehlt + QStringLiteral(".xml");
    // Queues the answer the next file chooser returns.
    m_umgebung->meldungen().waehle(gewaehlt);
    Ausfuehren(fenster, QStringLiteral("E-Rechnung speichern …"));

    const QStringList texte = m_umgebung->meldungen().texte();
    // Two texts: the file chooser's filter, then the outcome message.
    QCOMPARE(texte.size(), 2);
    QCOMPARE(texte.at(0), QStringLiteral("XRechnung (*.xml);;ZUGFeRD-PDF (*.pdf)"));
    // The success message shows the final path with native separators.
    QCOMPARE(texte.at(1), inhalt.isEmpty() ? meldung : meldung + QDir::toNativeSeparators(ziel));
    QCOMPARE(QFile::exists(ziel), !inhalt.isEmpty());
    if (inhalt.isEmpty())
        return;
    QFile gespeichert(ziel);
    QVERIFY(gespeichert.open(QIODevice::ReadOnly));
    const QByteArray bytes = gespeichert.readAll();
    QVERIFY(bytes.startsWith(inhalt.first()));
    for (const QByteArray& teil : std::as_const(inhalt))
        QVERIFY2(bytes.contains(teil), teil.constData());
    // Saving an e-invoice sends no report request.
    QVERIFY(m_auftraege.isEmpty());
}

QTEST_MAIN(TestRechnungsauswertung)
#include "tst_rechnungsauswertung.moc"
