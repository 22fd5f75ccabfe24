/*
 * GUI tests of the journal of received invoices: booking a new entry, reading and signing the
 * amount, the date boxes, failed saves, cancelling, changing and deleting stored entries, the
 * preview, exact month sums, a journal held by another process, and reading, taking over and
 * showing e-invoices again. Each test starts from a fresh Testumgebung with revenue accounts 8400
 * (ID 1) and 3400 (ID 2). Helpers open frmBuchungsjournal in a mode and type into boxes, then
 * leave them so the screen's leave handling runs. The checks then read the database directly.
 * Answers to messages are set on the environment beforehand, and the texts it recorded are
 * compared afterwards.
 */
#include "Bedienung.h"
#include "Berichtsvorschau.h"
#include "Buchungsjournal.h"
#include "Datenbank.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Transaktion.h"
#include "frmBuchungsjournal.h"
#include "frmERechnung.h"
#include "hilfe/ERechnungsmuster.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QCryptographicHash>

namespace {

// Mode names given to Aufruf; in edit mode "Bearbeiten" is also the function that saves a change.
const QString kErstellen = QStringLiteral("Erstellen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");

// A single value of a query, read through a Datenbank made for this call.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Number of journal rows, used to prove that refused or failed actions wrote nothing.
int eintraege()
{
    return wert(QStringLiteral("SELECT COUNT(*) FROM Buchungsjournal")).toInt();
}

// Current value of the 'ReEin' counter. It is 1 after the first booking, which gets invoice number
// 1.
int nummernkreis()
{
    return wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReEin'")).toInt();
}

// An entry stored without the screen, for browsing, changing and deleting.
qint16 anlegen(const QString& belegNr, const QDate& datum, qint64 cent, const QString& seite = QStringLiteral("H"))
{
    // A fixed entry on account ID 1 (8400) with 19 % VAT, Tan-Nr "0" and both dates equal. The
    // purpose is "Zweck " plus the Beleg-Nr, e.g. "Zweck A".
    Buchung buchung;
    buchung.erloeskontoID = 1;
    buchung.belegNr = belegNr;
    buchung.belegDatum = datum;
    buchung.wertZustelldatum = datum;
    buchung.verwendungszweck1 = QStringLiteral("Zweck ") + belegNr;
    buchung.betrag = Betrag::ausEinheiten(cent);
    buchung.mwst = Prozent::ganz(19);
    buchung.sollHaben = seite;
    buchung.tanNr = QStringLiteral("0");
    // Filed under the year and month of the date, e.g. 10.03.2004 gives 2004 and 3, and booked by
    // "Tester".
    return Buchungsjournal::anlegen(buchung, static_cast<qint16>(datum.year()), static_cast<quint8>(datum.month()),
                                    datum, QStringLiteral("Tester"));
}

} // namespace

// Test fixture. m_fenster is made in each test by oeffnen or directly, and cleanup drops it before
// the environment.
class TestFrmBuchungsjournal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void erstellenZeigtVorgaben();
    void buchenMitUndOhneTanNr();
    void betragLesen_data();
    void betragLesen();
    void sollHabenBestimmtVorzeichen();
    void buchungsdatumVerlassen();
    void speicherfehlerBehaeltEingaben_data();
    void speicherfehlerBehaeltEingaben();
    void stornierenVerwirftEingabe();
    void aendernBehaeltMonatUndBleibtAktuell();
    void loeschen();
    void ohneEintraegeWirdNichtsGeschrieben();
    void vorschauZeigtDenBuchungsmonat();
    void monatssummeExakt();
    void gesperrtVonAnderemProgramm();
    void erechnungEinlesenUndUebernehmen();
    void erechnungFremderKaeufer();
    void erechnungFallenLassen();
    void belegAnzeigen();

private:
    // A supplier's e-invoice to the given buyer as a file of the test folder.
    QString erechnungsdatei(const QString& kaeufer);
    // Mandants a received invoice can be addressed to.
    void mandantenAnlegen();
    // The frmERechnung child of the journal window, or null when none is open, since findChild
    // then returns nullptr.
    frmERechnung* ansicht() const { return m_fenster->findChild<frmERechnung*>(); }
    // "E-Rechnung einlesen …" of such a file in a new journal; the view it opens.
    frmERechnung* einlesen(const QString& kaeufer);

    template <typename T = QWidget>
    T* element(const QString& name) const
    {
        return Element<T>(m_fenster.get(), name);
    }
    // The journal box numbered i. The checks use 1 for the Beleg-Nr, 2 for the purpose, 5 for the
    // amount and 6 for the Tan-Nr.
    QWidget* journal(int i) const { return element(QStringLiteral("txtJournal_%1").arg(i)); }
    QLineEdit* zeile(const QString& name) const { return element<QLineEdit>(name); }
    void oeffnen(const QString& modus);
    void eingeben(QLineEdit* feld, const QString& text);
    void ausfuellen();
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }

    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<frmBuchungsjournal> m_fenster;
};

