/*
 * Tests the bank-code and postcode editor windows, and the helpers that fill their code lists and
 * look up a bank name. Before each test, init builds a new Testumgebung, seeds the BLZ and PLZ
 * tables from kStammdaten and activates the MDI area, and cleanup destroys the environment again.
 * A test opens a window with Kindfenster, picks its mode through Aufruf and drives widgets found
 * by object name through Element. It then checks the message texts the environment collected, the
 * log rows from Logbucheintraege and the table contents read back with SQL.
 */
#include "Bedienung.h"
#include "Datenbank.h"
#include "Kindfenster.h"
#include "Listenfueller.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Testumgebung.h"
#include "frmBLZ.h"
#include "frmPLZ.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace {

// Seed rows: BLZ holds code 48050161 twice with different names, so tests can show that lists hold
// each code once and that lookups take the first row. PLZ holds 33428 twice, and the second place
// has a NULL dialling code. That gives 3 BLZ rows and 4 PLZ rows, and the row counts checked later
// start from these numbers.
const QString kStammdaten = QStringLiteral(R"(
INSERT INTO BLZ (BLZ, Name, Kuerzel, Kuerzel1) VALUES
  (48050161, 'Sparkasse Bielefeld', 'Spk Bielefeld', 'SPK'),
  (25010030, 'Postbank Hannover', 'Postbank', 'PB'),
  (48050161, 'Sparkasse Bielefeld (Zweitname)', 'Spk', 'S2');
INSERT INTO PLZ (PLZ, Ort, Vorwahl) VALUES
  ('33602', 'Bielefeld', '0521'), ('33428', 'Harsewinkel', '05247'), ('33428', 'Marienfeld', NULL),
  ('30159', 'Hannover', '0511');
)");

// Holds a single quote, double quotes and a non-ASCII letter, so tests can check that a value goes
// into SQL and comes back unchanged, and that a duplicate check compares the upper-case form with
// the stored one.
const QString kQuotes = QStringLiteral("O'Neil \"Süd\"");

// Counts the rows of a table through a new default connection. The table name is spliced into the
// SQL text, so only fixed names are passed in.
int anzahl(const QString& tabelle)
{
    return Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)).toInt();
}

// The columns of the last row added, joined by "|".
QString letzteZeile(const QString& spalten, const QString& tabelle, const QString& schluessel)
{
    // For "BLZ,Name" the query becomes "SELECT BLZ || '|' || Name FROM BLZ ORDER BY BLZID DESC
    // LIMIT 1". In SQLite, || yields NULL when any part is NULL, so a NULL column turns the whole
    // result into an empty string.
    return Datenbank()
        .wert(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                  .arg(spalten.split(QLatin1Char(',')).join(QStringLiteral(" || '|' || ")), tabelle, schluessel))
        .toString();
}

} // namespace

// QtTest runs each private slot as a test, calling init before it and cleanup after it, so every
// test sees freshly seeded tables.
class TestCodeeditoren : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listenUndBankname();
    void listenFehler();
    void blzErstellen();
    void blzZehnZiffern();
    void blzBearbeiten();
    void blzStatuszeile();
    void andererModusTutNichts();
    void plzErstellen();
    void plzBearbeiten();

private:
    // Texts of all messages the environment has recorded since it was created or since
    // meldungen().leeren() was last called.
    QStringList meldungen() { return m_umgebung->meldungen().texte(); }
    // Fills the code list and the text fields txtBLZ_0, txtBLZ_1 and so on with texte, in order;
    // fields beyond the size of texte keep their content.
    void blzEintragen(frmBLZ* fenster, const QString& code, const QStringList& texte) const;

    // Owned here and replaced on every init, so no messages, log rows or table changes carry over
    // from one test to the next.
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestCodeeditoren::init()
{
    m_umgebung = std::make_unique<Testumgebung>();
    // Runs after the environment exists, because a default-constructed Datenbank opens the
    // environment's database file.
    Datenbank().skriptAusfuehren(kStammdaten);
    QMdiArea* bereich = m_umgebung->kindfensterBereich();
    bereich->activateWindow();
    // QTest key clicks and focus changes only reach the child windows once the area is the active
    // window; a failed wait fails the test.
    QVERIFY(QTest::qWaitForWindowActive(bereich));
}

