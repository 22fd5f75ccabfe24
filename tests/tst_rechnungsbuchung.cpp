// Booking and cancelling invoices on a real database: which invoices the
// screens offer, the questions, the conditional writes (also against a list
// made stale by another connection), the dates and the log rows.
#include "Bedienung.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Rechnungsbuchung.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Transaktion.h"
#include "Uhr.h"
#include "frmRechnungBuchen.h"
#include "frmRechnungsStorno.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Each call opens a Datenbank of its own. ausfuehren below does the same, which is how
// buchenRegelPrueftImSchreiben changes rows as another connection behind a screen that is already
// open.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

void ausfuehren(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    db.ausfuehren(sql, werte);
}

// What booking and cancelling may touch of an invoice.
QString kopf(int nummer, int jahr)
{
    // Joins the fields with '|' and turns NULL into empty text, so one string compare covers them
    // all. section(…, 0, 2) picks the status, booked flag and booking date. For example, a booked
    // invoice begins "50|1|2004-02-03".
    return wert(QStringLiteral("SELECT Verarbeitungsstatus || '|' || GebuchtJN || '|' || COALESCE(Buchungsdatum, '') "
                               "|| '|' || GedrucktJN || '|' || COALESCE(Bemerkung, '') || '|' "
                               "|| COALESCE(StornoAnwender, '') || '|' || COALESCE(StornoDatum, '') "
                               "FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                {nummer, jahr})
        .toString();
}

// A printed invoice of an earlier year whose number the demo year also holds.
void vorjahresrechnungAnlegen()
{
    // Number 3 with status 20 and GedrucktJN 1, like 2026-3, so booking and cancelling must tell
    // the two apart by year. MwStSatz is in hundredths of a percent: 1900 is 19.
    ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, "
                              "MwStJN, MwStSatz, Verarbeitungsstatus, GedrucktJN, DatumAnlage) "
                              "VALUES (3, 2025, 1, 1, 6, 1, 1900, 20, 1, '2025-06-02')"));
}

// Chooses the function in cmbFunktionen and presses cmdAusfuehren.
void Funktion(const QObject* fenster, const QString& funktion)
{
    // The choice must come first, since the click runs whatever function the combo box holds at
    // that moment.
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbFunktionen")), funktion);
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
}

// A failed booking shows this text second, after the question, so tests compare it with
// meldungen().value(1).
const QString kFehlerBuchen = QStringLiteral("Fehler beim Buchen der Rechnung");

} // namespace

// Each test opens a fresh demo database with the earlier year's invoice added, a fixed user and
// clock, and at most one screen.
class TestRechnungsbuchung : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buchenListeUndKunde();
    void buchen_data();
    void buchen();
    void buchenOhneDatumFragtNicht();
    void buchenRegelPrueftImSchreiben();
    void buchenBeiBelegterDatei();
    void stornoListeUndSchalter();
    void stornieren_data();
    void stornieren();
    void stornoOhneNummer();

private:
    void buchenOeffnen();
    void stornoOeffnen();
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }

    // Rebuilt by init for every test function and every data row, so no test sees another's
    // bookings or log rows.
    std::unique_ptr<Testumgebung> m_umgebung;
    // Owns the screen opened by buchenOeffnen or stornoOeffnen; replacing it deletes the screen
    // held before.
    std::unique_ptr<QWidget> m_fenster;
};

void TestRechnungsbuchung::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    // Cancelling writes this name into StornoAnwender.
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    // The fixed clock makes StornoDatum exact: stornieren expects "2026-12-13 10:30:05".
    Uhr::setzen([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 30, 5)); });
    vorjahresrechnungAnlegen();
}

void TestRechnungsbuchung::cleanup()
{
    // The screen is destroyed first, while the database and clock it used still exist;
    // Uhr::setzen({}) removes the fixed clock.
    m_fenster.reset();
    Uhr::setzen({});
    m_umgebung.reset();
}

