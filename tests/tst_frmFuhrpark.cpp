/*
 * Tests the fleet window frmFuhrpark together with the vehicle document window frmKfzschein and
 * the search window frmFahrzeugsuche. Each test calls oeffnen, which builds a Testumgebung on demo
 * or empty data. oeffnen then runs an optional preparation step on the database before the window
 * opens, so the window loads the changed rows. The helpers in the anonymous namespace read and
 * write the database directly to set up rows and check what was stored. Tabs, buttons and typing
 * go through real mouse clicks, key events and focus changes. cleanup checks through a QPointer
 * that the window went away with its environment.
 */
#include "Bedienung.h"
#include "Datenbank.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Testumgebung.h"
#include "frmFahrzeugsuche.h"
#include "frmFuhrpark.h"
#include "frmKfzschein.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Today's date is taken once. Expected values are built from it, in dd.MM.yyyy as the boxes show
// them and in ISO form as iso() writes them for the database.
const QDate kHeute = QDate::currentDate();
const QString kHeuteText = kHeute.toString(QStringLiteral("dd.MM.yyyy"));

// Each call opens its own Datenbank object and returns one value.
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

// The table name is spliced into the SQL, the plate is bound. This works for any table with a
// KfzKennzeichen column.
int anzahl(const QString& tabelle, const QString& kennzeichen)
{
    return wert(QStringLiteral("SELECT count(*) FROM %1 WHERE KfzKennzeichen = ?").arg(tabelle), {kennzeichen}).toInt();
}

// A vehicle with its document row, entered after the others.
void fahrzeug(const QString& kennzeichen, const QString& nummer, const QVariant& tuev = {}, const QVariant& sicht = {},
              const QVariant& au = {})
{
    // The new vehicle gets Erfassungsfolge one above the highest stored, or 1 in an empty table,
    // so vehicles are listed in the order this helper added them.
    Datenbank db;
    const int folge = db.wert(QStringLiteral("SELECT COALESCE(MAX(Erfassungsfolge), 0) + 1 FROM Fahrzeug")).toInt();
    // The three optional dates default to an invalid QVariant, so they are stored as NULL.
    // uebersicht shows those as "Keine Daten".
    db.ausfuehren(QStringLiteral("INSERT INTO Fahrzeug (KfzKennzeichen, FahrzeugID, Kilometerstand, Motorart, TUEV, "
                                 "SICHTPRUEFUNG, Aupruefung, Erfassungsfolge) VALUES (?, ?, 1000, 'Diesel', ?, ?, ?, ?)"),
                  {kennzeichen, nummer, tuev, sicht, au, folge});
    // A Kfzschein row goes with each vehicle. fahrzeugscheinFehlt shows that the document window
    // refuses to open without one.
    db.ausfuehren(QStringLiteral("INSERT INTO Kfzschein (KfzKennzeichen) VALUES (?)"), {kennzeichen});
}

QString iso(const QDate& datum)
{
    return datum.toString(Qt::ISODate);
}

} // namespace

// Each private slot is one test. A new environment with its own data is built in every test by
// oeffnen.
class TestFrmFuhrpark : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void oeffnenUndBlaettern();
    void knoepfeJeReiter_data();
    void knoepfeJeReiter();
    void neuesFahrzeug();
    void anlegenScheitertGanz();
    void dubletten();
    void bereitschaft();
    void umbenennenUndLoeschen();
    void falscheEingaben();
    void pruefungen();
    void wartungspositionen();
    void wartungOhneFahrzeug();
    void wartungsartNichtLesbar_data();
    void wartungsartNichtLesbar();
    void uebersicht();
    void fahrzeugschein();
    void fahrzeugscheinFehlt();
    void suche();
    void sucheGesperrt();

private:
    // Finds a child control of the fleet window by object name, typed as T.
    template <typename T = QWidget>
    T* el(const QString& name) const
    {
        return Steuerelement<T>(m_fenster, name);
    }
    QLineEdit* txt(int i) const { return el<QLineEdit>(QStringLiteral("txtFahrzeug_%1").arg(i)); }
    QPushButton* knopf(const QString& name) const { return el<QPushButton>(name); }
    void klick(const QString& name) const { QTest::mouseClick(knopf(name), Qt::LeftButton); }
    // Check boxes are addressed by index; option(9) is the one that marks a vehicle as not ready
    // (see bereitschaft).
    QCheckBox* option(int i) const { return el<QCheckBox>(QStringLiteral("ChkFzOption_%1").arg(i)); }
    QTabWidget* reiter() const { return el<QTabWidget>(QStringLiteral("SSTab1")); }
    void reiterWaehlen(int seite) const;
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }
    void leeren() { m_umgebung->meldungen().leeren(); }
    // Opens the vehicle file on the data, after `vorbereiten` has changed them.
    void oeffnen(Testumgebung::Daten daten, const std::function<void()>& vorbereiten = {});
    // Types into a box of tab 1 as the user does and leaves it.
    void tippen(int i, const QString& text) const;

    // Owned here; resetting it is what closes the window.
    std::unique_ptr<Testumgebung> m_umgebung;
    // A QPointer, which becomes null when the window is destroyed. cleanup and sucheGesperrt check
    // this.
    QPointer<frmFuhrpark> m_fenster;
};

void TestFrmFuhrpark::cleanup()
{
    // After the environment is gone, the window must be gone as well.
    m_umgebung.reset();
    QVERIFY(!m_fenster);
}

void TestFrmFuhrpark::oeffnen(Testumgebung::Daten daten, const std::function<void()>& vorbereiten)
{
    m_umgebung = std::make_unique<Testumgebung>(daten);
    // The preparation runs after the data exist but before the window opens, so the window loads
    // the changed rows.
    if (vorbereiten)
        vorbereiten();
    QMdiArea* bereich = m_umgebung->kindfensterBereich();
    // The area must be active before the window opens, so that focus and key events reach the
    // boxes.
    QVERIFY(QTest::qWaitForWindowActive(bereich));
    m_fenster = Kindfenster<frmFuhrpark>();
    FensterZeigen(m_fenster);
    QVERIFY(m_fenster->isVisible());
}

