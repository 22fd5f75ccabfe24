/*
 * Drives the appointment window through its controls on demo data. It covers creation and required
 * fields, date typing, rejected input, editing with navigation and deletion, values outside the
 * lists, the reminder switch, taking a customer from the search, the monthly overview, report
 * orders, a lock held by another process, and failed writes. init makes Tester the current
 * non-admin user, adds the users Tester and Anna, clears reminder postponements and replaces the
 * report starter with one that only records each order. cleanup restores the starter, deletes the
 * window and drops the environment. Appointments are prepared through Terminbuch::anlegen and
 * checked with direct queries on the Termine table.
 */
#include "Bedienung.h"
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Termine.h"
#include "Terminpruefung.h"
#include "frmSuchen.h"
#include "frmTermine.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Modes passed to Aufruf, and the test's user name, which anzahl's query also names literally.
const QString kErstellen = QStringLiteral("Erstellen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kTester = QStringLiteral("Tester");

// Opens a connection per call and returns one value of the query, binding the given values to its
// placeholders.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

int anzahl()
{
    // Counts only Tester's rows, so appointments of other users never count.
    return wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Anwender = 'Tester'")).toInt();
}

// Stores an appointment directly, with place Bielefeld, memo "Memo " plus the reason, the given
// start date and a 09:00 start but no end time. The year and month of the date are passed
// separately, and the returned number is used as the TerminID in later queries. KundenNr 0 means
// no customer.
qint32 anlegen(const QString& grund, const QDate& datum, const QString& anwender = kTester, qint32 kundenNr = 0)
{
    Termin termin;
    termin.kundenNr = kundenNr;
    termin.grund = grund;
    termin.ort = QStringLiteral("Bielefeld");
    termin.memo = QStringLiteral("Memo ") + grund;
    termin.beginn = datum;
    termin.zeitBeginn = QTime(9, 0);
    return Terminbuch::anlegen(termin, static_cast<qint16>(datum.year()), static_cast<quint8>(datum.month()), datum, anwender);
}

} // namespace

class TestFrmTermine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void erstellenUndPflichtfelder();
    void datumseingabe();
    void falscheEingaben_data();
    void falscheEingaben();
    void aendernNavigierenLoeschen();
    void fremdeWerteBleiben();
    void erinnerungAbwaehlen();
    void kundeAusDerSuche();
    void uebersicht();
    void vorschauUndDrucken();
    void gesperrtVonAnderemProgramm();
    void schreibfehlerGemeldet_data();
    void schreibfehlerGemeldet();

private:
    // Finds a named child of the current window, typed as QWidget unless another type is given.
    template <typename T = QWidget>
    T* element(const QString& name) const
    {
        return Element<T>(m_fenster, name);
    }
    // Appointment fields by index: 0 holds the reason, 3 the telephone on site as its status text
    // shows, and 5 the memo that must not be empty.
    QWidget* termin(int i) const { return element(QStringLiteral("txtTermine_%1").arg(i)); }
    QLineEdit* zeile(const QString& name) const { return element<QLineEdit>(name); }
    QComboBox* liste(const QString& name) const { return element<QComboBox>(name); }
    void oeffnen(const QString& modus);
    void ausfuellen();
    // A click on the box itself (the control may be wider than its box and text).
    void erinnerungKlicken() const
    {
        auto* box = element<QCheckBox>(QStringLiteral("chkErinnerungAktivieren"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }

    std::unique_ptr<Testumgebung> m_umgebung;
    // Guarded, so cleanup's delete does nothing when the window is already gone.
    QPointer<frmTermine> m_fenster;
    // Report orders recorded by the starter set in init, in call order; no report is actually
    // shown.
    QList<Berichtsauftrag> m_berichte;
};

void TestFrmTermine::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    // Globals read by the window: the user whose appointments it handles, and whether another user
    // may be chosen.
    Laufzeit::AktuellerAnwender = kTester;
    Laufzeit::AdminAngemeldet = false;
    {
        Datenbank db;
        // Anna is a second user whose appointments Tester must not see.
        db.ausfuehren(QStringLiteral("INSERT INTO Anwender (Anwender) VALUES ('Tester'), ('Anna')"));
    }
    // Cleared so that no postponement from an earlier test shows up in TerminZurueckgestelltBis.
    TerminaufschubLeeren();
    m_berichte.clear();
    // Every report request is recorded and answered as shown, so nothing is displayed or printed.
    BerichtsstarterSetzen([this](const Berichtsauftrag& auftrag) {
        m_berichte << auftrag;
        return Berichtsergebnis::Angezeigt;
    });
    QVERIFY(QTest::qWaitForWindowExposed(m_umgebung->kindfensterBereich()));
}