void TestFrmBuchungsjournal::init()
{
    // A fresh environment without Demo data, and the user "Tester", who is stored as Anwender of
    // each booking.
    m_umgebung = std::make_unique<Testumgebung>();
    Laufzeit::AktuellerAnwender = QStringLiteral("Tester");
    Datenbank db;
    db.ausfuehren(QStringLiteral("INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto) VALUES (1, 8400), (2, 3400)"));
}

void TestFrmBuchungsjournal::cleanup()
{
    m_fenster.reset();
    m_umgebung.reset();
}

void TestFrmBuchungsjournal::oeffnen(const QString& modus)
{
    m_fenster = std::make_unique<frmBuchungsjournal>();
    m_fenster->Aufruf(modus);
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
}

// Enters the text into the box and leaves it, as the user would.
void TestFrmBuchungsjournal::eingeben(QLineEdit* feld, const QString& text)
{
    // Focus in, text set, then focus to txtJournal_3, so the box's leave handling runs as when the
    // user moves on. Checks after it see the reformatted text.
    Fokus(feld);
    feld->setText(text);
    Fokus(zeile(QStringLiteral("txtJournal_3")));
}

void TestFrmBuchungsjournal::ausfuellen()
{
    // A complete entry except the Tan-Nr, which keeps its preset "0". The account 3400 is stored
    // as ErloeskontoID 2.
    Waehlen(element<QComboBox>(QStringLiteral("cmbErloeskonto")), QStringLiteral("3400"));
    eingeben(zeile(QStringLiteral("txtJournal_1")), QStringLiteral("B-17 \"Müller\""));
    eingeben(zeile(QStringLiteral("txtDatumVon")), QStringLiteral("15.03.2004"));
    eingeben(zeile(QStringLiteral("txtJournal_2")), QStringLiteral("Diesel"));
    Waehlen(element<QComboBox>(QStringLiteral("cmbSollHaben")), QStringLiteral("H"));
    eingeben(zeile(QStringLiteral("txtJournal_5")), QStringLiteral("1.234,56"));
}

void TestFrmBuchungsjournal::erstellenZeigtVorgaben()
{
    oeffnen(kErstellen);
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Eingangsrechnung"));
    QCOMPARE(Listeneintraege(*element<QComboBox>(QStringLiteral("cmbFunktion"))),
             (QStringList{"Bitte wählen ...", "Buchen", "Stornieren", "E-Rechnung einlesen …", "Vorschau", "Drucken"}));
    // New-entry mode hides the navigation and starts with cmdAusfuehren disabled. VAT defaults to
    // 19 out of 7, 16 and 19.
    QVERIFY(!element(QStringLiteral("cmdNav_0"))->isVisible());
    QVERIFY(!element(QStringLiteral("cmdAusfuehren"))->isEnabled());
    QCOMPARE(Text(element(QStringLiteral("cmbMwSt"))), QStringLiteral("19"));
    QCOMPARE(Listeneintraege(*element<QComboBox>(QStringLiteral("cmbMwSt"))), (QStringList{"7", "16", "19"}));
    QCOMPARE(Listeneintraege(*element<QComboBox>(QStringLiteral("cmbSollHaben"))), (QStringList{"S", "H"}));
    QCOMPARE(Listeneintraege(*element<QComboBox>(QStringLiteral("cmbErloeskonto"))), (QStringList{"8400", "3400"}));
    // Month and year default to today's real date, since this test fixes no clock.
    QCOMPARE(Text(element(QStringLiteral("cmbMonat"))), MonatsName(static_cast<quint8>(QDate::currentDate().month())));
    QCOMPARE(zeile(QStringLiteral("txtRechnungsJahr"))->text(), QString::number(QDate::currentDate().year()));
    QCOMPARE(Text(journal(6)), QStringLiteral("0"));

    // Focus on the side box shows its hint in the status line; closing the window resets the
    // status line to one space.
    Fokus(element(QStringLiteral("cmbSollHaben")));
    QCOMPARE(Statuszeilentext(), QStringLiteral("Wählen Sie den S=Soll oder H=Haben"));
    m_fenster->close();
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));

    // A second Aufruf switches the mode.
    m_fenster->Aufruf(kBearbeiten);
    // Navigation appears, and the first real function entry becomes "Bearbeiten".
    QVERIFY(element(QStringLiteral("cmdNav_0"))->isVisible());
    QCOMPARE(element<QComboBox>(QStringLiteral("cmbFunktion"))->itemText(1), kBearbeiten);
}

