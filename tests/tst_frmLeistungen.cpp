/*
 * Tests the Leistungen form, which keeps main services and their sub services, by driving it
 * through simulated clicks and typing and then checking its widgets, its messages, its log entries
 * and the rows it writes. Each test starts from a fresh Testumgebung holding the demo data and a
 * shown form, so no test depends on another. The helpers in the unnamed namespace read and write
 * the database through their own Datenbank objects, which lets a test check what was stored and
 * change rows behind the form's back. The private helpers reach controls by object name, and the
 * field indices follow the form's txtLeistungen_ array.
 */
#include "Datenbank.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"
#include "frmLeistungen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Today's date as the form displays it. It is compared with the lock date box after ticking the
// lock.
const QString kHeute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
// Today's date in ISO form, as the tests expect to find it in DatumSperre, DatumAnlage and
// DatumAenderung.
const QString kHeuteGespeichert = QDate::currentDate().toString(Qt::ISODate);
// Message for empty required fields; %1 takes the count of empty fields. Each case in these tests
// leaves exactly one field empty, so it is always filled with 1.
const QString kPflichtfelder = QStringLiteral(
    "Sie haben %1 Feld(er) nicht mit Daten gefüllt.\r\nBitte tragen Sie dort Wert(e) ein, damit die Verarbeitung fortgeführt werden kann.");
// Message for non-numeric input. Some checks append one more \r\n line that names the reason, as
// the falscheEingaben rows show.
const QString kZahlenfelder = QStringLiteral(
    "Sie haben %1 Feld(er) mit falschen Daten gefüllt.\r\n"
    "Bitte tragen Sie dort numerische Wert(e) ein, damit die Verarbeitung fortgeführt werden kann.");

// Runs a query through a Datenbank object of its own and returns the first value. It is used to
// read the stored state independently of what the form shows.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Runs a statement through a Datenbank object of its own. This lets a test insert or delete rows
// as another workstation would, while the form stays open.
void ausfuehren(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    db.ausfuehren(sql, werte);
}

// Count of all main services. The demo data holds 6, which the tests use as the baseline.
int hauptleistungen()
{
    return wert(QStringLiteral("SELECT count(*) FROM Hauptleistungen")).toInt();
}

// Count of the sub services that belong to one main service number.
int teilleistungenVon(const QString& vorgangsNr)
{
    return wert(QStringLiteral("SELECT count(*) FROM Teilleistungen WHERE VorgangsNr = ?"), {vorgangsNr}).toInt();
}

} // namespace

class TestFrmLeistungen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oeffnenUndBlaettern();
    void ohneHauptleistungen();
    void neueHauptleistung();
    void falscheEingaben_data();
    void falscheEingaben();
    void hauptleistungAendern();
    void sperreNurNachKlick();
    void teilleistungen();
    void uebersicht();
    void loeschenMitTeilleistungen();
    void speichernScheitert();

private:
    // Resolves the named control of the form as type T through Steuerelement.
    template <typename T = QWidget>
    T* el(const QString& name) const
    {
        return Steuerelement<T>(m_fenster, name);
    }
    // Field i of the form's txtLeistungen_ array. In these tests, 0 to 3 are the main service's
    // number, price, description and memo. 4 to 8 are the sub service's ID, price, description,
    // quantity and discount. 9 and 10 are the main service's discount and quantity.
    QWidget* txt(int i) const { return el(QStringLiteral("txtLeistungen_%1").arg(i)); }
    // Returns an empty string when TextLesen yields no value, so comparisons need no optional
    // handling.
    QString text(int i) const { return TextLesen(txt(i)).value_or(QString()); }
    void setzen(int i, const QString& inhalt) const { TextSetzen(txt(i), inhalt); }
    QPushButton* knopf(const QString& name) const { return el<QPushButton>(name); }
    // Clicks with a real mouse event rather than calling click(). Any handler that depends on
    // mouse input therefore runs as it would for a user.
    void klick(const QString& name) const { QTest::mouseClick(knopf(name), Qt::LeftButton); }
    QCheckBox* sperre(int i) const { return el<QCheckBox>(QStringLiteral("ChkSperre_%1").arg(i)); }
    QTabWidget* reiter() const { return el<QTabWidget>(QStringLiteral("SSTab")); }
    void reiterWaehlen(int seite) const;
    void zuHauptleistung(const QString& vorgangsNr) const;
    // Texts of all messages shown so far. Tests clear them with leeren() before a step whose
    // messages they compare exactly.
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }
    // Most recent message with its symbol, title, buttons and default answer. It must not be
    // called when no message was shown.
    const Meldung::Eintrag& letzteMeldung() const { return m_umgebung->meldungen().eintraege().last(); }
    void oeffnen(Testumgebung::Daten daten);
    void schliessen();
    void hauptleistungEingeben(const QString& nummer) const;

    std::unique_ptr<Testumgebung> m_umgebung;
    // A QPointer, so it becomes null once the form is destroyed. cleanup and schliessen rely on
    // this to prove that the form is really deleted.
    QPointer<frmLeistungen> m_fenster;
};

