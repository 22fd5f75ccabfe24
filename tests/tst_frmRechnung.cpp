// The invoice editor on a real database: creating, changing, the guard of
// printed invoices, positions, travel costs, texts and the text library.
#include "Bedienung.h"
#include "Berichtsaufruf.h"
#include "Berichtserstellung.h"
#include "Datenbank.h"
#include "ERechnung.h"
#include "Laufzeit.h"
#include "Rechnungsbestand.h"
#include "Recordset.h"
#include "Uhr.h"
#include "frmKopfFusstexte.h"
#include "frmRechnung.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Opens a new Datenbank for each query and binds werte as positional parameters.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Looks only at year 2026. The tests show 10 for a new invoice and 20 after a successful print.
int status(qint32 nummer)
{
    return wert(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                {nummer})
        .toInt();
}

// A fingerprint of everything stored for an invoice.
QString inhalt(qint32 nummer)
{
    // Collects every column of the header, of the positions in Position order and of the
    // travel-cost rows, joined with '|'. Two equal results mean nothing stored for the number
    // changed. Rows are matched by number alone, and a NULL turns into an empty string, just like
    // an empty text.
    Datenbank db;
    QStringList teile;
    for (const QString& sql :
         {QStringLiteral("SELECT * FROM RechnungsKopf WHERE RechnungsNr = ?"),
          QStringLiteral("SELECT * FROM RechnungsPositionen WHERE RechnungsNr = ? ORDER BY Position"),
          QStringLiteral("SELECT * FROM Fahrkosten WHERE RechnungsNr = ?")}) {
        QSqlQuery abfrage = db.abfragen(sql, {nummer});
        while (abfrage.next())
            for (int i = 0; i < abfrage.record().count(); ++i)
                teile << abfrage.value(i).toString();
    }
    return teile.join(QLatin1Char('|'));
}

} // namespace

class TestFrmRechnung : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void neueRechnungMitErsterPosition_data();
    void neueRechnungMitErsterPosition();
    void fehlgeschlagenerKopfAendertNichts();
    void ungueltigeEingabenWerdenAbgewiesen();
    void gutschriftUndBearbeitenOhneOffene();
    void nurEigeneOffeneRechnungen();
    void gesperrterKundeZuerstGeprueft();
    void sperreNachDruckAnderswo_data();
    void sperreNachDruckAnderswo();
    void druckenSetztStatusNurNachDruck();
    void loeschenNummeriertNeu();
    void fahrtkostenSetzenKennzeichen();
    void texteUndBibliothek();
    void textbibliothekMehrplatz();
    void eRechnungSpeichern();
    void rechnungsdatumGespeichert();
    void leistungsdatumImEditor();
    void leistungszeitRegel_data();
    void leistungszeitRegel();

private:
    // Without a type argument the lookup returns a plain QWidget.
    template <typename T = QWidget>
    T* element(const QString& name) const
    {
        // Searches the window that oeffnen created last, so oeffnen must come first.
        return Element<T>(m_fenster.get(), name);
    }
    QLineEdit* zeile(const QString& name) const { return element<QLineEdit>(name); }
    // The tests use the indices as follows: 0 is the position number, 1 the quantity, 2 the price,
    // 5 the currency and 6 the activity text.
    QWidget* position(int i) const { return element(QStringLiteral("txtRechnungsposition_%1").arg(i)); }
    void oeffnen(const QString& modus);
    void eingeben(QWidget* feld, const QString& text);
    void kopfWaehlen(const QString& kunde);
    void positionEingeben(const QString& menge, const QString& preis, const QString& taetigkeit);
    void klicken(const QString& knopf) { QTest::mouseClick(element<QPushButton>(knopf), Qt::LeftButton); }
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }

    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<frmRechnung> m_fenster;
};

