/*
 * Exercises the periodic appointment check Terminpruefung with a clock and a query function
 * supplied by the test, so each tick happens at a chosen instant and each database query is
 * counted. Reminder boxes it raises go to the test environment's answerer, where tests count open
 * boxes and close them in place of the user. The helper ticken drives a whole run in ten-second
 * steps and records when boxes appeared. Further tests cover the reminder text, failed and blocked
 * queries, and the notice window frmBenachrichtigung with its slide-in and font sizes. init builds
 * a fresh environment and check for every test, and cleanup tears both down again.
 */
#include "Bedienung.h"
#include "Datenbank.h"
#include "Hinweise.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Termine.h"
#include "Terminpruefung.h"
#include "frmBenachrichtigung.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimeZone>

namespace {

// The user every helper and check runs as unless a test names another.
const QString kAnwender = QStringLiteral("Tester");

// Stores one reminding appointment of exactly one hour for the given user, filed under the year
// and month of its date; the interval is the number of minutes a reminder is put off after it is
// closed, as einFensterZurZeit shows.
void terminAnlegen(const QDate& datum, const QTime& beginn, int intervall, const QString& anwender = kAnwender)
{
    Termin termin;
    termin.grund = QStringLiteral("Grund");
    termin.ort = QStringLiteral("Ort");
    termin.memo = QStringLiteral("Memo");
    termin.beginn = datum;
    termin.zeitBeginn = beginn;
    termin.zeitEnde = beginn.addSecs(3600);
    termin.erinnerung = true;
    termin.intervall = intervall;
    Terminbuch::anlegen(termin, static_cast<qint16>(datum.year()), static_cast<quint8>(datum.month()), datum, anwender);
}

} // namespace

class TestTerminpruefung : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void meldungstext();
    void ersterTickFragtSofort();
    void erinnerungen_data();
    void erinnerungen();
    void einFensterZurZeit();
    void aenderungStelltNurDiesenTerminZurueck();
    void fehlerreiheEinLogbucheintrag();
    void nichtsFaelligIstKeinFehler();
    void gesperrteDateiHaeltNichtAuf();

    void hinweisTextSetzen();
    void hinweiseAnzeigen();

private:
    // Ticks every ten seconds from `von` to `bis`; a reminder is closed
    // `offenSekunden` after it appeared. The times at which reminders appeared.
    QList<QDateTime> ticken(const QDateTime& von, const QDateTime& bis, int offenSekunden = 0);
    // Open reminder boxes live in the environment's answerer, so every test counts and closes them
    // there.
    Meldung::Beantworter& meldungen() { return m_umgebung->meldungen(); }

    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<Terminpruefung> m_pruefung;
    // The instant the check's clock lambda returns; tests move it forward by hand before each call
    // of pruefen.
    QDateTime m_jetzt;
    // Queries made by the check, counted by the query lambda from init and reset to zero for each
    // test.
    int m_abfragen = 0;
};

void TestTerminpruefung::init()
{
    m_umgebung = std::make_unique<Testumgebung>();
    Laufzeit::AktuellerAnwender = kAnwender;
    m_abfragen = 0;
    // The check reads the time only through the first lambda and appointments only through the
    // second, which counts and then forwards to Terminholen; this lets a test decide when ticks
    // happen and see how often they query.
    m_pruefung = std::make_unique<Terminpruefung>(TerminerinnerungAlsMeldung(), [this] { return m_jetzt; },
                                                  [this](const QString& anwender, const QDate& datum, const QDateTime& bis) {
                                                      ++m_abfragen;
                                                      return Terminholen(anwender, datum, bis);
                                                  });
}

void TestTerminpruefung::cleanup()
{
    // Clearing the notice source keeps a source set by hinweiseAnzeigen from reaching the next
    // test.
    m_pruefung.reset();
    HinweisquelleSetzen({});
    m_umgebung.reset();
}