void TestFrmLeistungen::init()
{
    // Every test starts on the demo data, with main service 100 as the current record.
    oeffnen(Testumgebung::Daten::Demo);
}

void TestFrmLeistungen::cleanup()
{
    // Destroying the environment must also destroy the form, which the following check verifies
    // through the QPointer.
    m_umgebung.reset();
    QVERIFY(!m_fenster);
}

void TestFrmLeistungen::oeffnen(Testumgebung::Daten daten)
{
    // The pointer is cleared before the old environment goes, so a second call from inside a test
    // starts over cleanly.
    m_fenster.clear();
    m_umgebung.reset();
    m_umgebung = std::make_unique<Testumgebung>(daten);
    QMdiArea* bereich = m_umgebung->kindfensterBereich();
    // The form is only created once the MDI area is the active window. This keeps focus and status
    // bar checks stable.
    QVERIFY(QTest::qWaitForWindowActive(bereich));
    m_fenster = Kindfenster<frmLeistungen>();
    FensterZeigen(m_fenster);
    QVERIFY(m_fenster->isVisible());
}

void TestFrmLeistungen::schliessen()
{
    // Closes the MDI subwindow that hosts the form, not the form itself.
    m_fenster->parentWidget()->close();
    // Delivers pending deferred deletions at once. The form is then gone before the check, instead
    // of on a later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_fenster);
}

void TestFrmLeistungen::reiterWaehlen(int seite) const
{
    QTabBar* leiste = reiter()->tabBar();
    // Clicks the tab's centre instead of setting the index, so a disabled tab stays unreachable.
    // The comparison after it fails if the form refused the switch.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(seite).center());
    QCOMPARE(reiter()->currentIndex(), seite);
}

void TestFrmLeistungen::zuHauptleistung(const QString& vorgangsNr) const
{
    // Starts at the first record and steps forward. The loop ends either on the wanted number or
    // when the next button is disabled on the last record. The check after the loop fails if the
    // number was never reached.
    klick(QStringLiteral("cmdNav_0"));
    while (el<QLineEdit>(QStringLiteral("txtHLeistungsNr"))->text() != vorgangsNr && knopf(QStringLiteral("cmdNav_2"))->isEnabled())
        klick(QStringLiteral("cmdNav_2"));
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtHLeistungsNr"))->text(), vorgangsNr);
}

// A valid new main service on tab 0, the discount left empty.
void TestFrmLeistungen::hauptleistungEingeben(const QString& nummer) const
{
    klick(QStringLiteral("cmdnew"));
    // The price uses a thousands separator, and the description contains both quote characters, to
    // test how input is parsed and quoted on the way into the database.
    setzen(0, nummer);
    setzen(1, QStringLiteral("1.234,50"));
    setzen(2, QStringLiteral("Sonderfahrt \"Express\" O'Neill"));
    setzen(10, QStringLiteral("2,5"));
}

void TestFrmLeistungen::oeffnenUndBlaettern()
{
    // The demo data opens on main service 100. Discount 0 and quantity 1 are shown as whole
    // numbers, and the price is shown with two decimals.
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Leistungen"));
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtHLeistungsNr"))->text(), QStringLiteral("100"));
    QCOMPARE(text(0), QStringLiteral("100"));
    QCOMPARE(text(1), QStringLiteral("520,00"));
    QCOMPARE(text(2), QStringLiteral("Komplettladung Nahverkehr (bis 150 km)"));
    QCOMPARE(text(3), QStringLiteral("Sattelzug 40 t, Be- und Entladung durch den Kunden."));
    QCOMPARE(text(9), QStringLiteral("0"));
    QCOMPARE(text(10), QStringLiteral("1"));
    // Outside an edit, the lock box is disabled and the text fields are read-only but still
    // enabled, so they can take focus.
    QVERIFY(!sperre(0)->isChecked() && !sperre(0)->isEnabled());
    QVERIFY(qobject_cast<QLineEdit*>(txt(1))->isReadOnly() && txt(1)->isEnabled());
    QVERIFY(qobject_cast<QPlainTextEdit*>(txt(3))->isReadOnly());
    QVERIFY(reiter()->isTabEnabled(1) && reiter()->isTabEnabled(2));
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Bearbeiten"));
    QVERIFY(meldungen().isEmpty());

    // The locked service 600 comes last, with its lock date.
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(text(0), QStringLiteral("600"));
    QVERIFY(sperre(0)->isChecked());
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtDatumSperre_0"))->text(), QStringLiteral("30.06.2026"));
    QVERIFY(!knopf(QStringLiteral("cmdNav_2"))->isEnabled());
    klick(QStringLiteral("cmdNav_1"));
    QCOMPARE(text(0), QStringLiteral("500"));
    QVERIFY(el<QLineEdit>(QStringLiteral("txtDatumSperre_0"))->text().isEmpty());

    // Tooltips in the status bar; the right button marks the required fields.
    txt(1)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(Statuszeilentext(), QStringLiteral("Geben Sie einen Preis ein"));
    txt(2)->setFocus(Qt::TabFocusReason);
    QCOMPARE(Statuszeilentext(), QStringLiteral("Geben Sie eine Bezeichnung für die Hauptleistung ein"));
    QTabBar* leiste = reiter()->tabBar();
    // While the right button is held on tab 0, the required fields 0, 1, 10 and 2 show the edit
    // colour. The discount field 9 is not marked. Releasing the button restores the colour for
    // outside an edit.
    QTest::mousePress(leiste, Qt::RightButton, {}, leiste->tabRect(0).center());
    for (const int i : {0, 1, 10, 2})
        QCOMPARE(Hintergrund(txt(i)), Farbe::Bearbeitungsmodus);
    QCOMPARE(Hintergrund(txt(9)), Farbe::Fensterhintergrund());
    QTest::mouseRelease(leiste, Qt::RightButton, {}, leiste->tabRect(0).center());
    QCOMPARE(Hintergrund(txt(10)), Farbe::AusserhalbBearbeitung);

    // The overview offers only the navigation.
    reiterWaehlen(2);
    for (const char* name : {"cmdnew", "cmdbearbeiten", "cmddelete"})
        QVERIFY2(!knopf(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(knopf(QStringLiteral("cmdNav_0"))->isEnabled());
    reiterWaehlen(0);
    QVERIFY(knopf(QStringLiteral("cmdnew"))->isEnabled());

    schliessen();
    // Closing the form resets the status bar to a single space.
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));
}