void TestFrmRechnung::init()
{
    // Demo data supply the invoices the tests name: 14 headers, with 7 and 8 as open invoices of
    // 2026.
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    // An administrator is logged in by default. nurEigeneOffeneRechnungen switches to an ordinary
    // user.
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    Laufzeit::AdminAngemeldet = true;
    // The clock is fixed to 13.12.2026 10:00, so every "today" in dates, years and numbers is the
    // same on each run.
    Uhr::setzen([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
}

void TestFrmRechnung::cleanup()
{
    // Window first, then the report starter and clock hooks are restored, then the environment.
    // This way no hook outlives its test.
    m_fenster.reset();
    BerichtsstarterSetzen({});
    Uhr::setzen({});
    m_umgebung.reset();
}

void TestFrmRechnung::oeffnen(const QString& modus)
{
    // The new window is built before the assignment destroys any earlier one.
    m_fenster = std::make_unique<frmRechnung>();
    m_fenster->Aufruf(modus);
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
}

void TestFrmRechnung::eingeben(QWidget* feld, const QString& text)
{
    // Entering, setting and leaving the field fires the formatting and checking done on leave. The
    // focus goes to the currency field, or to the quantity field when the currency field itself
    // was edited.
    Fokus(feld);
    TextSetzen(feld, text);
    Fokus(zeile(QStringLiteral("txtRechnungsposition_5")) == feld ? position(1) : position(5));
}

void TestFrmRechnung::kopfWaehlen(const QString& kunde)
{
    // The Mandant is set to "1" before the customer is chosen by its text.
    Waehlen(element<QComboBox>(QStringLiteral("cmbMandant")), QStringLiteral("1"));
    Waehlen(element<QComboBox>(QStringLiteral("cmbKunde")), kunde);
}

void TestFrmRechnung::positionEingeben(const QString& menge, const QString& preis, const QString& taetigkeit)
{
    // Positions live on tab 1. It is shown first so its fields can take the focus.
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    eingeben(position(1), menge);
    eingeben(position(2), preis);
    eingeben(position(6), taetigkeit);
}

void TestFrmRechnung::neueRechnungMitErsterPosition_data()
{
    QTest::addColumn<QDate>("heute");
    QTest::addColumn<int>("jahr");
    QTest::addColumn<int>("satz");
    QTest::addColumn<QString>("summe");
    // 4 × 250 gives 1.000,00 net. At 19 % the tax is 190,00 and the total 1.190,00; at 16 % they
    // are 160,00 and 1.160,00. The rate is stored in hundredths of a percent, so 1900 means 19 %.
    QTest::newRow("heute") << QDate(2026, 12, 13) << 2026 << 1900
                           << "EUR: 1.000,00 €\r\nMwSt:   190,00 €\r\nBetrag: 1.190,00 €";
    QTest::newRow("letzter Tag zu 16 %") << QDate(2006, 12, 31) << 2006 << 1600
                                         << "EUR: 1.000,00 €\r\nMwSt:   160,00 €\r\nBetrag: 1.160,00 €";
    QTest::newRow("erster Tag zu 19 %") << QDate(2007, 1, 1) << 2007 << 1900
                                        << "EUR: 1.000,00 €\r\nMwSt:   190,00 €\r\nBetrag: 1.190,00 €";
}

// The first position draws the number and stores header and position; year,
// month and rate come from the moment of creation.
void TestFrmRechnung::neueRechnungMitErsterPosition()
{
    QFETCH(QDate, heute);
    QFETCH(int, jahr);
    QFETCH(int, satz);
    QFETCH(QString, summe);
    oeffnen(QStringLiteral("Bearbeiten"));
    // "Neu" switches the open editor into create mode, as the title shows.
    Ausfuehren(m_fenster.get(), QStringLiteral("Neu"));
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Rechnung  [Erstellen]"));
    // Set only after opening and at 23:59 of the chosen day. Year, month and rate then fall on
    // that day even at its last minute.
    Uhr::setzen([heute] { return QDateTime(heute, QTime(23, 59)); });
    // The number drawn must be exactly one above the range value read here.
    const int vorher = wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'")).toInt();

    kopfWaehlen(QStringLiteral("3"));
    QVERIFY(!Text(element(QStringLiteral("cmbZahlungsbedingung"))).isEmpty());  // the customer's default
    positionEingeben(QStringLiteral("4"), QStringLiteral("250"), QStringLiteral("Transport 'Nord' – Süd"));
    // Leaving the quantity field formats 4 as "4,00".
    QCOMPARE(Text(position(1)), QStringLiteral("4,00"));
    klicken(QStringLiteral("cmdNew"));

    const int nummer = vorher + 1;
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QString::number(nummer));
    // After storing, the editor is ready for position 2, with the currency preset to €.
    QCOMPARE(Text(position(0)), QStringLiteral("2"));
    QCOMPARE(Text(position(5)), QStringLiteral("€"));
    Datenbank db;
    const Recordset kopf = Recordset::sql(db, QStringLiteral("SELECT * FROM RechnungsKopf WHERE RechnungsNr = ?"), {nummer});
    QCOMPARE(kopf.zahl(QStringLiteral("RechnungsJahr")), jahr);
    QCOMPARE(kopf.zahl(QStringLiteral("Monat")), heute.month());
    QCOMPARE(kopf.zahl(QStringLiteral("MwStSatz")), satz);
    // A new invoice starts in status 10.
    QCOMPARE(kopf.zahl(QStringLiteral("Verarbeitungsstatus")), 10);
    QCOMPARE(kopf.text(QStringLiteral("DatumAnlage")), heute.toString(Qt::ISODate));
    QCOMPARE(wert(QStringLiteral("SELECT Taetigkeit FROM RechnungsPositionen WHERE RechnungsNr = ?"), {nummer}).toString(),
             QStringLiteral("Transport 'Nord' – Süd"));
    QVERIFY(!element(QStringLiteral("cmbKunde"))->isEnabled());  // the customer never changes

    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(3);
    QCOMPARE(Text(element(QStringLiteral("lblSumme"))), summe);
    QCOMPARE(Text(element(QStringLiteral("lblStunden"))), QStringLiteral("Gesamt-Menge: 4"));
    QCOMPARE(element<QTreeWidget>(QStringLiteral("lvTable"))->topLevelItem(0)->text(5), QStringLiteral("1.000,00"));
    // The rate stays with the invoice.
    db.ausfuehren(QStringLiteral("DELETE FROM MwStSaetze"));
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(3);
    QCOMPARE(Text(element(QStringLiteral("lblSumme"))), summe);
}

// A header that cannot be stored leaves neither a drawn number nor a row.
void TestFrmRechnung::fehlgeschlagenerKopfAendertNichts()
{
    oeffnen(QStringLiteral("Erstellen"));
    {
        Datenbank db;
        // Writing the position is forced to fail. The header and the number drawn with it must be
        // rolled back together. The connection closes at the end of the block, before the editor
        // writes.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER kein_kopf BEFORE INSERT ON RechnungsPositionen "
                                     "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    }
    const QVariant vorher = wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'"));
    kopfWaehlen(QStringLiteral("3"));
    positionEingeben(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("Test"));
    klicken(QStringLiteral("cmdNew"));
    QCOMPARE(wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'")), vorher);
    // Still the 14 demo headers, so no header row was left behind.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf")).toInt(), 14);
    QVERIFY(Text(zeile(QStringLiteral("txtRechnungsNr"))).isEmpty());
    QCOMPARE(Text(position(6)), QStringLiteral("Test"));  // the input stays
    QVERIFY(meldungen().last().startsWith(QStringLiteral("Fehler ist aufgetreten")));
}

void TestFrmRechnung::ungueltigeEingabenWerdenAbgewiesen()
{
    oeffnen(QStringLiteral("Erstellen"));
    // Without a header nothing is drawn and tab 0 is shown.
    positionEingeben(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("Test"));
    // Tab 1 is forced on. The check for a missing header must still send the editor back to tab 0.
    element<QTabWidget>(QStringLiteral("ssTab"))->setTabEnabled(1, true);
    klicken(QStringLiteral("cmdNew"));
    QCOMPARE(element<QTabWidget>(QStringLiteral("ssTab"))->currentIndex(), 0);

    kopfWaehlen(QStringLiteral("3"));
    // Each pair names a position field and an input it must refuse: a dot in the quantity, a comma
    // value in the price, "100,5" in field 4, and "$" as currency.
    const QList<std::pair<int, QString>> falsch{{1, QStringLiteral("12.5")}, {2, QStringLiteral("1,234")},
                                                {4, QStringLiteral("100,5")}, {5, QStringLiteral("$")}};
    for (const auto& [feld, text] : falsch) {
        positionEingeben(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("Test"));
        TextSetzen(position(feld), text);
        // Cleared before each click, so only that click's refusal is counted.
        m_umgebung->meldungen().leeren();
        klicken(QStringLiteral("cmdNew"));
        QVERIFY2(!meldungen().isEmpty(), qPrintable(text));
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf")).toInt(), 14);
        // The field gets a value that passes again, so each loop round tests only its own bad
        // field.
        TextSetzen(position(feld), feld == 5 ? QStringLiteral("€") : QStringLiteral("0"));
    }
    // Typing a letter beeps it away; leaving formats.
    Fokus(position(1));
    TextSetzen(position(1), QString());
    // The letter is dropped as it is typed. Leaving the field then formats 12 as "12,00".
    QTest::keyClicks(position(1), QStringLiteral("12a"));
    QCOMPARE(Text(position(1)), QStringLiteral("12"));
    Fokus(position(4));
    QCOMPARE(Text(position(1)), QStringLiteral("12,00"));
    // 8000 characters at most.
    TextSetzen(position(6), QString(8100, QLatin1Char('x')));
    QCOMPARE(Text(position(6)).size(), 8000);
}

void TestFrmRechnung::gutschriftUndBearbeitenOhneOffene()
{
    oeffnen(QStringLiteral("Erstellen"));
    auto* fahrt = element<QCheckBox>(QStringLiteral("chkEingenschaften_0"));
    auto* tag = element<QCheckBox>(QStringLiteral("chkEingenschaften_1"));
    auto* gutschrift = element<QCheckBox>(QStringLiteral("chkEingenschaften_2"));
    // With both of the first two properties checked, tab 2 appears and the price field is
    // disabled.
    fahrt->click();
    tag->click();
    QVERIFY(element<QTabWidget>(QStringLiteral("ssTab"))->isTabVisible(2));
    QVERIFY(!position(2)->isEnabled());
    // Checking the third box clears and disables the first two and hides tab 2. Unchecking it
    // enables them again but leaves them unchecked.
    gutschrift->click();
    QVERIFY(!fahrt->isChecked() && !fahrt->isEnabled() && !tag->isChecked() && !tag->isEnabled());
    QVERIFY(!element<QTabWidget>(QStringLiteral("ssTab"))->isTabVisible(2));
    gutschrift->click();
    QVERIFY(fahrt->isEnabled() && !fahrt->isChecked());

    Datenbank db;
    // Every open invoice is marked printed. "Bearbeiten" then has nothing to show, stays in create
    // mode and hides the navigation.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 20 WHERE Verarbeitungsstatus < 20"));
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Rechnung  [Erstellen]"));
    QVERIFY(!element(QStringLiteral("cmdNav_0"))->isVisible());
}

void TestFrmRechnung::nurEigeneOffeneRechnungen()
{
    Datenbank db;
    // Invoice 8 now belongs to the ordinary user Meier. Without admin rights only his own open
    // invoices are listed, so jumping to the last one stays on 8.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Anwender = 'Meier' WHERE RechnungsNr = 8"));
    Laufzeit::AktuellerAnwender = QStringLiteral("Meier");
    Laufzeit::AdminAngemeldet = false;
    oeffnen(QStringLiteral("Bearbeiten"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("8"));
    klicken(QStringLiteral("cmdNav_3"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("8"));
    // The stored payment type is shown, not the customer's default.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET ZahlungsartID = 2 WHERE RechnungsNr = 8"));
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    const QString art = Text(element(QStringLiteral("cmbZahlunsart")));
    QCOMPARE(art, wert(QStringLiteral("SELECT Zahlungsart FROM Zahlungsarten WHERE ZahlungsartID = 2")).toString());
}

// The lock hint comes before anything of the locked invoice is shown, so
// "Ändern" cannot write the previous invoice's data into it.
void TestFrmRechnung::gesperrterKundeZuerstGeprueft()
{
    Datenbank db;
    // Locks customer 12. Stepping from 7 is refused with the hint, and 7 stays displayed.
    db.ausfuehren(QStringLiteral("UPDATE Kunden SET SperreJN = 1 WHERE KundenNr = 12"));
    oeffnen(QStringLiteral("Bearbeiten"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("7"));
    const QString vorher = inhalt(7);
    klicken(QStringLiteral("cmdNav_2"));
    QVERIFY(meldungen().last().startsWith(QStringLiteral("Hinweis - In den Stammdaten wurde mindestens ein Kunde gesperrt!")));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("7"));
    const QString achtVorher = inhalt(8);
    // The change is written to invoice 7, the one still shown, while 8 keeps its content.
    Ausfuehren(m_fenster.get(), QStringLiteral("Ändern"));
    QCOMPARE(meldungen().last(), QStringLiteral("Rechnung erfolgreich geändert!"));
    QCOMPARE(inhalt(8), achtVorher);
    QVERIFY(inhalt(7) != vorher);  // the change went to the invoice shown
}

void TestFrmRechnung::sperreNachDruckAnderswo_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("stand");
    // Three stored statuses times five write paths give fifteen rows, named like "Ändern bei 20".
    for (const int stand : {20, 50, 200})
        for (const char* weg : {"Ändern", "Position", "Löschen", "Fahrtkosten", "Text"})
            QTest::newRow(qPrintable(QStringLiteral("%1 bei %2").arg(QString::fromUtf8(weg)).arg(stand)))
                << QString::fromUtf8(weg) << stand;
}

// Whatever path writes, an invoice printed, booked or cancelled on another
// workstation stays as it is.
void TestFrmRechnung::sperreNachDruckAnderswo()
{
    QFETCH(QString, weg);
    QFETCH(int, stand);
    oeffnen(QStringLiteral("Bearbeiten"));
    // The first property is checked so the travel-cost tab can be used on the "Fahrtkosten" path.
    m_fenster->findChild<QCheckBox*>(QStringLiteral("chkEingenschaften_0"))->click();
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    // A second connection raises the status after the editor has loaded invoice 7, as another
    // workstation would.
    Datenbank anderer;
    anderer.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ? WHERE RechnungsNr = 7"), {stand});
    const QString vorher = inhalt(7);

    // Every confirmation question on these paths is answered Yes, so each path reaches its write.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    if (weg == QStringLiteral("Ändern")) {
        element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(0);
        Ausfuehren(m_fenster.get(), weg);
    } else if (weg == QStringLiteral("Position")) {
        eingeben(position(1), QStringLiteral("9"));
        klicken(QStringLiteral("cmdNew"));
    } else if (weg == QStringLiteral("Löschen")) {
        klicken(QStringLiteral("cmdDelete"));
    } else if (weg == QStringLiteral("Fahrtkosten")) {
        element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(2);
        // Trips, rate and distance all get "2" so the add button can run.
        for (int i = 0; i <= 2; ++i)
            TextSetzen(element(QStringLiteral("txtFahrkosten_%1").arg(i)), QStringLiteral("2"));
        klicken(QStringLiteral("cmdHinzufuegen"));
    } else {
        element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(4);
        Fokus(element(QStringLiteral("txtKopftext")));
        TextSetzen(element(QStringLiteral("txtKopftext")), QStringLiteral("Neu"));
        // Moving the focus off the header text box is what stores it.
        Fokus(element(QStringLiteral("cmdKopfTextAendern")));
    }
    // Every path ends in the same refusal, leaves the stored content unchanged and disables new
    // positions.
    QCOMPARE(meldungen().last(), RechnungNichtVeraenderbar::meldung());
    QCOMPARE(inhalt(7), vorher);
    QVERIFY(!element(QStringLiteral("cmdNew"))->isEnabled());
}

void TestFrmRechnung::druckenSetztStatusNurNachDruck()
{
    QList<Berichtsauftrag> auftraege;
    Berichtsergebnis ergebnis = Berichtsergebnis::Fehlgeschlagen;
    // Records every report order and answers with whatever ergebnis currently holds. ergebnis is
    // captured by reference, so the test can turn a failed print into a successful one between
    // calls.
    BerichtsstarterSetzen([&](const Berichtsauftrag& a) {
        auftraege << a;
        return ergebnis;
    });
    oeffnen(QStringLiteral("Bearbeiten"));
    Ausfuehren(m_fenster.get(), QStringLiteral("Vorschau"));
    QCOMPARE(auftraege.size(), 1);
    QCOMPARE(auftraege.at(0).bericht, QStringLiteral("rptRechnung"));
    QCOMPARE(auftraege.at(0).rechnungsNr, 7);
    QCOMPARE(auftraege.at(0).jahr, 2026);
    QCOMPARE(auftraege.at(0).mandant, 1);
    // A preview neither prints nor makes a copy.
    QVERIFY(!auftraege.at(0).drucken && !auftraege.at(0).kopie);

    // With the printer failing, the status stays 10 and editing stays possible.
    Ausfuehren(m_fenster.get(), QStringLiteral("Drucken"));  // the printer failed
    QCOMPARE(status(7), 10);
    QVERIFY(element(QStringLiteral("cmdNew"))->isEnabled());

    Datenbank db;
    // A remark is placed so the check below can show that a successful print empties it.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Bemerkung = 'alt' WHERE RechnungsNr = 7"));
    ergebnis = Berichtsergebnis::Gedruckt;
    Ausfuehren(m_fenster.get(), QStringLiteral("Drucken"));
    QVERIFY(auftraege.last().drucken);
    QCOMPARE(status(7), 20);
    QCOMPARE(wert(QStringLiteral("SELECT Bemerkung FROM RechnungsKopf WHERE RechnungsNr = 7")).toString(), QString());
    QVERIFY(!element(QStringLiteral("cmdNew"))->isEnabled());

    // A status reached elsewhere is kept.
    klicken(QStringLiteral("cmdNav_2"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("8"));
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 50 WHERE RechnungsNr = 8"));
    Ausfuehren(m_fenster.get(), QStringLiteral("Drucken"));
    QCOMPARE(status(8), 50);

    // Without a number nothing starts.
    Ausfuehren(m_fenster.get(), QStringLiteral("Neu"));
    Ausfuehren(m_fenster.get(), QStringLiteral("Vorschau"));
    QCOMPARE(meldungen().last(), QStringLiteral("Fehler beim Anzeigen der Rechnung"));
    QCOMPARE(auftraege.size(), 4);
}

// Deleting position 2 of 4 stored out of order leaves 1, 2, 3 in the old order.
void TestFrmRechnung::loeschenNummeriertNeu()
{
    Datenbank db;
    db.ausfuehren(QStringLiteral("DELETE FROM RechnungsPositionen WHERE RechnungsNr = 7"));
    // Inserted as 4, 1, 3, 2, so display and renumbering must follow Position and not the insert
    // order.
    db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, Taetigkeit) VALUES "
                                 "(7, 2026, 4, 'vier'), (7, 2026, 1, 'eins'), (7, 2026, 3, 'drei'), (7, 2026, 2, 'zwei')"));
    oeffnen(QStringLiteral("Bearbeiten"));
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    QCOMPARE(Text(position(6)), QStringLiteral("eins"));
    klicken(QStringLiteral("cmdNav_2"));
    QCOMPARE(Text(position(0)), QStringLiteral("2"));
    // A No to the question keeps all four rows. The Yes that follows deletes position 2.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Nein);
    klicken(QStringLiteral("cmdDelete"));
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsPositionen WHERE RechnungsNr = 7")).toInt(), 4);
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klicken(QStringLiteral("cmdDelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Möchten Sie die Rechnungsposition: 2 wirklich löschen?"));
    // Positions 3 and 4 move down to 2 and 3 and keep their order. The number field then offers 4
    // for the next new position.
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Taetigkeit || Position FROM RechnungsPositionen WHERE RechnungsNr = 7 "
                                           "ORDER BY Position")),
             (QStringList{"eins1", "drei2", "vier3"}));
    QCOMPARE(Text(position(0)), QStringLiteral("4"));
}