void TestCodeeditoren::cleanup()
{
    // Destroys the environment right after each test, before the next init builds a new one.
    m_umgebung.reset();
}

void TestCodeeditoren::blzEintragen(frmBLZ* fenster, const QString& code, const QStringList& texte) const
{
    // Sets the edit text directly and does not type it, so the per-key digit check does not run;
    // blzZehnZiffern relies on this to reach the check done by "Ausführen".
    Element<QComboBox>(fenster, QStringLiteral("cmdBLZ"))->setEditText(code);
    for (int i = 0; i < texte.size(); ++i)
        Element<QLineEdit>(fenster, QStringLiteral("txtBLZ_%1").arg(i))->setText(texte.at(i));
}

void TestCodeeditoren::listenUndBankname()
{
    // Appended to what the list holds: each code once, ascending.
    QComboBox liste;
    // An entry present before the call stays first, which shows that the list fillers append and
    // do not clear.
    liste.addItem(QStringLiteral("vorher"));
    BLZAnzeigen(&liste);
    QCOMPARE(Listeneintraege(liste), (QStringList{"vorher", "25010030", "48050161"}));
    QComboBox plz;
    PLZAnzeigen(&plz);
    // 33428 appears once although two PLZ rows carry it.
    QCOMPARE(Listeneintraege(plz), (QStringList{"30159", "33428", "33602"}));

    // The first bank with the code; anything else gives an empty name and a log row.
    QComboBox blz;
    blz.setEditable(true);
    blz.setEditText(QStringLiteral("48050161"));
    // The first of the two rows for 48050161 wins over the second name.
    QCOMPARE(FindeBankname(&blz), QStringLiteral("Sparkasse Bielefeld"));
    // An unknown code, a code holding a quote and an empty text: each gives an empty name and one
    // log row, so three rows are expected.
    for (const char* unbekannt : {"11111111", "4805'0161", ""}) {
        blz.setEditText(QString::fromLatin1(unbekannt));
        QCOMPARE(FindeBankname(&blz), QString());
    }
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), 3);
    for (const Logbucheintrag& eintrag : log) {
        // All three rows carry the same number and the function name of the list filler, although
        // the lookup went through FindeBankname.
        QCOMPARE(eintrag.fehlerNr, 3021);
        QCOMPARE(eintrag.beschreibung, QStringLiteral("Fehler beim BLZ Anzeigen"));
        QCOMPARE(eintrag.funktionsname, QStringLiteral("modFunktion.BLZAnzeigen"));
    }
}

void TestCodeeditoren::listenFehler()
{
    // Without the tables, both list fills run into a database error.
    Datenbank().skriptAusfuehren(QStringLiteral("DROP TABLE BLZ; DROP TABLE PLZ;"));
    QComboBox blz;
    QComboBox plz;
    BLZAnzeigen(&blz);
    PLZAnzeigen(&plz);
    QCOMPARE(blz.count(), 0);
    QCOMPARE(plz.count(), 0);
    // The override cursor is gone again after the error path.
    QVERIFY(!QApplication::overrideCursor());
    const QList<Logbucheintrag> log = Logbucheintraege();
    // One log row for each failing call, in call order. The two fillers log different function
    // names, and the PLZ text mentions "Postleitzahlen".
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).funktionsname, QStringLiteral("modFunktion.BLZAnzeigen"));
    QCOMPARE(log.at(0).beschreibung, QStringLiteral("Fehler beim BLZ Anzeigen"));
    QCOMPARE(log.at(1).funktionsname, QStringLiteral("modFunktionen.PLZAnzeigen"));
    QVERIFY(log.at(1).beschreibung.contains(QStringLiteral("Postleitzahlen")));
}