void TestFrmBuchungsjournal::buchenMitUndOhneTanNr()
{
    oeffnen(kErstellen);
    ausfuellen();
    Ausfuehren(m_fenster.get(), QStringLiteral("Buchen"));

    // A successful booking shows no message and displays the drawn number 1. It clears the entry
    // for the next one, with the Tan-Nr back at "0", and puts the focus on the Beleg-Nr box.
    QCOMPARE(meldungen(), QStringList{});
    QCOMPARE(zeile(QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("1"));
    QCOMPARE(Text(journal(1)), QString());
    QCOMPARE(Text(journal(6)), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), journal(1));
    Datenbank db;
    // The stored row has account 3400 as ID 2 and month 3 from 15.03.2004. The value date is
    // copied from the booking date, 1.234,56 is stored as 123456 cents, 19 % as 1900, and there is
    // no opening balance.
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Buchungsjournal"));
    QCOMPARE(satz.anzahl(), 1);
    QCOMPARE(satz.zahl(QStringLiteral("RechnungsNr")), 1);
    QCOMPARE(satz.zahl(QStringLiteral("ErloeskontoID")), 2);
    QCOMPARE(satz.zahl(QStringLiteral("Monat")), 3);
    QCOMPARE(satz.text(QStringLiteral("BelegNr")), QStringLiteral("B-17 \"Müller\""));
    QCOMPARE(satz.datum(QStringLiteral("BelegDatum")), QDate(2004, 3, 15));
    QCOMPARE(satz.datum(QStringLiteral("WertZustelldatum")), QDate(2004, 3, 15));
    QCOMPARE(satz.betrag(QStringLiteral("Betrag")).einheiten(), 123456);
    QCOMPARE(satz.prozent(QStringLiteral("MwSt")).einheiten(), 1900);
    QCOMPARE(satz.text(QStringLiteral("SollHaben")), QStringLiteral("H"));
    QCOMPARE(satz.text(QStringLiteral("TanNr")), QStringLiteral("0"));
    QVERIFY(satz.istNull(QStringLiteral("Monatsanfangsbestand")));
    QCOMPARE(satz.text(QStringLiteral("Anwender")), QStringLiteral("Tester"));
    QCOMPARE(nummernkreis(), 1);

    // Without a Tan-Nr. the required-field check refuses.
    ausfuellen();
    eingeben(zeile(QStringLiteral("txtJournal_6")), QString());
    Ausfuehren(m_fenster.get(), QStringLiteral("Buchen"));
    // One message counting one missing field. No row is written and the counter stays at 1, so a
    // refusal draws no number.
    QCOMPARE(meldungen().size(), 1);
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(eintraege(), 1);
    QCOMPARE(nummernkreis(), 1);
}

void TestFrmBuchungsjournal::betragLesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seite");
    QTest::addColumn<bool>("erlaubt");
    QTest::addColumn<qint64>("cent");
    // Each row holds the typed text, the side, whether it is accepted and the stored cents. The
    // side decides the sign: "-5" on H stores +500 and "5" on S stores −500. "1.234,56" and
    // "1234,56" both give 123456, while "1234.56" and three decimals are refused.
    QTest::newRow("Buchstaben") << "abc" << "H" << false << qint64(0);
    QTest::newRow("Tausenderpunkt") << "1.234,56" << "H" << true << qint64(123456);
    QTest::newRow("ohne Punkt") << "1234,56" << "H" << true << qint64(123456);
    QTest::newRow("negativ im Haben") << "-5" << "H" << true << qint64(500);
    QTest::newRow("Soll") << "5" << "S" << true << qint64(-500);
    QTest::newRow("drei Nachkommastellen") << "10,005" << "H" << false << qint64(0);
    QTest::newRow("Punkt als Dezimalzeichen") << "1234.56" << "H" << false << qint64(0);
    QTest::newRow("ein Cent") << "0,01" << "H" << true << qint64(1);
}

void TestFrmBuchungsjournal::betragLesen()
{
    QFETCH(QString, text);
    QFETCH(QString, seite);
    QFETCH(bool, erlaubt);
    QFETCH(qint64, cent);
    oeffnen(kErstellen);
    ausfuellen();
    Waehlen(element<QComboBox>(QStringLiteral("cmbSollHaben")), seite);
    eingeben(zeile(QStringLiteral("txtJournal_5")), text);
    Ausfuehren(m_fenster.get(), QStringLiteral("Buchen"));

    // A refused amount gives one message starting "Betrag: " and writes nothing. The typed text
    // stays in the box and the focus returns there.
    if (!erlaubt) {
        QCOMPARE(meldungen().size(), 1);
        QVERIFY2(meldungen().first().startsWith(QStringLiteral("Betrag: ")), qPrintable(meldungen().first()));
        QCOMPARE(eintraege(), 0);
        QCOMPARE(Text(journal(5)), text);
        QCOMPARE(QApplication::focusWidget(), journal(5));
        return;
    }
    QCOMPARE(meldungen(), QStringList{});
    QCOMPARE(wert(QStringLiteral("SELECT Betrag FROM Buchungsjournal")).toLongLong(), cent);
}