void TestFrmFuhrpark::reiterWaehlen(int seite) const
{
    QTabBar* leiste = reiter()->tabBar();
    // The tab is clicked at the centre of its rectangle, as a user would click it, rather than set
    // by index. The check afterwards fails if the tab was disabled.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(seite).center());
    QCOMPARE(reiter()->currentIndex(), seite);
}

void TestFrmFuhrpark::tippen(int i, const QString& text) const
{
    // Focus goes in first and the box is fully selected, so the typed text replaces the old text.
    // Moving focus to box 13 afterwards triggers the check that runs when a box is left.
    Fokus(txt(i));
    txt(i)->selectAll();
    QTest::keyClicks(txt(i), text);
    Fokus(txt(13));
}

void TestFrmFuhrpark::oeffnenUndBlaettern()
{
    // A maker ID and a maintenance kind ID are set that the test expects to have no row, and the
    // type is cleared. This shows what the window does with references that lead nowhere.
    oeffnen(Testumgebung::Daten::Demo, [] {
        ausfuehren(QStringLiteral("UPDATE Fahrzeug SET KfzHerstellerID = 99, KfzTypID = NULL WHERE KfzKennzeichen = 'GT-BT 44'"));
        ausfuehren(QStringLiteral("UPDATE Wartungspositionen SET WartungsID = 99 WHERE WNum = 8"));
    });
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Fuhrpark"));
    QCOMPARE(txt(0)->text(), QStringLiteral("BI-BT 101"));
    QCOMPARE(txt(1)->text(), QStringLiteral("F01"));
    QCOMPARE(txt(2)->text(), QStringLiteral("412380"));
    QCOMPARE(el<QComboBox>(QStringLiteral("cmbMotorart"))->currentText(), QStringLiteral("Diesel"));
    // The plate box and the position number box stay read-only outside entry and editing.
    QVERIFY(txt(0)->isReadOnly() && txt(14)->isReadOnly());
    QVERIFY(meldungen().isEmpty());

    // A maker or type that is gone shows an empty list, not the previous vehicle's.
    QCOMPARE(el<QComboBox>(QStringLiteral("cmbHersteller"))->currentText(), QStringLiteral("Mercedes-Benz"));
    // cmdNav_3 jumps to the last vehicle.
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(txt(0)->text(), QStringLiteral("GT-BT 44"));
    // The missing maker and type give index -1, not the values of the vehicle shown before.
    QCOMPARE(el<QComboBox>(QStringLiteral("cmbHersteller"))->currentIndex(), -1);
    QCOMPARE(el<QComboBox>(QStringLiteral("cmbKfzTyp"))->currentIndex(), -1);
    QVERIFY(option(9)->isChecked());
    QCOMPARE(txt(3)->text(), QStringLiteral("03.12.2026"));

    // The other tabs show the vehicle chosen on tab 0.
    reiterWaehlen(1);
    QCOMPARE(txt(0)->text(), QStringLiteral("GT-BT 44"));
    // The decimal value is shown with a comma.
    QCOMPARE(txt(9)->text(), QStringLiteral("10,7"));
    QCOMPARE(txt(4)->text(), QStringLiteral("02.11.2020"));
    QVERIFY(option(5)->isChecked() && !option(0)->isChecked());
    reiterWaehlen(3);
    // Tab 3 lists only this vehicle's single position, number 8. Its kind has no row, so the kind
    // combo box is empty.
    QCOMPARE(el<QTreeWidget>(QStringLiteral("lvView"))->topLevelItemCount(), 1);
    QCOMPARE(txt(14)->text(), QStringLiteral("8"));
    QCOMPARE(el<QComboBox>(QStringLiteral("cmbWartungsbezeichnung"))->currentIndex(), -1);
    reiterWaehlen(4);
    QVERIFY(el<QPlainTextEdit>(QStringLiteral("txtFahrzeuschaeden"))->toPlainText().startsWith(QStringLiteral("Kupplung")));

    // The right button marks the required fields of tab 0.
    reiterWaehlen(0);
    QTabBar* leiste = reiter()->tabBar();
    // While the right button is held on tab 0, the required boxes take the editing colour.
    // Releasing the button restores the normal colour.
    QTest::mousePress(leiste, Qt::RightButton, {}, leiste->tabRect(0).center());
    for (const int i : {0, 1, 2})
        QCOMPARE(Hintergrund(txt(i)), Farbe::Bearbeitungsmodus);
    QTest::mouseRelease(leiste, Qt::RightButton, {}, leiste->tabRect(0).center());
    QCOMPARE(Hintergrund(txt(2)), Farbe::AusserhalbBearbeitung);
}

void TestFrmFuhrpark::knoepfeJeReiter_data()
{
    QTest::addColumn<int>("seite");
    // One flag covers navigation, delete and new together, because they are always enabled or
    // disabled as a group on each tab.
    QTest::addColumn<bool>("zeilen");    // cmdNav, cmddelete, cmdnew
    QTest::addColumn<bool>("bearbeiten");
    QTest::addColumn<bool>("suchen");
    QTest::newRow("Grunddaten") << 0 << true << true << true;
    QTest::newRow("Detaildaten") << 1 << false << true << false;
    QTest::newRow("TÜV") << 2 << false << true << false;
    QTest::newRow("Wartung") << 3 << true << true << false;
    QTest::newRow("Schäden") << 4 << false << true << false;
    // The overview tab allows neither editing nor searching, so the edit part of the test is
    // skipped for it.
    QTest::newRow("Übersicht") << 5 << false << false << false;
}