void TestRechnungsbuchung::buchenOeffnen()
{
    auto* fenster = new frmRechnungBuchen;
    // Ownership is taken before Aufruf, which reads the invoice list. That early read is what
    // buchenRegelPrueftImSchreiben changes rows behind.
    m_fenster.reset(fenster);
    fenster->Aufruf();
}

void TestRechnungsbuchung::stornoOeffnen()
{
    auto* fenster = new frmRechnungsStorno;
    m_fenster.reset(fenster);
    fenster->Aufruf();
}

// Unbooked and not cancelled, by number: the earlier year's 3 sits beside
// this year's; choosing an entry shows its customer.
void TestRechnungsbuchung::buchenListeUndKunde()
{
    buchenOeffnen();
    auto* liste = Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbRechnungsNr"));
    // Entries read year-number, ordered by number, then year. 2026-1 (booked) and 2026-4
    // (cancelled) are not offered.
    QCOMPARE(Listeneintraege(*liste), (QStringList{"2025-3", "2026-3", "2026-5", "2026-6", "2026-7", "2026-8", "2026-9", "2026-10", "2026-11", "2026-12", "2026-13", "2026-14"}));
    Waehlen(liste, QStringLiteral("2026-7"));
    // The customer labels fill from the chosen invoice: lblKunde_0 reads 3 for 2026-7.
    QCOMPARE(Text(Element(m_fenster.get(), QStringLiteral("lblKunde_0"))), QStringLiteral("3"));
    QVERIFY(!Text(Element(m_fenster.get(), QStringLiteral("lblKunde_2"))).isEmpty());
    QCOMPARE(Text(Element(m_fenster.get(), QStringLiteral("lblKunde_6"))), QStringLiteral(" /"));
    // Choosing an invoice alone does not enable cmdAusfuehren.
    QVERIFY(!Element<QPushButton>(m_fenster.get(), QStringLiteral("cmdAusfuehren"))->isEnabled());
}

void TestRechnungsbuchung::buchen_data()
{
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("gespeichert");  // booking date stored, empty: not booked
    QTest::addColumn<int>("fehlerNr");         // log row of the screen, 0: none
    // Dates are typed as day.month.year and stored as ISO text: 03.02.2004 and 3.2.2004 both
    // become 2004-02-03.
    QTest::newRow("erfasst") << "2026-7" << "03.02.2004" << "2004-02-03" << 0;
    QTest::newRow("gedruckt") << "2026-3" << "3.2.2004" << "2004-02-03" << 0;
    // 2004 is a leap year, so 29.02.2004 books. 31.02.2004 and 29.02.2005 do not exist and fail
    // with log number 13, as do a two-digit year and plain text.
    QTest::newRow("Vorjahr") << "2025-3" << "29.02.2004" << "2004-02-29" << 0;
    QTest::newRow("31.02.2004") << "2026-7" << "31.02.2004" << "" << 13;
    QTest::newRow("29.02.2005") << "2026-7" << "29.02.2005" << "" << 13;
    QTest::newRow("zweistelliges Jahr") << "2026-7" << "3.2.04" << "" << 13;
    QTest::newRow("abc") << "2026-7" << "abc" << "" << 13;
    // With nothing chosen the screen still asks. The rule then refuses the empty entry and the
    // screen logs 90.
    QTest::newRow("nichts gewählt") << "" << "03.02.2004" << "" << 90;
}