// A new box is detected by the open count rising across one call of pruefen. Example with
// offenSekunden 60 and a box appearing at 10:00: schliessen becomes 10:01, and the tick at 10:01
// closes it before its own check, so a reminder put off from the closing counts from 10:01.
QList<QDateTime> TestTerminpruefung::ticken(const QDateTime& von, const QDateTime& bis, int offenSekunden)
{
    QList<QDateTime> erschienen;
    m_jetzt = von;
    // starten runs with m_jetzt already at von, so the first check is due at once.
    m_pruefung->starten();
    QDateTime schliessen;
    for (; m_jetzt <= bis; m_jetzt = m_jetzt.addSecs(10)) {
        // Closing comes before the check of the same tick, so that tick already runs without the
        // box.
        if (schliessen.isValid() && m_jetzt >= schliessen) {
            meldungen().offeneSchliessen();
            schliessen = QDateTime();
        }
        const int vorher = meldungen().offene();
        m_pruefung->pruefen(kAnwender);
        if (meldungen().offene() > vorher) {
            erschienen << m_jetzt;
            schliessen = m_jetzt.addSecs(offenSekunden);
            // With zero seconds the box is closed within the tick it appeared in.
            if (offenSekunden == 0) {
                meldungen().offeneSchliessen();
                schliessen = QDateTime();
            }
        }
    }
    // No box stays open after the run, so the next test starts with an empty answerer.
    meldungen().offeneSchliessen();
    return erschienen;
}

void TestTerminpruefung::meldungstext()
{
    Terminhinweis termin;
    termin.beginn = QTime(9, 30);
    termin.ende = QTime(11, 0);
    termin.intervall = 15;
    // The expected text fixes the layout: CRLF line breaks, times with seconds and the interval in
    // minutes.
    QCOMPARE(Terminpruefung::Meldungstext(termin),
             QStringLiteral("Es steht ein Termin an!\r\nStarten Sie Ihren Terminplaner\r\n\r\nTerminbeginn: 09:30:00\r\n"
                            "Termin-Ende : 11:00:00\r\n\r\nDiese Meldung erhalten Sie in 15 Min. wieder"));
}

void TestTerminpruefung::ersterTickFragtSofort()
{
    m_jetzt = QDateTime(QDate(2026, 5, 4), QTime(9, 0));
    m_pruefung->starten();
    // starten sets the next due instant to now rather than one period ahead.
    QCOMPARE(Laufzeit::NaechsteTerminpruefung, m_jetzt);
    m_jetzt = m_jetzt.addSecs(10);
    m_pruefung->pruefen(kAnwender);
    QCOMPARE(m_abfragen, 1);
    // With nothing due every tick asks again and nothing is shown.
    for (int i = 0; i < 5; ++i) {
        m_jetzt = m_jetzt.addSecs(10);
        m_pruefung->pruefen(kAnwender);
    }
    // One query from the first tick plus five more: with nothing found, no tick skips the query.
    QCOMPARE(m_abfragen, 6);
    QVERIFY(meldungen().eintraege().isEmpty());
}