void TestFrmRechnung::fahrtkostenSetzenKennzeichen()
{
    oeffnen(QStringLiteral("Bearbeiten"));
    element<QCheckBox>(QStringLiteral("chkEingenschaften_0"))->click();
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(2);
    // The add button stays disabled until the fields are filled.
    QVERIFY(!element(QStringLiteral("cmdHinzufuegen"))->isEnabled());
    // 1,5 trips is refused and nothing is stored.
    TextSetzen(element(QStringLiteral("txtFahrkosten_0")), QStringLiteral("1,5"));
    TextSetzen(element(QStringLiteral("txtFahrkosten_1")), QStringLiteral("0,55"));
    TextSetzen(element(QStringLiteral("txtFahrkosten_2")), QStringLiteral("860"));
    klicken(QStringLiteral("cmdHinzufuegen"));
    QCOMPARE(meldungen().last(), QStringLiteral("Die Anzahl der Fahrten muss eine ganze Zahl ab 1 sein!"));
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Fahrkosten WHERE RechnungsNr = 7")).toInt(), 0);
    TextSetzen(element(QStringLiteral("txtFahrkosten_0")), QStringLiteral("2"));
    klicken(QStringLiteral("cmdHinzufuegen"));
    // Adding a travel-cost row sets the flag on the header.
    QCOMPARE(wert(QStringLiteral("SELECT FahrtkostenJN FROM RechnungsKopf WHERE RechnungsNr = 7")).toInt(), 1);
    // 2 × 0,55 × 860 = 946,00. The view reports it as 94600, that is in hundredths.
    QCOMPARE(wert(QStringLiteral("SELECT FahrPreis FROM qryFahrpreise WHERE RechnungsNr = 7")).toInt(), 94600);
}