void TestCodeeditoren::blzErstellen()
{
    frmBLZ* fenster = Kindfenster<frmBLZ>();
    fenster->Aufruf(QStringLiteral("Erstellen"));
    auto* code = Element<QComboBox>(fenster, QStringLiteral("cmdBLZ"));
    auto* ausfuehren = Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren"));

    QCOMPARE(fenster->windowTitle(), QStringLiteral("Bankleitzahlen"));
    // The code list is filled the same way as by BLZAnzeigen: distinct and ascending.
    QCOMPARE(Listeneintraege(*code), (QStringList{"25010030", "48050161"}));
    // In mode "Erstellen" the function list holds only the placeholder and "Hinzufügen".
    QCOMPARE(Listeneintraege(*Element<QComboBox>(fenster, QStringLiteral("cmbFunktion"))),
             (QStringList{"Bitte wählen ...", "Hinzufügen"}));
    QVERIFY(Element(fenster, QStringLiteral("cmdNav_3"))->isVisible());
    QVERIFY(ausfuehren->isEnabled());
    QCOMPARE(Text(Element(fenster, QStringLiteral("txtBLZ_0"))), QString());

    // Choosing a code only looks it up in mode "Bearbeiten".
    Waehlen(code, QStringLiteral("25010030"));
    // No lookup happened, so the name field stays empty.
    QCOMPARE(Text(Element(fenster, QStringLiteral("txtBLZ_0"))), QString());

    // "Ausführen" acts on the mode, whatever the function list shows; a code
    // that exists is added again.
    blzEintragen(fenster, QStringLiteral("48050161"), {kQuotes, QStringLiteral("Spk"), QStringLiteral("X")});
    // 48050161 already exists twice, yet a third row is added: 3 seeded rows plus 1 gives the
    // count of 4.
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Bankleitzahl wurde erfolgreich hinzugefügt!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    QCOMPARE(anzahl(QStringLiteral("BLZ")), 4);
    // The new row holds the typed values verbatim, the quotes included, and the environment's user
    // "Administrator" in Anwender.
    QCOMPARE(letzteZeile(QStringLiteral("BLZ,Name,Kuerzel,Kuerzel1,Anwender"), QStringLiteral("BLZ"), QStringLiteral("BLZID")),
             QStringLiteral("48050161|") + kQuotes + QStringLiteral("|Spk|X|Administrator"));
    // DatumAnlage holds a date-and-time text of 19 characters, the length of the "yyyy-MM-dd
    // HH:mm:ss" form.
    QCOMPARE(letzteZeile(QStringLiteral("DatumAnlage"), QStringLiteral("BLZ"), QStringLiteral("BLZID")).size(), 19);

    // After navigating, "Ausführen" adds a copy of the row shown.
    m_umgebung->meldungen().leeren();
    // Navigation loads a stored row into the window; here it shows code 25010030.
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdNav_2")), Qt::LeftButton);
    QCOMPARE(code->currentText(), QStringLiteral("25010030"));
    // Adds a copy of the row shown, a fifth row.
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Bankleitzahl wurde erfolgreich hinzugefügt!"});
    QCOMPARE(letzteZeile(QStringLiteral("BLZ,Name"), QStringLiteral("BLZ"), QStringLiteral("BLZID")),
             QStringLiteral("25010030|Postbank Hannover"));
}

