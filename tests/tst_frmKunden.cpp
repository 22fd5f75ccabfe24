/*
 * Drives the customer form (frmKunden) through Qt Test against a test environment with known data.
 * It clicks the form's buttons and types into its boxes, then checks the boxes, the window titles,
 * the recorded messages and the rows read back through separate Datenbank objects. init opens a
 * fresh environment with the demo data before every test and cleanup destroys it afterwards, so
 * each test starts on record 1 of 13 with the data as first loaded. The helpers find controls by
 * object name under the form held in m_akte. Some tests change the process-wide Datenbank wait
 * settings and restore them before their checks.
 */
#include "Datenbank.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "UStIdNr.h"
#include "frmKunden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <tuple>

namespace {

// Computed once when the program starts: the display form of today's date for comparing with the
// lock date box, and the ISO form for comparing with stored date columns.
const QString kHeute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
const QString kHeuteGespeichert = QDate::currentDate().toString(Qt::ISODate);
// %1 takes the number of empty required boxes, so arg(2) gives "Sie haben 2 Feld(er) ..." as
// expected in pflichtfelderBeimAendern.
const QString kPflichtfeldMeldung = QStringLiteral(
    "Sie haben %1 Feld(er) nicht mit Daten gefüllt.\r\nBitte tragen Sie dort Wert(e) ein, damit die Verarbeitung fortgeführt werden kann.");

// Reads a single value through a Datenbank object of its own, built and destroyed for each call,
// so the tests see what the form has stored rather than what it shows.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Only the customer number is bound; the table name is pasted in with arg, so only fixed table
// names from the tests belong here. Example: anzahl("Kunden", 6) is 1 before customer 6 is deleted
// and 0 after.
int anzahl(const QString& tabelle, int kundenNr)
{
    return wert(QStringLiteral("SELECT count(*) FROM %1 WHERE KundenNr = ?").arg(tabelle), {kundenNr}).toInt();
}

// Current value of one number range; a missing key gives an invalid QVariant and so 0 from toInt.
int nummernkreis(const QString& schluessel)
{
    return wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = ?"), {schluessel}).toInt();
}

} // namespace

// Qt Test runs every private slot as a test in declaration order, calling init before each one and
// cleanup after it.
class TestFrmKunden : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oeffnenUndBlaettern();
    void zahlungsartenBearbeiten();
    void ohneKunden();
    void dateiBelegt();
    void speichernBeiBelegterDatei();
    void neuerKunde();
    void pflichtfelderBeimAendern();
    void sperre();
    void postleitzahlUndOrt();
    void vorwahlAusMitgelieferterListe();
    void bemerkungen();
    void loeschen();
    void vonAndererStationGeloescht();
    void vonAndererStationGeaendert();
    void blaetternZeigtDenStandDerDatei();
    void lieferadressen();
    void ansprechpartner();
    void ustIdNr();
    void lastschriftmandat();

private:
    // Finds a control of type T by object name under the form through Steuerelement; T defaults to
    // QWidget when the type does not matter.
    template <typename T = QWidget>
    T* el(const QString& name) const
    {
        return Steuerelement<T>(m_akte, name);
    }
    // Boxes named txtKunden_<i>; in the tests txt(1) is the name, txt(4) the telephone and txt(17)
    // the lock date, for example.
    QLineEdit* txt(int i) const { return el<QLineEdit>(QStringLiteral("txtKunden_%1").arg(i)); }
    QComboBox* cmb(const QString& name) const { return el<QComboBox>(name); }
    QPushButton* knopf(const QString& name) const { return el<QPushButton>(name); }
    // A simulated left click on the named button; a disabled button ignores it, so a click on one
    // changes nothing.
    void klick(const QString& name) const { QTest::mouseClick(knopf(name), Qt::LeftButton); }
    void reiterWaehlen(int seite) const;
    // Texts of the messages the environment has recorded since it was built or last emptied with
    // leeren, in the order they appeared.
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }
    void oeffnen(Testumgebung::Daten daten);
    void neuEingeben(const QString& name, const QString& telefon) const;

    // Owns the environment; resetting it has to destroy the form as well, which cleanup checks.
    std::unique_ptr<Testumgebung> m_umgebung;
    // A QPointer turns null once the form is destroyed, which cleanup and oeffnenUndBlaettern test
    // for.
    QPointer<frmKunden> m_akte;
};

void TestFrmKunden::init()
{
    // Demo data: the tests expect 13 customers, with customer 1 shown first.
    oeffnen(Testumgebung::Daten::Demo);
}

void TestFrmKunden::oeffnen(Testumgebung::Daten daten)
{
    // The pointer is dropped and the old environment destroyed before the new one is built, so two
    // environments never exist at once when a test reopens with other data.
    m_akte.clear();
    m_umgebung.reset();
    m_umgebung = std::make_unique<Testumgebung>(daten);
    QMdiArea* bereich = m_umgebung->kindfensterBereich();
    // Waits until the MDI area is the active window before the form is fetched and shown.
    QVERIFY(QTest::qWaitForWindowActive(bereich));
    // Kindfenster<frmKunden>() supplies the form from the child window area, FensterZeigen shows
    // it, and the test fails unless it ends up visible.
    m_akte = Kindfenster<frmKunden>();
    FensterZeigen(m_akte);
    QVERIFY(m_akte->isVisible());
}

void TestFrmKunden::zahlungsartenBearbeiten()
{
    // The payment type button is checked only after edit mode has been entered.
    klick(QStringLiteral("cmdbearbeiten"));
    QPushButton* zahlungsart = el<QPushButton>(QStringLiteral("cmdZahlungsart"));
    QVERIFY(zahlungsart->isEnabled());
    zahlungsart->click();
    // The payment type editor opens as another MDI sub-window; it is found by the object name of
    // the widget inside its frame.
    const QList<QMdiSubWindow*> fenster = KindfensterBereich()->subWindowList();
    const auto editor = std::find_if(fenster.begin(), fenster.end(), [](const QMdiSubWindow* rahmen) {
        return rahmen->widget()->objectName() == QLatin1String("frmZahlungsarten");
    });
    QVERIFY(editor != fenster.end());
    QVERIFY((*editor)->isVisible());
    // isVisibleTo judges the first navigation button relative to the editor widget itself.
    QVERIFY(Steuerelement<QPushButton>((*editor)->widget(), QStringLiteral("cmdNav_0"))->isVisibleTo((*editor)->widget()));
}

void TestFrmKunden::cleanup()
{
    // If the form outlived the environment, m_akte would still be set and this check would fail.
    m_umgebung.reset();
    QVERIFY(!m_akte);
}

void TestFrmKunden::reiterWaehlen(int seite) const
{
    // Clicks the centre of the tab's rectangle on the bar, as a user would, so the form's own tab
    // handling runs; the index check then confirms the tab was accepted.
    QTabBar* reiter = el<QTabWidget>(QStringLiteral("SSTab"))->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(seite).center());
    QCOMPARE(el<QTabWidget>(QStringLiteral("SSTab"))->currentIndex(), seite);
}

// A new customer typed on tab 0 with every required box but the telephone.
void TestFrmKunden::neuEingeben(const QString& name, const QString& telefon) const
{
    // With an empty telefon the telephone box txt(4) is the only required box left empty, which
    // gives exactly one missing field in neuerKunde.
    txt(1)->setText(name);
    txt(3)->setText(QStringLiteral("Hafenstraße 1"));
    txt(4)->setText(telefon);
    TextSetzen(cmb(QStringLiteral("cmbZahlungsbedingung")), QStringLiteral("Zahlbar sofort ohne Abzug"));
    TextSetzen(cmb(QStringLiteral("cmbZahlungsart")), QStringLiteral("Lastschrift"));
}