// Texts are stored on leaving and on closing, apostrophes kept and an empty
// text as one blank; the library hands a text to the editor.
void TestFrmRechnung::texteUndBibliothek()
{
    oeffnen(QStringLiteral("Bearbeiten"));
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(4);
    // Apostrophes pass into the stored text unchanged.
    Fokus(element(QStringLiteral("txtKopftext")));
    TextSetzen(element(QStringLiteral("txtKopftext")), QStringLiteral("Sehr geehrte 'Kunden'"));
    Fokus(element(QStringLiteral("cmdKopfTextAendern")));
    QCOMPARE(wert(QStringLiteral("SELECT Kopftext FROM RechnungsKopf WHERE RechnungsNr = 7")).toString(),
             QStringLiteral("Sehr geehrte 'Kunden'"));
    // Stepping to another invoice stores the texts of the one left.
    TextSetzen(element(QStringLiteral("txtKopftext")), QStringLiteral("Vor dem Blättern"));
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(0);
    klicken(QStringLiteral("cmdNav_2"));
    QCOMPARE(wert(QStringLiteral("SELECT Kopftext FROM RechnungsKopf WHERE RechnungsNr = 7")).toString(),
             QStringLiteral("Vor dem Blättern"));
    // Back on invoice 7 through the first-record button.
    klicken(QStringLiteral("cmdNav_0"));
    // Closing stores both texts. The empty footer is stored as a single blank.
    TextSetzen(element(QStringLiteral("txtFusstext")), QString());
    TextSetzen(element(QStringLiteral("txtKopftext")), QStringLiteral("Zuletzt"));
    m_fenster->close();
    QCOMPARE(wert(QStringLiteral("SELECT Kopftext || '|' || Fusstext FROM RechnungsKopf WHERE RechnungsNr = 7")).toString(),
             QStringLiteral("Zuletzt| "));

    // The library: add, then "Verwenden" into the editor of invoice 7.
    oeffnen(QStringLiteral("Bearbeiten"));
    frmKopfFusstexte texte;
    texte.Aufruf(QStringLiteral("Fusstexte"));
    // While the library is opened for footers, tab 0 is disabled. It is enabled again once the new
    // text is saved.
    QVERIFY(!texte.findChild<QTabWidget*>(QStringLiteral("SSTab"))->isTabEnabled(0));
    // The first click opens an empty entry and renames the button "&Speichern". The second click
    // stores it, which brings the table to 4 footers.
    QTest::mouseClick(Element<QPushButton>(&texte, QStringLiteral("cmdnew")), Qt::LeftButton);
    QCOMPARE(Element<QPushButton>(&texte, QStringLiteral("cmdnew"))->text(), QStringLiteral("&Speichern"));
    TextSetzen(Element(&texte, QStringLiteral("txtFusstext")), QStringLiteral("Zahlbar \"sofort\""));
    QTest::mouseClick(Element<QPushButton>(&texte, QStringLiteral("cmdnew")), Qt::LeftButton);
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Fusstexte")).toInt(), 4);
    QVERIFY(texte.findChild<QTabWidget*>(QStringLiteral("SSTab"))->isTabEnabled(0));
    // Marks the invoice as the current task before the library hands over a text.
    Laufzeit::AktiverVorgang = QStringLiteral("Rechnung");
    // Verwenden only reaches an editor that is a child window of the program.
    QTest::mouseClick(Element<QPushButton>(&texte, QStringLiteral("cmdVerwenden")), Qt::LeftButton);
    // After "Verwenden" the library window is hidden.
    QVERIFY(!texte.isVisible());
}