void TestTerminpruefung::erinnerungen_data()
{
    QTest::addColumn<QDateTime>("von");
    QTest::addColumn<QDateTime>("bis");
    QTest::addColumn<QList<QDateTime>>("termine");  // start of each appointment
    QTest::addColumn<QList<int>>("intervalle");
    QTest::addColumn<int>("offenSekunden");
    QTest::addColumn<QList<QDateTime>>("erwartet");

    // Every row ticks from von to bis; erwartet lists the ticks at which a new box appeared.
    const QDate tag(2026, 5, 4);
    const auto um = [](const QDate& datum, int stunde, int minute, int sekunde = 0) {
        return QDateTime(datum, QTime(stunde, minute, sekunde));
    };
    // Shown at 10:00 and closed at once, the appointment is put off to 10:15, after its 10:10
    // start, so it is not shown again.
    QTest::newRow("in 10 Minuten, Intervall 15: einmal") << um(tag, 10, 0) << um(tag, 10, 40)
                                                         << QList<QDateTime>{um(tag, 10, 10)} << QList<int>{15} << 0
                                                         << QList<QDateTime>{um(tag, 10, 0)};
    // Shown at 10:00 and closed at 10:01, again at 10:06 (closed 10:07) and at 10:12; the next
    // would fall at 10:18, after the 10:14 start.
    QTest::newRow("Intervall 5 zählt ab dem Schließen") << um(tag, 10, 0) << um(tag, 10, 40)
                                                       << QList<QDateTime>{um(tag, 10, 14)} << QList<int>{5} << 60
                                                       << QList<QDateTime>{um(tag, 10, 0), um(tag, 10, 6), um(tag, 10, 12)};
    QTest::newRow("nichts fällig") << um(tag, 10, 0) << um(tag, 10, 30) << QList<QDateTime>{um(tag.addDays(1), 10, 10)}
                                   << QList<int>{15} << 0 << QList<QDateTime>{};
    // Shown at 23:50 and closed at once, it is put off ten minutes to 00:00 of the next day and
    // appears again before its 00:04 start, so the search reaches across midnight.
    QTest::newRow("23:50 mit 10 Minuten kommt um 00:00 wieder")
        << um(tag, 23, 50) << um(tag.addDays(1), 0, 30) << QList<QDateTime>{um(tag.addDays(1), 0, 4)} << QList<int>{10} << 0
        << QList<QDateTime>{um(tag, 23, 50), um(tag.addDays(1), 0, 0)};
    // The tick at 23:40 shows nothing, the one at 23:50 does; put off thirty minutes it would
    // return at 00:20, after the 00:05 start.
    QTest::newRow("00:05 wird vor Mitternacht gefunden")
        << um(tag, 23, 40) << um(tag.addDays(1), 0, 30) << QList<QDateTime>{um(tag.addDays(1), 0, 5)} << QList<int>{30} << 0
        << QList<QDateTime>{um(tag, 23, 50)};
    // Both are due at the first tick but only one box opens at a time; the three-hour postponement
    // of the first does not hold back the second, which appears ten seconds later.
    QTest::newRow("langes Intervall schweigt andere nicht")
        << um(tag, 10, 0) << um(tag, 10, 30) << QList<QDateTime>{um(tag, 10, 5), um(tag, 10, 12)} << QList<int>{180, 15} << 0
        << QList<QDateTime>{um(tag, 10, 0), um(tag, 10, 0, 10)};

    const QTimeZone berlin("Europe/Berlin");
    const auto inBerlin = [&berlin](const QDate& datum, int stunde, int minute) {
        return QDateTime(datum, QTime(stunde, minute), berlin);
    };
    // Spring: 02:00 CET is followed by 03:00 CEST; a start in the skipped hour counts as the hour after it.
    const QDate fruehling(2027, 3, 28);
    // At 01:55 CET the 03:10 CEST start is only fifteen real minutes away because of the jump; the
    // start given as 02:30 counts as 03:30 CEST and is reminded at 03:15.
    QTest::newRow("Sommerzeit") << inBerlin(fruehling, 1, 0) << inBerlin(fruehling, 5, 0)
                                << QList<QDateTime>{inBerlin(fruehling, 3, 10), inBerlin(fruehling, 2, 30)} << QList<int>{30, 30}
                                << 0 << QList<QDateTime>{inBerlin(fruehling, 1, 55), inBerlin(fruehling, 3, 15)};
    // Autumn: the hour from 02:00 runs twice; the appointment at 02:30 is reminded of once.
    const QDate herbst(2026, 10, 25);
    const QDateTime vorDerUmstellung = inBerlin(herbst, 1, 0);
    // bis is taken with addSecs so the run covers four real hours across the repeated hour; the
    // single expected time means the repeated hour brings no second reminder.
    QTest::newRow("Winterzeit") << vorDerUmstellung << vorDerUmstellung.addSecs(4 * 3600)
                                << QList<QDateTime>{inBerlin(herbst, 2, 30)} << QList<int>{30} << 0
                                << QList<QDateTime>{inBerlin(herbst, 2, 15)};
}