void TestFrmFuhrpark::knoepfeJeReiter()
{
    QFETCH(int, seite);
    QFETCH(bool, zeilen);
    QFETCH(bool, bearbeiten);
    QFETCH(bool, suchen);
    oeffnen(Testumgebung::Daten::Demo);
    reiterWaehlen(seite);
    for (const char* name : {"cmdNav_0", "cmdNav_1", "cmdNav_2", "cmdNav_3", "cmddelete", "cmdnew"})
        QVERIFY2(knopf(QString::fromLatin1(name))->isEnabled() == zeilen, name);
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->isEnabled(), bearbeiten);
    QCOMPARE(knopf(QStringLiteral("cmdSuchen"))->isEnabled(), suchen);
    if (!bearbeiten)
        return;
    // Editing locks every other tab and the buttons that would leave the row.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    for (int andere = 0; andere < reiter()->count(); ++andere)
        QCOMPARE(reiter()->isTabEnabled(andere), andere == seite);
    for (const char* name : {"cmdNav_0", "cmddelete", "cmdnew", "cmdSuchen"})
        QVERIFY2(!knopf(QString::fromLatin1(name))->isEnabled(), name);
}

void TestFrmFuhrpark::neuesFahrzeug()
{
    oeffnen(Testumgebung::Daten::Demo);
    // The first click on cmdnew starts entry mode: the button becomes "Speichern", the edit button
    // becomes "Abbrechen", and the plate box takes focus. The second click saves.
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Abbrechen"));
    QVERIFY(txt(0)->text().isEmpty() && txt(0)->hasFocus() && !txt(0)->isReadOnly());
    QVERIFY(!reiter()->isTabEnabled(1));

    // More than 300 characters with quotes. It is stored in full and read back unchanged.
    const QString langerName = QStringLiteral("O'Brien \"Sattel\" ") + QString(300, QLatin1Char('x'));
    txt(0)->setText(QStringLiteral("BI-NE 1"));
    txt(1)->setText(langerName);
    txt(2)->setText(QStringLiteral("15"));
    Waehlen(el<QComboBox>(QStringLiteral("cmbMotorart")), QStringLiteral("Benzin"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Neues Fahrzeug erfolgreich angelegt!"});
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    QCOMPARE(txt(0)->text(), QStringLiteral("BI-NE 1"));
    QCOMPARE(wert(QStringLiteral("SELECT FahrzeugID FROM Fahrzeug WHERE KfzKennzeichen = 'BI-NE 1'")).toString(), langerName);
    QCOMPARE(wert(QStringLiteral("SELECT Motorart FROM Fahrzeug WHERE KfzKennzeichen = 'BI-NE 1'")).toString(),
             QStringLiteral("Benzin"));
    // Each new vehicle gets exactly one document row.
    QCOMPARE(anzahl(QStringLiteral("Kfzschein"), QStringLiteral("BI-NE 1")), 1);

    // The document opens at once.
    reiterWaehlen(1);
    klick(QStringLiteral("cmdFahrzeugschein"));
    auto* schein = Kindfenster<frmKfzschein>();
    QVERIFY(schein->isVisible());
    QCOMPARE(schein->windowTitle(), QStringLiteral("Torvanis 2004 [Server] - Fahrzeugschein - Kennzeichen: BI-NE 1"));
}

// A failure storing the document leaves no vehicle either.
void TestFrmFuhrpark::anlegenScheitertGanz()
{
    oeffnen(Testumgebung::Daten::Demo);
    // The trigger aborts every insert into Kfzschein. The vehicle row that was already written is
    // not kept, so the count is 0.
    ausfuehren(QStringLiteral("CREATE TRIGGER scheinSperre BEFORE INSERT ON Kfzschein BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    klick(QStringLiteral("cmdnew"));
    txt(0)->setText(QStringLiteral("BI-NE 2"));
    txt(1)->setText(QStringLiteral("F99"));
    txt(2)->setText(QStringLiteral("1"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Es trat ein Fehler auf!"});
    // After the failure the window stays in entry mode with the input in place, so the same click
    // can save again.
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Speichern"));
    QCOMPARE(anzahl(QStringLiteral("Fahrzeug"), QStringLiteral("BI-NE 2")), 0);
    QCOMPARE(Logbucheintraege().last().funktionsname, QStringLiteral("NeuesFahrzeug;Formular=Fuhrpark"));

    // Once the store works again the same input is saved, with its document.
    ausfuehren(QStringLiteral("DROP TRIGGER scheinSperre"));
    leeren();
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Neues Fahrzeug erfolgreich angelegt!"});
    QCOMPARE(anzahl(QStringLiteral("Kfzschein"), QStringLiteral("BI-NE 2")), 1);
    // The demo data's four vehicles plus this one.
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Fahrzeug")).toInt(), 5);
}

void TestFrmFuhrpark::dubletten()
{
    oeffnen(Testumgebung::Daten::Demo);
    const QString kennzeichenDa = QStringLiteral("Ein Fahrzeug mit diesem Kennzeichen befindet sich schon im Fahrzeugbestand!");
    const QString nummerDa = QStringLiteral("Ein Fahrzeug mit dieser Fahrzeugnummer befindet sich schon im Fahrzeugbestand!");
    klick(QStringLiteral("cmdnew"));
    // The existing plate in lower case counts as a duplicate, so the comparison ignores case.
    txt(0)->setText(QStringLiteral("bi-bt 102"));
    txt(1)->setText(QStringLiteral("F77"));
    txt(2)->setText(QStringLiteral("1"));
    klick(QStringLiteral("cmdnew"));
    txt(0)->setText(QStringLiteral("BI-BT 999"));
    txt(1)->setText(QStringLiteral("f02"));
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), (QStringList{kennzeichenDa, nummerDa}));
    // After the number conflict, focus is on the number box.
    QVERIFY(txt(1)->hasFocus());
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Fahrzeug")).toInt(), 4);
    // In entry mode the edit button cancels, so this click leaves entry mode without a vehicle.
    klick(QStringLiteral("cmdbearbeiten"));

    // The same checks on an edit, the vehicle itself not counting.
    leeren();
    klick(QStringLiteral("cmdbearbeiten"));
    // Renaming to another vehicle's plate is refused. The second try keeps the vehicle's own plate
    // but takes another vehicle's number.
    txt(0)->setText(QStringLiteral("BI-BT 102"));
    klick(QStringLiteral("cmdbearbeiten"));
    txt(0)->setText(QStringLiteral("BI-BT 101"));
    txt(1)->setText(QStringLiteral("F03"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), (QStringList{kennzeichenDa, nummerDa}));
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    // The vehicle's own number in lower case passes, because the vehicle itself is not counted. It
    // is stored as typed.
    txt(1)->setText(QStringLiteral("f01"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen().last(), QStringLiteral("Daten wurden erfolgreich geändert!"));
    QCOMPARE(wert(QStringLiteral("SELECT FahrzeugID FROM Fahrzeug WHERE KfzKennzeichen = 'BI-BT 101'")).toString(),
             QStringLiteral("f01"));
}

void TestFrmFuhrpark::bereitschaft()
{
    oeffnen(Testumgebung::Daten::Demo);
    // The empty text stands in for a NULL DatumSperre, so a single string shows both the flag and
    // the date.
    const QString sperre = QStringLiteral("SELECT FahrzeugBereitJN || '|' || COALESCE(DatumSperre, '') FROM Fahrzeug "
                                          "WHERE KfzKennzeichen = 'BI-BT 101'");
    // An edit that does not touch the box keeps the state.
    klick(QStringLiteral("cmdbearbeiten"));
    // An edit that does not touch option 9 leaves the flag at 0 and the date NULL.
    txt(2)->setText(QStringLiteral("412400"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(wert(sperre).toString(), QStringLiteral("0|"));

    klick(QStringLiteral("cmdbearbeiten"));
    // Ticking option 9 writes today's date into box 3. Saving stores flag 1 and that date.
    QTest::mouseClick(option(9), Qt::LeftButton);
    QCOMPARE(txt(3)->text(), kHeuteText);
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(wert(sperre).toString(), QStringLiteral("1|") + iso(kHeute));
    reiterWaehlen(5);
    QCOMPARE(el<QTreeWidget>(QStringLiteral("lvTable"))->topLevelItem(0)->text(8), QStringLiteral("n. einsatzbereit"));

    reiterWaehlen(0);
    klick(QStringLiteral("cmdbearbeiten"));
    // Unticking clears the date box, and the save resets the flag to 0 and the date to NULL.
    QTest::mouseClick(option(9), Qt::LeftButton);
    QVERIFY(txt(3)->text().isEmpty());
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(wert(sperre).toString(), QStringLiteral("0|"));
}

// A new registration number takes positions and document along; deleting
// the vehicle deletes them.
void TestFrmFuhrpark::umbenennenUndLoeschen()
{
    oeffnen(Testumgebung::Daten::Demo);
    klick(QStringLiteral("cmdbearbeiten"));
    txt(0)->setText(QStringLiteral("BI-XY 1"));
    klick(QStringLiteral("cmdbearbeiten"));
    // The demo vehicle's three positions and its document now carry the new plate, and the old
    // plate has no document left.
    QCOMPARE(anzahl(QStringLiteral("Wartungspositionen"), QStringLiteral("BI-XY 1")), 3);
    QCOMPARE(anzahl(QStringLiteral("Kfzschein"), QStringLiteral("BI-XY 1")), 1);
    QCOMPARE(anzahl(QStringLiteral("Kfzschein"), QStringLiteral("BI-BT 101")), 0);

    leeren();
    // antworte sets the answer to the next question. With "Nein" the vehicle is kept.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Nein);
    klick(QStringLiteral("cmddelete"));
    QCOMPARE(anzahl(QStringLiteral("Fahrzeug"), QStringLiteral("BI-XY 1")), 1);
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klick(QStringLiteral("cmddelete"));
    // The second recorded entry is the question of the second delete, after which the test checks
    // its text, title and default.
    const Meldung::Eintrag frage = m_umgebung->meldungen().eintraege().at(1);
    QCOMPARE(frage.text,
             QStringLiteral("Datensatz wirklich löschen? (Alle zugehörenden Fahrzeuginformationen werden auch gelöscht!)"));
    QCOMPARE(frage.titel, QStringLiteral("ACHTUNG"));
    QCOMPARE(frage.vorgabe, Meldung::Antwort::Nein);
    QCOMPARE(meldungen().last(), QStringLiteral("Datensatz wurde gelöscht!"));
    for (const char* tabelle : {"Fahrzeug", "Wartungspositionen", "Kfzschein"})
        QCOMPARE(anzahl(QString::fromLatin1(tabelle), QStringLiteral("BI-XY 1")), 0);
    // After the delete, the next vehicle is shown.
    QCOMPARE(txt(0)->text(), QStringLiteral("BI-BT 102"));
}

void TestFrmFuhrpark::falscheEingaben()
{
    oeffnen(Testumgebung::Daten::Demo);
    reiterWaehlen(1);
    klick(QStringLiteral("cmdbearbeiten"));
    // Letters in a digits-only box are removed when the box is left, with a warning.
    tippen(8, QStringLiteral("zwoelf"));
    QVERIFY(txt(8)->text().isEmpty());
    // An impossible day of the month is rejected and the box emptied.
    tippen(4, QStringLiteral("31.02.2004"));
    QVERIFY(txt(4)->text().isEmpty());
    QCOMPARE(meldungen(), (QStringList{"Bitte geben Sie nur Ziffern ein!", "Bitte benutzen Sie ein gültiges Datumsformat!"}));
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Warnung);

    // The load volume takes decimals; text that skipped the focus-out is checked on saving.
    tippen(9, QStringLiteral("12,5"));
    // setText moves no focus, so the check runs only on saving. The save is refused and the window
    // stays in edit mode.
    txt(11)->setText(QStringLiteral("3x"));
    leeren();
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Bitte geben Sie nur Ziffern ein!"});
    QCOMPARE(knopf(QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("Fertigstellen"));
    txt(11)->setText(QStringLiteral("2"));
    // A date typed without leading zeros is accepted on saving and stored in ISO form.
    txt(4)->setText(QStringLiteral("1.3.2021"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen().last(), QStringLiteral("Daten wurden erfolgreich geändert!"));
    // "12,5" in the box is stored as 12500 and shown again as "12,5", so box and column differ by
    // a factor of 1000.
    QCOMPARE(wert(QStringLiteral("SELECT Ladevolumen || '|' || Baujahr || '|' || COALESCE(Nutzlast, 'leer') FROM Fahrzeug "
                                 "WHERE KfzKennzeichen = 'BI-BT 101'"))
                 .toString(),
             QStringLiteral("12500|2021-03-01|leer"));
    QCOMPARE(txt(9)->text(), QStringLiteral("12,5"));
}

// Tab 2: the dates, the defects and each inspection's interval.
void TestFrmFuhrpark::pruefungen()
{
    oeffnen(Testumgebung::Daten::Demo);
    reiterWaehlen(2);
    QCOMPARE(txt(17)->text(), QStringLiteral("12.06.2025"));
    QCOMPARE(el<QSpinBox>(QStringLiteral("spnIntervall_0"))->value(), 24);
    klick(QStringLiteral("cmdbearbeiten"));
    // cmdDatum_0 puts today into box 17.
    klick(QStringLiteral("cmdDatum_0"));
    QCOMPARE(txt(17)->text(), kHeuteText);
    // A last inspection dated tomorrow is refused.
    txt(17)->setText(kHeute.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Das Datum einer letzten Prüfung darf nicht in der Zukunft liegen!"});

    // Last inspection 12 months and a day ago with a 12-month interval, so it fell due yesterday.
    // The overview therefore reports it as expired.
    const QDate letzte = kHeute.addMonths(-12).addDays(-1);
    txt(17)->setText(letzte.toString(QStringLiteral("dd.MM.yyyy")));
    // The emptied box 18 ends up as NULL in Aupruefung, which the overview then shows as "Keine
    // Daten".
    txt(18)->clear();
    el<QSpinBox>(QStringLiteral("spnIntervall_0"))->setValue(12);
    el<QPlainTextEdit>(QStringLiteral("txtFahrzeugMaengel"))->setPlainText(QStringLiteral("Spiegel 'links'"));
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(meldungen().last(), QStringLiteral("Daten wurden erfolgreich geändert!"));
    QCOMPARE(wert(QStringLiteral("SELECT TUEV || '|' || TuevIntervall || '|' || COALESCE(Aupruefung, 'null') || '|' || TuevMaengel "
                                 "FROM Fahrzeug WHERE KfzKennzeichen = 'BI-BT 101'"))
                 .toString(),
             iso(letzte) + QStringLiteral("|12|null|Spiegel 'links'"));
    reiterWaehlen(5);
    const QTreeWidgetItem* zeile = el<QTreeWidget>(QStringLiteral("lvTable"))->topLevelItem(0);
    QCOMPARE(zeile->text(5), QStringLiteral("Tüv abgelaufen!"));
    QCOMPARE(zeile->text(7), QStringLiteral("Keine Daten"));
}

void TestFrmFuhrpark::wartungspositionen()
{
    oeffnen(Testumgebung::Daten::Demo);
    // The counter that numbers maintenance positions. It is 8 in the demo data.
    const QString stand = QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Wartungsposition'");
    reiterWaehlen(3);
    auto* liste = el<QTreeWidget>(QStringLiteral("lvView"));
    QCOMPARE(liste->topLevelItemCount(), 3);
    QCOMPARE(liste->topLevelItem(2)->text(1), QStringLiteral("Reifenwechsel"));
    QCOMPARE(txt(14)->text(), QStringLiteral("1"));
    klick(QStringLiteral("cmdNav_3"));
    QCOMPARE(txt(14)->text(), QStringLiteral("3"));

    // The preview draws nothing; cancelling leaves the range as it was.
    klick(QStringLiteral("cmdnew"));
    // "Hinzufügen" previews the next number, 8 + 1 = 9, without storing it.
    QCOMPARE(txt(14)->text(), QStringLiteral("9"));
    // Cancelling leaves the counter at 8 and shows position 3 again.
    klick(QStringLiteral("cmdbearbeiten"));
    QCOMPARE(wert(stand).toInt(), 8);
    QCOMPARE(txt(14)->text(), QStringLiteral("3"));

    klick(QStringLiteral("cmdnew"));
    klick(QStringLiteral("cmdnew"));
    // Only the start of the message is compared, because its text continues after the field count
    // of 2.
    QCOMPARE(meldungen().first().left(18), QStringLiteral("Sie haben 2 Feld(e"));
    txt(15)->setText(QStringLiteral("410000"));
    txt(16)->setText(kHeuteText);
    Waehlen(el<QComboBox>(QStringLiteral("cmbWartungsbezeichnung")), QStringLiteral("Bremsenwartung"));
    el<QPlainTextEdit>(QStringLiteral("txtMemo"))->setPlainText(QStringLiteral("Beläge \"hinten\""));
    leeren();
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Neue Wartung erfolgreich angelegt!"});
    // Only a successful save moves the counter from 8 to 9.
    QCOMPARE(wert(stand).toInt(), 9);
    QCOMPARE(wert(QStringLiteral("SELECT KfzKennzeichen || '|' || WartungsID || '|' || Memo FROM Wartungspositionen WHERE WNum = 9"))
                 .toString(),
             QStringLiteral("BI-BT 101|4|Beläge \"hinten\""));
    QCOMPARE(liste->topLevelItemCount(), 4);
    QCOMPARE(txt(14)->text(), QStringLiteral("9"));

    // Change and delete the shown position.
    klick(QStringLiteral("cmdbearbeiten"));
    txt(15)->clear();
    klick(QStringLiteral("cmdbearbeiten"));
    // The emptied kilometre box is stored as NULL.
    QVERIFY(wert(QStringLiteral("SELECT Kilometerstand FROM Wartungspositionen WHERE WNum = 9")).isNull());
    leeren();
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    klick(QStringLiteral("cmddelete"));
    // The question and the result are both recorded, in that order.
    QCOMPARE(meldungen(), (QStringList{"Datensatz wirklich löschen?", "Datensatz wurde gelöscht!"}));
    QCOMPARE(liste->topLevelItemCount(), 3);
    QCOMPARE(anzahl(QStringLiteral("Wartungspositionen"), QStringLiteral("BI-BT 101")), 3);
}

void TestFrmFuhrpark::wartungsartNichtLesbar_data()
{
    QTest::addColumn<bool>("neu");
    QTest::addColumn<QString>("protokoll");
    // Each row states whether a new or a changed position is saved, and which log text is
    // expected.
    QTest::newRow("neue Position") << true << "Fehler beim Anlegen von Wartungspositionen";
    QTest::newRow("geänderte Position") << false << "Fehler beim Ändern von Wartungspositionen";
}

// The kind's key cannot be read (it does not fit the stored width): nothing is
// stored, least of all kind 0; the message is shown and logged once, and the
// entry stays open with its input.
void TestFrmFuhrpark::wartungsartNichtLesbar()
{
    QFETCH(bool, neu);
    QFETCH(QString, protokoll);
    oeffnen(Testumgebung::Daten::Demo,
            [] { ausfuehren(QStringLiteral("INSERT INTO Wartung (WartungsID, Wartung) VALUES (70000, 'Achsvermessung')")); });
    const QString vorher = QStringLiteral("SELECT group_concat(WNum || ':' || WartungsID, ',') FROM Wartungspositionen");
    // Every position as "WNum:WartungsID", so any write by the failed save would change the
    // string.
    const QString bestand = wert(vorher).toString();
    reiterWaehlen(3);
    klick(neu ? QStringLiteral("cmdnew") : QStringLiteral("cmdbearbeiten"));
    txt(15)->setText(QStringLiteral("420000"));
    txt(16)->setText(kHeuteText);
    Waehlen(el<QComboBox>(QStringLiteral("cmbWartungsbezeichnung")), QStringLiteral("Achsvermessung"));
    el<QPlainTextEdit>(QStringLiteral("txtMemo"))->setPlainText(QStringLiteral("Spur vorne"));
    leeren();
    // The same button that opened the entry saves it.
    klick(neu ? QStringLiteral("cmdnew") : QStringLiteral("cmdbearbeiten"));

    QCOMPARE(meldungen(), QStringList{"Es trat ein Fehler auf!"});
    QCOMPARE(wert(vorher).toString(), bestand);
    // The failed save does not use up a position number.
    QCOMPARE(wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Wartungsposition'")).toInt(), 8);
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().beschreibung, protokoll);
    // The window stays in entry or edit mode, with the input kept.
    QCOMPARE(knopf(neu ? QStringLiteral("cmdnew") : QStringLiteral("cmdbearbeiten"))->text(),
             neu ? QStringLiteral("Speichern") : QStringLiteral("Fertigstellen"));
    QCOMPARE(txt(15)->text(), QStringLiteral("420000"));
    QCOMPARE(el<QPlainTextEdit>(QStringLiteral("txtMemo"))->toPlainText(), QStringLiteral("Spur vorne"));
}

void TestFrmFuhrpark::wartungOhneFahrzeug()
{
    oeffnen(Testumgebung::Daten::Leer);
    reiterWaehlen(3);
    // With no vehicles, a new position is refused before the counter is touched, so it stays 0.
    klick(QStringLiteral("cmdnew"));
    QCOMPARE(meldungen(), QStringList{"Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!"});
    QCOMPARE(knopf(QStringLiteral("cmdnew"))->text(), QStringLiteral("Hinzufügen"));
    QCOMPARE(wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Wartungsposition'")).toInt(), 0);
    reiterWaehlen(1);
    klick(QStringLiteral("cmdFahrzeugschein"));
    klick(QStringLiteral("cmdbearbeiten"));
    // The first message is skipped; it comes from the refused new position above.
    QCOMPARE(meldungen().mid(1), (QStringList{"Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!",
                                              "Es sind keine Datensätze zum Bearbeiten vorhanden!"}));
}

// Texts and marks of the deadline columns, in order of entry.
void TestFrmFuhrpark::uebersicht()
{
    oeffnen(Testumgebung::Daten::Leer, [] {
        ausfuehren(QStringLiteral("INSERT INTO KfzHersteller (KfzHerstellerID, Hersteller) VALUES (1, 'MAN')"));
        // Z-Z 9 is added first, with the last TÜV 24 months and a day ago, the sight check 24
        // months minus 20 days ago, and the exhaust check a year ago. A-A 1 has no dates.
        fahrzeug(QStringLiteral("Z-Z 9"), QStringLiteral("1"), iso(kHeute.addMonths(-24).addDays(-1)),
                 iso(kHeute.addMonths(-24).addDays(20)), iso(kHeute.addMonths(-12)));
        fahrzeug(QStringLiteral("A-A 1"), QStringLiteral("2"));
        // The maker exists but the type ID is given no row, so the type column of the first row
        // stays empty.
        ausfuehren(QStringLiteral("UPDATE Fahrzeug SET KfzHerstellerID = 1, KfzTypID = 42 WHERE KfzKennzeichen = 'Z-Z 9'"));
    });
    reiterWaehlen(5);
    QCOMPARE(el<QLabel>(QStringLiteral("lblFahrzeugeUeberschrift"))->text(), QStringLiteral("Fahrzeuge im Fuhrpark:"));
    auto* liste = el<QTreeWidget>(QStringLiteral("lvTable"));
    QCOMPARE(liste->topLevelItemCount(), 2);
    const QTreeWidgetItem* erstes = liste->topLevelItem(0);
    QCOMPARE(erstes->text(1), QStringLiteral("Z-Z 9"));
    const QStringList texte{erstes->text(0), erstes->text(2), erstes->text(3), erstes->text(4), erstes->text(5),
                            erstes->text(6), erstes->text(7), erstes->text(8)};
    QCOMPARE(texte, (QStringList{"1", "MAN", "", "Diesel", "Tüv abgelaufen!", "Sichtprüfung bald fällig!",
                                 kHeute.addMonths(12).toString(QStringLiteral("dd.MM.yyyy")), "einsatzbereit"}));
    // The expired and the soon-due column each carry an icon, and the two icons differ. The plain
    // date column has none.
    QVERIFY(!erstes->icon(5).isNull() && !erstes->icon(6).isNull() && erstes->icon(7).isNull());
    QVERIFY(erstes->icon(5).cacheKey() != erstes->icon(6).cacheKey());
    const QTreeWidgetItem* zweites = liste->topLevelItem(1);
    QCOMPARE(zweites->text(1), QStringLiteral("A-A 1"));
    // A vehicle without dates shows "Keine Daten" in all three deadline columns.
    QCOMPARE((QStringList{zweites->text(5), zweites->text(6), zweites->text(7)}),
             (QStringList{"Keine Daten", "Keine Daten", "Keine Daten"}));
}

void TestFrmFuhrpark::fahrzeugschein()
{
    oeffnen(Testumgebung::Daten::Demo);
    reiterWaehlen(1);
    klick(QStringLiteral("cmdFahrzeugschein"));
    auto* schein = Kindfenster<frmKfzschein>();
    QVERIFY(schein->isVisible());
    auto* feld = Steuerelement<QLineEdit>(schein, QStringLiteral("txtKfz_6"));
    // The maker is shown in capitals.
    QCOMPARE(feld->text(), QStringLiteral("MERCEDES-BENZ"));
    QCOMPARE(Steuerelement<QLabel>(schein, QStringLiteral("lblKfzZahlen_33"))->text(), QStringLiteral("33"));
    QCOMPARE(Steuerelement<QLabel>(schein, QStringLiteral("lblKfzText_6"))->text(), QStringLiteral("Höchstgeschwin-\ndigkeit km/h"));
    QVERIFY(!Steuerelement<QPushButton>(schein, QStringLiteral("cmdAusfuehren"))->isEnabled());

    // Typing is upper case; empty boxes store empty texts.
    auto* bemerkung = Steuerelement<QLineEdit>(schein, QStringLiteral("txtKfz_47"));
    bemerkung->setFocus();
    QTest::keyClicks(bemerkung, QStringLiteral("zweite zeile '"));
    // The ü is sent as a key event that carries only its text, no key code; it is still turned
    // into capitals.
    QTest::sendKeyEvent(QTest::Click, bemerkung, Qt::Key_unknown, QStringLiteral("ü"), Qt::NoModifier);
    QTest::keyClicks(bemerkung, QStringLiteral("'"));
    QCOMPARE(bemerkung->text(), QStringLiteral("ZWEITE ZEILE 'Ü'"));
    Steuerelement<QLineEdit>(schein, QStringLiteral("txtKfz_0"))->clear();
    Ausfuehren(schein, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten wurden erfolgreich geändert!"});
    // In SQLite, || with a NULL gives NULL. A non-null result therefore proves all three columns
    // hold texts, two of them empty.
    QCOMPARE(wert(QStringLiteral("SELECT Kfz47 || '|' || Kfz00 || '|' || Kfz51 FROM Kfzschein WHERE KfzKennzeichen = 'BI-BT 101'"))
                 .toString(),
             QStringLiteral("ZWEITE ZEILE 'Ü'||"));

    // Another vehicle refills the open window.
    reiterWaehlen(0);
    klick(QStringLiteral("cmdNav_2"));
    reiterWaehlen(1);
    klick(QStringLiteral("cmdFahrzeugschein"));
    // The document button reuses the open window and fills it with the other vehicle's data.
    QCOMPARE(Kindfenster<frmKfzschein>(), schein);
    QCOMPARE(feld->text(), QStringLiteral("MAN"));
    QVERIFY(schein->windowTitle().endsWith(QStringLiteral("Kennzeichen: BI-BT 102")));

    // A vehicle renamed meanwhile: the save fails and says so.
    ausfuehren(QStringLiteral("UPDATE Fahrzeug SET KfzKennzeichen = 'BI-BT 902' WHERE KfzKennzeichen = 'BI-BT 102'"));
    leeren();
    Ausfuehren(schein, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Fehler beim Ändern des Fahrzeugscheines"});
}

void TestFrmFuhrpark::fahrzeugscheinFehlt()
{
    oeffnen(Testumgebung::Daten::Demo);
    ausfuehren(QStringLiteral("DELETE FROM Kfzschein WHERE KfzKennzeichen = 'BI-BT 101'"));
    reiterWaehlen(1);
    klick(QStringLiteral("cmdFahrzeugschein"));
    // Without a document row the window is not opened, and the fleet message is shown instead.
    QCOMPARE(meldungen(), QStringList{"Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!"});
    QVERIFY(!m_umgebung->kindfensterBereich()->findChild<frmKfzschein*>());
}

void TestFrmFuhrpark::suche()
{
    oeffnen(Testumgebung::Daten::Leer, [] {
        // Four vehicles in this order of entry. Two of the numbers contain a quote and a percent
        // sign.
        for (const auto& [kennzeichen, nummer] : QList<QPair<QString, QString>>{
                 {"K-L 9", "7"}, {"B-AB 123", "1"}, {"MÜ-A 1", "50%"}, {"M-XY 512", "O'Neill"}})
            fahrzeug(kennzeichen, nummer);
    });
    klick(QStringLiteral("cmdSuchen"));
    auto* suche = Kindfenster<frmFahrzeugsuche>();
    QVERIFY(suche->isVisible());
    QCOMPARE(suche->windowTitle(), QStringLiteral("Fahrzeug suchen ..."));
    auto* begriff = Steuerelement<QLineEdit>(suche, QStringLiteral("txtSuchbegriff"));
    auto* suchen = Steuerelement<QPushButton>(suche, QStringLiteral("cmdSuchen"));

    // Nothing for an empty text; no hit keeps the vehicle and the caption.
    QTest::mouseClick(suchen, Qt::LeftButton);
    begriff->setText(QStringLiteral("zz"));
    QTest::mouseClick(suchen, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Leider kein Treffer!"});
    QCOMPARE(suchen->text(), QStringLiteral("S&uchen"));
    // A search with no hit keeps the current vehicle, the first one entered.
    QCOMPARE(txt(0)->text(), QStringLiteral("K-L 9"));

    leeren();
    begriff->setText(QStringLiteral("12"));
    // Return starts the search just as the button does. "12" first matches B-AB 123.
    QTest::keyClick(begriff, Qt::Key_Return);
    QCOMPARE(txt(0)->text(), QStringLiteral("B-AB 123"));
    QVERIFY(suche->bolDatensatzGefunden);
    QCOMPARE(suchen->text(), QStringLiteral("W&eitersuchen"));
    // Searching on finds M-XY 512, the next plate containing "12".
    QTest::mouseClick(suchen, Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("M-XY 512"));
    QTest::mouseClick(suchen, Qt::LeftButton);
    QTest::mouseClick(suchen, Qt::LeftButton);
    // Past the last hit, each further click reports again and the vehicle stays.
    QCOMPARE(meldungen(), (QStringList{"Leider keine weiteren Treffer!", "Leider keine weiteren Treffer!"}));
    QCOMPARE(txt(0)->text(), QStringLiteral("M-XY 512"));

    // A new search; umlauts fold, quotes and % are plain characters.
    QTest::mouseClick(Steuerelement<QPushButton>(suche, QStringLiteral("cmdNeueSuche")), Qt::LeftButton);
    QVERIFY(begriff->text().isEmpty() && !suche->bolDatensatzGefunden && begriff->hasFocus());
    QCOMPARE(suchen->text(), QStringLiteral("S&uchen"));
    begriff->setText(QStringLiteral("mü"));
    QTest::mouseClick(suchen, Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("MÜ-A 1"));
    // Changing the search field clears the text and the found state.
    Waehlen(Steuerelement<QComboBox>(suche, QStringLiteral("cmbSuche")), QStringLiteral("Fahrzeugnummer"));
    QVERIFY(begriff->text().isEmpty() && !suche->bolDatensatzGefunden);
    // "0%" matches only the number "50%", and "o'n" matches the number with the quote.
    for (const auto& [text, kennzeichen] : QList<QPair<QString, QString>>{{"o'n", "M-XY 512"}, {"0%", "MÜ-A 1"}}) {
        QTest::mouseClick(Steuerelement<QPushButton>(suche, QStringLiteral("cmdNeueSuche")), Qt::LeftButton);
        begriff->setText(text);
        QTest::mouseClick(suchen, Qt::LeftButton);
        QCOMPARE(txt(0)->text(), kennzeichen);
    }
    leeren();
    QTest::mouseClick(Steuerelement<QPushButton>(suche, QStringLiteral("cmdNeueSuche")), Qt::LeftButton);
    begriff->setText(QStringLiteral("%"));
    QTest::mouseClick(suchen, Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("MÜ-A 1"));
    // The text is changed without cmdNeueSuche, so the search continues from the "%" hit. No
    // vehicle contains "_", so the message says no further hits.
    begriff->setText(QStringLiteral("_"));
    QTest::mouseClick(suchen, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Leider keine weiteren Treffer!"});
}

// While a row is entered or edited the search moves nothing; on tab 3 a hit
// shows the found vehicle's positions; a closed file is never called.
void TestFrmFuhrpark::sucheGesperrt()
{
    oeffnen(Testumgebung::Daten::Demo);
    klick(QStringLiteral("cmdSuchen"));
    auto* suche = Kindfenster<frmFahrzeugsuche>();
    auto* begriff = Steuerelement<QLineEdit>(suche, QStringLiteral("txtSuchbegriff"));
    auto* suchen = Steuerelement<QPushButton>(suche, QStringLiteral("cmdSuchen"));
    // In edit mode a search moves nothing, shows no message and leaves the found state unset.
    klick(QStringLiteral("cmdbearbeiten"));
    begriff->setText(QStringLiteral("GT"));
    QTest::mouseClick(suchen, Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("BI-BT 101"));
    QVERIFY(meldungen().isEmpty() && !suche->bolDatensatzGefunden);
    klick(QStringLiteral("cmdbearbeiten"));

    // On tab 3, a hit also reloads the position list for the vehicle found.
    reiterWaehlen(3);
    QTest::mouseClick(suchen, Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("GT-BT 44"));
    QCOMPARE(el<QTreeWidget>(QStringLiteral("lvView"))->topLevelItemCount(), 1);
    QCOMPARE(txt(14)->text(), QStringLiteral("8"));

    // Closing the subwindow and processing the deferred deletes destroys the fleet window, which
    // the QPointer confirms.
    m_fenster->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_fenster);
    // With the fleet window gone, a search produces neither a message nor a change.
    QTest::mouseClick(Steuerelement<QPushButton>(suche, QStringLiteral("cmdNeueSuche")), Qt::LeftButton);
    leeren();
    begriff->setText(QStringLiteral("BI"));
    QTest::mouseClick(suchen, Qt::LeftButton);
    QVERIFY(meldungen().isEmpty());
}

QTEST_MAIN(TestFrmFuhrpark)
#include "tst_frmFuhrpark.moc"