void TestFrmKunden::oeffnenUndBlaettern()
{
    // Two spaces come before the bracket, which reads "Datensatz <current> von <count>".
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 1 von 13 ]"));
    // The MDI frame carries the same title as the form.
    QCOMPARE(qobject_cast<QMdiSubWindow*>(m_akte->parentWidget())->windowTitle(), m_akte->windowTitle());
    QCOMPARE(Statuszeilentext(), QStringLiteral("Kunden-Akte geladen..."));
    QCOMPARE(txt(0)->text(), QStringLiteral("1"));
    QCOMPARE(txt(1)->text(), QStringLiteral("Holzwerk Lippe GmbH"));
    QCOMPARE(cmb(QStringLiteral("cmbAnrede_0"))->currentText(), QStringLiteral("Firma"));
    QCOMPARE(cmb(QStringLiteral("cmbLand_0"))->currentText(), QStringLiteral("D"));
    QCOMPARE(cmb(QStringLiteral("cmbPLZ_0"))->currentText(), QStringLiteral("32756"));
    QCOMPARE(cmb(QStringLiteral("cmbZahlungsart"))->currentText(), QStringLiteral("Überweisung"));
    QCOMPARE(cmb(QStringLiteral("cmbZahlungsbedingung"))->currentText(),
             QStringLiteral("Zahlbar innerhalb 14 Tagen mit 2 % Skonto, 30 Tage netto"));
    QVERIFY(knopf(QStringLiteral("OptKategorie_1"))->isChecked());
    QCOMPARE(el<QCheckBox>(QStringLiteral("chkSperren"))->text(), QStringLiteral("nicht gesperrt"));
    // Customer 1 is not locked, so its lock date box is empty.
    QVERIFY(txt(17)->text().isEmpty());
    // Browsing: inputs locked, the first two navigation buttons off.
    QVERIFY(txt(1)->isReadOnly() && !cmb(QStringLiteral("cmbAnrede_0"))->isEnabled());
    QVERIFY(!el<QCheckBox>(QStringLiteral("chkSperren"))->isEnabled());
    QVERIFY(!knopf(QStringLiteral("cmdNav_0"))->isEnabled() && !knopf(QStringLiteral("cmdNav_1"))->isEnabled());
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Bearbeiten"));

    // cmdNav_3 jumps to the last record and cmdNav_1 steps back one: 13, then 12, then 11.
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 13 von 13 ]"));
    QCOMPARE(txt(1)->text(), QStringLiteral("Rheinhafen Logistik AG"));
    QCOMPARE(cmb(QStringLiteral("cmbLand_0"))->currentText(), QStringLiteral("CH"));
    klick(QStringLiteral("cmdNav_1"));
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 12 von 13 ]"));
    QCOMPARE(txt(1)->text(), QStringLiteral("Spedition Huber GmbH"));
    QCOMPARE(cmb(QStringLiteral("cmbLand_0"))->currentText(), QStringLiteral("A"));
    klick(QStringLiteral("cmdNav_1"));
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 11 von 13 ]"));
    // Record 11 is a locked customer: the caption follows the stored state and the lock date is
    // shown in display form.
    QCOMPARE(el<QCheckBox>(QStringLiteral("chkSperren"))->text(), QStringLiteral("gesperrt"));
    QVERIFY(el<QCheckBox>(QStringLiteral("chkSperren"))->isChecked());
    QCOMPARE(txt(17)->text(), QStringLiteral("14.09.2026"));

    // The right mouse button on the tabs marks the required boxes while held.
    QTabBar* reiter = el<QTabWidget>(QStringLiteral("SSTab"))->tabBar();
    // Press and release are sent separately, so the marking can be checked while the button is
    // held and again once it is let go.
    QTest::mousePress(reiter, Qt::RightButton, {}, reiter->tabRect(0).center());
    QCOMPARE(Hintergrund(txt(4)), Farbe::Bearbeitungsmodus);
    QTest::mouseRelease(reiter, Qt::RightButton, {}, reiter->tabRect(0).center());
    QCOMPARE(Hintergrund(txt(4)), Farbe::AusserhalbBearbeitung);

    // Tab 3 offers only "Bearbeiten".
    reiterWaehlen(3);
    QCOMPARE(el<QPlainTextEdit>(QStringLiteral("txtKundenMemo"))->toPlainText(),
             QStringLiteral("Gesperrt wegen offener Posten aus 2025 – Aufträge nur gegen Vorkasse!"));
    QVERIFY(knopf(QStringLiteral("cmdbearbeiten"))->isEnabled());
    // Each name is passed as the failure text, so the output tells which button was wrongly
    // enabled.
    for (const char* name : {"cmdnew", "cmddelete", "cmdSuchen", "cmdNav_2"})
        QVERIFY2(!knopf(QString::fromLatin1(name))->isEnabled(), name);
    reiterWaehlen(0);
    QVERIFY(knopf(QStringLiteral("cmdSuchen"))->isEnabled());
    QVERIFY(meldungen().isEmpty());

    // A status text is set before closing to show that closing the window resets the status line
    // to a single blank.
    StatuszeileSetzen(QStringLiteral("Hinweis"));
    m_akte->parentWidget()->close();
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));
    // Delivers pending deferred deletions, so the closed window's form is destroyed before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_akte);
}

void TestFrmKunden::ohneKunden()
{
    // Reopens with an empty database; the title then has no record bracket.
    oeffnen(Testumgebung::Daten::Leer);
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte"));
    QVERIFY(txt(0)->text().isEmpty() && txt(1)->text().isEmpty());
    klick(QStringLiteral("cmdbearbeiten"));
    klick(QStringLiteral("cmddelete"));
    // Both buttons only report that there is nothing to work on, the second as a warning, and edit
    // mode is never entered.
    QCOMPARE(meldungen(), (QStringList{"Es sind keine Datensätze zum Bearbeiten vorhanden!",
                                       "Es sind keine Datensätze zum Löschen vorhanden!"}));
    QCOMPARE(m_umgebung->meldungen().eintraege().at(1).symbol, Meldung::Symbol::Warnung);
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Bearbeiten"));
}