void TestTerminpruefung::erinnerungen()
{
    QFETCH(QDateTime, von);
    QFETCH(QDateTime, bis);
    QFETCH(QList<QDateTime>, termine);
    QFETCH(QList<int>, intervalle);
    QFETCH(int, offenSekunden);
    QFETCH(QList<QDateTime>, erwartet);
    for (int i = 0; i < termine.size(); ++i)
        terminAnlegen(termine.at(i).date(), termine.at(i).time(), intervalle.at(i));
    // Another user's appointment never reminds this one.
    terminAnlegen(von.date(), von.time().addSecs(300), 5, QStringLiteral("Anna"));

    const QList<QDateTime> erschienen = ticken(von, bis, offenSekunden);
    QCOMPARE(erschienen.size(), erwartet.size());
    for (int i = 0; i < erwartet.size(); ++i)
        QCOMPARE(erschienen.at(i).toUTC(), erwartet.at(i).toUTC());
}

void TestTerminpruefung::einFensterZurZeit()
{
    const QDateTime von(QDate(2026, 5, 4), QTime(10, 0));
    terminAnlegen(von.date(), QTime(10, 10), 15);
    m_jetzt = von;
    m_pruefung->starten();
    m_pruefung->pruefen(kAnwender);
    // The 10:10 appointment is shown on the first tick at 10:00.
    QCOMPARE(meldungen().offene(), 1);
    QVERIFY(m_pruefung->erinnerungOffen());
    // While it is open the ticks go on without asking and without a second box.
    for (int i = 0; i < 30; ++i) {
        m_jetzt = m_jetzt.addSecs(10);
        m_pruefung->pruefen(kAnwender);
    }
    // Thirty ticks, five minutes, and still only the first query: while a box is open the check
    // reads no appointments.
    QCOMPARE(m_abfragen, 1);
    QCOMPARE(meldungen().eintraege().size(), 1);
    QCOMPARE(meldungen().eintraege().first().titel, Meldung::Programmtitel);
    QCOMPARE(meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    meldungen().offeneSchliessen();
    QVERIFY(!m_pruefung->erinnerungOffen());
    // Postponed by its interval from the closing.
    QCOMPARE(TerminZurueckgestelltBis(1), m_jetzt.addSecs(15 * 60));
}

void TestTerminpruefung::aenderungStelltNurDiesenTerminZurueck()
{
    const QDateTime von(QDate(2026, 5, 4), QTime(10, 0));
    terminAnlegen(von.date(), QTime(10, 5), 180);
    terminAnlegen(von.date(), QTime(10, 8), 15);
    m_jetzt = von;
    m_pruefung->starten();
    // Putting off the 10:05 appointment by three hours leaves the 10:08 one as the only due
    // appointment, so the single box carries its start.
    TerminZurueckstellen(1, von.addSecs(180 * 60));
    m_pruefung->pruefen(kAnwender);
    QCOMPARE(meldungen().offene(), 1);
    QVERIFY(meldungen().eintraege().first().text.contains(QStringLiteral("Terminbeginn: 10:08:00")));
}

void TestTerminpruefung::fehlerreiheEinLogbucheintrag()
{
    bool fehler = true;
    // Replaces the check from init with one whose query fails while fehler is set; this query does
    // not touch m_abfragen.
    m_pruefung = std::make_unique<Terminpruefung>(TerminerinnerungAlsMeldung(), [this] { return m_jetzt; },
                                                  [&fehler](const QString&, const QDate&, const QDateTime&) {
                                                      Terminabfrage abfrage;
                                                      if (fehler) {
                                                          abfrage.stand = Terminabfrage::Stand::Fehler;
                                                          abfrage.fehlerNr = 3051;
                                                          abfrage.fehlertext = QStringLiteral("kaputt");
                                                      }
                                                      return abfrage;
                                                  });
    m_jetzt = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    m_pruefung->starten();
    const auto tick = [this] {
        m_jetzt = m_jetzt.addSecs(10);
        m_pruefung->pruefen(kAnwender);
    };
    for (int i = 0; i < 6; ++i)
        tick();
    // Six failed ticks in a row give one log entry, not six.
    QCOMPARE(Logbucheintraege().size(), 1);
    QCOMPARE(Logbucheintraege().first().funktionsname, QStringLiteral("modTermine.Terminholen"));
    QCOMPARE(Logbucheintraege().first().beschreibung, QStringLiteral("Fehler beim Ermitteln der Termindaten für den Anwender: Tester"));
    fehler = false;
    // One good query ends the run, so the next failure starts a new run and logs once more; the
    // two failures after it add just that one entry.
    tick();
    fehler = true;
    tick();
    tick();
    QCOMPARE(Logbucheintraege().size(), 2);
    // Failed queries never raise a reminder box.
    QVERIFY(meldungen().eintraege().isEmpty());
}

// The demo's administrator idle on a day without appointments: every check
// finds nothing, and nothing is logged or shown.
void TestTerminpruefung::nichtsFaelligIstKeinFehler()
{
    // The check built by init is kept while the environment is swapped for one with demo data.
    m_umgebung.reset();
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    const QString anwender = QStringLiteral("Administrator");
    Laufzeit::AktuellerAnwender = anwender;
    m_jetzt = QDateTime(QDate(2026, 12, 10), QTime(10, 0));
    m_pruefung->starten();
    for (int i = 0; i < 6; ++i) {
        m_jetzt = m_jetzt.addSecs(10);
        m_pruefung->pruefen(anwender);
    }
    QCOMPARE(m_abfragen, 6);
    QVERIFY(Logbucheintraege().isEmpty());
    QVERIFY(meldungen().eintraege().isEmpty());
}

void TestTerminpruefung::gesperrteDateiHaeltNichtAuf()
{
    const QDateTime von(QDate(2026, 5, 4), QTime(10, 0));
    terminAnlegen(von.date(), QTime(10, 10), 15);
    int wartet = 0;
    // A long wait time and a counter on the wait display show whether the check blocks on the lock
    // taken below.
    Datenbank::setzeWartezeit(60000);
    Datenbank::setzeWarteanzeige([&wartet](bool an) { wartet += an ? 1 : 0; });
    {
        Datenbank schreiber;
        // Another connection holds an exclusive lock for the whole block, so the check's read
        // meets a locked file.
        schreiber.ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
        m_jetzt = von;
        m_pruefung->starten();
        m_pruefung->pruefen(kAnwender);
        // The tick queried once, raised no wait display and showed no box; the check after the
        // block shows it logged nothing either.
        QCOMPARE(m_abfragen, 1);
        QCOMPARE(wartet, 0);
        QCOMPARE(meldungen().offene(), 0);
        schreiber.ausfuehren(QStringLiteral("ROLLBACK"));
    }
    Datenbank::setzeWarteanzeige({});
    Datenbank::setzeWartezeit(5000);
    QVERIFY(Logbucheintraege().isEmpty());
    // The next tick reads again.
    m_jetzt = m_jetzt.addSecs(10);
    m_pruefung->pruefen(kAnwender);
    // With the lock released the next tick finds the 10:10 appointment and shows it.
    QCOMPARE(meldungen().offene(), 1);
    meldungen().offeneSchliessen();
}

void TestTerminpruefung::hinweisTextSetzen()
{
    QMdiArea* bereich = m_umgebung->kindfensterBereich();
    // The area must be on screen before visibility and window positions are checked.
    QVERIFY(QTest::qWaitForWindowExposed(bereich));
    QPointer<frmBenachrichtigung> fenster = Kindfenster<frmBenachrichtigung>();
    auto* hinweis = Element<QLabel>(fenster, QStringLiteral("lblHinweis"));
    // The title is padded with 22 leading spaces.
    QCOMPARE(fenster->windowTitle(), QString(22, QLatin1Char(' ')) + QStringLiteral("Wichtige Hinweise !"));

    fenster->HinweisTextSetzen(QStringLiteral("Fuhrpark: "), QString(), 15, QStringLiteral("Trebuchet MS"));
    QVERIFY(fenster->isVisible());
    QCOMPARE(hinweis->font().pointSize(), 15);
    // Size 15 is used as given, and schritt() then reports 100.
    QCOMPARE(fenster->schritt(), 100);
    // Waits until the slide-in has finished before the position is read.
    QTRY_VERIFY(!fenster->schiebtNoch());
    auto* rahmen = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    QVERIFY(rahmen);
    // The frame has no close button and ends left of the viewport's right edge.
    QVERIFY(!(rahmen->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(rahmen->x() + rahmen->width() < bereich->viewport()->width());
    const QPoint lage = rahmen->pos();

    // Size 10 is the label's own 9 points; the text is replaced without a second slide.
    fenster->HinweisTextSetzen(QStringLiteral("Neu"), QString(), 10, QStringLiteral("Trebuchet MS"));
    QCOMPARE(hinweis->text(), QStringLiteral("Neu"));
    QCOMPARE(hinweis->font().pointSize(), 9);
    QCOMPARE(hinweis->font().family(), QStringLiteral("Trebuchet MS"));
    QVERIFY(!fenster->schiebtNoch());
    // The frame keeps the position it reached after the first slide.
    QCOMPARE(rahmen->pos(), lage);

    QTest::mouseDClick(hinweis, Qt::LeftButton);
    // A double click on the label closes the window; the QPointer turns null once it is deleted.
    QTRY_VERIFY(fenster.isNull());
}

void TestTerminpruefung::hinweiseAnzeigen()
{
    QVERIFY(QTest::qWaitForWindowExposed(m_umgebung->kindfensterBereich()));
    // Nothing to show: the login shows no window, the menu says so in large type.
    HinweiseNachAnmeldung();
    // Without a notice source the login call opens no child window.
    QVERIFY(m_umgebung->kindfensterBereich()->subWindowList().isEmpty());
    HinweiseAnzeigen();
    QPointer<frmBenachrichtigung> fenster = Kindfenster<frmBenachrichtigung>();
    auto* hinweis = Element<QLabel>(fenster, QStringLiteral("lblHinweis"));
    QCOMPARE(hinweis->text(), QStringLiteral("\r\n\r\n         Keine Hinweise"));
    QCOMPARE(hinweis->font().pointSize(), 15);

    // With a source set, the next call reuses the open window (the same label) and shows the text
    // at 9 points.
    HinweisquelleSetzen([] { return QStringLiteral("Fuhrpark: \r\nBI-BT 102  Tüv bis 01.11.2026"); });
    HinweiseAnzeigen();
    QCOMPARE(hinweis->text(), QStringLiteral("Fuhrpark: \r\nBI-BT 102  Tüv bis 01.11.2026"));
    QCOMPARE(hinweis->font().pointSize(), 9);
    fenster->close();
    QTRY_VERIFY(fenster.isNull());
    // After closing, the login call opens the window again because there are now notices.
    HinweiseNachAnmeldung();
    QVERIFY(Kindfenster<frmBenachrichtigung>()->isVisible());
}

QTEST_MAIN(TestTerminpruefung)
#include "tst_terminpruefung.moc"