void TestFrmLeistungen::ohneHauptleistungen()
{
    // Reopens on an empty database. The information hint appears once, on opening.
    oeffnen(Testumgebung::Daten::Leer);
    QCOMPARE(meldungen(), QStringList{"Bitte pflegen Sie ihre Stammdaten!"});
    QCOMPARE(letzteMeldung().symbol, Meldung::Symbol::Information);
    QVERIFY(!reiter()->isTabEnabled(1) && !reiter()->isTabEnabled(2));
    // Once per opening only.
    klick(QStringLiteral("cmdNav_2"));
    klick(QStringLiteral("cmdbearbeiten"));
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen(), (QStringList{"Bitte pflegen Sie ihre Stammdaten!", "Es sind keine Datensätze zum Bearbeiten vorhanden!",
                                       "Es ist kein Datensatz zum Löschen vorhanden!"}));

    // Cancelling the first entry keeps the other tabs closed.
    klick(QStringLiteral("cmdnew"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    QVERIFY(!reiter()->isTabEnabled(1));

    m_umgebung->meldungen().leeren();
    hauptleistungEingeben(QStringLiteral("7"));
    // The first saved main service enables the sub service and overview tabs.
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Neue Hauptleistung erfolgreich angelegt!"});
    QVERIFY(reiter()->isTabEnabled(1) && reiter()->isTabEnabled(2));

    // A new opening shows the hint again when the table is empty again.
    ausfuehren(QStringLiteral("DELETE FROM Hauptleistungen"));
    schliessen();
    m_umgebung->meldungen().leeren();
    m_fenster = Kindfenster<frmLeistungen>();
    FensterZeigen(m_fenster);
    QCOMPARE(meldungen(), QStringList{"Bitte pflegen Sie ihre Stammdaten!"});
}

void TestFrmLeistungen::neueHauptleistung()
{
    // Moves to 200 first. Cancelling the new entry later must return to that record.
    klick(QStringLiteral("cmdNav_2"));
    klick(QStringLiteral("cmdnew"));
    // During a new entry, the add button becomes save and the edit button becomes cancel.
    // Navigation, delete and the sub service tab are blocked.
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Abbrechen"));
    QVERIFY(text(0).isEmpty() && text(2).isEmpty() && txt(0)->hasFocus());
    QVERIFY(!qobject_cast<QLineEdit*>(txt(0))->isReadOnly() && sperre(0)->isEnabled());
    QVERIFY(!reiter()->isTabEnabled(1));
    for (const char* name : {"cmdNav_0", "cmdNav_3", "cmddelete"})
        QVERIFY2(!knopf(QString::fromLatin1(name))->isEnabled(), name);

    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(text(0), QStringLiteral("200"));

    // "0100" is not "100": the numbers compare as text.
    const QString langeNotiz(5000, QLatin1Char('n'));
    // The spaces are trimmed, so the number is stored as "0100". It counts as new because it is
    // compared as text with the existing "100".
    hauptleistungEingeben(QStringLiteral(" 0100 "));
    setzen(3, langeNotiz);
    // Ticking the lock box fills the lock date with today's date at once.
    QTest::mouseClick(sperre(0), Qt::LeftButton);
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtDatumSperre_0"))->text(), kHeute);
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Neue Hauptleistung erfolgreich angelegt!"});
    QCOMPARE(letzteMeldung().symbol, Meldung::Symbol::Information);
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    QVERIFY(qobject_cast<QLineEdit*>(txt(0))->isReadOnly() && !sperre(0)->isEnabled());
    QVERIFY(reiter()->isTabEnabled(1) && knopf(QStringLiteral("cmdNav_0"))->isEnabled());
    // The new row is the current one.
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtHLeistungsNr"))->text(), QStringLiteral("0100"));
    QCOMPARE(text(1), QStringLiteral("1.234,50"));

    Datenbank db;
    const Recordset neu = Recordset::sql(db, QStringLiteral("SELECT * FROM Hauptleistungen WHERE VorgangsNr = '0100'"));
    // Money is stored in hundredths: 1.234,50 becomes 123450. Quantities are stored in
    // thousandths: 2,5 becomes 2500. The empty discount is stored as 0.
    QCOMPARE(neu.betrag(QStringLiteral("HauptleistungsPreis")).einheiten(), 123450);
    QCOMPARE(neu.menge(QStringLiteral("Menge")).einheiten(), 2500);
    QCOMPARE(neu.feld(QStringLiteral("HauptleistungsRabatt")).toInt(), 0);
    QCOMPARE(neu.text(QStringLiteral("Hauptleistung")), QStringLiteral("Sonderfahrt \"Express\" O'Neill"));
    QCOMPARE(neu.text(QStringLiteral("Memo")), langeNotiz);
    QVERIFY(neu.jn(QStringLiteral("SperreJN")));
    QCOMPARE(neu.text(QStringLiteral("DatumSperre")), kHeuteGespeichert);
    QCOMPARE(neu.text(QStringLiteral("DatumAnlage")), kHeuteGespeichert);
    QCOMPARE(neu.text(QStringLiteral("Anwender")), QStringLiteral("Administrator"));

    // Memo left empty is an empty text; unticked means no lock date.
    m_umgebung->meldungen().leeren();
    hauptleistungEingeben(QStringLiteral("700"));
    klick(QStringLiteral("cmdnew"));
    // Memo is concatenated here, so a NULL memo would turn the whole result NULL. The result
    // "/0/null" therefore shows an empty text, an unset lock flag and a NULL lock date.
    QCOMPARE(wert(QStringLiteral("SELECT Memo || '/' || SperreJN || '/' || coalesce(DatumSperre, 'null') FROM Hauptleistungen "
                                 "WHERE VorgangsNr = '700'")).toString(),
             QStringLiteral("/0/null"));
}

// Each bad input: the message, the box focused, nothing stored, the entry open with its input.
void TestFrmLeistungen::falscheEingaben_data()
{
    // Each row names the field index, the input for it, the single expected message, and whether
    // the form empties the box after the error.
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<bool>("geleert");

    QTest::newRow("Preis leer") << 1 << "" << kPflichtfelder.arg(1) << false;
    QTest::newRow("Bezeichnung leer") << 2 << "" << kPflichtfelder.arg(1) << false;
    QTest::newRow("Menge leer") << 10 << "" << kPflichtfelder.arg(1) << false;
    QTest::newRow("Rabatt 100,5") << 9 << "100,5" << "Der Rabattwert kann nicht über 100% betragen!" << false;
    QTest::newRow("Rabatt -1") << 9 << "-1" << "Sie können keine negativen Rabattwerte eingeben!" << false;
    QTest::newRow("Rabatt abc") << 9 << "abc" << "Sie können als Rabattwert nur Ziffern eingeben!" << false;
    QTest::newRow("Preis abc") << 1 << "abc" << kZahlenfelder.arg(1) << false;
    QTest::newRow("Preis 12.5") << 1 << "12.5"
                                << kZahlenfelder.arg(1) + "\r\nBitte geben Sie eine gültige Zahl ein (z. B. 1.234,50)." << false;
    QTest::newRow("Preis drei Stellen") << 1 << "12,345"
                                        << kZahlenfelder.arg(1) + "\r\nEs sind höchstens 2 Nachkommastellen erlaubt." << false;
    QTest::newRow("Preis negativ") << 1 << "-5" << kZahlenfelder.arg(1) + "\r\nNegative Werte sind hier nicht erlaubt."
                                   << false;
    QTest::newRow("Menge vier Stellen") << 10 << "1,2345"
                                        << kZahlenfelder.arg(1) + "\r\nEs sind höchstens 3 Nachkommastellen erlaubt." << false;
    QTest::newRow("Nummer mit Komma") << 0 << "12,5" << kZahlenfelder.arg(1) + "\r\nEine Nummer besteht nur aus Ziffern."
                                      << false;
    QTest::newRow("Nummer Buchstaben") << 0 << "A-7" << kZahlenfelder.arg(1) << false;
    // Only the duplicate number empties its box. Service 300 exists in the demo data.
    QTest::newRow("Nummer vergeben") << 0 << "300" << "Diese Vorgangsnummer gibt es bereits!" << true;
}

void TestFrmLeistungen::falscheEingaben()
{
    QFETCH(int, feld);
    QFETCH(QString, eingabe);
    QFETCH(QString, meldung);
    QFETCH(bool, geleert);

    // A valid entry is filled first, so only the one field under test is wrong.
    hauptleistungEingeben(QStringLiteral("800"));
    setzen(feld, eingabe);
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{meldung});
    QVERIFY(txt(feld)->hasFocus());
    // Apart from the duplicate number, the user's input stays in the box so it can be corrected.
    QCOMPARE(text(feld), geleert ? QString() : eingabe);
    // Still 6 means that nothing was stored.
    QCOMPARE(hauptleistungen(), 6);
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
    QVERIFY(!qobject_cast<QLineEdit*>(txt(1))->isReadOnly());
    // When the description itself is the field under test, it no longer holds the text that
    // hauptleistungEingeben set.
    if (feld != 2)
        QCOMPARE(text(2), QStringLiteral("Sonderfahrt \"Express\" O'Neill"));
}