void TestRechnungsbuchung::buchen()
{
    QFETCH(QString, eintrag);
    QFETCH(QString, datum);
    QFETCH(QString, gespeichert);
    QFETCH(int, fehlerNr);
    // With no entry, lesen gives no key, and value_or makes invoice 7 of 2026 the one checked as
    // unchanged.
    const Rechnungsschluessel rechnung = Rechnungsschluessel::lesen(eintrag).value_or(Rechnungsschluessel{7, 2026});
    const QString vorher = kopf(rechnung.nummer, rechnung.jahr);
    buchenOeffnen();
    auto* liste = Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbRechnungsNr"));
    if (!eintrag.isEmpty())
        Waehlen(liste, eintrag);
    Element<QLineEdit>(m_fenster.get(), QStringLiteral("txtBuchungsdatum"))->setText(datum);
    // The answer is queued before the click, because the question comes up during it.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    Funktion(m_fenster.get(), QStringLiteral("Buchen"));

    const Meldung::Eintrag frage = m_umgebung->meldungen().eintraege().value(0);
    // The question repeats the entry and the date exactly as typed, so even 31.02.2004 is asked
    // about before the booking fails. With no entry it reads "Rechnung  am 03.02.2004 buchen?".
    QCOMPARE(frage.text, QStringLiteral("Rechnung ") + eintrag + QStringLiteral(" am ") + datum + QStringLiteral(" buchen?"));
    QCOMPARE(frage.symbol, Meldung::Symbol::Frage);
    QCOMPARE(frage.knoepfe, Meldung::Knoepfe::JaNein);
    QCOMPARE(frage.titel, QStringLiteral("Torvanis 2004 [Server] "));
    // On failure: kFehlerBuchen comes second, the header is unchanged, and the screen's log row
    // comes last.
    if (gespeichert.isEmpty()) {
        QCOMPARE(meldungen().value(1), kFehlerBuchen);
        QCOMPARE(kopf(rechnung.nummer, rechnung.jahr), vorher);
        const QList<Logbucheintrag> log = Logbucheintraege();
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.last().fehlerNr, fehlerNr);
        QCOMPARE(log.last().beschreibung, QStringLiteral("Rechnung konnte nicht gebucht werden"));
        QCOMPARE(log.last().funktionsname, QStringLiteral("cmdAusfuehren_Click;Formular=RechnungBuchen"));
        if (eintrag.isEmpty())  // the rule logs the entry that is no key
            QCOMPARE(log.first().funktionsname, QStringLiteral("RechnungBuchen"));
        // A failed booking leaves all 12 entries offered.
        QCOMPARE(liste->count(), 12);
        return;
    }
    QCOMPARE(meldungen().value(1), QStringLiteral("Rechnung gebucht"));
    // Booked: status 50, GebuchtJN 1 and the typed date in ISO form.
    QCOMPARE(kopf(rechnung.nummer, rechnung.jahr).section(QLatin1Char('|'), 0, 2), QStringLiteral("50|1|") + gespeichert);
    // The booked invoice leaves the list, and success writes no log row.
    QVERIFY(liste->findText(eintrag) < 0);
    QVERIFY(Logbucheintraege().isEmpty());
    // The other year's invoice of the same number stays as it was.
    const int anderesJahr = rechnung.jahr == 2025 ? 2026 : 2025;
    // Number 3 is held by both years. Booking 2025-3 must leave 2026-3 at "20|0", and booking
    // 2026-3 must leave 2025-3 at "20|0".
    if (rechnung.nummer == 3)
        QCOMPARE(kopf(3, anderesJahr).section(QLatin1Char('|'), 0, 1), QStringLiteral("20|0"));
}