void TestFrmTermine::cleanup()
{
    // The starter captures this test object and must not outlive it.
    BerichtsstarterSetzen({});
    delete m_fenster;
    m_umgebung.reset();
}

void TestFrmTermine::oeffnen(const QString& modus)
{
    m_fenster = Kindfenster<frmTermine>();
    // Aufruf with Erstellen or Bearbeiten sets the mode; in Bearbeiten the first own appointment
    // is loaded.
    m_fenster->Aufruf(modus);
}

void TestFrmTermine::ausfuellen()
{
    // Quotes and an ampersand must be stored unchanged; the 5000-character memo checks that long
    // text is not cut.
    TextSetzen(termin(0), QStringLiteral("Abholung \"Müller\" & 'Söhne'"));
    TextSetzen(termin(1), QStringLiteral("Gütersloh"));
    // Dates are set directly, bypassing the typing help that datumseingabe checks.
    zeile(QStringLiteral("txtDatumVon"))->setText(QStringLiteral("12.05.2026"));
    zeile(QStringLiteral("txtDatumBis"))->setText(QStringLiteral("13.05.2026"));
    Waehlen(liste(QStringLiteral("cmbUhrzeitVon")), QStringLiteral("08:15"));
    Waehlen(liste(QStringLiteral("cmbUhrzeitBis")), QStringLiteral("10:30"));
    TextSetzen(termin(2), QStringLiteral("Frau Meier"));
    TextSetzen(termin(5), QString(5000, QLatin1Char('x')));
}