void TestFrmLeistungen::hauptleistungAendern()
{
    klick(QStringLiteral("cmdbearbeiten"));
    // During an edit, the edit button reads Fertigstellen. Add, delete and the sub service tab are
    // blocked.
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    QVERIFY(!knopf(QStringLiteral("cmdnew"))->isEnabled() && !knopf(QStringLiteral("cmddelete"))->isEnabled());
    QVERIFY(!reiter()->isTabEnabled(1));
    // The number stays as it is, whatever the box is made to hold.
    QVERIFY(qobject_cast<QLineEdit*>(txt(0))->isReadOnly());
    QVERIFY(!qobject_cast<QLineEdit*>(txt(1))->isReadOnly());
    // Writes into the read-only number box anyway. The later queries show that 999 is never stored
    // and that 100 keeps its 3 sub services.
    setzen(0, QStringLiteral("999"));
    setzen(1, QStringLiteral("480"));
    setzen(10, QStringLiteral("abc"));
    // The bad quantity fails the check. Focus moves to that box, the edit stays open, and the
    // price in the database is still 52000.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{kZahlenfelder.arg(1)});
    QVERIFY(txt(10)->hasFocus());
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    QCOMPARE(wert(QStringLiteral("SELECT HauptleistungsPreis FROM Hauptleistungen WHERE VorgangsNr = '100'")).toInt(), 52000);

    m_umgebung->meldungen().leeren();
    setzen(10, QStringLiteral("4"));
    setzen(9, QStringLiteral("3"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Hauptleistung wurde erfolgreich geändert!"});
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Bearbeiten"));
    QVERIFY(qobject_cast<QLineEdit*>(txt(1))->isReadOnly() && knopf(QStringLiteral("cmdnew"))->isEnabled());
    // 480 is stored as 48000 hundredths, quantity 4 as 4000 thousandths and discount 3 as 300, and
    // the change date is today.
    QCOMPARE(wert(QStringLiteral("SELECT HauptleistungsPreis || '/' || Menge || '/' || HauptleistungsRabatt || '/' || "
                                 "DatumAenderung FROM Hauptleistungen WHERE VorgangsNr = '100'")).toString(),
             QStringLiteral("48000/4000/300/") + kHeuteGespeichert);

    // An empty quantity stores 1, an empty discount 0.
    klick(QStringLiteral("cmdbearbeiten"));
    // For a main service, an empty quantity is saved as 1, which is 1000 thousandths, and an empty
    // discount as 0. An empty sub service quantity, by contrast, is rejected in the teilleistungen
    // test.
    setzen(10, QString());
    setzen(9, QString());
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(wert(QStringLiteral("SELECT Menge || '/' || HauptleistungsRabatt FROM Hauptleistungen WHERE VorgangsNr = '100'"))
                 .toString(),
             QStringLiteral("1000/0"));
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Hauptleistungen WHERE VorgangsNr = '999'")).toInt(), 0);
    QCOMPARE(teilleistungenVon(QStringLiteral("100")), 3);
    QCOMPARE(text(0), QStringLiteral("100"));
    QCOMPARE(text(10), QStringLiteral("1"));
}

// An edit writes the lock date only when the lock box was clicked during it.
void TestFrmLeistungen::sperreNurNachKlick()
{
    // Reads the lock flag and lock date of 600. coalesce turns a NULL date into the text "null",
    // so it does not erase the whole string.
    const auto sperreGespeichert = [] {
        return wert(QStringLiteral("SELECT SperreJN || '/' || coalesce(DatumSperre, 'null') FROM Hauptleistungen "
                                   "WHERE VorgangsNr = '600'"))
            .toString();
    };
    klick(QStringLiteral("cmdNav_3"));
    klick(QStringLiteral("cmdbearbeiten"));
    setzen(1, QStringLiteral("80"));
    // An edit that leaves the lock box alone keeps the stored lock date, 2026-06-30.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(sperreGespeichert(), QStringLiteral("1/2026-06-30"));
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtDatumSperre_0"))->text(), QStringLiteral("30.06.2026"));

    klick(QStringLiteral("cmdbearbeiten"));
    // Unticking empties the date box, and saving stores flag 0 with a NULL date.
    QTest::mouseClick(sperre(0), Qt::LeftButton);
    QVERIFY(el<QLineEdit>(QStringLiteral("txtDatumSperre_0"))->text().isEmpty());
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(sperreGespeichert(), QStringLiteral("0/null"));

    klick(QStringLiteral("cmdbearbeiten"));
    // Ticking again during an edit writes today's date, not the earlier one.
    QTest::mouseClick(sperre(0), Qt::LeftButton);
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(sperreGespeichert(), QStringLiteral("1/") + kHeuteGespeichert);
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtDatumSperre_0"))->text(), kHeute);
    QVERIFY(!sperre(0)->isEnabled());
}

void TestFrmLeistungen::teilleistungen()
{
    // The sub service tab lists the sub services of the current main service, 100. Navigation now
    // steps through 1001 to 1003 while the main service stays 100.
    reiterWaehlen(1);
    QCOMPARE(text(4), QStringLiteral("1001"));
    QCOMPARE(text(5), QStringLiteral("480,00"));
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(text(4), QStringLiteral("1003"));
    QCOMPARE(text(7), QStringLiteral("33"));
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtHLeistungsNr"))->text(), QStringLiteral("100"));

    // A number of another main service's sub service is taken too.
    klick(QStringLiteral("cmdnew"));
    // A new sub service puts the focus on its ID and locks the main service tab.
    QVERIFY(txt(4)->hasFocus() && !reiter()->isTabEnabled(0));
    setzen(4, QStringLiteral("2001"));
    setzen(5, QStringLiteral("12,5"));
    setzen(6, QStringLiteral("Palettentausch\nmit Nachweis"));
    setzen(7, QStringLiteral("3"));
    // 2001 belongs to another main service, but sub service IDs are unique across all of them. The
    // save is refused with a plain message, the ID box is emptied, and 100 keeps 3 sub services.
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Diese Vorgangsnummer gibt es bereits!"});
    QCOMPARE(letzteMeldung().symbol, Meldung::Symbol::Keins);
    QVERIFY(text(4).isEmpty() && txt(4)->hasFocus());
    QCOMPARE(teilleistungenVon(QStringLiteral("100")), 3);

    m_umgebung->meldungen().leeren();
    setzen(4, QStringLiteral("1004"));
    setzen(8, QStringLiteral("2,5"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Neue Teilleistung erfolgreich angelegt!"});
    QCOMPARE(text(4), QStringLiteral("1004"));
    // The row is linked to main service 100. Price 12,5 is stored as 1250, quantity 3 as 3000 and
    // discount 2,5 as 250, and the line break in the description survives.
    QCOMPARE(wert(QStringLiteral("SELECT VorgangsNr || '/' || TeilleistungsPreis || '/' || Menge || '/' || TeilleistungsRabatt "
                                 "|| '/' || Teilleistung FROM Teilleistungen WHERE TeilleistungsID = '1004'")).toString(),
             QStringLiteral("100/1250/3000/250/Palettentausch\nmit Nachweis"));

    // A change keeps the number; a failed check keeps the entry open.
    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdbearbeiten"));
    QVERIFY(qobject_cast<QLineEdit*>(txt(4))->isReadOnly());
    // The sub service ID is read-only during an edit. The later count shows that 1005 is never
    // stored.
    setzen(4, QStringLiteral("1005"));
    // Unlike a main service's quantity, an empty sub service quantity fails as a required field
    // and keeps the edit open.
    setzen(7, QString());
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{kPflichtfelder.arg(1)});
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    m_umgebung->meldungen().leeren();
    setzen(7, QStringLiteral("0,5"));
    // The empty discount is stored as 0, and quantity 0,5 as 500.
    setzen(8, QString());
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Teilleistung wurde erfolgreich geändert!"});
    QCOMPARE(wert(QStringLiteral("SELECT Menge || '/' || TeilleistungsRabatt FROM Teilleistungen WHERE TeilleistungsID = '1004'"))
                 .toString(),
             QStringLiteral("500/0"));
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Teilleistungen WHERE TeilleistungsID = '1005'")).toInt(), 0);

    // Deleting asks with No preselected.
    m_umgebung->meldungen().leeren();
    // The first confirmation takes its default answer, No, so nothing is deleted and 100 still has
    // 4 sub services.
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen(), QStringList{"Datensatz wirklich löschen?"});
    QCOMPARE(letzteMeldung().titel, QStringLiteral("ACHTUNG"));
    QCOMPARE(letzteMeldung().vorgabe, Meldung::Antwort::Nein);
    QCOMPARE(teilleistungenVon(QStringLiteral("100")), 4);
    // The next question is answered Yes. After the delete, the form shows the first remaining sub
    // service, 1001.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Datensatz gelöscht!"));
    QCOMPARE(teilleistungenVon(QStringLiteral("100")), 3);
    QCOMPARE(text(4), QStringLiteral("1001"));

    // Main service 500 has none: nothing to edit or delete.
    reiterWaehlen(0);
    // Main service 500 has no sub services, so the tab shows empty boxes and refuses both edit and
    // delete.
    zuHauptleistung(QStringLiteral("500"));
    reiterWaehlen(1);
    QVERIFY(text(4).isEmpty());
    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdbearbeiten"));
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen(), (QStringList{"Es sind keine Datensätze zum Bearbeiten vorhanden!",
                                       "Es ist kein Datensatz zum Löschen vorhanden!"}));
}

void TestFrmLeistungen::uebersicht()
{
    // Prices are in hundredths and quantities in thousandths, so 10000 is 100,00 and 1000 is 1.
    ausfuehren(QStringLiteral("INSERT INTO Hauptleistungen (VorgangsNr, Hauptleistung, HauptleistungsPreis, Menge) "
                              "VALUES ('1000', 'Umzug', 10000, 1000)"));
    // The IDs 9, 10 and 100 are chosen so that text order (10, 100, 9) differs from numeric order
    // (9, 10, 100). The discount 1000 means 10 %.
    ausfuehren(QStringLiteral("INSERT INTO Teilleistungen (TeilleistungsID, VorgangsNr, Teilleistung, TeilleistungsPreis, "
                              "TeilleistungsRabatt, Menge, SperreJN) VALUES "
                              "('9', '1000', 'Packer je Stunde', 1000, 1000, 3000, 0), "
                              "('10', '1000', 'Sonntagszuschlag', 500, 0, 1000, 1), "
                              "('100', '1000', 'Kartons', 250, 0, 1500, 0)"));
    // Reopens the form so it loads the rows inserted behind its back.
    schliessen();
    m_fenster = Kindfenster<frmLeistungen>();
    FensterZeigen(m_fenster);
    // Numbers sort by their value, here and in the overview: 1000 comes last.
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(text(0), QStringLiteral("1000"));
    reiterWaehlen(2);

    QTreeWidget* tabelle = el<QTreeWidget>(QStringLiteral("lvTable"));
    QCOMPARE(el<QLabel>(QStringLiteral("lblLeistungsUberschrift"))->text(), QStringLiteral("Hauptleistung: Umzug"));
    QCOMPARE(tabelle->topLevelItemCount(), 3);
    // Collects the texts of every column of one overview row.
    const auto zeile = [tabelle](int i) {
        QStringList texte;
        for (int spalte = 0; spalte < tabelle->columnCount(); ++spalte)
            texte << tabelle->topLevelItem(i)->text(spalte);
        return texte;
    };
    // Rows follow numeric ID order and are numbered 1 to 3. For example, 3 × 10,00 € less 10 %
    // gives 27,00 €, and 1,5 × 2,50 € gives 3,75 €. The sum is 27,00 + 5,00 + 3,75 = 30,75.
    QCOMPARE(zeile(0), (QStringList{"1", "3", "Packer je Stunde", "10,00 €", "10", "27,00 €", "aktiv"}));
    QCOMPARE(zeile(1), (QStringList{"2", "1", "Sonntagszuschlag", "5,00 €", "0", "5,00 €", "gesperrt"}));
    QCOMPARE(zeile(2), (QStringList{"3", "1,5", "Kartons", "2,50 €", "0", "3,75 €", "aktiv"}));
    QCOMPARE(el<QLabel>(QStringLiteral("lblSumme"))->text(), QStringLiteral("Gesamtpreis: 30,75"));

    // A click shows the whole description below the list.
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, tabelle->visualItemRect(tabelle->topLevelItem(2)).center());
    QCOMPARE(el<QPlainTextEdit>(QStringLiteral("txtHilfstext"))->toPlainText(), QStringLiteral("Kartons"));

    // Stepping refills it; a main service without sub services shows none.
    klick(QStringLiteral("cmdNav_1"));
    QCOMPARE(el<QLineEdit>(QStringLiteral("txtHLeistungsNr"))->text(), QStringLiteral("600"));
    QCOMPARE(tabelle->topLevelItemCount(), 0);
    QVERIFY(el<QPlainTextEdit>(QStringLiteral("txtHilfstext"))->toPlainText().isEmpty());
    reiterWaehlen(0);
    zuHauptleistung(QStringLiteral("500"));
    reiterWaehlen(2);
    QCOMPARE(tabelle->topLevelItemCount(), 0);
    // With no rows, the sum label shows only its prefix.
    QCOMPARE(el<QLabel>(QStringLiteral("lblSumme"))->text(), QStringLiteral("Gesamtpreis: "));
    QVERIFY(meldungen().isEmpty());
}