void TestRechnungsbuchung::buchenOhneDatumFragtNicht()
{
    buchenOeffnen();
    Waehlen(Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbRechnungsNr")), QStringLiteral("2026-7"));
    Funktion(m_fenster.get(), QStringLiteral("Buchen"));
    // Without a date, the missing-field message is the only one: no question is asked, and 2026-7
    // stays at status 10, unbooked.
    QCOMPARE(meldungen().size(), 1);
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(kopf(7, 2026).section(QLatin1Char('|'), 0, 1), QStringLiteral("10|0"));
}

// The list was read before another workstation cancelled or booked the
// invoice: the write's own condition refuses it.
void TestRechnungsbuchung::buchenRegelPrueftImSchreiben()
{
    buchenOeffnen();
    // These writes come after the list was read, so both entries are still offered. 2026-3 becomes
    // status 200, and invoice 7 is booked with status 50.
    ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 200 WHERE RechnungsNr = 3 AND RechnungsJahr = 2026"));
    ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 50, GebuchtJN = 1, Buchungsdatum = '2026-12-01' "
                              "WHERE RechnungsNr = 7"));
    for (const QString& eintrag : {QStringLiteral("2026-3"), QStringLiteral("2026-7")}) {
        // Clearing makes value(1) this round's message.
        m_umgebung->meldungen().leeren();
        const QString vorher = kopf(Rechnungsschluessel::lesen(eintrag)->nummer, 2026);
        Waehlen(Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbRechnungsNr")), eintrag);
        Element<QLineEdit>(m_fenster.get(), QStringLiteral("txtBuchungsdatum"))->setText(QStringLiteral("14.12.2026"));
        m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
        Funktion(m_fenster.get(), QStringLiteral("Buchen"));
        QCOMPARE(meldungen().value(1), kFehlerBuchen);
        QCOMPARE(kopf(Rechnungsschluessel::lesen(eintrag)->nummer, 2026), vorher);
        // The screen logs 90, the number the rule gives when it refuses, so the write's own
        // condition stopped it.
        QCOMPARE(Logbucheintraege().last().fehlerNr, 90);
    }
    // Directly: a cancelled or booked invoice is never booked; an unknown one neither.
    QVERIFY(!Rechnungsbuchung::RechnungBuchen(QStringLiteral("2026-4"), QDate(2026, 12, 14)));
    QVERIFY(!Rechnungsbuchung::RechnungBuchen(QStringLiteral("2026-1"), QDate(2026, 12, 14)));
    QVERIFY(!Rechnungsbuchung::RechnungBuchen(QStringLiteral("2026-99"), QDate(2026, 12, 14)));
    // Both stay as they were: 2026-4 cancelled, and 2026-1 booked on 2026-10-21.
    QCOMPARE(kopf(4, 2026).section(QLatin1Char('|'), 0, 1), QStringLiteral("200|0"));
    QCOMPARE(kopf(1, 2026).section(QLatin1Char('|'), 0, 2), QStringLiteral("50|1|2026-10-21"));
}