void TestFrmTermine::erstellenUndPflichtfelder()
{
    oeffnen(kErstellen);
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Terminplaner"));
    QCOMPARE(Listeneintraege(*liste(QStringLiteral("cmbFunktion"))),
             (QStringList{"Bitte wählen ...", "Hinzufügen", "Vorschau", "Drucken"}));
    // No navigation buttons in create mode.
    QVERIFY(!element(QStringLiteral("cmdNav_0"))->isVisible());
    const QStringList zeiten = Listeneintraege(*liste(QStringLiteral("cmbUhrzeitVon")));
    // Quarter hours: 24 × 4 = 96 entries, from 00:00 to 23:45.
    QCOMPARE(zeiten.size(), 96);
    QCOMPARE(zeiten.first(), QStringLiteral("00:00"));
    QCOMPARE(zeiten.last(), QStringLiteral("23:45"));
    QCOMPARE(Listeneintraege(*liste(QStringLiteral("cmbErinnerung"))),
             (QStringList{"5", "10", "15", "30", "45", "60", "120", "150", "180"}));
    // The interval list stays disabled until the reminder is switched on.
    QVERIFY(!liste(QStringLiteral("cmbErinnerung"))->isEnabled());
    QCOMPARE(zeile(QStringLiteral("txtAnwender"))->text(), kTester);
    // A non-admin user sees only his own name in the user list, which is disabled.
    QCOMPARE(Text(liste(QStringLiteral("cmbMitarbeiter"))), kTester);
    QVERIFY(!liste(QStringLiteral("cmbMitarbeiter"))->isEnabled());
    Fokus(termin(3));
    // Focus on a field puts its help text into the status line.
    QCOMPARE(Statuszeilentext(), QStringLiteral("Geben Sie die Telefonnummer an, unter der Sie beim Kunde zu erreichen sind"));

    // Without a memo nothing is stored.
    ausfuellen();
    // With the memo cleared there is one message, nothing is stored, and the memo is marked with
    // the empty-required colour.
    TextSetzen(termin(5), QString());
    Ausfuehren(m_fenster, QStringLiteral("Hinzufügen"));
    QCOMPARE(anzahl(), 0);
    QCOMPARE(meldungen().size(), 1);
    QCOMPARE(Hintergrund(termin(5)), Farbe::PflichtfeldLeer);

    m_umgebung->meldungen().leeren();
    ausfuellen();
    // The reminder is switched on before an interval is chosen, since the list is disabled until
    // then.
    erinnerungKlicken();
    Waehlen(liste(QStringLiteral("cmbErinnerung")), QStringLiteral("30"));
    Ausfuehren(m_fenster, QStringLiteral("Hinzufügen"));
    QCOMPARE(meldungen(), QStringList{"Termin erfolgreich angelegt!!!"});
    const QString nummer = zeile(QStringLiteral("txtTerminID"))->text();
    QVERIFY(nummer.toInt() > 0);
    // After storing, the form is emptied for the next entry and focus goes to the customer list.
    QCOMPARE(Text(termin(0)), QString());
    QCOMPARE(QApplication::focusWidget(), liste(QStringLiteral("cmbKunde")));

    Datenbank db;
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Termine WHERE TerminID = ?"), {nummer.toInt()});
    QCOMPARE(satz.text(QStringLiteral("Grund")), QStringLiteral("Abholung \"Müller\" & 'Söhne'"));
    // Dates are stored as ISO text and times as hh:mm.
    QCOMPARE(satz.text(QStringLiteral("DatumBeginn")), QStringLiteral("2026-05-12"));
    QCOMPARE(satz.text(QStringLiteral("DatumEnde")), QStringLiteral("2026-05-13"));
    QCOMPARE(satz.text(QStringLiteral("ZeitBeginn")), QStringLiteral("08:15"));
    QCOMPARE(satz.text(QStringLiteral("ZeitEnde")), QStringLiteral("10:30"));
    QCOMPARE(satz.zahl(QStringLiteral("ErinnerungJN")), 1);
    QCOMPARE(satz.zahl(QStringLiteral("Erinnerungsintervall")), 30);
    // No customer chosen is stored as 0.
    QCOMPARE(satz.zahl(QStringLiteral("KundenNr")), 0);
    QCOMPARE(satz.text(QStringLiteral("Memo")).size(), 5000);
    // An empty phone field is stored as an empty string, not NULL.
    QCOMPARE(satz.text(QStringLiteral("TelefonVorOrt")), QStringLiteral(""));
    QVERIFY(!satz.istNull(QStringLiteral("TelefonVorOrt")));
    QCOMPARE(satz.text(QStringLiteral("Anwender")), kTester);
    // Terminjahr holds the current year, not the 2026 of the appointment date.
    QCOMPARE(satz.zahl(QStringLiteral("Terminjahr")), QDate::currentDate().year());
    // The 'term' number range ends at the number just given.
    QCOMPARE(wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'term'")).toInt(), nummer.toInt());

    // A second Aufruf switches the mode and shows the appointment.
    m_fenster->Aufruf(kBearbeiten);
    QVERIFY(element(QStringLiteral("cmdNav_0"))->isVisible());
    QCOMPARE(liste(QStringLiteral("cmbFunktion"))->itemText(1), kBearbeiten);
    QCOMPARE(zeile(QStringLiteral("txtTerminID"))->text(), nummer);
    // The stored interval is selected again when the appointment is shown.
    QCOMPARE(Text(liste(QStringLiteral("cmbErinnerung"))), QStringLiteral("30"));
}

void TestFrmTermine::datumseingabe()
{
    oeffnen(kErstellen);
    QLineEdit* von = zeile(QStringLiteral("txtDatumVon"));
    Fokus(von);
    // After two digits a dot is added and the cursor is put behind it.
    QTest::keyClicks(von, QStringLiteral("12"));
    QCOMPARE(von->text(), QStringLiteral("12."));
    QCOMPARE(von->cursorPosition(), 3);
    QTest::keyClicks(von, QStringLiteral("05"));
    // After day and month the current year is filled in and the cursor goes to the end.
    QCOMPARE(von->text(), QStringLiteral("12.05.%1").arg(QDate::currentDate().year()));
    QCOMPARE(von->cursorPosition(), von->text().size());
    // Here, leaving the start field replaces the end date 01.01.2000 with the start date.
    zeile(QStringLiteral("txtDatumBis"))->setText(QStringLiteral("01.01.2000"));
    Fokus(termin(2));
    QCOMPARE(zeile(QStringLiteral("txtDatumBis"))->text(), von->text());

    // The button puts today's date into the end field as dd.MM.yyyy.
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdDatumBis")), Qt::LeftButton);
    QCOMPARE(zeile(QStringLiteral("txtDatumBis"))->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TestFrmTermine::falscheEingaben_data()
{
    // Each row changes one thing of an otherwise valid input and names the single expected
    // message.
    QTest::addColumn<QString>("datumVon");
    QTest::addColumn<QString>("datumBis");
    QTest::addColumn<QString>("uhrzeitBis");
    QTest::addColumn<QString>("kunde");
    QTest::addColumn<QString>("meldung");

    // 31 February fails as a date, not only as a format.
    QTest::newRow("unmöglicher Tag") << "31.02.2026" << "" << "10:30" << "" << "Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ).";
    QTest::newRow("kein Datum") << "morgen" << "" << "10:30" << "" << "Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ).";
    QTest::newRow("bis unmöglich") << "12.05.2026" << "32.05.2026" << "10:30" << ""
                                   << "Bitte geben Sie ein gültiges Enddatum ein (TT.MM.JJJJ).";
    QTest::newRow("Ende vor Beginn") << "12.05.2026" << "11.05.2026" << "10:30" << ""
                                     << "Das Terminende liegt vor dem Terminbeginn.";
    // Same day, with an end of 08:00 before the filled-in start of 08:15.
    QTest::newRow("Endzeit vor Beginn") << "12.05.2026" << "12.05.2026" << "08:00" << ""
                                        << "Das Terminende liegt vor dem Terminbeginn.";
    // A customer must be a number, and that number must exist.
    QTest::newRow("Kunde keine Zahl") << "12.05.2026" << "" << "10:30" << "Meier" << "Bitte wählen Sie einen Kunden aus der Liste.";
    QTest::newRow("Kunde fehlt") << "12.05.2026" << "" << "10:30" << "999" << "Der Kunde 999 ist nicht vorhanden.";
}

void TestFrmTermine::falscheEingaben()
{
    QFETCH(QString, datumVon);
    QFETCH(QString, datumBis);
    QFETCH(QString, uhrzeitBis);
    QFETCH(QString, kunde);
    QFETCH(QString, meldung);
    oeffnen(kErstellen);
    ausfuellen();
    zeile(QStringLiteral("txtDatumVon"))->setText(datumVon);
    zeile(QStringLiteral("txtDatumBis"))->setText(datumBis);
    Waehlen(liste(QStringLiteral("cmbUhrzeitBis")), uhrzeitBis);
    liste(QStringLiteral("cmbKunde"))->setEditText(kunde);
    Ausfuehren(m_fenster, QStringLiteral("Hinzufügen"));
    QCOMPARE(meldungen(), QStringList{meldung});
    // A rejected entry must not use up a number: the range still equals the highest stored
    // TerminID.
    QCOMPARE(anzahl(), 0);
    QCOMPARE(wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'term'")).toInt(),
             wert(QStringLiteral("SELECT MAX(TerminID) FROM Termine")).toInt());
}

void TestFrmTermine::aendernNavigierenLoeschen()
{
    // Only the first gets a customer, 2; the fourth belongs to Anna and is never shown.
    const qint32 erster = anlegen(QStringLiteral("Erster"), QDate(2026, 5, 1), kTester, 2);
    const qint32 zweiter = anlegen(QStringLiteral("Zweiter"), QDate(2026, 5, 2));
    const qint32 dritter = anlegen(QStringLiteral("Dritter"), QDate(2026, 5, 3));
    anlegen(QStringLiteral("Fremd"), QDate(2026, 5, 4), QStringLiteral("Anna"));
    oeffnen(kBearbeiten);
    QCOMPARE(zeile(QStringLiteral("txtTerminID"))->text(), QString::number(erster));
    QCOMPARE(Text(liste(QStringLiteral("cmbKunde"))), QStringLiteral("2"));
    // The customer name is looked up from the number.
    QCOMPARE(Text(element(QStringLiteral("txtKunde_1"))), QStringLiteral("Getränke Meier KG"));
    QCOMPARE(zeile(QStringLiteral("txtDatumVon"))->text(), QStringLiteral("01.05.2026"));
    QCOMPARE(Text(liste(QStringLiteral("cmbUhrzeitVon"))), QStringLiteral("09:00"));
    // anlegen sets no end time, so no end time is selected.
    QCOMPARE(liste(QStringLiteral("cmbUhrzeitBis"))->currentIndex(), -1);

    // Here cmdNav_3 jumps to the last own appointment and cmdNav_1 steps back one.
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNav_3")), Qt::LeftButton);
    QCOMPARE(Text(termin(0)), QStringLiteral("Dritter"));
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNav_1")), Qt::LeftButton);
    QCOMPARE(Text(termin(0)), QStringLiteral("Zweiter"));

    // A change with an interval postpones the reminder of this appointment only.
    TextSetzen(termin(0), QStringLiteral("Zweiter, verschoben"));
    erinnerungKlicken();
    Waehlen(liste(QStringLiteral("cmbErinnerung")), QStringLiteral("180"));
    Ausfuehren(m_fenster, kBearbeiten);
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(wert(QStringLiteral("SELECT Grund FROM Termine WHERE TerminID = ?"), {zweiter}).toString(),
             QStringLiteral("Zweiter, verschoben"));
    QCOMPARE(wert(QStringLiteral("SELECT Erinnerungsintervall FROM Termine WHERE TerminID = ?"), {zweiter}).toInt(), 180);
    // The 180-minute postponement is checked against 170 minutes, which leaves room for time
    // passing during the test.
    QVERIFY(TerminZurueckgestelltBis(zweiter) > QDateTime::currentDateTime().addSecs(170 * 60));
    QVERIFY(!TerminZurueckgestelltBis(erster).isValid());
    QVERIFY(!TerminZurueckgestelltBis(dritter).isValid());

    // Deleting shows the appointment now current; answered No nothing goes.
    m_umgebung->meldungen().leeren();
    // The delete question is answered No; its default button is No as well.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Nein);
    Ausfuehren(m_fenster, QStringLiteral("Löschen"));
    QCOMPARE(anzahl(), 3);
    QCOMPARE(m_umgebung->meldungen().eintraege().first().vorgabe, Meldung::Antwort::Nein);
    // Answered Yes, the current appointment goes and the next one, Dritter, is shown.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    Ausfuehren(m_fenster, QStringLiteral("Löschen"));
    QCOMPARE(anzahl(), 2);
    QCOMPARE(meldungen().last(), QStringLiteral("Der Termin wurde erfolgreich entfernt!"));
    QCOMPARE(zeile(QStringLiteral("txtTerminID"))->text(), QString::number(dritter));
    QCOMPARE(Text(termin(0)), QStringLiteral("Dritter"));

    // Two more deletions remove the remaining two and leave the form empty.
    for (int i = 0; i < 2; ++i) {
        m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
        Ausfuehren(m_fenster, QStringLiteral("Löschen"));
    }
    QCOMPARE(anzahl(), 0);
    QCOMPARE(Text(termin(0)), QString());
    QCOMPARE(zeile(QStringLiteral("txtTerminID"))->text(), QString());

    // Without a current appointment nothing is written.
    m_umgebung->meldungen().leeren();
    TextSetzen(termin(0), QStringLiteral("Neu"));
    // Writing and deleting both refuse with the same message, and Neu is not stored: the count of
    // all rows equals the count of other users' rows, so no Tester row remains.
    Ausfuehren(m_fenster, kBearbeiten);
    Ausfuehren(m_fenster, QStringLiteral("Löschen"));
    QCOMPARE(meldungen(), (QStringList{"Es ist kein Termin vorhanden.", "Es ist kein Termin vorhanden."}));
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Termine")).toInt(),
             wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Anwender <> 'Tester'")).toInt());
}

void TestFrmTermine::fremdeWerteBleiben()
{
    // A time and an interval the lists do not offer, 00:00, and a customer that is gone.
    const qint32 nummer = anlegen(QStringLiteral("Alt"), QDate(2026, 5, 1));
    {
        Datenbank db;
        // Direct SQL puts in values the form would not offer.
        db.ausfuehren(QStringLiteral("UPDATE Termine SET ZeitBeginn = '00:00', ZeitEnde = '10:07', ErinnerungJN = 1, "
                                     "Erinnerungsintervall = 90, KundenNr = 4711 WHERE TerminID = ?"),
                      {nummer});
    }
    oeffnen(kBearbeiten);
    // The form shows the stored values rather than falling back to a list entry; customer 4711 has
    // no name.
    QCOMPARE(Text(liste(QStringLiteral("cmbUhrzeitVon"))), QStringLiteral("00:00"));
    QCOMPARE(Text(liste(QStringLiteral("cmbUhrzeitBis"))), QStringLiteral("10:07"));
    QCOMPARE(Text(liste(QStringLiteral("cmbErinnerung"))), QStringLiteral("90"));
    QCOMPARE(Text(liste(QStringLiteral("cmbKunde"))), QStringLiteral("4711"));
    QCOMPARE(Text(element(QStringLiteral("txtKunde_1"))), QString());
    const QStringList zeiten = Listeneintraege(*liste(QStringLiteral("cmbUhrzeitBis")));
    // 10:07 is put into the time list in order, right after 10:00.
    QCOMPARE(zeiten.indexOf(QStringLiteral("10:07")), zeiten.indexOf(QStringLiteral("10:00")) + 1);

    // Saving without a change keeps every foreign value.
    Ausfuehren(m_fenster, kBearbeiten);
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    Datenbank db;
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Termine WHERE TerminID = ?"), {nummer});
    QCOMPARE(satz.text(QStringLiteral("ZeitBeginn")), QStringLiteral("00:00"));
    QCOMPARE(satz.text(QStringLiteral("ZeitEnde")), QStringLiteral("10:07"));
    QCOMPARE(satz.zahl(QStringLiteral("Erinnerungsintervall")), 90);
    QCOMPARE(satz.zahl(QStringLiteral("KundenNr")), 4711);
}

void TestFrmTermine::erinnerungAbwaehlen()
{
    oeffnen(kErstellen);
    auto* aktivieren = element<QCheckBox>(QStringLiteral("chkErinnerungAktivieren"));
    QComboBox* intervall = liste(QStringLiteral("cmbErinnerung"));
    erinnerungKlicken();
    QVERIFY(intervall->isEnabled());
    Waehlen(intervall, QStringLiteral("15"));

    // Unchecking with an interval chosen asks first, with No as the default; No keeps both the
    // check and the interval.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Nein);
    erinnerungKlicken();
    QCOMPARE(meldungen(), QStringList{"Sind Sie sicher das Sie die Erinnerung deaktivieren möchten?"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().vorgabe, Meldung::Antwort::Nein);
    QVERIFY(aktivieren->isChecked());
    QCOMPARE(Text(intervall), QStringLiteral("15"));

    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // Yes unchecks, disables the list and clears its choice.
    erinnerungKlicken();
    QVERIFY(!aktivieren->isChecked());
    QVERIFY(!intervall->isEnabled());
    QCOMPARE(intervall->currentIndex(), -1);

    // Without an interval nothing is asked.
    m_umgebung->meldungen().leeren();
    erinnerungKlicken();
    erinnerungKlicken();
    QCOMPARE(meldungen(), QStringList{});
}

void TestFrmTermine::kundeAusDerSuche()
{
    oeffnen(kErstellen);
    // The form's search button opens the search window with the form as caller.
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdSuchen")), Qt::LeftButton);
    frmSuchen* suche = Kindfenster<frmSuchen>();
    QVERIFY(suche->isVisible());
    // A similar search for meier hits customer 2, whose number, name and place fill the form.
    Element<QCheckBox>(suche, QStringLiteral("chkSeach"))->setChecked(true);
    Element<QLineEdit>(suche, QStringLiteral("txtSearch"))->setText(QStringLiteral("meier"));
    QTest::mouseClick(Element<QPushButton>(suche, QStringLiteral("cmdSearch")), Qt::LeftButton);
    QCOMPARE(Text(liste(QStringLiteral("cmbKunde"))), QStringLiteral("2"));
    QCOMPARE(Text(element(QStringLiteral("txtKunde_1"))), QStringLiteral("Getränke Meier KG"));
    QCOMPARE(Text(element(QStringLiteral("txtKunde_5"))), QStringLiteral("Gütersloh"));
    suche->close();
}

void TestFrmTermine::uebersicht()
{
    // Of the three, only Eigener is Tester's in May; its start is set to 00:00 to check that
    // midnight is listed and not left blank.
    const qint32 eigener = anlegen(QStringLiteral("Eigener"), QDate(2026, 5, 1), kTester, 2);
    anlegen(QStringLiteral("Juni"), QDate(2026, 6, 1));
    anlegen(QStringLiteral("Annas"), QDate(2026, 5, 9), QStringLiteral("Anna"));
    {
        Datenbank db;
        db.ausfuehren(QStringLiteral("UPDATE Termine SET ZeitBeginn = '00:00' WHERE TerminID = ?"), {eigener});
    }
    oeffnen(kErstellen);
    // The second tab holds the overview.
    element<QTabWidget>(QStringLiteral("SSTab"))->setCurrentIndex(1);
    liste(QStringLiteral("cmbJahr"))->setEditText(QStringLiteral("2026"));
    Waehlen(liste(QStringLiteral("cmbMonat")), QStringLiteral("Mai"));
    // A user sees his own appointments whatever the list is made to show.
    liste(QStringLiteral("cmbMitarbeiter"))->setCurrentIndex(liste(QStringLiteral("cmbMitarbeiter"))->findText(QStringLiteral("Anna")));
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdAnzeigen")), Qt::LeftButton);
    auto* tabelle = element<QTreeWidget>(QStringLiteral("lvTable"));
    QCOMPARE(tabelle->topLevelItemCount(), 1);
    // Columns: 0 number, 1 customer, 2 reason, 5 date, 7 start and 8 end.
    const QTreeWidgetItem* zeile = tabelle->topLevelItem(0);
    QCOMPARE(zeile->text(0), QString::number(eigener));
    QCOMPARE(zeile->text(1), QStringLiteral("2"));
    QCOMPARE(zeile->text(2), QStringLiteral("Eigener"));
    QCOMPARE(zeile->text(5), QStringLiteral("01.05.2026"));
    QCOMPARE(zeile->text(7), QStringLiteral("00:00"));
    // No end time is stored, so its column is empty.
    QCOMPARE(zeile->text(8), QString());

    // An administrator lists any user.
    m_fenster->close();
    Laufzeit::AdminAngemeldet = true;
    oeffnen(kErstellen);
    QVERIFY(liste(QStringLiteral("cmbMitarbeiter"))->isEnabled());
    element<QTabWidget>(QStringLiteral("SSTab"))->setCurrentIndex(1);
    liste(QStringLiteral("cmbJahr"))->setEditText(QStringLiteral("2026"));
    Waehlen(liste(QStringLiteral("cmbMonat")), QStringLiteral("Mai"));
    Waehlen(liste(QStringLiteral("cmbMitarbeiter")), QStringLiteral("Anna"));
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdAnzeigen")), Qt::LeftButton);
    QCOMPARE(tabelle->topLevelItemCount(), 1);
    QCOMPARE(tabelle->topLevelItem(0)->text(2), QStringLiteral("Annas"));
    // A month without appointments lists nothing and is no error.
    Waehlen(liste(QStringLiteral("cmbMonat")), QStringLiteral("Juli"));
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdAnzeigen")), Qt::LeftButton);
    QCOMPARE(tabelle->topLevelItemCount(), 0);
    // It also writes no log entry.
    QVERIFY(Logbucheintraege().isEmpty());

    // A year that is not a number gives a message and leaves the table empty.
    liste(QStringLiteral("cmbJahr"))->setEditText(QStringLiteral("zwanzig"));
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdAnzeigen")), Qt::LeftButton);
    QCOMPARE(tabelle->topLevelItemCount(), 0);
    QCOMPARE(meldungen(), QStringList{"Bitte wählen Sie ein gültiges Jahr aus."});
}

void TestFrmTermine::vorschauUndDrucken()
{
    oeffnen(kErstellen);
    // On the first tab no period is chosen, so no report is ordered.
    Ausfuehren(m_fenster, QStringLiteral("Vorschau"));
    QCOMPARE(meldungen(), QStringList{"Bitte wechseln Sie den Karteireiter und wählen das Jahr, Monat und Mitarbeiter aus!"});
    QVERIFY(m_berichte.isEmpty());

    element<QTabWidget>(QStringLiteral("SSTab"))->setCurrentIndex(1);
    liste(QStringLiteral("cmbJahr"))->setEditText(QStringLiteral("2025"));
    Waehlen(liste(QStringLiteral("cmbMonat")), QStringLiteral("März"));
    // Preview and print each order rptTermine for March 2025 for the current user with one copy;
    // only drucken differs.
    Ausfuehren(m_fenster, QStringLiteral("Vorschau"));
    Ausfuehren(m_fenster, QStringLiteral("Drucken"));
    QCOMPARE(m_berichte.size(), 2);
    for (const Berichtsauftrag& auftrag : std::as_const(m_berichte)) {
        QCOMPARE(auftrag.bericht, QStringLiteral("rptTermine"));
        QCOMPARE(auftrag.kopien, quint8(1));
        QCOMPARE(auftrag.rechnungsNr, 0);
        QCOMPARE(auftrag.jahr, qint16(2025));
        QCOMPARE(auftrag.monat, quint8(3));
        QCOMPARE(auftrag.anwender, kTester);
        QCOMPARE(auftrag.kopie, false);
        QCOMPARE(auftrag.mandant, 0);
        QCOMPARE(auftrag.mahnstufeID, quint8(0));
    }
    QCOMPARE(m_berichte.at(0).drucken, false);
    QCOMPARE(m_berichte.at(1).drucken, true);
}

void TestFrmTermine::gesperrtVonAnderemProgramm()
{
    anlegen(QStringLiteral("Eigener"), QDate(2026, 5, 1));
    QProcess anderes;
    // A second process gets the environment's folder, a lock name made of table and user, and the
    // holder's name; it prints a line starting with bereit, and up to 30 s are allowed for it.
    anderes.start(QStringLiteral(SITZUNG_HALTEN), {m_umgebung->ordner(), QStringLiteral("Termine:Tester"), QStringLiteral("Heinz")});
    QVERIFY(anderes.waitForReadyRead(30000));
    const QByteArray antwort = anderes.readLine();
    QVERIFY2(antwort.startsWith("bereit"), antwort.constData());

    oeffnen(kBearbeiten);
    // Opening in Bearbeiten reports the holder's user and computer name once and leaves the window
    // hidden.
    QCOMPARE(meldungen().size(), 1);
    QVERIFY2(meldungen().first().contains(QStringLiteral("'Heinz'")), qPrintable(meldungen().first()));
    QVERIFY(meldungen().first().contains(QStringLiteral("'%1'").arg(QSysInfo::machineHostName())));
    QVERIFY(!m_fenster->isVisible());

    // Another user works on his own appointments meanwhile.
    m_umgebung->meldungen().leeren();
    // The lock name includes the user, so Anna's appointments are not held.
    Laufzeit::AktuellerAnwender = QStringLiteral("Anna");
    m_fenster->Aufruf(kBearbeiten);
    QCOMPARE(meldungen(), QStringList{});
    QVERIFY(m_fenster->isVisible());
    m_fenster->close();

    // The holder ends without giving the lock back: it is taken over.
    Laufzeit::AktuellerAnwender = kTester;
    // The holder is killed and leaves its lock behind; the next opening takes it over without a
    // message.
    anderes.kill();
    anderes.waitForFinished();
    oeffnen(kBearbeiten);
    QCOMPARE(meldungen(), QStringList{});
    QCOMPARE(Text(termin(0)), QStringLiteral("Eigener"));
    m_fenster->close();
    // Closing releases the lock, so no lock rows remain.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MSysSperren")).toInt(), 0);
}

void TestFrmTermine::schreibfehlerGemeldet_data()
{
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<QString>("stoerung");  // empty: another program holds the file
    QTest::addColumn<QString>("protokoll");

    // A trigger that aborts the matching write with the cause text.
    const QString trigger = QStringLiteral("CREATE TRIGGER stoerung BEFORE %1 ON Termine BEGIN SELECT RAISE(ABORT, 'Festplatte voll'); END");
    // protokoll is the expected log line, empty when none is expected; a %1 in it is replaced by
    // the TerminID.
    QTest::newRow("neu, Datei belegt") << "Hinzufügen" << "" << "";
    QTest::newRow("neu, Speicherfehler") << "Hinzufügen" << trigger.arg(QStringLiteral("INSERT")) << "Fehler beim Anlegen des Termin's.";
    QTest::newRow("geändert, Datei belegt") << "Bearbeiten" << "" << "";
    QTest::newRow("geändert, Speicherfehler") << "Bearbeiten" << trigger.arg(QStringLiteral("UPDATE"))
                                              << "Fehler beim Daten Bearbeiten der Termine.";
    QTest::newRow("gelöscht, Datei belegt") << "Löschen" << "" << "";
    QTest::newRow("gelöscht, Speicherfehler") << "Löschen" << trigger.arg(QStringLiteral("DELETE"))
                                              << "Fehler beim löschen der Termindaten: TerminID= %1";
}

// A failed write is shown and logged once (a held file cannot take the log
// row); the input and the mode stay for another try.
void TestFrmTermine::schreibfehlerGemeldet()
{
    QFETCH(QString, funktion);
    QFETCH(QString, stoerung);
    QFETCH(QString, protokoll);
    // Changing and deleting need a stored appointment; creating starts from the filled form.
    const bool neu = funktion == QStringLiteral("Hinzufügen");
    const qint32 nummer = neu ? 0 : anlegen(QStringLiteral("Gespeichert"), QDate(2026, 5, 1));
    oeffnen(neu ? kErstellen : kBearbeiten);
    const QStringList funktionen = Listeneintraege(*liste(QStringLiteral("cmbFunktion")));
    if (neu)
        ausfuellen();
    else
        TextSetzen(termin(0), QStringLiteral("Geändert"));
    const QString eingabe = Text(termin(0));
    // Yes answers the delete question in the Löschen rows.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    if (stoerung.isEmpty()) {
        // Another connection holds an exclusive transaction while the form writes. The wait time
        // is cut to 50 ms so the write fails quickly, then the transaction is rolled back and the
        // wait time restored to 5000.
        Datenbank::setzeWartezeit(50);
        Datenbank anderes;
        anderes.ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
        Ausfuehren(m_fenster, funktion);
        anderes.ausfuehren(QStringLiteral("ROLLBACK"));
        Datenbank::setzeWartezeit(5000);
    } else {
        Datenbank().ausfuehren(stoerung);
        Ausfuehren(m_fenster, funktion);
    }

    QStringList gezeigt = meldungen();
    if (funktion == QStringLiteral("Löschen"))
        gezeigt.removeFirst();  // the question
    QCOMPARE(gezeigt.size(), 1);
    // The message must name the cause: the held file or the trigger's text.
    const QString ursache = stoerung.isEmpty() ? QStringLiteral("Die Datei wird bereits verwendet") : QStringLiteral("Festplatte voll");
    QVERIFY2(gezeigt.first().startsWith(QStringLiteral("Fehler ist aufgetreten: \r\n")) && gezeigt.first().contains(ursache),
             qPrintable(gezeigt.first()));
    QCOMPARE(m_umgebung->meldungen().eintraege().last().symbol, Meldung::Symbol::Fehler);
    // Input, function list and navigation stay as they were, and the store still holds the old
    // state.
    QCOMPARE(Text(termin(0)), eingabe);
    QCOMPARE(Listeneintraege(*liste(QStringLiteral("cmbFunktion"))), funktionen);
    QCOMPARE(element(QStringLiteral("cmdNav_0"))->isVisible(), !neu);
    QCOMPARE(anzahl(), neu ? 0 : 1);
    if (!neu)
        QCOMPARE(wert(QStringLiteral("SELECT Grund FROM Termine WHERE TerminID = ?"), {nummer}).toString(), QStringLiteral("Gespeichert"));
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), protokoll.isEmpty() ? 0 : 1);
    if (!protokoll.isEmpty())
        QCOMPARE(log.first().beschreibung, protokoll.contains(QStringLiteral("%1")) ? protokoll.arg(nummer) : protokoll);
}

QTEST_MAIN(TestFrmTermine)
#include "tst_frmTermine.moc"