void TestFrmLeistungen::loeschenMitTeilleistungen()
{
    // With the default answer No, the warning about deleting the sub services as well is shown and
    // all 6 main services remain.
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen(), QStringList{"Datensatz wirklich löschen? (Alle zugehörenden Teilleistungen werden auch gelöscht!)"});
    QCOMPARE(letzteMeldung().titel, QStringLiteral("ACHTUNG"));
    QCOMPARE(letzteMeldung().symbol, Meldung::Symbol::Fehler);
    QCOMPARE(letzteMeldung().knoepfe, Meldung::Knoepfe::JaNein);
    QCOMPARE(letzteMeldung().vorgabe, Meldung::Antwort::Nein);
    QCOMPARE(hauptleistungen(), 6);

    m_umgebung->meldungen().leeren();
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // Yes deletes 100 together with its 3 sub services. The form then shows the next record, 200.
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Datensatz gelöscht!"));
    QCOMPARE(hauptleistungen(), 5);
    QCOMPARE(teilleistungenVon(QStringLiteral("100")), 0);
    QCOMPARE(text(0), QStringLiteral("200"));
}

// A failed store or delete is logged and reported, never followed by a success text.
void TestFrmLeistungen::speichernScheitert()
{
    // Deletes a main service through a separate Datenbank object, as another workstation would,
    // while the form still shows it.
    const auto andereStationLoescht = [](const QString& vorgangsNr) {
        ausfuehren(QStringLiteral("DELETE FROM Hauptleistungen WHERE VorgangsNr = ?"), {vorgangsNr});
    };

    // The file is held by another program: the entry stays open with its input.
    hauptleistungEingeben(QStringLiteral("800"));
    // A short wait time makes the save give up quickly while the other connection holds the file.
    // The normal 5000 is restored after the block.
    Datenbank::setzeWartezeit(50);
    {
        Datenbank anderes;
        // The exclusive transaction blocks the form's write until the rollback releases it.
        anderes.ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
        klick(QStringLiteral("cmdnew"));
        anderes.ausfuehren(QStringLiteral("ROLLBACK"));
    }
    Datenbank::setzeWartezeit(5000);
    // Only the failure message appears, and no success message follows it. The entry stays open
    // with its number.
    QCOMPARE(meldungen().size(), 1);
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Anlegen der neuen Hauptleistung fehlgeschlagen!\r\n")));
    QCOMPARE(letzteMeldung().symbol, Meldung::Symbol::Fehler);
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
    QCOMPARE(text(0), QStringLiteral("800"));
    // Nothing could be logged while the file was held; saving again now works.
    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Neue Hauptleistung erfolgreich angelegt!"});
    // The log stays empty because its own write was blocked while the file was held.
    QCOMPARE(Logbucheintraege().size(), 0);

    // Changing a main service another workstation deleted meanwhile.
    m_umgebung->meldungen().leeren();
    zuHauptleistung(QStringLiteral("200"));
    klick(QStringLiteral("cmdbearbeiten"));
    setzen(1, QStringLiteral("190"));
    andereStationLoescht(QStringLiteral("200"));
    // Saving an edit of a row deleted elsewhere reports the failure and logs it with the function
    // name and error number. It ends the edit and shows the first record, 100.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Aendern der Hauptleistung fehlgeschlagen!\r\nDer Datensatz wurde gelöscht."});
    QCOMPARE(Logbucheintraege().last().funktionsname, QStringLiteral("hauptleistungAendern"));
    QCOMPARE(Logbucheintraege().last().fehlerNr, 3167);
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Bearbeiten"));
    QCOMPARE(text(0), QStringLiteral("100"));

    // A sub service for a main service that went meanwhile is refused, not left behind.
    m_umgebung->meldungen().leeren();
    zuHauptleistung(QStringLiteral("300"));
    reiterWaehlen(1);
    klick(QStringLiteral("cmdnew"));
    setzen(4, QStringLiteral("3004"));
    setzen(5, QStringLiteral("1"));
    setzen(6, QStringLiteral("Nachtzuschlag"));
    setzen(7, QStringLiteral("1"));
    andereStationLoescht(QStringLiteral("300"));
    // The main service 300 is gone, so the new sub service 3004 is refused and not stored, and the
    // form leaves new-entry mode.
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen().size(), 1);
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Anlegen der neuen Teilleistung fehlgeschlagen!\r\n")));
    QCOMPARE(Logbucheintraege().last().funktionsname, QStringLiteral("neueTeilleistung"));
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Teilleistungen WHERE TeilleistungsID = '3004'")).toInt(), 0);
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));

    // Deleting a main service that went meanwhile.
    m_umgebung->meldungen().leeren();
    reiterWaehlen(0);
    zuHauptleistung(QStringLiteral("400"));
    andereStationLoescht(QStringLiteral("400"));
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // The two messages are the confirmation question and the failure report. The count 4 comes
    // from the 6 demo rows, plus 800, minus 200, 300 and 400, each deleted elsewhere.
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Löschen der Hauptleistung fehlgeschlagen!\r\nDer Datensatz wurde gelöscht."));
    QCOMPARE(Logbucheintraege().last().funktionsname, QStringLiteral("hauptleistungLöschen"));
    QCOMPARE(meldungen().size(), 2);
    QCOMPARE(hauptleistungen(), 4);
}

// Generates main() for the test class. The .moc include is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestFrmLeistungen)
#include "tst_frmLeistungen.moc"