void TestFrmKunden::dateiBelegt()
{
    // The form opened by init is closed and destroyed first, so the next opening happens while the
    // file is held.
    m_akte->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A shortened wait keeps the test quick; it is set back to 5000 below.
    Datenbank::setzeWartezeit(300);
    int wartezeiten = 0;
    bool sanduhr = false;
    // The callback counts only the starts of a wait and records whether the wait cursor was set at
    // that moment; the call with false still goes to WarteanzeigeSanduhr so the cursor is taken
    // down.
    Datenbank::setzeWarteanzeige([&](bool wartet) {
        WarteanzeigeSanduhr(wartet);
        if (!wartet)
            return;
        ++wartezeiten;
        sanduhr = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    QElapsedTimer uhr;
    {
        // Another program holds the file: one bounded wait with the hourglass,
        // then the message; the other steps of opening do not wait again.
        Datenbank anderes;
        // BEGIN EXCLUSIVE on the second object holds the database for the whole time the form is
        // opened; ROLLBACK releases it before the block ends.
        anderes.ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
        uhr.start();
        m_akte = Kindfenster<frmKunden>();
        FensterZeigen(m_akte);
        anderes.ausfuehren(QStringLiteral("ROLLBACK"));
    }
    const qint64 dauer = uhr.elapsed();
    // Restored before any check, because a failing QCOMPARE returns from the test at once and
    // would otherwise leave the changed settings for the tests that follow.
    Datenbank::setzeWarteanzeige({});
    Datenbank::setzeWartezeit(5000);
    // Exactly one wait during the whole opening, and no override cursor left afterwards.
    QCOMPARE(wartezeiten, 1);
    QVERIFY(sanduhr);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The measured time is printed on failure.
    QVERIFY2(dauer < 3000, qPrintable(QString::number(dauer)));
    QCOMPARE(meldungen().size(), 1);
    QVERIFY(meldungen().first().startsWith(
        QStringLiteral("Fehler ist aufgetreten: \r\nDie Datei wird bereits verwendet und kann nicht geöffnet werden.")));
    // The form still opens, without a record, and then behaves as with an empty file: edit reports
    // no records and navigation adds no further message.
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte"));
    klick(QStringLiteral("cmdbearbeiten"));
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(meldungen().last(), QStringLiteral("Es sind keine Datensätze zum Bearbeiten vorhanden!"));
}

// Another program holds the file while a change is saved: one bounded wait,
// then the message (no log row can be written); input and mode stay.
void TestFrmKunden::speichernBeiBelegterDatei()
{
    // sucheDatensatz moves the form straight to customer 10, without the navigation buttons.
    m_akte->sucheDatensatz(QStringLiteral("10"));
    klick(QStringLiteral("cmdbearbeiten"));
    txt(1)->setText(QStringLiteral("Wagner-Schulte"));
    Datenbank::setzeWartezeit(300);
    int wartezeiten = 0;
    Datenbank::setzeWarteanzeige([&wartezeiten](bool wartet) { wartezeiten += wartet ? 1 : 0; });
    {
        Datenbank anderes;
        // The update inside the open transaction takes the write lock even though it changes no
        // value; the lock lasts until the block closes.
        Transaktion sperre(anderes);
        anderes.ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = Wert WHERE Schluessel = 'Kunde'"));
        // This second click is the save ("Fertigstellen"), and it runs while the lock is held.
        klick(QStringLiteral("cmdbearbeiten"));
    }
    // Restored before the checks, so a failure cannot leave the shortened wait in place.
    Datenbank::setzeWarteanzeige({});
    Datenbank::setzeWartezeit(5000);
    // One wait and one message; the typed name and edit mode remain, so the user can try again.
    QCOMPARE(wartezeiten, 1);
    QCOMPARE(meldungen().size(), 1);
    QVERIFY2(meldungen().first().startsWith(
                 QStringLiteral("Fehler beim Ändern der Adresse!\r\nDie Datei wird bereits verwendet und kann nicht geöffnet werden.")),
             qPrintable(meldungen().first()));
    QCOMPARE(txt(1)->text(), QStringLiteral("Wagner-Schulte"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));

    // The other program done, the same input is stored.
    m_umgebung->meldungen().leeren();
    // With the lock gone, the same save succeeds and the new name is in the file.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 10")).toString(), QStringLiteral("Wagner-Schulte"));
}

void TestFrmKunden::neuerKunde()
{
    // Moving to record 2 first shows that cancelling returns to the record shown before the entry,
    // not to record 1.
    klick(QStringLiteral("cmdNav_2"));
    // The probable number is shown, not drawn; cancelling leaves the range as it was.
    klick(QStringLiteral("cmdnew"));
    // The range stands at 13, so 14 is shown while the range itself stays at 13 until a save.
    QCOMPARE(txt(0)->text(), QStringLiteral("14"));
    QCOMPARE(nummernkreis(QStringLiteral("Kunde")), 13);
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Abbrechen"));
    QVERIFY(knopf(QStringLiteral("OptKategorie_2"))->isChecked());
    QVERIFY(!el<QCheckBox>(QStringLiteral("chkSperren"))->isChecked());
    QCOMPARE(cmb(QStringLiteral("cmbLand_0"))->currentText(), QStringLiteral("D"));
    QVERIFY(txt(1)->text().isEmpty() && !txt(1)->isReadOnly() && txt(1)->hasFocus());
    // Tab 1 is closed while a new customer is entered, and so are the listed buttons.
    QVERIFY(!el<QTabWidget>(QStringLiteral("SSTab"))->isTabEnabled(1));
    for (const char* name : {"cmdNav_2", "cmddelete", "cmdSuchen"})
        QVERIFY2(!knopf(QString::fromLatin1(name))->isEnabled(), name);
    // In new mode cmdbearbeiten reads "Abbrechen": record 2 comes back and the range is still 13.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(txt(1)->text(), QStringLiteral("Getränke Meier KG"));
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    QVERIFY(txt(1)->isReadOnly() && el<QTabWidget>(QStringLiteral("SSTab"))->isTabEnabled(1));
    QCOMPARE(nummernkreis(QStringLiteral("Kunde")), 13);

    // Without a telephone number nothing is stored and the entry stays open.
    klick(QStringLiteral("cmdnew"));
    // A 5000-character first name and a name with quotes and a double dash check that such text is
    // stored unchanged.
    const QString langerVorname(5000, QLatin1Char('x'));
    neuEingeben(QStringLiteral("O'Brien \"Übersee\" -- Logistik"), QString());
    txt(2)->setText(langerVorname);
    klick(QStringLiteral("cmdnew"));
    // Only the telephone is missing, so the message names 1 field and that box is marked.
    QCOMPARE(meldungen(), QStringList{kPflichtfeldMeldung.arg(1)});
    QCOMPARE(Hintergrund(txt(4)), Farbe::PflichtfeldLeer);
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
    // No row is written and no number is drawn: still 13 customers and range 13.
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 13);
    QCOMPARE(nummernkreis(QStringLiteral("Kunde")), 13);

    // Locked while entering, in a third country, category B kept.
    m_umgebung->meldungen().leeren();
    txt(4)->setText(QStringLiteral("040/12 34 56"));
    // Ticking the lock box during the entry puts today's date into the date box.
    QTest::mouseClick(el<QCheckBox>(QStringLiteral("chkSperren")), Qt::LeftButton);
    QCOMPARE(txt(17)->text(), kHeute);
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich gespeichert."});
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    // The number drawn on saving is 14 (13 + 1), the range now holds 14, and the new customer is
    // the last of 14 records.
    QCOMPARE(txt(0)->text(), QStringLiteral("14"));
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 14 von 14 ]"));
    QCOMPARE(nummernkreis(QStringLiteral("Kunde")), 14);

    Datenbank db;
    // The whole new row is read back so that each stored column can be checked.
    const Recordset kunde = Recordset::sql(db, QStringLiteral("SELECT * FROM Kunden WHERE KundenNr = 14"));
    QCOMPARE(kunde.text(QStringLiteral("Name")), QStringLiteral("O'Brien \"Übersee\" -- Logistik"));
    QCOMPARE(kunde.text(QStringLiteral("Vorname")), langerVorname);
    QCOMPARE(kunde.zahl(QStringLiteral("KategorieID")), 2);
    QCOMPARE(kunde.zahl(QStringLiteral("LaenderID")), 3);
    QCOMPARE(kunde.zahl(QStringLiteral("ZahlungsbedingungID")), 1);
    QCOMPARE(kunde.zahl(QStringLiteral("ZahlungsartID")), 2);
    QCOMPARE(kunde.zahl(QStringLiteral("AnredeID")), 0);
    QVERIFY(kunde.jn(QStringLiteral("SperreJN")));
    // Dates are stored in ISO form while the box shows dd.MM.yyyy.
    QCOMPARE(kunde.text(QStringLiteral("DatumSperre")), kHeuteGespeichert);
    QCOMPARE(kunde.text(QStringLiteral("DatumAnlage")), kHeuteGespeichert);
    QCOMPARE(kunde.text(QStringLiteral("DatumAenderung")), kHeuteGespeichert);
    QCOMPARE(kunde.text(QStringLiteral("Anwender")), QStringLiteral("Administrator"));
    // Empty boxes are empty texts, not missing values.
    QVERIFY(!kunde.istNull(QStringLiteral("Telefax")) && !kunde.istNull(QStringLiteral("Bemerkung")));

    // A new customer left alone is unlocked and starts in category B.
    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdnew"));
    neuEingeben(QStringLiteral("Nordsee Fisch"), QStringLiteral("0471/1"));
    // Clicking category 3 and then 2 shows that the option clicked last is the one stored.
    klick(QStringLiteral("OptKategorie_3"));
    klick(QStringLiteral("OptKategorie_2"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich gespeichert."});
    // Customer 15 is 14 + 1. coalesce turns a NULL lock date into 'null', because in SQLite
    // concatenating a NULL makes the whole result NULL; an unlocked customer in category B thus
    // reads "2/0/null".
    QCOMPARE(wert(QStringLiteral("SELECT KategorieID || '/' || SperreJN || '/' || coalesce(DatumSperre, 'null') "
                                 "FROM Kunden WHERE KundenNr = 15")).toString(),
             QStringLiteral("2/0/null"));
}

void TestFrmKunden::pflichtfelderBeimAendern()
{
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    // txt(2) is changed and two required values are emptied: the street box and the payment type.
    txt(2)->setText(QStringLiteral("Zweigwerk"));
    txt(3)->clear();
    TextSetzen(cmb(QStringLiteral("cmbZahlungsart")), QString());
    klick(QStringLiteral("cmdbearbeiten"));

    // Nothing is stored; the input stays open with the empty boxes marked.
    QCOMPARE(meldungen(), QStringList{kPflichtfeldMeldung.arg(2)});
    QCOMPARE(Hintergrund(txt(3)), Farbe::PflichtfeldLeer);
    QCOMPARE(Hintergrund(cmb(QStringLiteral("cmbZahlungsart"))), Farbe::PflichtfeldLeer);
    QVERIFY(txt(3)->hasFocus());
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    QCOMPARE(txt(2)->text(), QStringLiteral("Zweigwerk"));
    // Customer 1's stored first name is still empty, so the changed txt(2) was not written either.
    QCOMPARE(wert(QStringLiteral("SELECT Vorname FROM Kunden WHERE KundenNr = 1")).toString(), QString());

    m_umgebung->meldungen().leeren();
    txt(3)->setText(QStringLiteral("Ohmstraße 14"));
    TextSetzen(cmb(QStringLiteral("cmbZahlungsart")), QStringLiteral("Scheck"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    // One concatenated read checks all three columns; "Scheck" is stored as payment type 4.
    QCOMPARE(wert(QStringLiteral("SELECT Vorname || '/' || Strasse || '/' || ZahlungsartID FROM Kunden WHERE KundenNr = 1")).toString(),
             QStringLiteral("Zweigwerk/Ohmstraße 14/4"));
    // After a successful change the form is back in browsing mode.
    QVERIFY(txt(1)->isReadOnly() && knopf(QStringLiteral("cmdNav_2"))->isEnabled());
}

void TestFrmKunden::sperre()
{
    // Reads SperreJN and the lock date as one text, with 'null' standing for a NULL date.
    const auto sperreGespeichert = [](int kundenNr) {
        return wert(QStringLiteral("SELECT SperreJN || '/' || coalesce(DatumSperre, 'null') FROM Kunden WHERE KundenNr = ?"),
                    {kundenNr})
            .toString();
    };
    auto* sperren = el<QCheckBox>(QStringLiteral("chkSperren"));

    // Locking while editing shows and stores today's date.
    klick(QStringLiteral("cmdbearbeiten"));
    QVERIFY(sperren->isEnabled());
    QTest::mouseClick(sperren, Qt::LeftButton);
    QCOMPARE(txt(17)->text(), kHeute);
    // The caption keeps the stored state until the record is shown again after saving.
    QCOMPARE(sperren->text(), QStringLiteral("nicht gesperrt"));  // the caption follows only when shown again
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    // Stored as 1 together with today's date in ISO form.
    QCOMPARE(sperreGespeichert(1), QStringLiteral("1/") + kHeuteGespeichert);
    QCOMPARE(sperren->text(), QStringLiteral("gesperrt"));

    // An edit that leaves the box alone keeps the lock of customer 11 from September.
    m_akte->sucheDatensatz(QStringLiteral("11"));
    klick(QStringLiteral("cmdbearbeiten"));
    txt(7)->setText(QStringLiteral("0171/1"));
    klick(QStringLiteral("cmdbearbeiten"));
    // The lock date stored earlier is kept, not replaced by today's.
    QCOMPARE(sperreGespeichert(11), QStringLiteral("1/2026-09-14"));
    QCOMPARE(txt(17)->text(), QStringLiteral("14.09.2026"));

    // Unlocking stores no date.
    klick(QStringLiteral("cmdbearbeiten"));
    QTest::mouseClick(sperren, Qt::LeftButton);
    QVERIFY(txt(17)->text().isEmpty());
    klick(QStringLiteral("cmdbearbeiten"));
    // Unticking clears the date box and stores 0 with a NULL date; after saving, the box is
    // disabled again.
    QCOMPARE(sperreGespeichert(11), QStringLiteral("0/null"));
    QCOMPARE(sperren->text(), QStringLiteral("nicht gesperrt"));
    QVERIFY(!sperren->isEnabled());
}

void TestFrmKunden::postleitzahlUndOrt()
{
    m_akte->sucheDatensatz(QStringLiteral("3"));  // Sandmann: telephone only, no fax, no second number
    klick(QStringLiteral("cmdbearbeiten"));
    QComboBox* plz = cmb(QStringLiteral("cmbPLZ_0"));
    QComboBox* ort = cmb(QStringLiteral("cmbOrt_0"));

    // Typing a postcode and leaving the box fills the place and the empty telephone boxes.
    plz->setFocus();
    plz->setEditText(QStringLiteral("33602"));
    QTest::keyClick(plz, Qt::Key_Tab);
    QCOMPARE(ort->currentText(), QStringLiteral("Bielefeld"));
    // txt(4) already held a number and is kept; only the empty boxes txt(5) and txt(6) get the
    // dialling code.
    QCOMPARE(txt(4)->text(), QStringLiteral("05246/78 12"));
    QCOMPARE(txt(5)->text(), QStringLiteral("0521/"));
    QCOMPARE(txt(6)->text(), QStringLiteral("0521/"));

    // A place fills the postcode; a postcode the table does not know leaves the place.
    ort->setFocus();
    // The place is typed in lower case and still finds its postcode; after the unknown postcode,
    // the place keeps exactly that lower-case text.
    ort->setEditText(QStringLiteral("gütersloh"));
    QTest::keyClick(ort, Qt::Key_Tab);
    QCOMPARE(plz->currentText(), QStringLiteral("33330"));
    plz->setFocus();
    plz->setEditText(QStringLiteral("99999"));
    QTest::keyClick(plz, Qt::Key_Tab);
    QCOMPARE(ort->currentText(), QStringLiteral("gütersloh"));

    // "Einlesen" fills all four lists and chooses the first postcode.
    txt(5)->setFocus();
    // txt(5) is emptied first, so it takes the dialling code of the first postcode chosen by
    // Einlesen, while txt(6) keeps the code filled in earlier.
    txt(5)->clear();
    klick(QStringLiteral("cmdEinlesen_0"));
    // Both postcode lists are filled with the same 19 entries, and the place list with 18.
    QCOMPARE(plz->count(), 19);
    QCOMPARE(ort->count(), 18);
    QCOMPARE(cmb(QStringLiteral("cmbPLZ_1"))->count(), 19);
    QCOMPARE(plz->currentText(), QStringLiteral("30159"));
    QCOMPARE(ort->currentText(), QStringLiteral("Hannover"));
    QCOMPARE(txt(5)->text(), QStringLiteral("0511/"));
    QCOMPARE(txt(6)->text(), QStringLiteral("0521/"));
    // The postcode list has the normal window background, and the delivery-address list stays
    // disabled because only tab 0 is in edit mode.
    QCOMPARE(Hintergrund(plz), Farbe::Fensterhintergrund());
    QVERIFY(plz->isEnabled() && !cmb(QStringLiteral("cmbPLZ_1"))->isEnabled());

    // Choosing from the list works like typing.
    plz->setCurrentIndex(plz->findText(QStringLiteral("33428")));
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand to run the same lookup as a choice from the list.
    emit plz->activated(plz->currentIndex());
    QCOMPARE(ort->currentText(), QStringLiteral("Harsewinkel"));
    klick(QStringLiteral("cmdbearbeiten"));
    // The stored Telefax is the value of txt(5), which shows that box holds the fax number.
    QCOMPARE(wert(QStringLiteral("SELECT plz || ' ' || Ort || ' ' || Telefax FROM Kunden WHERE KundenNr = 3")).toString(),
             QStringLiteral("33428 Harsewinkel 0511/"));
    QVERIFY(meldungen().endsWith(QStringLiteral("Daten erfolgreich geändert!")));
}

// The dialling codes of the shipped postcode list reach the telephone boxes.
void TestFrmKunden::vorwahlAusMitgelieferterListe()
{
    // Opens the environment with the shipped master lists instead of the demo data and starts a
    // new entry, so the boxes accept typing.
    oeffnen(Testumgebung::Daten::Stammlisten);
    klick(QStringLiteral("cmdnew"));
    QComboBox* plz = cmb(QStringLiteral("cmbPLZ_0"));
    // Each tuple holds a postcode, the expected place and the expected dialling code, unpacked by
    // a structured binding.
    for (const auto& [postleitzahl, ort, vorwahl] : {std::tuple{"10115", "Berlin", "030/"}, std::tuple{"09111", "Chemnitz", "0371/"}}) {
        plz->setFocus();  // leaving the place box fills the boxes too, so clear them after
        for (const int i : {4, 5, 6})
            txt(i)->clear();
        plz->setEditText(QString::fromLatin1(postleitzahl));
        QTest::keyClick(plz, Qt::Key_Tab);
        QCOMPARE(cmb(QStringLiteral("cmbOrt_0"))->currentText(), QString::fromLatin1(ort));
        // All three telephone boxes, emptied beforehand, receive the same dialling code.
        for (const int i : {4, 5, 6})
            QCOMPARE(txt(i)->text(), QString::fromLatin1(vorwahl));
    }
    // In new mode this button cancels the entry, so nothing is stored.
    klick(QStringLiteral("cmdbearbeiten"));
}

void TestFrmKunden::bemerkungen()
{
    // Starting on tab 3 makes edit mode apply to the remarks only.
    reiterWaehlen(3);
    auto* memo = el<QPlainTextEdit>(QStringLiteral("txtKundenMemo"));
    QVERIFY(memo->isReadOnly());
    klick(QStringLiteral("cmdbearbeiten"));
    QVERIFY(!memo->isReadOnly() && memo->hasFocus());
    QVERIFY(!el<QTabWidget>(QStringLiteral("SSTab"))->isTabEnabled(0));
    QVERIFY(!el<QCheckBox>(QStringLiteral("chkSperren"))->isEnabled());
    // A line break and single quotes must be stored unchanged.
    memo->setPlainText(QStringLiteral("Rampe 3\nnur 'vormittags'"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(wert(QStringLiteral("SELECT Bemerkung FROM Kunden WHERE KundenNr = 1")).toString(),
             QStringLiteral("Rampe 3\nnur 'vormittags'"));
    QVERIFY(memo->isReadOnly());
}

void TestFrmKunden::loeschen()
{
    // Customer 6 has no invoices; give it a delivery address and a contact person.
    {
        Datenbank db;
        // Rows numbered 90 are added through a separate object inside a block, so that object is
        // gone before the form works on the file.
        db.ausfuehren(QStringLiteral("INSERT INTO Lieferadressen (LieferadressenID, KundenNr, Strasse) VALUES (90, 6, 'Hof')"));
        db.ausfuehren(QStringLiteral("INSERT INTO Ansprechpartner (AnsprechPartnerID, KundenNr, Name) VALUES (90, 6, 'Kurt')"));
    }

    // The question defaults to No: Enter keeps the customer.
    m_akte->sucheDatensatz(QStringLiteral("6"));
    klick(QStringLiteral("cmddelete"));
    // No answer was set with antworte, so the question takes its default, No, and customer 6
    // stays.
    const Meldung::Eintrag frage = m_umgebung->meldungen().eintraege().first();
    QCOMPARE(frage.text, QStringLiteral("Datensatz wirklich löschen?"));
    QCOMPARE(frage.titel, QStringLiteral("ACHTUNG"));
    QCOMPARE(frage.symbol, Meldung::Symbol::Fehler);
    QCOMPARE(frage.knoepfe, Meldung::Knoepfe::JaNein);
    QCOMPARE(frage.vorgabe, Meldung::Antwort::Nein);
    QCOMPARE(meldungen().size(), 1);
    QCOMPARE(anzahl(QStringLiteral("Kunden"), 6), 1);
    QVERIFY(knopf(QStringLiteral("cmdnew"))->isEnabled());

    // A customer on invoices stays.
    m_umgebung->meldungen().leeren();
    m_akte->sucheDatensatz(QStringLiteral("5"));
    // antworte sets the answer the next question receives, here Yes.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klick(QStringLiteral("cmddelete"));
    // Customer 5 appears on invoices, so even with Yes it stays and remains shown.
    QCOMPARE(meldungen().last(),
             QStringLiteral("Dieser Kunde kann nicht gelöscht werden, da er Bestandteil vorhandener Rechnungen ist!"));
    QCOMPARE(m_umgebung->meldungen().eintraege().last().symbol, Meldung::Symbol::Warnung);
    QCOMPARE(anzahl(QStringLiteral("Kunden"), 5), 1);
    QCOMPARE(txt(0)->text(), QStringLiteral("5"));

    // Deleting takes the delivery addresses and contact persons along.
    m_umgebung->meldungen().leeren();
    m_akte->sucheDatensatz(QStringLiteral("6"));
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Datensatz wurde erfolgreich gelöscht!"));
    QCOMPARE(anzahl(QStringLiteral("Kunden"), 6), 0);
    QCOMPARE(anzahl(QStringLiteral("Lieferadressen"), 6), 0);
    QCOMPARE(anzahl(QStringLiteral("Ansprechpartner"), 6), 0);
    // After the delete the form shows record 1, and the count drops from 13 to 12.
    QCOMPARE(txt(0)->text(), QStringLiteral("1"));
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 1 von 12 ]"));
    QVERIFY(knopf(QStringLiteral("cmdbearbeiten"))->isEnabled());
}

void TestFrmKunden::vonAndererStationGeloescht()
{
    const auto andereStationLoescht = [](int kundenNr) {
        Datenbank db;
        // Deletes through a separate Datenbank object, as another workstation would.
        db.ausfuehren(QStringLiteral("DELETE FROM Kunden WHERE KundenNr = ?"), {kundenNr});
    };

    m_akte->sucheDatensatz(QStringLiteral("10"));
    klick(QStringLiteral("cmdbearbeiten"));
    txt(1)->setText(QStringLiteral("Wagner-Schulte"));
    andereStationLoescht(10);
    klick(QStringLiteral("cmdbearbeiten"));
    // Changing a row that went meanwhile fails: the log entry carries the function name and the
    // error number, the form leaves edit mode and shows record 1 of 12 (13 minus customer 10).
    QCOMPARE(meldungen(), QStringList{"Fehler beim Ändern der Adresse!\r\nDer Datensatz wurde gelöscht."});
    QCOMPARE(Logbucheintraege().last().funktionsname, QStringLiteral("AdresseAendern;Formular=Kunden"));
    QCOMPARE(Logbucheintraege().last().fehlerNr, 3167);
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Bearbeiten"));
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 1 von 12 ]"));
    QCOMPARE(anzahl(QStringLiteral("Kunden"), 10), 0);
    // As after any failed change, only "Bearbeiten" is offered until another tab is chosen.
    QVERIFY(!knopf(QStringLiteral("cmddelete"))->isEnabled() && knopf(QStringLiteral("cmdbearbeiten"))->isEnabled());
    // Switching to tab 3 and back ends the state in which only "Bearbeiten" is offered.
    reiterWaehlen(3);
    reiterWaehlen(0);

    // Customer 6 has no invoices, so another station may delete it.
    m_umgebung->meldungen().leeren();
    m_akte->sucheDatensatz(QStringLiteral("6"));
    andereStationLoescht(6);
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // Deleting a customer that is already gone reports an error titled FEHLER; the count falls to
    // 11 because customers 10 and 6 are both gone.
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Fehler ist aufgetreten: \r\nDer Datensatz wurde gelöscht."));
    QCOMPARE(m_umgebung->meldungen().eintraege().last().titel, QStringLiteral("FEHLER"));
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 1 von 11 ]"));

    // A delivery address for a customer that went meanwhile is refused, not left behind.
    m_umgebung->meldungen().leeren();
    m_akte->sucheDatensatz(QStringLiteral("11"));
    reiterWaehlen(1);
    klick(QStringLiteral("cmdnew"));
    txt(10)->setText(QStringLiteral("Lagerweg 1"));
    txt(11)->setText(QStringLiteral("02381/1"));
    // The customer disappears between typing the new address and saving it.
    andereStationLoescht(11);
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen().last().section(QStringLiteral("\r\n"), 0, 0),
             QStringLiteral("Fehler beim Anlegen der neuen Lieferadresse!"));
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Lieferadressen WHERE KundenNr = 11")).toInt(), 0);
    // An empty foreign key check is expected to read back as a null value, meaning no delivery
    // address points to a missing customer.
    QVERIFY(wert(QStringLiteral("PRAGMA foreign_key_check")).isNull());
}

void TestFrmKunden::vonAndererStationGeaendert()
{
    const QString geaendert =
        QStringLiteral("Der Datensatz wurde zwischenzeitlich von einem anderen Benutzer geändert. Bitte laden Sie ihn neu.");
    // A second connection, as another workstation.
    const auto andereStation = [](const QString& sql) { Datenbank().ausfuehren(sql); };
    const auto gespeichert = [](const QString& spalte, int kundenNr) {
        return wert(QStringLiteral("SELECT %1 FROM Kunden WHERE KundenNr = ?").arg(spalte), {kundenNr}).toString();
    };

    // Saving the address over a change made meanwhile: the message, nothing written, the input and the mode stay.
    m_akte->sucheDatensatz(QStringLiteral("10"));
    // The stored name is kept, to show later that the refused save left it unchanged.
    const QString name = txt(1)->text();
    klick(QStringLiteral("cmdbearbeiten"));
    txt(1)->setText(QStringLiteral("Wagner-Schulte"));
    // The other station changes only the telephone, yet the save of the edited name is refused, so
    // a change to a column other than the one edited also counts.
    andereStation(QStringLiteral("UPDATE Kunden SET Telefon = '0800 1234' WHERE KundenNr = 10"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{geaendert});
    QCOMPARE(m_umgebung->meldungen().eintraege().last().symbol, Meldung::Symbol::Warnung);
    // Logged under the same function name as a failed change, with its own error number.
    QCOMPARE(Logbucheintraege().last().fehlerNr, 3197);
    QCOMPARE(Logbucheintraege().last().funktionsname, QStringLiteral("AdresseAendern;Formular=Kunden"));
    QCOMPARE(gespeichert(QStringLiteral("Telefon"), 10), QStringLiteral("0800 1234"));
    QCOMPARE(gespeichert(QStringLiteral("Name"), 10), name);
    QCOMPARE(txt(1)->text(), QStringLiteral("Wagner-Schulte"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    QVERIFY(!txt(1)->isReadOnly());

    // Told so, the user may store the input as it stands.
    m_umgebung->meldungen().leeren();
    // A second save stores the input over the other change; the first refusal was only a warning.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(gespeichert(QStringLiteral("Name"), 10), QStringLiteral("Wagner-Schulte"));

    // Deleting a customer changed meanwhile: refused, the row stays and shows as it is now.
    m_umgebung->meldungen().leeren();
    m_akte->sucheDatensatz(QStringLiteral("9"));
    // Customer 9 is changed before the delete; even with Yes the delete is refused, the row stays,
    // and the form shows the new place.
    andereStation(QStringLiteral("UPDATE Kunden SET Ort = 'Hamm' WHERE KundenNr = 9"));
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), geaendert);
    QCOMPARE(anzahl(QStringLiteral("Kunden"), 9), 1);
    QCOMPARE(cmb(QStringLiteral("cmbOrt_0"))->currentText(), QStringLiteral("Hamm"));
    QCOMPARE(Logbucheintraege().last().fehlerNr, 3197);
    QVERIFY(knopf(QStringLiteral("cmdnew"))->isEnabled());
}

// The file shows each customer as he is when it steps to him, with the
// tabs of that customer; one gone meanwhile shows nothing to change.
void TestFrmKunden::blaetternZeigtDenStandDerDatei()
{
    {
        Datenbank andereStation;
        // Both changes are made and the block is closed before the form moves, so the form has to
        // read the file at each step.
        andereStation.ausfuehren(QStringLiteral("UPDATE Kunden SET Name = 'Neu & Co', AnredeID = 2 WHERE KundenNr = 2"));
        andereStation.ausfuehren(QStringLiteral("DELETE FROM Kunden WHERE KundenNr = 6"));
    }
    klick(QStringLiteral("cmdNav_2"));
    // Customer 2 shows the new name, and Anrede 2 shows as "Frau".
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 2 von 13 ]"));
    QCOMPARE(txt(0)->text(), QStringLiteral("2"));
    QCOMPARE(txt(1)->text(), QStringLiteral("Neu & Co"));
    QCOMPARE(cmb(QStringLiteral("cmbAnrede_0"))->currentText(), QStringLiteral("Frau"));
    reiterWaehlen(1);
    QCOMPARE(txt(10)->text(), QStringLiteral("Zum Lager 12"));
    reiterWaehlen(0);
    m_akte->sucheDatensatz(QStringLiteral("5"));
    klick(QStringLiteral("cmdNav_2"));
    // The form still counts 13 records and keeps a place for customer 6, but shows it with empty
    // boxes and refuses to edit it; the next step reaches customer 7.
    QCOMPARE(m_akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 6 von 13 ]"));
    QVERIFY(txt(0)->text().isEmpty() && txt(1)->text().isEmpty());
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Es sind keine Datensätze zum Bearbeiten vorhanden!"});
    klick(QStringLiteral("cmdNav_2"));
    QCOMPARE(txt(0)->text(), QStringLiteral("7"));
}

void TestFrmKunden::lieferadressen()
{
    // Customer 1's address fills the lists; customer 3 has none and shows none.
    reiterWaehlen(1);
    // Tab 1 shows customer 1's delivery address, and searching is not offered there.
    QCOMPARE(txt(10)->text(), QStringLiteral("Industriestraße 3"));
    QCOMPARE(cmb(QStringLiteral("cmbPLZ_1"))->currentText(), QStringLiteral("32657"));
    QCOMPARE(cmb(QStringLiteral("cmbLand_1"))->currentText(), QStringLiteral("D"));
    QVERIFY(!knopf(QStringLiteral("cmdSuchen"))->isEnabled());
    reiterWaehlen(0);
    m_akte->sucheDatensatz(QStringLiteral("3"));
    reiterWaehlen(1);
    // Customer 3 has no delivery address: every box is empty and edit is refused.
    QVERIFY(txt(10)->text().isEmpty());
    QVERIFY(cmb(QStringLiteral("cmbPLZ_1"))->currentText().isEmpty());
    QVERIFY(cmb(QStringLiteral("cmbLand_1"))->currentText().isEmpty());
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Es sind keine Datensätze zum Bearbeiten vorhanden!"});

    // The first address takes the next number of its range; the postcode gives place and dialling code.
    m_umgebung->meldungen().leeren();
    // The expected number is read before the new address is saved: the current range value plus
    // one.
    const int naechste = nummernkreis(QStringLiteral("Lieferadresse")) + 1;
    klick(QStringLiteral("cmdnew"));
    QVERIFY(txt(10)->hasFocus());
    // The status line asks for the street, and the new address starts with country D.
    QCOMPARE(Statuszeilentext(), QStringLiteral("Geben Sie die Strasse ein"));
    QCOMPARE(cmb(QStringLiteral("cmbLand_1"))->currentText(), QStringLiteral("D"));
    txt(10)->setText(QStringLiteral("Feldweg 2"));
    cmb(QStringLiteral("cmbPLZ_1"))->setFocus();
    cmb(QStringLiteral("cmbPLZ_1"))->setEditText(QStringLiteral("33415"));
    // Leaving the postcode box fills in the place and the dialling code, as on tab 0.
    QTest::keyClick(cmb(QStringLiteral("cmbPLZ_1")), Qt::Key_Tab);
    QCOMPARE(cmb(QStringLiteral("cmbOrt_1"))->currentText(), QStringLiteral("Verl"));
    QCOMPARE(txt(11)->text(), QStringLiteral("05246/"));
    // The number is appended to the dialling code already filled in.
    txt(11)->setText(txt(11)->text() + QStringLiteral("55 12"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich gespeichert."});
    // One concatenated read checks customer, street, postcode, place and country of the new row;
    // country D is stored as 3, as for the new customer in neuerKunde.
    QCOMPARE(wert(QStringLiteral("SELECT KundenNr || '/' || Strasse || '/' || plz || '/' || Ort || '/' || LaenderID "
                                 "FROM Lieferadressen WHERE LieferadressenID = ?"),
                  {naechste})
                 .toString(),
             QStringLiteral("3/Feldweg 2/33415/Verl/3"));
    QCOMPARE(txt(10)->text(), QStringLiteral("Feldweg 2"));

    // A second one; navigation stays within the customer's addresses and keeps the caption.
    klick(QStringLiteral("cmdnew"));
    txt(10)->setText(QStringLiteral("Hofweg 9"));
    txt(11)->setText(QStringLiteral("05246/1"));
    TextSetzen(cmb(QStringLiteral("cmbLand_1")), QStringLiteral("NL"));
    klick(QStringLiteral("cmdnew"));
    // The window title stays on customer 3 while the navigation buttons move between its two
    // addresses: first, last, and "next" at the last address stays put.
    const QString titel = m_akte->windowTitle();
    QCOMPARE(titel, QStringLiteral("Kunden - Akte  [ Datensatz 3 von 13 ]"));
    klick(QStringLiteral("cmdNav_0"));
    QCOMPARE(txt(10)->text(), QStringLiteral("Feldweg 2"));
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(txt(10)->text(), QStringLiteral("Hofweg 9"));
    QCOMPARE(cmb(QStringLiteral("cmbLand_1"))->currentText(), QStringLiteral("NL"));
    klick(QStringLiteral("cmdNav_2"));
    QCOMPARE(txt(10)->text(), QStringLiteral("Hofweg 9"));
    QCOMPARE(m_akte->windowTitle(), titel);

    // Changing the one shown, then deleting the first.
    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdbearbeiten"));
    // Edit on tab 1 puts the focus on the street box and leaves the lock box disabled.
    QVERIFY(txt(10)->hasFocus() && !el<QCheckBox>(QStringLiteral("chkSperren"))->isEnabled());
    txt(12)->setText(QStringLiteral("0170/9"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    // The row is found by street, since the number of the second address is not kept.
    QCOMPARE(wert(QStringLiteral("SELECT Mobil FROM Lieferadressen WHERE Strasse = 'Hofweg 9'")).toString(), QStringLiteral("0170/9"));
    klick(QStringLiteral("cmdNav_0"));
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // Deleting the first address with Yes leaves the second one shown and one address for customer
    // 3.
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Datensatz wurde erfolgreich gelöscht!"));
    QCOMPARE(txt(10)->text(), QStringLiteral("Hofweg 9"));
    QCOMPARE(anzahl(QStringLiteral("Lieferadressen"), 3), 1);
}

void TestFrmKunden::ansprechpartner()
{
    m_akte->sucheDatensatz(QStringLiteral("3"));
    reiterWaehlen(2);
    klick(QStringLiteral("cmdnew"));
    // A new contact person starts with Anrede "Firma" and the focus on the surname box txt(13).
    QCOMPARE(cmb(QStringLiteral("cmbAnrede_1"))->currentText(), QStringLiteral("Firma"));
    QVERIFY(txt(13)->hasFocus());

    // Without a first name nothing is stored.
    txt(13)->setText(QStringLiteral("Sandmann"));
    txt(15)->setText(QStringLiteral("05246/78 13"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{kPflichtfeldMeldung.arg(1)});
    // The first name box txt(14) is the missing one; it is marked and no row is written.
    QCOMPARE(Hintergrund(txt(14)), Farbe::PflichtfeldLeer);
    QCOMPARE(anzahl(QStringLiteral("Ansprechpartner"), 3), 0);

    m_umgebung->meldungen().leeren();
    txt(14)->setText(QStringLiteral("Petra"));
    TextSetzen(cmb(QStringLiteral("cmbAnrede_1")), QStringLiteral("Frau"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich gespeichert."});
    // Number 7 is drawn for the contact person, and "Frau" is stored as 2, the same Anrede that
    // shows as "Frau" in blaetternZeigtDenStandDerDatei.
    QCOMPARE(wert(QStringLiteral("SELECT AnsprechPartnerID || '/' || AnredeID || '/' || Vorname FROM Ansprechpartner WHERE KundenNr = 3"))
                 .toString(),
             QStringLiteral("7/2/Petra"));

    // "Bearbeiten" and "Fertigstellen" change the new contact person.
    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdbearbeiten"));
    txt(14)->setText(QStringLiteral("Petra Maria"));
    TextSetzen(cmb(QStringLiteral("cmbAnrede_1")), QStringLiteral("Unbekannt"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    // "Unbekannt" is stored as 0.
    QCOMPARE(wert(QStringLiteral("SELECT AnredeID || '/' || Vorname FROM Ansprechpartner WHERE AnsprechPartnerID = 7")).toString(),
             QStringLiteral("0/Petra Maria"));

    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    // Deleting with Yes removes the only contact person and clears the boxes.
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(meldungen().last(), QStringLiteral("Datensatz wurde erfolgreich gelöscht!"));
    QCOMPARE(anzahl(QStringLiteral("Ansprechpartner"), 3), 0);
    QVERIFY(txt(13)->text().isEmpty());
}

// The VAT ID: a wrong shape is named, with the focus on the box and nothing
// stored (neither a change nor a new customer); a good one is stored
// cleaned and shown again.
void TestFrmKunden::ustIdNr()
{
    auto* feld = el<QLineEdit>(QStringLiteral("txtUStIdNr"));
    // Name and VAT ID in one text; COALESCE keeps a missing ID from making the whole result NULL.
    const QString kunde = QStringLiteral("SELECT Name || '|' || COALESCE(UStIdNr, '') FROM Kunden WHERE KundenNr = 10");
    m_akte->sucheDatensatz(QStringLiteral("10"));
    const QString vorher = wert(kunde).toString();
    klick(QStringLiteral("cmdbearbeiten"));
    QVERIFY(!feld->isReadOnly());
    txt(1)->setText(QStringLiteral("Wagner-Schulte"));
    // Lower case and spaces are cleaned before the check, so "de 1234 5678" is reported as
    // DE12345678.
    feld->setText(QStringLiteral("de 1234 5678"));
    klick(QStringLiteral("cmdbearbeiten"));
    // The expected text is built with UStIdNr::formatfehler from the cleaned value, so only its
    // start is fixed here.
    QCOMPARE(meldungen(), QStringList{UStIdNr::formatfehler(QStringLiteral("DE12345678"))});
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Die USt-IdNr. DE12345678")));
    QVERIFY(feld->hasFocus());
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    // The name typed in the same edit is not stored either; the whole save is refused.
    QCOMPARE(wert(kunde).toString(), vorher);

    m_umgebung->meldungen().leeren();
    // Dots and dashes are removed too: "de 123.456-789" is stored as DE123456789, together with
    // the new name.
    feld->setText(QStringLiteral("de 123.456-789"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(wert(kunde).toString(), QStringLiteral("Wagner-Schulte|DE123456789"));
    QVERIFY(feld->isReadOnly());
    // Moving away and then finding customer 10 again shows the stored, cleaned value.
    klick(QStringLiteral("cmdNav_0"));
    QCOMPARE(feld->text(), QString());  // customer 1 has none
    m_akte->sucheDatensatz(QStringLiteral("10"));
    QCOMPARE(feld->text(), QStringLiteral("DE123456789"));

    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdnew"));
    neuEingeben(QStringLiteral("Fjord Frakt AS"), QStringLiteral("0521 1234"));
    // The same check refuses a new customer: no row is added and the form stays in new mode.
    feld->setText(QStringLiteral("ATU1234567"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{UStIdNr::formatfehler(QStringLiteral("ATU1234567"))});
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 13);
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
}

// The SEPA mandate on the address tab: shown as stored, open only while the
// address is edited; checked on save only once a reference or an account is
// entered, every defect named at once and nothing stored; a good one stored
// normalised.
void TestFrmKunden::lastschriftmandat()
{
    // Shorthand for fetching the mandate line edits by object name.
    const auto feld = [this](const char* name) { return el<QLineEdit>(QString::fromLatin1(name)); };
    // MandatFolge is concatenated without COALESCE, so a customer without a mandate reads
    // "|||0||", with 0 in the fourth place.
    const QString mandat = QStringLiteral("SELECT COALESCE(MandatReferenz, '') || '|' || COALESCE(MandatDatum, '') || '|' || "
                                          "COALESCE(MandatArt, '') || '|' || MandatFolge || '|' || COALESCE(MandatIBAN, '') || '|' || "
                                          "COALESCE(MandatBIC, '') FROM Kunden WHERE KundenNr = %1");
    m_akte->sucheDatensatz(QStringLiteral("5"));
    QCOMPARE(feld("txtMandatReferenz")->text(), QStringLiteral("MWAG-B2B-2026-01"));
    QCOMPARE(feld("txtMandatDatum")->text(), QStringLiteral("01.06.2026"));
    QCOMPARE(cmb(QStringLiteral("cmbMandatArt"))->currentText(), QStringLiteral("B2B"));
    QVERIFY(el<QCheckBox>(QStringLiteral("chkMandatFolge"))->isChecked());
    // The IBAN is shown in groups of four, and the mandate boxes are locked in browsing mode.
    QCOMPARE(feld("txtMandatIBAN")->text(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    QVERIFY(feld("txtMandatIBAN")->isReadOnly());
    QVERIFY(!cmb(QStringLiteral("cmbMandatArt"))->isEnabled());

    // Customer 10 has none; a change elsewhere is saved without a check.
    m_akte->sucheDatensatz(QStringLiteral("10"));
    QCOMPARE(feld("txtMandatReferenz")->text(), QString());
    QVERIFY(!el<QCheckBox>(QStringLiteral("chkMandatFolge"))->isChecked());
    klick(QStringLiteral("cmdbearbeiten"));
    QVERIFY(!feld("txtMandatIBAN")->isReadOnly());
    txt(1)->setText(QStringLiteral("Wagner-Schulte"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    // With every mandate box empty, the change is saved without a mandate check.
    QCOMPARE(wert(mandat.arg(10)).toString(), QStringLiteral("|||0||"));

    // An account alone is not a mandate.
    m_umgebung->meldungen().leeren();
    klick(QStringLiteral("cmdbearbeiten"));
    // An IBAN and an impossible date but no reference: the three defects come in one message, one
    // line each, and the focus goes to the reference box.
    feld("txtMandatIBAN")->setText(QStringLiteral("DE88 3704 0044 0532 0130 00"));
    feld("txtMandatDatum")->setText(QStringLiteral("31.02.2026"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Die Mandatsreferenz fehlt.\n"
                                      "Das Datum der Unterschrift des Mandats ist kein gültiges Datum (TT.MM.JJJJ).\n"
                                      "Die IBAN des Mandats ist ungültig (Form oder Prüfziffern)."});
    QVERIFY(feld("txtMandatReferenz")->hasFocus());
    // Nothing is stored after the refusal.
    QCOMPARE(wert(mandat.arg(10)).toString(), QStringLiteral("|||0||"));

    m_umgebung->meldungen().leeren();
    feld("txtMandatReferenz")->setText(QStringLiteral("WAGNER-01"));
    feld("txtMandatDatum")->setText(QStringLiteral("15.11.2025"));
    // A lower-case IBAN with spaces and a lower-case BIC.
    feld("txtMandatIBAN")->setText(QStringLiteral("de89 3704 0044 0532 0130 00"));
    feld("txtMandatBIC")->setText(QStringLiteral("cobadeffxxx"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    // Stored normalised: the date in ISO form, the IBAN in upper case without spaces, the BIC in
    // upper case, and the type as CORE although the type list was not touched.
    QCOMPARE(wert(mandat.arg(10)).toString(), QStringLiteral("WAGNER-01|2025-11-15|CORE|0|DE89370400440532013000|COBADEFFXXX"));
}

// QTEST_MAIN supplies main, builds the application object and runs the slots; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFrmKunden)
#include "tst_frmKunden.moc"