// The library writes like every editor: a row another workstation changed or
// deleted meanwhile is refused with its message, the input stays; a new row
// shows its own key even when another row arrives at the same moment.
void TestFrmRechnung::textbibliothekMehrplatz()
{
    // A second connection stands for the other workstation.
    Datenbank andere;
    frmKopfFusstexte texte;
    texte.Aufruf(QStringLiteral("Bearbeiten"));
    const auto klick = [&](const char* name) { QTest::mouseClick(Element<QPushButton>(&texte, QString::fromLatin1(name)), Qt::LeftButton); };
    const auto kopftext = [&](qint64 id) { return andere.wert(QStringLiteral("SELECT Kopftext FROM Kopftexte WHERE KopftextID = ?"), {id}); };
    auto* feld = Element<QPlainTextEdit>(&texte, QStringLiteral("txtKopftext"));
    const qint64 erster = andere.wert(QStringLiteral("SELECT MIN(KopftextID) FROM Kopftexte")).toLongLong();
    const QString geaendert = QStringLiteral("Der Datensatz wurde zwischenzeitlich von einem anderen Benutzer geändert. Bitte laden Sie ihn neu.");

    // The first click starts editing. The second tries to finish, but the row changed in between,
    // so it is refused.
    klick("cmdbearbeiten");
    TextSetzen(feld, QStringLiteral("Meine Fassung"));
    andere.ausfuehren(QStringLiteral("UPDATE Kopftexte SET Kopftext = 'Andere Fassung' WHERE KopftextID = ?"), {erster});
    klick("cmdbearbeiten");
    QCOMPARE(meldungen(), QStringList{geaendert});
    QCOMPARE(kopftext(erster).toString(), QStringLiteral("Andere Fassung"));
    // The refusal keeps both the user's text and the "&Fertigstellen" caption. The third click
    // then writes over the other change.
    QCOMPARE(feld->toPlainText(), QStringLiteral("Meine Fassung"));
    QCOMPARE(Element<QPushButton>(&texte, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Fertigstellen"));
    klick("cmdbearbeiten");  // after the message: written over the other change knowingly
    QCOMPARE(kopftext(erster).toString(), QStringLiteral("Meine Fassung"));
    QCOMPARE(Element<QPushButton>(&texte, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Bearbeiten"));

    // Deleting: a row changed meanwhile stays, one deleted meanwhile is reported.
    m_umgebung->meldungen().leeren();
    andere.ausfuehren(QStringLiteral("UPDATE Kopftexte SET Kopftext = 'Wieder anders' WHERE KopftextID = ?"), {erster});
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // The first message is the delete question, so the refusal sits at index 1. value(1) gives an
    // empty string if it is missing, so the comparison fails cleanly.
    klick("cmddelete");
    QCOMPARE(meldungen().value(1), geaendert);
    QCOMPARE(kopftext(erster).toString(), QStringLiteral("Wieder anders"));
    m_umgebung->meldungen().leeren();
    // Reloaded so the editor holds the current row before the other connection deletes it.
    texte.Aufruf(QStringLiteral("Bearbeiten"));
    andere.ausfuehren(QStringLiteral("DELETE FROM Kopftexte WHERE KopftextID = ?"), {erster});
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klick("cmddelete");
    // The delete question plus a report that the row was deleted.
    QCOMPARE(meldungen().size(), 2);
    QVERIFY2(meldungen().at(1).contains(QStringLiteral("Der Datensatz wurde gelöscht.")), qPrintable(meldungen().at(1)));

    // Another workstation adds a row right after this one's (a trigger stands in for it).
    m_umgebung->meldungen().leeren();
    // The trigger adds a second row right after the editor's own insert. The editor must show its
    // own row's text, not the later one.
    andere.ausfuehren(QStringLiteral("CREATE TRIGGER andererPlatz AFTER INSERT ON Kopftexte WHEN NEW.Kopftext = 'Mein neuer Text' "
                                     "BEGIN INSERT INTO Kopftexte (Kopftext) VALUES ('Fremder Text'); END"));
    texte.Aufruf(QStringLiteral("Bearbeiten"));
    klick("cmdnew");
    TextSetzen(feld, QStringLiteral("Mein neuer Text"));
    klick("cmdnew");
    QVERIFY(meldungen().isEmpty());
    // Both texts exist under two different keys.
    QCOMPARE(andere.wert(QStringLiteral("SELECT COUNT(DISTINCT KopftextID) FROM Kopftexte WHERE Kopftext IN ('Mein neuer Text', 'Fremder Text')")).toInt(), 2);
    QCOMPARE(feld->toPlainText(), QStringLiteral("Mein neuer Text"));
}

// A draft and missing master data are refused with a message and no file; a
// printed invoice is saved; an existing file is replaced only after a Yes.
void TestFrmRechnung::eRechnungSpeichern()
{
    oeffnen(QStringLiteral("Bearbeiten"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("7"));
    // The file chooser is recorded first, with its filter as text.
    const QString dateiwahl = QStringLiteral("XRechnung (*.xml);;ZUGFeRD-PDF (*.pdf)");
    const QString ziel = QDir(m_umgebung->ordner()).filePath(QStringLiteral("Rechnung-2026-7.xml"));
    // Clears the messages, queues ziel as the answer to the file chooser, and runs the export.
    // Every call therefore records the chooser first.
    const auto speichern = [&] {
        m_umgebung->meldungen().leeren();
        m_umgebung->meldungen().waehle(ziel);
        Ausfuehren(m_fenster.get(), QStringLiteral("E-Rechnung speichern …"));
    };
    // Invoice 7 is still in status 10, so it is refused as a draft and no file is written.
    speichern();
    QCOMPARE(meldungen(), (QStringList{dateiwahl, "Die Rechnung 2026-7 ist noch nicht gedruckt; ein Entwurf wird nicht als E-Rechnung ausgegeben."}));
    QVERIFY(!QFile::exists(ziel));

    Datenbank db;
    // Printed, but customer 3 has no e-mail, so it is refused again, naming the missing field.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 20 WHERE RechnungsNr = 7"));
    speichern();
    QCOMPARE(meldungen(), (QStringList{dateiwahl, "Für die E-Rechnung fehlt: E-Mail des Kunden"}));
    QVERIFY(!QFile::exists(ziel));

    // With the e-mail in place the XML is written, carrying the invoice ID as year-number, here
    // 2026-7.
    db.ausfuehren(QStringLiteral("UPDATE Kunden SET EMail = 'sandmann@hof.example' WHERE KundenNr = 3"));
    speichern();
    QCOMPARE(meldungen(), (QStringList{dateiwahl, "E-Rechnung gespeichert: " + QDir::toNativeSeparators(ziel)}));
    QFile datei(ziel);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QVERIFY(datei.readAll().contains("<ram:ID>2026-7</ram:ID>"));
    datei.close();

    // A ".pdf" name gives the printed layout with the XML embedded.
    const QString pdf = QDir(m_umgebung->ordner()).filePath(QStringLiteral("Rechnung-2026-7.pdf"));
    m_umgebung->meldungen().leeren();
    m_umgebung->meldungen().waehle(pdf);
    Ausfuehren(m_fenster.get(), QStringLiteral("E-Rechnung speichern …"));
    QCOMPARE(meldungen(), (QStringList{dateiwahl, "E-Rechnung gespeichert: " + QDir::toNativeSeparators(pdf)}));
    QFile zugferd(pdf);
    QVERIFY(zugferd.open(QIODevice::ReadOnly));
    // The PDF starts with its signature, embeds the XML as an alternative representation and
    // carries the same ID.
    const QByteArray inhalt = zugferd.readAll();
    QVERIFY(inhalt.startsWith("%PDF") && inhalt.contains("/AFRelationship /Alternative") && inhalt.contains("<ram:ID>2026-7</ram:ID>"));

    // The existing XML is overwritten with "alt" so the check can tell whether the export replaced
    // it.
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write("alt");
    datei.close();
    speichern();  // the replace question is answered with its default, No
    // Only the chooser and the replace question appear, and the old content remains.
    QCOMPARE(meldungen().size(), 2);
    QVERIFY(meldungen().at(1).startsWith(QStringLiteral("Die Datei \"Rechnung-2026-7.xml\" ist bereits vorhanden.")));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), QByteArray("alt"));
}

// A stored invoice shows the date it is printed and exported with, not
// today's; only a new invoice shows today.
void TestFrmRechnung::rechnungsdatumGespeichert()
{
    const auto datum = [this] { return Text(zeile(QStringLiteral("txtRechnungsDatum"))); };
    QList<Berichtsauftrag> auftraege;
    // Every report call counts as displayed, and the order is kept for rendering below.
    BerichtsstarterSetzen([&](const Berichtsauftrag& a) {
        auftraege << a;
        return Berichtsergebnis::Angezeigt;
    });
    oeffnen(QStringLiteral("Bearbeiten"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("7"));
    // Invoice 7 shows 08.12.2026 and invoice 8 shows 10.12.2026, their stored dates, not the fixed
    // today of 13.12.2026.
    QCOMPARE(datum(), QStringLiteral("08.12.2026"));
    klicken(QStringLiteral("cmdNav_2"));
    QCOMPARE(datum(), QStringLiteral("10.12.2026"));
    klicken(QStringLiteral("cmdNav_1"));
    QCOMPARE(datum(), QStringLiteral("08.12.2026"));

    // The printed page and the e-invoice carry the date of the box.
    Ausfuehren(m_fenster.get(), QStringLiteral("Vorschau"));
    QCOMPARE(auftraege.size(), 1);
    Datenbank db;
    // Renders the recorded order's pages. The first page must show the stored date written out in
    // full.
    const std::optional<Seitenmodell> seiten = BerichtsseitenLesen(db, auftraege.first());
    QVERIFY(seiten);
    QVERIFY(seiten->seiten.first().texte().contains(QStringLiteral("Dienstag, 8. Dezember 2026")));
    // The export needs a printed status and a customer e-mail, as eRechnungSpeichern showed.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 20 WHERE RechnungsNr = 7"));
    db.ausfuehren(QStringLiteral("UPDATE Kunden SET EMail = 'sandmann@hof.example' WHERE KundenNr = 3"));
    // Date format code 102 writes the date as year, month and day without separators, so 8
    // December 2026 becomes 20261208.
    const QRegularExpression ausgestellt(QStringLiteral("IssueDateTime>\\s*<udt:DateTimeString format=\"102\">20261208<"));
    QVERIFY(QString::fromUtf8(ERechnung::CiiXml(db, {7, 2026})).contains(ausgestellt));

    Ausfuehren(m_fenster.get(), QStringLiteral("Neu"));
    // Only a new invoice takes the clock's day.
    QCOMPARE(datum(), QStringLiteral("13.12.2026"));
}

// A new invoice starts with its invoice date as the service date; a period
// is stored and shown again; a period ending before it begins and a date
// that cannot be read are refused with a message and store nothing.
void TestFrmRechnung::leistungsdatumImEditor()
{
    oeffnen(QStringLiteral("Erstellen"));
    auto* beginn = zeile(QStringLiteral("txtLeistungsbeginn"));
    auto* zeitraum = element<QCheckBox>(QStringLiteral("chkLeistungszeitraum"));
    auto* ende = zeile(QStringLiteral("txtLeistungsende"));
    // A new invoice starts with its invoice date as begin. The period box is unchecked and the end
    // field disabled.
    QCOMPARE(Text(beginn), Text(zeile(QStringLiteral("txtRechnungsDatum"))));
    QVERIFY(!zeitraum->isChecked() && !ende->isEnabled());

    kopfWaehlen(QStringLiteral("3"));
    TextSetzen(beginn, QStringLiteral("16.11.2026"));
    // Checking the period enables the end field and prefills it with the begin.
    zeitraum->click();
    QVERIFY(ende->isEnabled());
    QCOMPARE(Text(ende), QStringLiteral("16.11.2026"));
    // An end on 15.11. before a begin on 16.11. is refused, and the header count does not move.
    TextSetzen(ende, QStringLiteral("15.11.2026"));
    const int vorher = wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf")).toInt();
    positionEingeben(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("Nahverkehr"));
    m_umgebung->meldungen().leeren();
    klicken(QStringLiteral("cmdNew"));
    QCOMPARE(meldungen(), QStringList{QStringLiteral("Das Ende des Leistungszeitraums liegt vor seinem Beginn.")});
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf")).toInt(), vorher);

    TextSetzen(ende, QStringLiteral("30.11.2026"));
    klicken(QStringLiteral("cmdNew"));
    const QString nummer = Text(zeile(QStringLiteral("txtRechnungsNr")));
    QVERIFY(!nummer.isEmpty());
    const QString gespeichert = QStringLiteral("SELECT Leistungsbeginn || '|' || COALESCE(Leistungsende, '') FROM RechnungsKopf "
                                               "WHERE RechnungsNr = ? AND RechnungsJahr = 2026");
    // Both dates are stored in ISO form, joined by '|'.
    QCOMPARE(wert(gespeichert, {nummer}).toString(), QStringLiteral("2026-11-16|2026-11-30"));

    // "Ändern" with a date that cannot be read, then a single date.
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(0);
    const QString vorherInhalt = inhalt(nummer.toInt());
    // November has only 30 days, so 31.11.2026 cannot be read. The change is refused and the
    // stored content stays as it was.
    TextSetzen(ende, QStringLiteral("31.11.2026"));
    m_umgebung->meldungen().leeren();
    Ausfuehren(m_fenster.get(), QStringLiteral("Ändern"));
    QCOMPARE(meldungen(), QStringList{QStringLiteral("Bitte geben Sie ein gültiges Ende des Leistungszeitraums ein (TT.MM.JJJJ).")});
    QCOMPARE(inhalt(nummer.toInt()), vorherInhalt);
    // With the period unchecked, only the begin is stored. COALESCE turns the missing end into an
    // empty part.
    zeitraum->click();
    QVERIFY(!ende->isEnabled());
    Ausfuehren(m_fenster.get(), QStringLiteral("Ändern"));
    QCOMPARE(meldungen().last(), QStringLiteral("Rechnung erfolgreich geändert!"));
    QCOMPARE(wert(gespeichert, {nummer}).toString(), QStringLiteral("2026-11-16|"));

    // Reopened, each invoice shows its own stored date or period.
    Datenbank db;
    // An end is written directly for the new invoice, so reopening must show a period for it.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Leistungsende = '2026-11-30' WHERE RechnungsNr = ?"), {nummer});
    oeffnen(QStringLiteral("Bearbeiten"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), QStringLiteral("7"));
    // oeffnen replaced the window, so the old widget pointers are gone and must be looked up
    // again.
    beginn = zeile(QStringLiteral("txtLeistungsbeginn"));
    zeitraum = element<QCheckBox>(QStringLiteral("chkLeistungszeitraum"));
    ende = zeile(QStringLiteral("txtLeistungsende"));
    // Invoice 7 shows its own begin and no period. Nothing carries over from the invoice created
    // above.
    QCOMPARE(Text(beginn), QStringLiteral("08.12.2026"));
    QVERIFY(!zeitraum->isChecked() && !ende->isEnabled());
    klicken(QStringLiteral("cmdNav_3"));
    QCOMPARE(Text(zeile(QStringLiteral("txtRechnungsNr"))), nummer);
    QCOMPARE(Text(beginn), QStringLiteral("16.11.2026"));
    QVERIFY(zeitraum->isChecked() && ende->isEnabled());
    QCOMPARE(Text(ende), QStringLiteral("30.11.2026"));
}

void TestFrmRechnung::leistungszeitRegel_data()
{
    QTest::addColumn<QDate>("beginn");
    QTest::addColumn<QDate>("ende");
    QTest::addColumn<QString>("neu");       // begin|end as stored; empty: refused
    QTest::addColumn<QString>("geaendert");  // the same for invoice 7, stored begin 1 December
    const QDate erster(2026, 11, 1);
    const QDate letzter(2026, 11, 30);
    // A day equal to the begin is stored as a single date. Without a begin, a new invoice takes
    // 13.12.2026 and a change keeps the stored 01.12.2026. An end of 30.11. lies before both, so
    // both are refused.
    QTest::newRow("Datum") << erster << QDate() << "2026-11-01|" << "2026-11-01|";
    QTest::newRow("Zeitraum") << erster << letzter << "2026-11-01|2026-11-30" << "2026-11-01|2026-11-30";
    QTest::newRow("Ende gleich Beginn") << letzter << letzter << "2026-11-30|" << "2026-11-30|";
    QTest::newRow("Ende vor Beginn") << letzter << erster << QString() << QString();
    QTest::newRow("ohne Beginn") << QDate() << QDate() << "2026-12-13|" << "2026-12-01|";
    QTest::newRow("ohne Beginn, Ende danach") << QDate() << QDate(2026, 12, 31) << "2026-12-13|2026-12-31"
                                              << "2026-12-01|2026-12-31";
    QTest::newRow("ohne Beginn, Ende davor") << QDate() << letzter << QString() << QString();
}

// A service period never ends before it begins, whether created or changed;
// a refused header stores nothing and draws no number. Without a begin a new
// invoice takes its creation day and a change keeps the stored begin.
void TestFrmRechnung::leistungszeitRegel()
{
    QFETCH(QDate, beginn);
    QFETCH(QDate, ende);
    QFETCH(QString, neu);
    QFETCH(QString, geaendert);
    // Shows the stored begin and end as "begin|end", with an empty end when there is none.
    const auto leistungszeit = [](qint32 nummer) {
        return wert(QStringLiteral("SELECT Leistungsbeginn || '|' || COALESCE(Leistungsende, '') FROM RechnungsKopf "
                                   "WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                    {nummer})
            .toString();
    };
    // A refusal shows up as a thrown std::exception, so success means the call returned without
    // one.
    const auto gelingt = [](const std::function<void()>& schreiben) {
        try {
            schreiben();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    // Address 1 and customer 3 come from the demo data. The same header is used for creating and
    // for changing.
    Rechnungskopf kopf;
    kopf.adressenID = 1;
    kopf.kundenNr = 3;
    kopf.leistungsbeginn = beginn;
    kopf.leistungsende = ende;
    Rechnungsposition position;
    position.taetigkeit = QStringLiteral("Transport");
    const QString nummern = QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'");
    const QVariant vorher = wert(nummern);
    // Created at 13.12.2026 09:00, which becomes the begin when none is given.
    QCOMPARE(gelingt([&] {
                 Rechnungsbestand::RechnungAnlegen(kopf, position, QDateTime(QDate(2026, 12, 13), QTime(9, 0)),
                                                   QStringLiteral("Administrator"));
             }),
             !neu.isEmpty());
    // A refusal must leave the number range untouched. A success uses the next number, one above
    // the old value.
    if (neu.isEmpty())
        QCOMPARE(wert(nummern), vorher);
    else
        QCOMPARE(leistungszeit(vorher.toInt() + 1), neu);

    Datenbank db;
    // Gives invoice 7 a stored begin of 1 December, which a change without a begin must keep.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Leistungsbeginn = '2026-12-01' WHERE RechnungsNr = 7"));
    const QString vorherSieben = inhalt(7);
    // A refused change must leave every stored part of invoice 7 as it was.
    QCOMPARE(gelingt([&] { Rechnungsbestand::RechnungAendern({7, 2026}, kopf, QDate(2026, 12, 13), QStringLiteral("Administrator")); }),
             !geaendert.isEmpty());
    if (geaendert.isEmpty())
        QCOMPARE(inhalt(7), vorherSieben);
    else
        QCOMPARE(leistungszeit(7), geaendert);
}

// QTEST_MAIN supplies main with a QApplication, which the widget tests need.
QTEST_MAIN(TestFrmRechnung)
#include "tst_frmRechnung.moc"