void TestCodeeditoren::blzZehnZiffern()
{
    frmBLZ* fenster = Kindfenster<frmBLZ>();
    fenster->Aufruf(QStringLiteral("Erstellen"));
    auto* code = Element<QComboBox>(fenster, QStringLiteral("cmdBLZ"));
    auto* ausfuehren = Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren"));
    // Keyboard focus must be on the code list for QTest::keyClicks to reach it.
    Fokus(code);

    // The eleventh digit is refused at once.
    QTest::keyClicks(code, QStringLiteral("1234567890"));
    QVERIFY(meldungen().isEmpty());
    // Ten digits pass without a message. The eleventh key gives a warning, disables "Ausführen"
    // and keeps focus on the code list.
    QTest::keyClick(code, Qt::Key_1);
    QCOMPARE(meldungen(), QStringList{"Sie dürfen nicht mehr als 10 Ziffern eingeben!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Warnung);
    QVERIFY(!ausfuehren->isEnabled());
    QCOMPARE(QApplication::focusWidget(), code);
    // Deleting a digit enables the button again.
    QTest::keyClick(code, Qt::Key_Backspace);
    QVERIFY(ausfuehren->isEnabled());

    // "Bitte wählen ..." disables the button; the next key in the code enables it again.
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbFunktion")), QStringLiteral("Bitte wählen ..."));
    QVERIFY(!ausfuehren->isEnabled());
    // Any key in the code list enables the button again, even one that leaves the text unchanged,
    // such as End.
    QTest::keyClick(code, Qt::Key_End);
    QVERIFY(ausfuehren->isEnabled());

    // A code that did not pass the keys (pasted) is checked again; nothing is stored.
    m_umgebung->meldungen().leeren();
    // The codes bypass the key check, so "Ausführen" must check them again: eleven digits give the
    // length message; the letter O in 4805O161 gives the numeric message; an empty second field
    // gives the missing-field message with a count of 1.
    blzEintragen(fenster, QStringLiteral("12345678901"), {"Bank", "B", "X"});
    ausfuehren->click();
    blzEintragen(fenster, QStringLiteral("4805O161"), {"Bank", "B", "X"});
    ausfuehren->click();
    blzEintragen(fenster, QStringLiteral("48050161"), {"Bank", "", "X"});
    ausfuehren->click();
    QCOMPARE(meldungen().size(), 3);
    QCOMPARE(meldungen().at(0), QStringLiteral("Sie dürfen nicht mehr als 10 Ziffern eingeben!"));
    QCOMPARE(meldungen().at(1), QStringLiteral("Es sind nur nummerische Werte erlaubt!"));
    QVERIFY(meldungen().at(2).startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    // None of the three attempts stored a row, so BLZ still holds its 3 seeded rows.
    QCOMPARE(anzahl(QStringLiteral("BLZ")), 3);
}

void TestCodeeditoren::blzBearbeiten()
{
    frmBLZ* fenster = Kindfenster<frmBLZ>();
    fenster->Aufruf(QStringLiteral("Bearbeiten"));
    auto* code = Element<QComboBox>(fenster, QStringLiteral("cmdBLZ"));
    auto* ausfuehren = Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren"));
    // Collects the code and the three text fields as shown at the moment of the call.
    const auto felder = [&] {
        return QStringList{code->currentText(), Text(Element(fenster, QStringLiteral("txtBLZ_0"))),
                           Text(Element(fenster, QStringLiteral("txtBLZ_1"))), Text(Element(fenster, QStringLiteral("txtBLZ_2")))};
    };
    // In mode "Bearbeiten" the function list offers only "Bearbeiten" after the placeholder.
    QCOMPARE(Listeneintraege(*Element<QComboBox>(fenster, QStringLiteral("cmbFunktion"))),
             (QStringList{"Bitte wählen ...", "Bearbeiten"}));

    // No row shown yet: nothing is changed.
    blzEintragen(fenster, QStringLiteral("99999999"), {"Bank", "B", "X"});
    ausfuehren->click();
    QCOMPARE(meldungen(), QStringList{"Bitte wählen Sie zuerst eine Bankleitzahl aus!"});
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM BLZ WHERE Name = 'Bank'")).toInt(), 0);

    // Choosing, Enter and leaving look the code up.
    m_umgebung->meldungen().leeren();
    // Three ways to trigger a lookup: choosing from the list, Return in the code list, and moving
    // focus out of it.
    Waehlen(code, QStringLiteral("25010030"));
    QCOMPARE(felder(), (QStringList{"25010030", "Postbank Hannover", "Postbank", "PB"}));
    code->setEditText(QStringLiteral("48050161"));
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(felder(), (QStringList{"48050161", "Sparkasse Bielefeld", "Spk Bielefeld", "SPK"}));
    Fokus(code);
    code->setEditText(QStringLiteral("25010030"));
    Fokus(Element(fenster, QStringLiteral("txtBLZ_0")));
    QCOMPARE(felder(), (QStringList{"25010030", "Postbank Hannover", "Postbank", "PB"}));
    // Successful lookups show no message.
    QVERIFY(meldungen().isEmpty());

    // An unknown code is reported and changes nothing; an empty one is passed over.
    Fokus(code);
    // Leaving an unknown code gives one message and leaves the fields from the previous lookup in
    // place.
    code->setEditText(QStringLiteral("11111111"));
    Fokus(Element(fenster, QStringLiteral("txtBLZ_0")));
    QCOMPARE(meldungen(), QStringList{"Diese Bankleitzahl ist nicht vorhanden!"});
    Fokus(code);
    // Leaving an empty code adds no second message.
    code->setEditText(QString());
    Fokus(Element(fenster, QStringLiteral("txtBLZ_0")));
    QCOMPARE(meldungen().size(), 1);

    // The row shown is changed.
    m_umgebung->meldungen().leeren();
    // Changes the loaded row 25010030, putting the quote text into Kuerzel.
    blzEintragen(fenster, QStringLiteral("25010030"), {QStringLiteral("Postbank"), kQuotes, QStringLiteral("PB")});
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Bankleitzahl wurde erfolgreich geändert!"});
    Datenbank db;
    // 25010030 occurs once in the seed data, so exactly one row must match.
    const Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM BLZ WHERE BLZ = 25010030"));
    QCOMPARE(satz.anzahl(), 1);
    QCOMPARE(satz.text(QStringLiteral("Kuerzel")), kQuotes);
    QCOMPARE(satz.text(QStringLiteral("Aenderungsanwender")), QStringLiteral("Administrator"));
    // The change date starts with today's date in ISO form (yyyy-MM-dd).
    QCOMPARE(satz.text(QStringLiteral("DatumAenderung")).left(10), QDate::currentDate().toString(Qt::ISODate));
    // The change updated the row in place, so the count stays at 3.
    QCOMPARE(anzahl(QStringLiteral("BLZ")), 3);
}

void TestCodeeditoren::blzStatuszeile()
{
    frmBLZ* fenster = Kindfenster<frmBLZ>();
    fenster->Aufruf(QStringLiteral("Erstellen"));
    Fokus(Element(fenster, QStringLiteral("cmdBLZ")));
    // The code list puts a fixed text into the status bar, while the text fields show their
    // tooltip.
    QCOMPARE(Statuszeilentext(), QStringLiteral("Bankleitzahl"));
    Fokus(Element(fenster, QStringLiteral("txtBLZ_0")));
    QCOMPARE(Statuszeilentext(), Element(fenster, QStringLiteral("txtBLZ_0"))->toolTip());
    Fokus(Element(fenster, QStringLiteral("txtBLZ_1")));
    QCOMPARE(Statuszeilentext(), Element(fenster, QStringLiteral("txtBLZ_1"))->toolTip());
    Fokus(Element(fenster, QStringLiteral("cmdBLZ")));
    Fokus(Element(fenster, QStringLiteral("cmbFunktion")));
    // Focus on the function list leaves a single space in the status bar.
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));

    // Puts some other text into the status bar, so the next check shows that closing the subwindow
    // resets it to a single space.
    StatuszeileSetzen(QStringLiteral("Hinweis"));
    qobject_cast<QMdiSubWindow*>(fenster->parentWidget())->close();
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));
}