void TestFrmBuchungsjournal::sollHabenBestimmtVorzeichen()
{
    oeffnen(kErstellen);
    auto* betrag = zeile(QStringLiteral("txtJournal_5"));
    auto* seite = element<QComboBox>(QStringLiteral("cmbSollHaben"));
    // Leaving the amount box formats 100 as 100,00.
    eingeben(betrag, QStringLiteral("100"));
    QCOMPARE(betrag->text(), QStringLiteral("100,00"));

    // S shows the amount negative on red, H positive on white. Choosing S a second time keeps
    // −100,00 rather than flipping the sign again.
    Waehlen(seite, QStringLiteral("S"));
    QCOMPARE(betrag->text(), QStringLiteral("-100,00"));
    QCOMPARE(Hintergrund(betrag), QColor(255, 0, 0));
    Waehlen(seite, QStringLiteral("H"));
    QCOMPARE(betrag->text(), QStringLiteral("100,00"));
    QCOMPARE(Hintergrund(betrag), QColor(Qt::white));
    Waehlen(seite, QStringLiteral("S"));
    Waehlen(seite, QStringLiteral("S"));
    QCOMPARE(betrag->text(), QStringLiteral("-100,00"));
    QCOMPARE(Hintergrund(betrag), QColor(255, 0, 0));
}

void TestFrmBuchungsjournal::buchungsdatumVerlassen()
{
    oeffnen(kErstellen);
    // Leaving the booking date copies it into the value date and sets the month, here März.
    eingeben(zeile(QStringLiteral("txtDatumVon")), QStringLiteral("15.03.2004"));
    QCOMPARE(zeile(QStringLiteral("txtDatumBis"))->text(), QStringLiteral("15.03.2004"));
    QCOMPARE(Text(element(QStringLiteral("cmbMonat"))), QStringLiteral("März"));

    // Text that is no date is cleared from the box.
    eingeben(zeile(QStringLiteral("txtDatumVon")), QStringLiteral("abc"));
    QCOMPARE(zeile(QStringLiteral("txtDatumVon"))->text(), QString());

    // Typing in the value date keeps the booking date and gets the typing assist.
    eingeben(zeile(QStringLiteral("txtDatumVon")), QStringLiteral("01.02.2004"));
    auto* wertDatum = zeile(QStringLiteral("txtDatumBis"));
    Fokus(wertDatum);
    wertDatum->clear();
    // "0502" typed into the value date becomes 05.02. of the current year, while the booking date
    // 01.02.2004 stays.
    QTest::keyClicks(wertDatum, QStringLiteral("0502"));
    Fokus(zeile(QStringLiteral("txtJournal_3")));
    QCOMPARE(zeile(QStringLiteral("txtDatumVon"))->text(), QStringLiteral("01.02.2004"));
    QCOMPARE(zeile(QStringLiteral("txtDatumBis"))->text(),
             QStringLiteral("05.02.") + QString::number(QDate::currentDate().year()));
}

void TestFrmBuchungsjournal::speicherfehlerBehaeltEingaben_data()
{
    QTest::addColumn<QString>("vorbereitung");
    QTest::addColumn<int>("kreis");
    // Two ways for the save to fail: a trigger that aborts every journal insert, or the counter at
    // 32767, the largest qint16 value. The second column is the counter expected afterwards: still
    // 0 or still 32767.
    QTest::newRow("Speicherfehler") << "CREATE TRIGGER kaputt BEFORE INSERT ON Buchungsjournal "
                                       "BEGIN SELECT RAISE(ABORT, 'Festplatte voll'); END"
                                    << 0;
    QTest::newRow("Nummernkreis voll") << "UPDATE NummernKreise SET Wert = 32767 WHERE Schluessel = 'ReEin'" << 32767;
}

void TestFrmBuchungsjournal::speicherfehlerBehaeltEingaben()
{
    QFETCH(QString, vorbereitung);
    QFETCH(int, kreis);
    {
        Datenbank db;
        db.ausfuehren(vorbereitung);
    }
    oeffnen(kErstellen);
    ausfuellen();
    Ausfuehren(m_fenster.get(), QStringLiteral("Buchen"));

    // One error message titled FEHLER. The boxes keep what was typed, the amount in its typed
    // form, and neither a row nor a counter step remains.
    QCOMPARE(meldungen().size(), 1);
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Fehler ist aufgetreten: ")));
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, QStringLiteral("FEHLER"));
    QCOMPARE(Text(journal(1)), QStringLiteral("B-17 \"Müller\""));
    QCOMPARE(Text(journal(5)), QStringLiteral("1.234,56"));
    QCOMPARE(eintraege(), 0);
    QCOMPARE(nummernkreis(), kreis);
    // Exactly one Logbuch entry; its function name ends at "RechnungsNr=" with nothing after it.
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().beschreibung, QStringLiteral("Fehler beim Anlegen des Buchungsjournal."));
    QCOMPARE(log.first().funktionsname, QStringLiteral("RechnungsNr="));
}