// Another program holds the file: neither the booking nor its log row can be
// written, and the failure is shown all the same; input and function stay.
void TestRechnungsbuchung::buchenBeiBelegterDatei()
{
    buchenOeffnen();
    auto* liste = Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbRechnungsNr"));
    Waehlen(liste, QStringLiteral("2026-7"));
    Element<QLineEdit>(m_fenster.get(), QStringLiteral("txtBuchungsdatum"))->setText(QStringLiteral("14.12.2026"));
    // A short wait makes the blocked write give up quickly rather than wait for the lock.
    Datenbank::setzeWartezeit(200);
    {
        Datenbank andere;
        // The transaction on the other connection holds the file until the block ends. The click
        // happens inside the block, so both the booking and its log row meet the lock.
        const Transaktion sperre(andere);
        m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
        Funktion(m_fenster.get(), QStringLiteral("Buchen"));
    }
    // Set back only after the lock was released at the end of the block.
    Datenbank::setzeWartezeit(5000);
    // Two messages, the question and the error; the log stays empty because its row could not be
    // written either.
    QCOMPARE(meldungen().size(), 2);
    QCOMPARE(meldungen().value(1), kFehlerBuchen);
    QCOMPARE(m_umgebung->meldungen().eintraege().value(1).symbol, Meldung::Symbol::Fehler);
    QVERIFY(Logbucheintraege().isEmpty());
    QCOMPARE(kopf(7, 2026).section(QLatin1Char('|'), 0, 1), QStringLiteral("10|0"));
    // Invoice, date and function stay set, so the same booking can be run again once the file is
    // free.
    QCOMPARE(liste->currentText(), QStringLiteral("2026-7"));
    QCOMPARE(Element<QLineEdit>(m_fenster.get(), QStringLiteral("txtBuchungsdatum"))->text(), QStringLiteral("14.12.2026"));
    QCOMPARE(Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbFunktionen"))->currentText(), QStringLiteral("Buchen"));
}

// Status 20 of every year, each entry carrying its year; the button follows the reason.
void TestRechnungsbuchung::stornoListeUndSchalter()
{
    stornoOeffnen();
    // The status line is set while the screen is open, and closing clears it.
    QCOMPARE(Statuszeilentext(), QStringLiteral("Rechnungsstonierung durchführen..."));
    auto* liste = Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbRechnungNr"));
    // Entries show the number only: 3 appears twice, 2025 first, then 2026.
    QCOMPARE(Listeneintraege(*liste), (QStringList{"3", "3", "5", "6", "9", "10", "11", "12", "13", "14"}));
    auto* jahr = Element<QLineEdit>(m_fenster.get(), QStringLiteral("txtRechnungsJahr"));
    // txtRechnungsJahr carries the year of the chosen entry, since the list text cannot tell the
    // two 3s apart.
    QCOMPARE(jahr->text(), QStringLiteral("2026"));
    liste->setCurrentIndex(0);
    QCOMPARE(jahr->text(), QStringLiteral("2025"));
    auto* knopf = Element<QPushButton>(m_fenster.get(), QStringLiteral("cmdStorno"));
    auto* grund = Element<QPlainTextEdit>(m_fenster.get(), QStringLiteral("txtStorno"));
    // cmdStorno is enabled only while txtStorno holds text: one typed character enables it, and
    // deleting it disables it again.
    QVERIFY(!knopf->isEnabled());
    QTest::keyClicks(grund, QStringLiteral("x"));
    QVERIFY(knopf->isEnabled());
    QTest::keyClick(grund, Qt::Key_Backspace);
    QVERIFY(!knopf->isEnabled());
    m_fenster->close();
    QCOMPARE(Statuszeilentext(), QString());
}

void TestRechnungsbuchung::stornieren_data()
{
    QTest::addColumn<int>("zeile");          // in the list
    QTest::addColumn<QString>("anderswo");   // a write of another connection after the list was read
    QTest::addColumn<int>("antwort");        // Meldung::Antwort
    QTest::addColumn<QString>("meldung");    // after the question, empty: none
    QTest::addColumn<bool>("storniert");
    const QString vorjahr = QStringLiteral("Rechnung: 2025-3 wurde erfolgreich stoniert!");
    // Row 0 is 2025-3, row 1 is 2026-3.
    QTest::newRow("Vorjahr") << 0 << "" << int(Meldung::Antwort::Ja) << vorjahr << true;
    QTest::newRow("dieses Jahr") << 1 << "" << int(Meldung::Antwort::Ja)
                                 << "Rechnung: 2026-3 wurde erfolgreich stoniert!" << true;
    // Answering Nein leaves the invoice as it was and shows nothing after the question.
    QTest::newRow("Nein") << 0 << "" << int(Meldung::Antwort::Nein) << "" << false;
    // These writes land after the list was read and before the click. The cancel refuses, says
    // why, and drops the entry from the list.
    QTest::newRow("anderswo gebucht")
        << 0 << "UPDATE RechnungsKopf SET Verarbeitungsstatus = 50, GebuchtJN = 1 WHERE RechnungsJahr = 2025"
        << int(Meldung::Antwort::Ja)
        << "Die Rechnung 2025-3 kann nicht storniert werden: Sie ist inzwischen gebucht oder storniert." << false;
    QTest::newRow("anderswo storniert")
        << 0 << "UPDATE RechnungsKopf SET Verarbeitungsstatus = 200, Bemerkung = 'alt' WHERE RechnungsJahr = 2025"
        << int(Meldung::Antwort::Ja)
        << "Die Rechnung 2025-3 kann nicht storniert werden: Sie ist inzwischen gebucht oder storniert." << false;
}

void TestRechnungsbuchung::stornieren()
{
    QFETCH(int, zeile);
    QFETCH(QString, anderswo);
    QFETCH(int, antwort);
    QFETCH(QString, meldung);
    QFETCH(bool, storniert);
    stornoOeffnen();
    auto* liste = Element<QComboBox>(m_fenster.get(), QStringLiteral("cmbRechnungNr"));
    liste->setCurrentIndex(zeile);
    const int jahr = Text(Element(m_fenster.get(), QStringLiteral("txtRechnungsJahr"))).toInt();
    // Both kinds of quotes, a semicolon and 5000 x's check that the reason is stored as typed, and
    // in full.
    const QString grund = QStringLiteral("Kunde sagt: \"falsch\"; 'doppelt' ") + QString(5000, QLatin1Char('x'));
    Element<QPlainTextEdit>(m_fenster.get(), QStringLiteral("txtStorno"))->setPlainText(grund);
    // The other write runs before vorher is read, so a refused cancel is compared with that
    // write's result.
    if (!anderswo.isEmpty())
        ausfuehren(anderswo);
    const QString vorher = kopf(3, jahr);
    // Invoice 3 of the other year must not change, whatever happens to this one.
    const QString anderes = kopf(3, jahr == 2025 ? 2026 : 2025);
    m_umgebung->meldungen().antworte(static_cast<Meldung::Antwort>(antwort));
    QTest::mouseClick(Element<QPushButton>(m_fenster.get(), QStringLiteral("cmdStorno")), Qt::LeftButton);

    const Meldung::Eintrag frage = m_umgebung->meldungen().eintraege().value(0);
    QCOMPARE(frage.text, QStringLiteral("Soll die Rechnung %1-3 wirklich storniert werden?").arg(jahr));
    // The question's default button is Nein.
    QCOMPARE(frage.vorgabe, Meldung::Antwort::Nein);
    QCOMPARE(meldungen().value(1), meldung);
    QCOMPARE(kopf(3, jahr == 2025 ? 2026 : 2025), anderes);
    if (!storniert) {
        QCOMPARE(kopf(3, jahr), vorher);
        QCOMPARE(liste->count(), meldung.isEmpty() ? 10 : 9);  // a refused one leaves the list
        return;
    }
    // Cancelled: status 200, GebuchtJN 0, no booking date, GedrucktJN 1 kept, then the reason, the
    // user and the fixed clock time.
    QCOMPARE(kopf(3, jahr), QStringLiteral("200|0||1|") + grund + QStringLiteral("|Administrator|2026-12-13 10:30:05"));
    // The ten entries less the cancelled one.
    QCOMPARE(Listeneintraege(*liste).size(), 9);
    // Success is shown as information and writes no log row.
    QCOMPARE(m_umgebung->meldungen().eintraege().value(1).symbol, Meldung::Symbol::Information);
    QVERIFY(Logbucheintraege().isEmpty());
}

void TestRechnungsbuchung::stornoOhneNummer()
{
    stornoOeffnen();
    QTest::keyClicks(Element<QPlainTextEdit>(m_fenster.get(), QStringLiteral("txtStorno")), QStringLiteral("Grund"));
    QTest::mouseClick(Element<QPushButton>(m_fenster.get(), QStringLiteral("cmdStorno")), Qt::LeftButton);
    // With a reason but no invoice chosen, only the missing-field message appears; no question is
    // asked, and 2026-3 stays at status 20.
    QCOMPARE(meldungen().size(), 1);
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(kopf(3, 2026).section(QLatin1Char('|'), 0, 0), QStringLiteral("20"));
}

QTEST_MAIN(TestRechnungsbuchung)
#include "tst_rechnungsbuchung.moc"