void TestCodeeditoren::andererModusTutNichts()
{
    frmPLZ* fenster = Kindfenster<frmPLZ>();
    // In mode "Anzeigen" the function list stays empty, and "Ausführen" neither reports anything
    // nor writes a row, so PLZ keeps its 4 rows.
    fenster->Aufruf(QStringLiteral("Anzeigen"));
    QCOMPARE(Element<QComboBox>(fenster, QStringLiteral("cmbFunktion"))->count(), 0);
    Element<QComboBox>(fenster, QStringLiteral("cmdPLZ"))->setEditText(QStringLiteral("12345"));
    Element<QLineEdit>(fenster, QStringLiteral("txtPLZ_1"))->setText(QStringLiteral("Ort"));
    Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren"))->click();
    QVERIFY(meldungen().isEmpty());
    QCOMPARE(anzahl(QStringLiteral("PLZ")), 4);
}

void TestCodeeditoren::plzErstellen()
{
    frmPLZ* fenster = Kindfenster<frmPLZ>();
    fenster->Aufruf(QStringLiteral("Erstellen"));
    auto* plz = Element<QComboBox>(fenster, QStringLiteral("cmdPLZ"));
    auto* ort = Element<QLineEdit>(fenster, QStringLiteral("txtPLZ_1"));
    auto* vorwahl = Element<QLineEdit>(fenster, QStringLiteral("txtPLZ_2"));
    auto* ausfuehren = Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Postleitzahlen & Vorwahlen"));
    QCOMPARE(Listeneintraege(*plz), (QStringList{"30159", "33428", "33602"}));

    // As with bank codes, choosing a postcode in mode "Erstellen" loads nothing.
    Waehlen(plz, QStringLiteral("33428"));
    QCOMPARE(ort->text(), QString());

    // A second place for a postcode; the dialling code may be empty.
    plz->setEditText(QStringLiteral("33602"));
    ort->setText(kQuotes);
    vorwahl->clear();
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Postleitzahl erfolgreich hinzugefügt"});
    QCOMPARE(letzteZeile(QStringLiteral("PLZ,Ort,Vorwahl,Anwender"), QStringLiteral("PLZ"), QStringLiteral("PLZID")),
             QStringLiteral("33602|") + kQuotes + QStringLiteral("||Administrator"));

    // Postcode and place again (in other letters, umlauts too): refused with both messages.
    for (const QString& wiederholt : {QStringLiteral("BIELEFELD"), kQuotes.toUpper()}) {
        // Cleared in each pass so that the comparison sees only that attempt's two messages.
        m_umgebung->meldungen().leeren();
        ort->setText(wiederholt);
        QTest::mouseClick(ausfuehren, Qt::LeftButton);
        QCOMPARE(meldungen(), (QStringList{"Diese Daten befinden sich bereits in der Datenbank!", "Fehler beim Anlegen der Postleitzahl!"}));
        QCOMPARE(m_umgebung->meldungen().eintraege().at(0).symbol, Meldung::Symbol::Fehler);
        QCOMPARE(m_umgebung->meldungen().eintraege().at(1).symbol, Meldung::Symbol::Fehler);
        QCOMPARE(anzahl(QStringLiteral("PLZ")), 5);
        QCOMPARE(Logbucheintraege().last().fehlerNr, 3022);
    }

    // Six characters are refused when "Ausführen" is pressed, not while typing.
    m_umgebung->meldungen().leeren();
    Fokus(plz);
    plz->clearEditText();
    // Unlike the ten-digit bank-code check, a six-character postcode is accepted while typing. It
    // is refused with a warning only on "Ausführen", with focus back on the postcode list.
    QTest::keyClicks(plz, QStringLiteral("336021"));
    QVERIFY(meldungen().isEmpty());
    ort->setText(QStringLiteral("Irgendwo"));
    ausfuehren->click();
    QCOMPARE(meldungen(), QStringList{"Sie dürfen nicht mehr als 5 Ziffern für die Postleitzahl eingeben!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Warnung);
    QCOMPARE(QApplication::focusWidget(), plz);
    QCOMPARE(anzahl(QStringLiteral("PLZ")), 5);
}

void TestCodeeditoren::plzBearbeiten()
{
    frmPLZ* fenster = Kindfenster<frmPLZ>();
    fenster->Aufruf(QStringLiteral("Bearbeiten"));
    auto* plz = Element<QComboBox>(fenster, QStringLiteral("cmdPLZ"));
    auto* ort = Element<QLineEdit>(fenster, QStringLiteral("txtPLZ_1"));
    auto* vorwahl = Element<QLineEdit>(fenster, QStringLiteral("txtPLZ_2"));
    auto* ausfuehren = Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren"));

    // The first row with the postcode; the next one has no dialling code.
    Waehlen(plz, QStringLiteral("33428"));
    QCOMPARE(ort->text(), QStringLiteral("Harsewinkel"));
    QCOMPARE(vorwahl->text(), QStringLiteral("05247"));
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdNav_2")), Qt::LeftButton);
    QCOMPARE(ort->text(), QStringLiteral("Marienfeld"));
    QCOMPARE(vorwahl->text(), QString());

    vorwahl->setText(QStringLiteral("05247"));
    // Saving writes the new dialling code and the user into the Marienfeld row.
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Postleitzahl erfolgreich geändert"});
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT Vorwahl || '|' || Aenderungsanwender FROM PLZ WHERE Ort = 'Marienfeld'")).toString(),
             QStringLiteral("05247|Administrator"));

    // A change onto another row's postcode and place is refused; the row stays.
    m_umgebung->meldungen().leeren();
    // Renaming Marienfeld to Harsewinkel would duplicate the other 33428 row, so the change is
    // refused with two messages and the row keeps its place name.
    ort->setText(QStringLiteral("Harsewinkel"));
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    QCOMPARE(meldungen(), (QStringList{"Diese Daten befinden sich bereits in der Datenbank!", "Fehler beim bearbeiten der Postleitzahl!"}));
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM PLZ WHERE Ort = 'Marienfeld'")).toInt(), 1);

    // And can still be changed afterwards.
    m_umgebung->meldungen().leeren();
    // After the refusal the same row is still loaded and can be saved under a place that does not
    // collide.
    ort->setText(QStringLiteral("Harsewinkel-Marienfeld"));
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{"Postleitzahl erfolgreich geändert"});
}

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(TestCodeeditoren)
#include "tst_codeeditoren.moc"