void TestFrmBuchungsjournal::stornierenVerwirftEingabe()
{
    oeffnen(kErstellen);
    ausfuellen();
    Ausfuehren(m_fenster.get(), QStringLiteral("Stornieren"));  // No is preselected
    // With the preset No, the question is asked and the entry stays.
    QCOMPARE(meldungen(), QStringList{"Die eingegebene Buchung verwerfen?"});
    QCOMPARE(Text(journal(2)), QStringLiteral("Diesel"));

    // Once the answer is set to Yes, the entry is cleared, booking date included; nothing is ever
    // written.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    Ausfuehren(m_fenster.get(), QStringLiteral("Stornieren"));
    QCOMPARE(Text(journal(2)), QString());
    QCOMPARE(zeile(QStringLiteral("txtDatumVon"))->text(), QString());
    QCOMPARE(eintraege(), 0);
}

void TestFrmBuchungsjournal::aendernBehaeltMonatUndBleibtAktuell()
{
    // Entries in January, February and March get numbers 1 to 3; cmdNav_2 steps from A to B.
    anlegen(QStringLiteral("A"), QDate(2004, 1, 10), 1000);
    anlegen(QStringLiteral("B"), QDate(2004, 2, 10), 2000);
    anlegen(QStringLiteral("C"), QDate(2004, 3, 10), 3000);
    oeffnen(kBearbeiten);
    QCOMPARE(Text(journal(1)), QStringLiteral("A"));
    QTest::mouseClick(element(QStringLiteral("cmdNav_2")), Qt::LeftButton);
    QCOMPARE(Text(journal(1)), QStringLiteral("B"));
    QCOMPARE(Text(element(QStringLiteral("cmbMonat"))), QStringLiteral("Februar"));

    // A new booking date in May, a new amount and an empty Tan-Nr.
    eingeben(zeile(QStringLiteral("txtDatumVon")), QStringLiteral("20.05.2004"));
    eingeben(zeile(QStringLiteral("txtJournal_5")), QStringLiteral("25"));
    eingeben(zeile(QStringLiteral("txtJournal_6")), QString());
    Ausfuehren(m_fenster.get(), kBearbeiten);

    // The change keeps number 2 and the month Februar, although the date moved to 20.05.2004. Here
    // an empty Tan-Nr is stored as NULL, whereas a new booking refuses it. The change date is
    // today.
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(zeile(QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("2"));
    QCOMPARE(Text(element(QStringLiteral("cmbMonat"))), QStringLiteral("Februar"));
    QCOMPARE(Text(journal(5)), QStringLiteral("25,00"));
    Datenbank db;
    Recordset b = Recordset::sql(db, QStringLiteral("SELECT * FROM Buchungsjournal WHERE RechnungsNr = 2"));
    QCOMPARE(b.zahl(QStringLiteral("Monat")), 2);
    QCOMPARE(b.datum(QStringLiteral("BelegDatum")), QDate(2004, 5, 20));
    QCOMPARE(b.datum(QStringLiteral("WertZustelldatum")), QDate(2004, 5, 20));
    QCOMPARE(b.betrag(QStringLiteral("Betrag")).einheiten(), 2500);
    QVERIFY(b.istNull(QStringLiteral("TanNr")));
    QCOMPARE(b.datum(QStringLiteral("DatumAenderung")), QDate::currentDate());

    // A second change goes to the same entry, not the first one.
    eingeben(zeile(QStringLiteral("txtJournal_2")), QStringLiteral("geändert"));
    Ausfuehren(m_fenster.get(), kBearbeiten);
    // Entry 1 keeps its purpose "Zweck A".
    QCOMPARE(wert(QStringLiteral("SELECT Verwendungszweck1 FROM Buchungsjournal WHERE RechnungsNr = 2")).toString(),
             QStringLiteral("geändert"));
    QCOMPARE(wert(QStringLiteral("SELECT Verwendungszweck1 FROM Buchungsjournal WHERE RechnungsNr = 1")).toString(),
             QStringLiteral("Zweck A"));
}

void TestFrmBuchungsjournal::loeschen()
{
    anlegen(QStringLiteral("A"), QDate(2004, 1, 10), 1000);
    anlegen(QStringLiteral("B"), QDate(2004, 2, 10), 2000);
    anlegen(QStringLiteral("C"), QDate(2004, 3, 10), 3000, QStringLiteral("S"));
    oeffnen(kBearbeiten);
    QTest::mouseClick(element(QStringLiteral("cmdNav_2")), Qt::LeftButton);

    Ausfuehren(m_fenster.get(), QStringLiteral("Löschen"));  // No is preselected
    // The recorded question has No as its preset, so nothing is deleted yet.
    QCOMPARE(m_umgebung->meldungen().eintraege().first().vorgabe, Meldung::Antwort::Nein);
    QCOMPARE(eintraege(), 3);

    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // With Yes, B is deleted. The screen then shows C, number 3, with its S side showing 30,00 as
    // −30,00 in every related field.
    Ausfuehren(m_fenster.get(), QStringLiteral("Löschen"));
    QCOMPARE(eintraege(), 2);
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Buchungsjournal WHERE BelegNr = 'B'")).toInt(), 0);
    // The entry now current is shown in every field.
    QCOMPARE(zeile(QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("3"));
    QCOMPARE(Text(journal(1)), QStringLiteral("C"));
    QCOMPARE(Text(journal(5)), QStringLiteral("-30,00"));
    QCOMPARE(Text(element(QStringLiteral("cmbMonat"))), QStringLiteral("März"));
    QCOMPARE(Text(element(QStringLiteral("cmbSollHaben"))), QStringLiteral("S"));
    QCOMPARE(zeile(QStringLiteral("txtDatumVon"))->text(), QStringLiteral("10.03.2004"));
}

void TestFrmBuchungsjournal::ohneEintraegeWirdNichtsGeschrieben()
{
    oeffnen(kBearbeiten);
    // Both functions refuse with the same message on an empty journal and write nothing.
    Ausfuehren(m_fenster.get(), kBearbeiten);
    Ausfuehren(m_fenster.get(), QStringLiteral("Löschen"));
    QCOMPARE(meldungen(), (QStringList{"Es ist keine Buchung vorhanden.", "Es ist keine Buchung vorhanden."}));
    QCOMPARE(eintraege(), 0);
}

// The preview shows the month by the year of the booking date.
void TestFrmBuchungsjournal::vorschauZeigtDenBuchungsmonat()
{
    // The entry is dated 30.12.2004 and filed under 2004/12.
    anlegen(QStringLiteral("A"), QDate(2004, 12, 30), 1000);
    oeffnen(kBearbeiten);
    Ausfuehren(m_fenster.get(), QStringLiteral("Vorschau"));
    QVERIFY(meldungen().isEmpty());
    Berichtsvorschau* vorschau = nullptr;
    // Finds the preview among the top-level windows; when several match, the last one wins.
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<Berichtsvorschau*>(fenster))
            vorschau = v;
    QVERIFY(vorschau && vorschau->isVisible());
    const QStringList texte = vorschau->modell().seiten.first().texte();
    // The first page must contain the month name, the year, the purpose and the amount.
    for (const char* text : {"Dezember", "2004", "Zweck A", "10,00"})
        QVERIFY2(texte.contains(QString::fromUtf8(text)), text);
    vorschau->close();
}

void TestFrmBuchungsjournal::monatssummeExakt()
{
    // 5000 entries with pseudo-random cents in [−9 999 999, 9 999 999) from the fixed seed 42, so
    // every run sums the same numbers. They are inserted in one transaction.
    constexpr int kAnzahl = 5000;
    qint64 erwartet = 0;
    {
        Datenbank db;
        Transaktion transaktion(db);
        QRandomGenerator zufall(42);
        for (int i = 1; i <= kAnzahl; ++i) {
            const qint64 cent = zufall.bounded(-9'999'999, 9'999'999);
            erwartet += cent;
            db.ausfuehren(QStringLiteral("INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, BelegDatum, "
                                         "WertZustelldatum, Betrag) VALUES (?, 2005, 12, ?, ?, ?)"),
                          {i, QStringLiteral("2004-12-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("2004-12-31"), cent});
        }
        // Typed in January for December of the year before; and another month.
        db.ausfuehren(QStringLiteral("INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, BelegDatum, "
                                     "WertZustelldatum, Betrag, Monatsanfangsbestand) VALUES (9001, 2005, 11, '2004-11-02', '2004-11-02', 7, 100)"));
        // Row 2's opening balance, 123456, is the one monatLesen must report for December 2004;
        // the November row's 100 must not count.
        db.ausfuehren(QStringLiteral("UPDATE Buchungsjournal SET Monatsanfangsbestand = 123456 WHERE RechnungsNr = 2"));
        transaktion.bestaetigen();
    }
    Datenbank db;
    // monatLesen selects by the dates, not by RechnungsJahr and Monat. December 2004 has all 5000
    // rows and an exact qint64 sum, while 2005/12 has none although every row carries those
    // values.
    const Buchungsjournal::Monat monat = Buchungsjournal::monatLesen(db, 2004, 12);
    QCOMPARE(monat.anzahl, kAnzahl);
    QCOMPARE(monat.summe.einheiten(), erwartet);
    QVERIFY(monat.anfangsbestand.has_value());
    QCOMPARE(monat.anfangsbestand->einheiten(), 123456);
    QCOMPARE(Buchungsjournal::monatLesen(db, 2005, 12).anzahl, 0);
}

void TestFrmBuchungsjournal::gesperrtVonAnderemProgramm()
{
    anlegen(QStringLiteral("A"), QDate(2004, 1, 10), 1000);
    QProcess anderes;
    // SITZUNG_HALTEN runs as a separate process on the same test folder with the object
    // "Buchungsjournal" and user Heinz. The test waits up to 30 seconds for its first line, which
    // must start with "bereit".
    anderes.start(QStringLiteral(SITZUNG_HALTEN),
                  {m_umgebung->ordner(), QStringLiteral("Buchungsjournal"), QStringLiteral("Heinz")});
    QVERIFY(anderes.waitForReadyRead(30000));
    const QByteArray antwort = anderes.readLine();
    QVERIFY2(antwort.startsWith("bereit"), antwort.constData());

    m_fenster = std::make_unique<frmBuchungsjournal>();
    // Edit mode is refused while the other session holds the journal. The window stays hidden, and
    // the one error message names the holder's user and host.
    m_fenster->Aufruf(kBearbeiten);
    QVERIFY(!m_fenster->isVisible());
    QCOMPARE(meldungen().size(), 1);
    QVERIFY2(meldungen().first().contains(QStringLiteral("'Heinz'")), qPrintable(meldungen().first()));
    QVERIFY(meldungen().first().contains(QStringLiteral("'%1'").arg(QSysInfo::machineHostName())));
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, QStringLiteral("FEHLER"));

    // Booking new entries goes on while the journal is held.
    m_fenster->Aufruf(kErstellen);
    QVERIFY(m_fenster->isVisible());
    m_fenster->close();

    // The other program ends without giving the lock back: its lock is stale and taken over.
    anderes.kill();
    anderes.waitForFinished();
    m_umgebung->meldungen().leeren();
    m_fenster->Aufruf(kBearbeiten);
    QCOMPARE(meldungen(), QStringList{});
    QVERIFY(m_fenster->isVisible());
    QCOMPARE(Text(journal(1)), QStringLiteral("A"));
    // The lock row now belongs to a session of this program.
    QVERIFY(wert(QStringLiteral("SELECT SitzungID FROM MSysSperren WHERE Objekt = 'Buchungsjournal'")).toLongLong() > 0);

    // Closing gives the lock back.
    m_fenster->close();
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MSysSperren")).toInt(), 0);
}

QString TestFrmBuchungsjournal::erechnungsdatei(const QString& kaeufer)
{
    // Writes the ERechnungsmuster XML with the given buyer to werkstatt.xml in the test folder.
    // Each call overwrites the same path, and a failed write ends the run via qFatal.
    ERechnungsmuster muster;
    muster.kaeufer = kaeufer;
    const QString pfad = m_umgebung->ordner() + QStringLiteral("/werkstatt.xml");
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(muster.xml()) < 0)
        qFatal("Testdatei nicht geschrieben");
    return pfad;
}

frmERechnung* TestFrmBuchungsjournal::einlesen(const QString& kaeufer)
{
    // Mandants first, then a new journal. waehle supplies the file path that the function then
    // reads.
    mandantenAnlegen();
    oeffnen(kErstellen);
    m_umgebung->meldungen().waehle(erechnungsdatei(kaeufer));
    Ausfuehren(m_fenster.get(), QStringLiteral("E-Rechnung einlesen …"));
    return ansicht();
}

void TestFrmBuchungsjournal::mandantenAnlegen()
{
    // Address 1 carries the sample buyer's name and a VAT ID; address 2 has none.
    Datenbank db;
    db.ausfuehren(QStringLiteral("INSERT INTO Adressen (AdressenID, Name, UStIdNr) VALUES (1, 'Spedition Muster', 'DE111111111'), "
                                 "(2, 'Zweite Spedition GmbH', NULL)"));
}

// "E-Rechnung einlesen …": the file dialog, the readable view with the
// buyer's Mandant chosen, "Übernehmen" on the chosen account.
void TestFrmBuchungsjournal::erechnungEinlesenUndUebernehmen()
{
    frmERechnung* fenster = einlesen(QStringLiteral("Spedition Muster"));
    QVERIFY(fenster);
    QVERIFY(QTest::qWaitForWindowExposed(fenster));
    // The buyer's name equals address 1, so that Mandant is preselected. The check label reports
    // no errors and a page image is shown.
    QCOMPARE(Element<QComboBox>(fenster, QStringLiteral("cmbMandant"))->currentText(), QStringLiteral("Spedition Muster"));
    QCOMPARE(Element<QLabel>(fenster, QStringLiteral("lblPruefung"))->text(),
             QStringLiteral("Die Prüfung der Summen und Pflichtangaben ergab keine Fehler."));
    QVERIFY(!Element<QLabel>(fenster, QStringLiteral("imgSeiten"))->pixmap().isNull());
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbErloeskonto")), QStringLiteral("3400"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
    // Takeover books two entries, 1 and 2 of the current year, both on 3400 (ID 2), side S and
    // linked to an archived document. The document is tied to address 1, and the view closes,
    // which QTRY waits for.
    QCOMPARE(meldungen().last(), QStringLiteral("Die E-Rechnung WK-2026-0815 wurde übernommen: Buchung 1/%1, 2/%1.")
                                     .arg(QDate::currentDate().year()));
    QCOMPARE(eintraege(), 2);
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Buchungsjournal WHERE ErloeskontoID = 2 AND SollHaben = 'S' AND BelegID IS NOT NULL")).toInt(), 2);
    QCOMPARE(wert(QStringLiteral("SELECT AdressenID FROM Eingangsbelege")).toInt(), 1);
    QTRY_VERIFY(!ansicht());
}

// A buyer that is none of the Mandants: the screen asks which one takes it.
void TestFrmBuchungsjournal::erechnungFremderKaeufer()
{
    frmERechnung* fenster = einlesen(QStringLiteral("Spedition Mustre"));
    QVERIFY(fenster);
    auto* mandant = Element<QComboBox>(fenster, QStringLiteral("cmbMandant"));
    // The misspelled buyer matches no Mandant, so none is chosen. Übernehmen then refuses with a
    // request to choose and writes nothing.
    QCOMPARE(mandant->currentIndex(), -1);
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
    QCOMPARE(meldungen().last(), QStringLiteral("Der Käufer „Spedition Mustre“ ist keiner der Mandanten. Bitte wählen Sie den "
                                                "Mandanten, der die Rechnung übernimmt."));
    QCOMPARE(eintraege(), 0);
    // After address 2 is chosen by hand, the same button books both entries and ties the document
    // to address 2.
    Waehlen(mandant, QStringLiteral("Zweite Spedition GmbH"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
    QCOMPARE(eintraege(), 2);
    QCOMPARE(wert(QStringLiteral("SELECT AdressenID FROM Eingangsbelege")).toInt(), 2);
}

// A file dropped onto the journal opens the view; a file that is no
// e-invoice gives the reader's message and no view.
void TestFrmBuchungsjournal::erechnungFallenLassen()
{
    mandantenAnlegen();
    oeffnen(kErstellen);
    // Sends a drag-enter, which the window must accept, and then the drop, both carrying the file
    // as a local URL.
    const auto fallenLassen = [this](const QString& pfad) {
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(pfad)});
        QDragEnterEvent betreten(QPoint(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_fenster.get(), &betreten);
        QVERIFY(betreten.isAccepted());
        QDropEvent ablegen(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_fenster.get(), &ablegen);
    };
    const QString brief = m_umgebung->ordner() + QStringLiteral("/brief.txt");
    QFile datei(brief);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("Sehr geehrte Damen und Herren");
    datei.close();
    // A plain text file gives the reader's XML message and opens no view.
    fallenLassen(brief);
    QVERIFY(!ansicht());
    QVERIFY2(meldungen().last().startsWith(QStringLiteral("Die Datei ist keine gültige XML-Datei")), qPrintable(meldungen().last()));
    // An e-invoice opens the view, but nothing is booked until Übernehmen.
    fallenLassen(erechnungsdatei(QStringLiteral("Spedition Muster")));
    QVERIFY(ansicht());
    QCOMPARE(eintraege(), 0);
}

// "Beleg anzeigen" opens the archived original again; an entry typed by hand has none.
void TestFrmBuchungsjournal::belegAnzeigen()
{
    // A hand entry dated March 2026, then an e-invoice taken over into two more entries.
    anlegen(QStringLiteral("B-1"), QDate(2026, 3, 1), 1000);
    QTest::mouseClick(Element<QPushButton>(einlesen(QStringLiteral("Spedition Muster")), QStringLiteral("cmdUebernehmen")),
                      Qt::LeftButton);
    QTRY_VERIFY(!ansicht());
    // The same window switches to edit mode and shows B-1 first, which has no archived document.
    m_fenster->Aufruf(kBearbeiten);
    Ausfuehren(m_fenster.get(), QStringLiteral("Beleg anzeigen"));
    QCOMPARE(meldungen().last(), QStringLiteral("Zu dieser Buchung ist keine E-Rechnung gespeichert."));
    QVERIFY(!ansicht());
    // The next entry is the first one booked from the e-invoice.
    QTest::mouseClick(element(QStringLiteral("cmdNav_2")), Qt::LeftButton);
    QCOMPARE(Text(journal(1)), QStringLiteral("WK-2026-0815"));
    Ausfuehren(m_fenster.get(), QStringLiteral("Beleg anzeigen"));
    frmERechnung* fenster = ansicht();
    QVERIFY(fenster);
    // The sample is written again and hashed; the archive label must show this SHA-256 in hex.
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(Dateiinhalt(erechnungsdatei(QStringLiteral("Spedition Muster"))),
                                                                      QCryptographicHash::Sha256).toHex());
    QCOMPARE(Element<QLabel>(fenster, QStringLiteral("lblPruefung"))->text(),
             QStringLiteral("Archivierter Beleg werkstatt.xml (SHA-256 %1)").arg(sha));
    // Showing an archived document hides Übernehmen but still shows the pages.
    QVERIFY(!Element<QPushButton>(fenster, QStringLiteral("cmdUebernehmen"))->isVisible());
    QVERIFY(!Element<QLabel>(fenster, QStringLiteral("imgSeiten"))->pixmap().isNull());
}

QTEST_MAIN(TestFrmBuchungsjournal)
#include "tst_frmBuchungsjournal.moc"
