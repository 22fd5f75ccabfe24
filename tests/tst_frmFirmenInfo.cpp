/*
 * Tests the company master window frmFirmenInfo by driving its widgets the way a user would. init
 * gives each test a new Testumgebung, loads the reference tables and waits until the child-window
 * area is active. Tests that need Mandanten then run kMandanten, open the window with Kindfenster,
 * pick a function with Aufruf and save with Ausfuehren. They check the messages the environment
 * records, and they read the Adressen rows back through gespeichert. cleanup clears the window
 * pointer before the environment is destroyed.
 */
#include "Bedienung.h"
#include "Datenbank.h"
#include "DatevExport.h"
#include "Kindfenster.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Testumgebung.h"
#include "frmFirmenInfo.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Reference rows for every test. Anreden has only IDs 1, 2 and 5, so some salutations in the combo
// box have no row. The industries are inserted in neither alphabetical nor case order, which lets
// the list check show how the window sorts them. Postcode 33428 appears twice, with two places,
// for the lookup tests.
const QString kStammdaten = QStringLiteral(R"(
INSERT INTO Anreden (AnredeID, Anrede) VALUES (1, 'Herr'), (2, 'Frau'), (5, 'Firma');
INSERT INTO Branchen (BranchenID, Bezeichnung) VALUES (1, 'spedition'), (2, 'Bau'), (3, 'Ärzte'), (4, 'Zoll');
INSERT INTO BLZ (BLZ, Name, Kuerzel, Kuerzel1) VALUES
  (48050161, 'Sparkasse Bielefeld', 'Spk', 'SPK'), (25010030, 'Postbank Hannover', 'Postbank', 'PB');
INSERT INTO PLZ (PLZ, Ort, Vorwahl) VALUES
  ('33609', 'Bielefeld', '0521'), ('33602', 'Bielefeld', '0521'), ('33428', 'Harsewinkel', ''), ('33428', 'Marienfeld', '');
)");

// Record 1 is complete, with a known bank code and an empty logo. Record 2 covers the empty cases:
// AnredeID 0, a bank code with no BLZ row, and a logo path with no file behind it. Setting the
// Mandant counter to 2 makes the next created Mandant get ID 3, which erstellenUndWeiterBearbeiten
// relies on.
const QString kMandanten = QStringLiteral(R"(
INSERT INTO Adressen (AdressenID, AnredeID, BranchenID, Name, Strasse, Region, plz, Ort, Ortsteil, Postfach, Telefon,
                      Telefax, EMail, Internet, BLZ, Konto, UStNr, Bemerkungen, logo) VALUES
  (1, 5, 1, 'Brandt Transporte GmbH', 'Eckendorfer Straße 91', 'NRW', '33609', 'Bielefeld', 'Sieker', 'Postfach 10',
   '0521/1', '0521/2', 'info@brandt.example', 'http://brandt.example', 48050161, '72 004', 'DE 812', 'Amtsgericht', ''),
  (2, 0, 2, 'Zweitfirma', 'Weg 1', '', '33428', 'Harsewinkel', '', '', '05247/1', '', '', '', 99999999, '1', '', '',
   '/nicht/vorhanden/logo.bmp');
UPDATE NummernKreise SET Wert = 2 WHERE Schluessel = 'Mandant';
)");

// A single quote, double quotes and an umlaut in one name, so that every save that uses it also
// shows that quoting survives the round trip through the database.
const QString kQuotes = QStringLiteral("O'Neil \"Süd\" GmbH");

} // namespace

// Each private slot is one test. QtTest runs init before each test and cleanup after it, so no
// test sees another test's window or rows.
class TestFrmFirmenInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ladenUndBlaettern();
    void erstellenUndWeiterBearbeiten();
    void ohneBankleitzahl();
    void bearbeitenOhneMandant();
    void vonAndererStationGeaendert();
    void logo();
    void postleitzahlUndOrt();
    void demodaten();
    void eRechnungsangaben();
    void glaeubigerID();
    void datev();

private:
    // The numbered boxes are found by the index in their object name. For example, txt(12) finds
    // "txt_12", which the tests read as the bank name box.
    QLineEdit* txt(int nummer) const { return Element<QLineEdit>(m_fenster, QStringLiteral("txt_%1").arg(nummer)); }
    QComboBox* liste(const char* name) const { return Element<QComboBox>(m_fenster, QString::fromLatin1(name)); }
    QString bildDatei(const QString& name) const;
    void pflichtfelderFuellen() const;
    // Returns the texts of all messages recorded since the last leeren(). Tests clear the list
    // between steps so that each comparison sees only the messages of that step.
    QStringList meldungen() { return m_umgebung->meldungen().texte(); }
    QVariant gespeichert(const QString& spalte, int adressenID) const;

    // Owned here and replaced in init. demodaten swaps it for an environment built on demo data.
    std::unique_ptr<Testumgebung> m_umgebung;
    // Not owned; it only points at the window under test and is set to null in cleanup.
    frmFirmenInfo* m_fenster = nullptr;
};

void TestFrmFirmenInfo::init()
{
    // Every test starts from a new environment. ohneBankleitzahl and bearbeitenOhneMandant count
    // on Adressen being empty unless a test runs kMandanten itself.
    m_umgebung = std::make_unique<Testumgebung>();
    Datenbank().skriptAusfuehren(kStammdaten);
    QMdiArea* bereich = m_umgebung->kindfensterBereich();
    // The area is activated and the test waits until it is active, so that focus changes made
    // later (as in postleitzahlUndOrt) reach the boxes. If the wait fails, QVERIFY stops the test
    // in init.
    bereich->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(bereich));
}

void TestFrmFirmenInfo::cleanup()
{
    // Cleared before the environment is reset, so the pointer never outlives the environment that
    // created the window.
    m_fenster = nullptr;
    m_umgebung.reset();
}

QString TestFrmFirmenInfo::bildDatei(const QString& name) const
{
    // The file goes into the environment's own Symbole folder.
    const QString pfad = QDir(m_umgebung->ordner()).filePath(QStringLiteral("Symbole/") + name);
    // A 40x20 picture. ladenUndBlaettern and logo compare the shown pixmap against exactly this
    // size.
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    // qFatal stops the whole run, because every later picture check would be meaningless without
    // the file.
    if (!bild.save(pfad, "BMP"))
        qFatal("Bild nicht gespeichert");
    return pfad;
}

QVariant TestFrmFirmenInfo::gespeichert(const QString& spalte, int adressenID) const
{
    // The column is spliced into the SQL text, so callers can pass expressions such as "plz || '|'
    // || Ort" to check several columns with one value. The ID is bound as a parameter.
    return Datenbank().wert(QStringLiteral("SELECT %1 FROM Adressen WHERE AdressenID = ?").arg(spalte), {adressenID});
}

// Everything required but the bank code.
void TestFrmFirmenInfo::pflichtfelderFuellen() const
{
    // Leaves the bank code unset, so the missing-field check finds exactly one empty field;
    // ohneBankleitzahl depends on that count. Callers that need a successful save add cmbBlz
    // themselves.
    Waehlen(liste("cmbAnrede"), QStringLiteral("Herr"));
    Waehlen(liste("cmbBranche"), QStringLiteral("Bau"));
    // The name is kQuotes, so every save that uses these fields also checks that quotes are stored
    // unchanged.
    txt(1)->setText(kQuotes);
    txt(2)->setText(QStringLiteral("Hauptstraße 1"));
    // Postcode and place are set without moving focus, so the lookup that postleitzahlUndOrt
    // triggers by leaving the boxes does not run here, and both texts stay as given.
    liste("cmbPLZ")->setEditText(QStringLiteral("33602"));
    liste("cmbOrt")->setEditText(QStringLiteral("Bielefeld"));
    txt(8)->setText(QStringLiteral("0521/99"));
    txt(14)->setText(QStringLiteral("123 456"));
}

void TestFrmFirmenInfo::ladenUndBlaettern()
{
    Datenbank().skriptAusfuehren(kMandanten);
    const QString logo = bildDatei(QStringLiteral("logo.bmp"));
    // A real picture path is stored for record 1 before the window opens, so the first record
    // loads with a visible logo.
    Datenbank().ausfuehren(QStringLiteral("UPDATE Adressen SET logo = ? WHERE AdressenID = 1"), {logo});

    m_fenster = Kindfenster<frmFirmenInfo>();
    // "Bearbeiten" loads the first Mandant and is expected to put its text into the status line.
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(m_fenster->isVisible());
    QCOMPARE(Statuszeilentext(), QStringLiteral("Firmenstamm geladen..."));
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Firmenstamm / Mandantenverwaltung"));
    auto* reiter = Element<QTabWidget>(m_fenster, QStringLiteral("SSTab"));
    QCOMPARE(reiter->currentIndex(), 0);
    QCOMPARE(reiter->tabText(0) + reiter->tabText(1) + reiter->tabText(2), QStringLiteral("StammdatenBemerkungenLogo"));

    // The lists: the fixed salutations, the industries sorted as read, the bank codes.
    QCOMPARE(Listeneintraege(*liste("cmbAnrede")), (QStringList{"Herr", "Frau", "Eheleute", "Gesellschaft", "Firma"}));
    // The rows are inserted as spedition, Bau, Ärzte, Zoll. The expected list puts Ärzte first and
    // lowercase spedition between Bau and Zoll, so the window orders them neither by insertion nor
    // by plain character codes.
    QCOMPARE(Listeneintraege(*liste("cmbBranche")), (QStringList{"Ärzte", "Bau", "spedition", "Zoll"}));
    // The bank codes come back in ascending order although 48050161 was inserted first.
    QCOMPARE(Listeneintraege(*liste("cmbBlz")), (QStringList{"25010030", "48050161"}));
    // The function list holds only the placeholder and the function currently chosen.
    QCOMPARE(Listeneintraege(*liste("cmbFunktion")), (QStringList{"Bitte wählen ...", "Bearbeiten"}));

    // The first record.
    QCOMPARE(Element<QLineEdit>(m_fenster, QStringLiteral("txtMandant"))->text(), QStringLiteral("1"));
    QCOMPARE(liste("cmbAnrede")->currentText(), QStringLiteral("Firma"));
    QCOMPARE(liste("cmbBranche")->currentText(), QStringLiteral("spedition"));
    QCOMPARE(txt(1)->text(), QStringLiteral("Brandt Transporte GmbH"));
    QCOMPARE(txt(3)->text(), QStringLiteral("NRW"));
    QCOMPARE(liste("cmbPLZ")->currentText(), QStringLiteral("33609"));
    QCOMPARE(liste("cmbOrt")->currentText(), QStringLiteral("Bielefeld"));
    QCOMPARE(txt(11)->text(), QStringLiteral("http://brandt.example"));
    QCOMPARE(liste("cmbBlz")->currentText(), QStringLiteral("48050161"));
    // The bank name box is filled from the BLZ row that matches the code shown in cmbBlz.
    QCOMPARE(txt(12)->text(), QStringLiteral("Sparkasse Bielefeld"));
    QCOMPARE(txt(15)->text(), QStringLiteral("DE 812"));
    QCOMPARE(Element<QPlainTextEdit>(m_fenster, QStringLiteral("txtBemerkung"))->toPlainText(), QStringLiteral("Amtsgericht"));
    auto* bild = Element<QLabel>(m_fenster, QStringLiteral("PicLogo"));
    QCOMPARE(Element<QLabel>(m_fenster, QStringLiteral("lblLogo"))->text(), logo);
    // The pixmap has the file's 40x20 size, so the label holds the loaded picture at its own size.
    QCOMPARE(bild->pixmap().size(), QSize(40, 20));

    // The second: salutation 0 shows none, a code without a bank no bank name,
    // a missing logo file an empty picture with its path kept.
    QTest::mouseClick(Element<QPushButton>(m_fenster, QStringLiteral("cmdNav_2")), Qt::LeftButton);
    QCOMPARE(Element<QLineEdit>(m_fenster, QStringLiteral("txtMandant"))->text(), QStringLiteral("2"));
    // AnredeID 0 has no Anreden row, so no salutation is selected (index -1) rather than the
    // previous one being kept.
    QCOMPARE(liste("cmbAnrede")->currentIndex(), -1);
    QCOMPARE(txt(12)->text(), QString());
    QCOMPARE(Element<QLabel>(m_fenster, QStringLiteral("lblLogo"))->text(), QStringLiteral("/nicht/vorhanden/logo.bmp"));
    QVERIFY(bild->pixmap().isNull());
    // A second step forward at the last record stays on record 2.
    QTest::mouseClick(Element<QPushButton>(m_fenster, QStringLiteral("cmdNav_2")), Qt::LeftButton);
    QCOMPARE(txt(1)->text(), QStringLiteral("Zweitfirma"));

    // cmdNav_0 goes back to the first record. Its bank name and picture return, so the empty state
    // of record 2 did not stick.
    QTest::mouseClick(Element<QPushButton>(m_fenster, QStringLiteral("cmdNav_0")), Qt::LeftButton);
    QCOMPARE(txt(12)->text(), QStringLiteral("Sparkasse Bielefeld"));
    QVERIFY(!bild->pixmap().isNull());
    // Neither the missing logo file nor the unknown bank code raised a message.
    QVERIFY(meldungen().isEmpty());
}

void TestFrmFirmenInfo::erstellenUndWeiterBearbeiten()
{
    Datenbank().skriptAusfuehren(kMandanten);
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    // Switching to "Erstellen" after a record was loaded shows which values carry over into the
    // new Mandant and which boxes are emptied.
    m_fenster->Aufruf(QStringLiteral("Erstellen"));

    // Empty boxes without navigation; Mandant, industry, bank code and remarks stay.
    QVERIFY(!Element(m_fenster, QStringLiteral("cmdNav_0"))->isVisible());
    // Each box number is passed to QVERIFY2, so a failure names the box that was not emptied.
    for (int nummer : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 14, 15})
        QVERIFY2(txt(nummer)->text().isEmpty(), qPrintable(QString::number(nummer)));
    QCOMPARE(liste("cmbAnrede")->currentIndex(), -1);
    QCOMPARE(liste("cmbPLZ")->currentText(), QString());
    QCOMPARE(liste("cmbOrt")->currentText(), QString());
    QCOMPARE(Element<QLineEdit>(m_fenster, QStringLiteral("txtMandant"))->text(), QStringLiteral("1"));
    QCOMPARE(liste("cmbBranche")->currentText(), QStringLiteral("spedition"));
    QCOMPARE(liste("cmbBlz")->currentText(), QStringLiteral("48050161"));
    QCOMPARE(Listeneintraege(*liste("cmbFunktion")), (QStringList{"Bitte wählen ...", "Erstellen"}));
    QVERIFY(!Element(m_fenster, QStringLiteral("cmdAusfuehren"))->isEnabled());

    // A salutation missing from Anreden is stored as 0; an empty tax number as an empty text.
    pflichtfelderFuellen();
    // 'Gesellschaft' is offered in the combo box but has no Anreden row (the IDs are 1, 2 and 5),
    // so the save stores AnredeID 0, as checked below.
    Waehlen(liste("cmbAnrede"), QStringLiteral("Gesellschaft"));
    Waehlen(liste("cmbBlz"), QStringLiteral("25010030"));
    QCOMPARE(txt(12)->text(), QStringLiteral("Postbank Hannover"));
    Ausfuehren(m_fenster, QStringLiteral("Erstellen"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    // ID 3 follows the counter value 2 that kMandanten set.
    QCOMPARE(gespeichert(QStringLiteral("Name"), 3).toString(), kQuotes);
    QCOMPARE(gespeichert(QStringLiteral("AnredeID"), 3).toInt(), 0);
    QCOMPARE(gespeichert(QStringLiteral("BranchenID"), 3).toInt(), 2);
    QCOMPARE(gespeichert(QStringLiteral("plz || '|' || Ort"), 3).toString(), QStringLiteral("33602|Bielefeld"));
    QCOMPARE(gespeichert(QStringLiteral("BLZ"), 3).toLongLong(), 25010030);
    QCOMPARE(gespeichert(QStringLiteral("Bemerkungen"), 3).toString(), QStringLiteral("Amtsgericht"));
    // UStNr must be an empty text, not NULL. Both checks are needed, because a NULL would also
    // turn into an empty QString.
    QVERIFY(!gespeichert(QStringLiteral("UStNr"), 3).isNull());
    QCOMPARE(gespeichert(QStringLiteral("UStNr"), 3).toString(), QString());
    // After the save, txtMandant shows the new ID, which the later "Bearbeiten" step relies on.
    QCOMPARE(Element<QLineEdit>(m_fenster, QStringLiteral("txtMandant"))->text(), QStringLiteral("3"));

    // Every execution in "Erstellen" adds a further record.
    m_umgebung->meldungen().leeren();
    // Nothing was changed, yet the click adds ID 4, because the window stays in "Erstellen" and
    // every execution inserts.
    Element<QPushButton>(m_fenster, QStringLiteral("cmdAusfuehren"))->click();
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT group_concat(AdressenID) FROM Adressen")).toString(), QStringLiteral("1,2,3,4"));

    // "Bearbeiten" afterwards changes the record the boxes show, not the first one.
    m_umgebung->meldungen().leeren();
    // The boxes still show record 4, so the edit must land there. Telefon and Name of record 1
    // stay as loaded.
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    txt(8)->setText(QStringLiteral("0521/77"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(gespeichert(QStringLiteral("Telefon"), 4).toString(), QStringLiteral("0521/77"));
    QCOMPARE(gespeichert(QStringLiteral("Telefon"), 1).toString(), QStringLiteral("0521/1"));
    QCOMPARE(gespeichert(QStringLiteral("Name"), 1).toString(), QStringLiteral("Brandt Transporte GmbH"));
}

void TestFrmFirmenInfo::ohneBankleitzahl()
{
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Erstellen"));
    pflichtfelderFuellen();
    // Without a bank code the save is refused with one message, and Adressen stays empty.
    Ausfuehren(m_fenster, QStringLiteral("Erstellen"));
    QCOMPARE(meldungen().size(), 1);
    // Only the start of the message is compared, because the text goes on after the count.
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM Adressen")).toInt(), 0);
}

// "Bearbeiten" without any record is reported; "Erstellen" then adds the first.
void TestFrmFirmenInfo::bearbeitenOhneMandant()
{
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(meldungen().isEmpty());
    QCOMPARE(Element<QLineEdit>(m_fenster, QStringLiteral("txtMandant"))->text(), QString());
    QTest::mouseClick(Element<QPushButton>(m_fenster, QStringLiteral("cmdNav_3")), Qt::LeftButton);
    QVERIFY(meldungen().isEmpty());

    pflichtfelderFuellen();
    Waehlen(liste("cmbBlz"), QStringLiteral("48050161"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    // Saving in "Bearbeiten" with nothing to edit shows an error-symbol message and inserts
    // nothing.
    QCOMPARE(meldungen(), QStringList{"Bitte pflegen Sie Ihre Stammdaten!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM Adressen")).toInt(), 0);

    m_umgebung->meldungen().leeren();
    // After the failed edit, "Erstellen" with the same input adds Mandant 1.
    m_fenster->Aufruf(QStringLiteral("Erstellen"));
    pflichtfelderFuellen();
    Waehlen(liste("cmbBlz"), QStringLiteral("48050161"));
    Ausfuehren(m_fenster, QStringLiteral("Erstellen"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT AdressenID FROM Adressen")).toInt(), 1);
    // Without a chosen logo, an empty text is stored.
    QCOMPARE(gespeichert(QStringLiteral("logo"), 1).toString(), QString());
}

// The record shown was changed at another workstation: saving is refused, the boxes keep the input.
void TestFrmFirmenInfo::vonAndererStationGeaendert()
{
    Datenbank().skriptAusfuehren(kMandanten);
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    // The row is changed behind the window after it was loaded. The window notices this on saving
    // by comparing the record as it loaded it with the database.
    Datenbank().ausfuehren(QStringLiteral("UPDATE Adressen SET Konto = '99 999' WHERE AdressenID = 1"));
    txt(8)->setText(QStringLiteral("0521/77"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(),
             QStringList{"Der Datensatz wurde zwischenzeitlich von einem anderen Benutzer geändert. Bitte laden Sie ihn neu."});
    QCOMPARE(gespeichert(QStringLiteral("Konto"), 1).toString(), QStringLiteral("99 999"));
    QCOMPARE(gespeichert(QStringLiteral("Telefon"), 1).toString(), QStringLiteral("0521/1"));
    QCOMPARE(txt(8)->text(), QStringLiteral("0521/77"));

    // Told so, the user may store the boxes as they stand; the next change compares with that.
    m_umgebung->meldungen().leeren();
    // The second save is accepted and writes every box, so the loaded Konto '72 004' overwrites
    // the other station's '99 999'.
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(gespeichert(QStringLiteral("Telefon"), 1).toString(), QStringLiteral("0521/77"));
    QCOMPARE(gespeichert(QStringLiteral("Konto"), 1).toString(), QStringLiteral("72 004"));
    m_umgebung->meldungen().leeren();
    // The next change compares against what was just saved, so it goes through without a conflict
    // message.
    txt(9)->setText(QStringLiteral("0521/78"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
}

void TestFrmFirmenInfo::logo()
{
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Erstellen"));
    auto* pfad = Element<QLabel>(m_fenster, QStringLiteral("lblLogo"));
    auto* bild = Element<QLabel>(m_fenster, QStringLiteral("PicLogo"));
    auto* durchsuchen = Element<QPushButton>(m_fenster, QStringLiteral("cmdDurchsuchen"));
    // The label shows this placeholder text until a file has been chosen.
    QCOMPARE(pfad->text(), QStringLiteral("Datei und Pfadangabe"));

    const QString datei = bildDatei(QStringLiteral("firmenlogo.bmp"));
    // waehle sets the answer of the next file dialog. The next click, made without waehle, is the
    // cancelled case.
    m_umgebung->meldungen().waehle(datei);
    QTest::mouseClick(durchsuchen, Qt::LeftButton);
    const Meldung::Eintrag& dialog = m_umgebung->meldungen().eintraege().first();
    QCOMPARE(dialog.art, Meldung::Eintrag::Art::Datei);
    // The filters are compared as one string with ';;' separators, the format Qt's file dialogs
    // use.
    QCOMPARE(dialog.text, QStringLiteral("Bitmaps (*.bmp);;Gif (*.gif *.dib);;Metafile (*wmf *.emf);;"
                                         "Jpg-Dateien (*.jpg *.jpeg);;Symbole (*.ico *.cur)"));
    QCOMPARE(pfad->text(), datei);
    QCOMPARE(bild->pixmap().size(), QSize(40, 20));

    // Cancelled: nothing changes. A file that is no picture: its path, no picture.
    QTest::mouseClick(durchsuchen, Qt::LeftButton);
    QCOMPARE(pfad->text(), datei);
    // A file with a .jpg name but text content, so loading the picture fails while the path is
    // still taken over.
    const QString keinBild = QDir(m_umgebung->ordner()).filePath(QStringLiteral("Symbole/kaputt.jpg"));
    QFile kaputt(keinBild);
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    m_umgebung->meldungen().waehle(keinBild);
    QTest::mouseClick(durchsuchen, Qt::LeftButton);
    QCOMPARE(pfad->text(), keinBild);
    QVERIFY(bild->pixmap().isNull());

    // The path is stored with the next save.
    pflichtfelderFuellen();
    Waehlen(liste("cmbBlz"), QStringLiteral("48050161"));
    Ausfuehren(m_fenster, QStringLiteral("Erstellen"));
    // The stored logo is the path, even though the file cannot be loaded as a picture.
    QCOMPARE(gespeichert(QStringLiteral("logo"), 1).toString(), keinBild);
}

void TestFrmFirmenInfo::postleitzahlUndOrt()
{
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Erstellen"));
    QComboBox* plz = liste("cmbPLZ");
    QComboBox* ort = liste("cmbOrt");

    // Leaving the postcode fills the place; a place fills the postcode only when it is empty.
    Fokus(plz);
    // Leaving the postcode box fills the place. 33428 has two places; Harsewinkel is the one
    // taken.
    plz->setEditText(QStringLiteral("33428"));
    Fokus(ort);
    QCOMPARE(ort->currentText(), QStringLiteral("Harsewinkel"));
    // The postcode is already filled, so leaving a changed place leaves it alone.
    ort->setEditText(QStringLiteral("Bielefeld"));
    Fokus(txt(6));
    QCOMPARE(plz->currentText(), QStringLiteral("33428"));
    // With the postcode emptied, leaving the place fills it. Bielefeld has 33609 and 33602, and
    // 33602 is the one expected.
    plz->setEditText(QString());
    Fokus(ort);
    Fokus(txt(6));
    QCOMPARE(plz->currentText(), QStringLiteral("33602"));

    // "Einlesen": every postcode row, every place once; the texts stay.
    QTest::mouseClick(Element<QPushButton>(m_fenster, QStringLiteral("cmdEinlesen")), Qt::LeftButton);
    // The postcode list keeps the duplicate 33428 row, while the place list holds each place once.
    // Both come out sorted.
    QCOMPARE(Listeneintraege(*plz), (QStringList{"33428", "33428", "33602", "33609"}));
    QCOMPARE(Listeneintraege(*ort), (QStringList{"Bielefeld", "Harsewinkel", "Marienfeld"}));
    QCOMPARE(plz->currentText(), QStringLiteral("33602"));
    QCOMPARE(ort->currentText(), QStringLiteral("Bielefeld"));
    // Choosing 33609 keeps Bielefeld, because that is the place stored for it.
    Waehlen(plz, QStringLiteral("33609"));
    QCOMPARE(ort->currentText(), QStringLiteral("Bielefeld"));

    // A failing read is logged and leaves both lists as they were.
    Datenbank().skriptAusfuehren(QStringLiteral("DROP TABLE PLZ;"));
    QTest::mouseClick(Element<QPushButton>(m_fenster, QStringLiteral("cmdEinlesen")), Qt::LeftButton);
    QCOMPARE(plz->count(), 4);
    QCOMPARE(ort->count(), 3);
    // The wait cursor is also removed when the read fails.
    QVERIFY(!QApplication::overrideCursor());
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().funktionsname, QStringLiteral("PLZOrt"));
    QCOMPARE(log.first().beschreibung, QStringLiteral("Fehler beim Ermitteln der Postleitzahlen und Orte."));
}

// The company master on the database a new installation gets to look at.
void TestFrmFirmenInfo::demodaten()
{
    // The environment from init is released first, so the demo environment is not built while it
    // still exists.
    m_umgebung.reset();
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    m_umgebung->kindfensterBereich();
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(meldungen().isEmpty());
    QCOMPARE(txt(1)->text(), QStringLiteral("Brandt Transporte GmbH"));
    QCOMPARE(liste("cmbAnrede")->currentText(), QStringLiteral("Firma"));
    QCOMPARE(txt(12)->text(), QStringLiteral("Sparkasse Bielefeld"));
    // Saving the unchanged demo record works, and its name is stored again as loaded.
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(gespeichert(QStringLiteral("Name"), 1).toString(), QStringLiteral("Brandt Transporte GmbH"));
}

// A wrong IBAN is refused before anything is stored; a right one is stored
// without blanks, the BIC in capitals.
void TestFrmFirmenInfo::eRechnungsangaben()
{
    Datenbank().skriptAusfuehren(kMandanten);
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    auto* iban = Element<QLineEdit>(m_fenster, QStringLiteral("txtIBAN"));
    iban->setText(QStringLiteral("DE62 4805 0161 0072 0045 18"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Die IBAN ist ungültig (Prüfziffer falsch)."});
    // The IBAN column stays NULL, so the refused save wrote nothing.
    QVERIFY(gespeichert(QStringLiteral("IBAN"), 1).isNull());

    m_umgebung->meldungen().leeren();
    // Lower case and blanks are accepted. They are stored without blanks, in capitals, as compared
    // below.
    iban->setText(QStringLiteral("de61 4805 0161 0072 0045 18"));
    Element<QLineEdit>(m_fenster, QStringLiteral("txtBIC"))->setText(QStringLiteral("spbide3bxxx"));
    Element<QLineEdit>(m_fenster, QStringLiteral("txtUStIdNr"))->setText(QStringLiteral("DE812447290"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(gespeichert(QStringLiteral("IBAN || '|' || BIC || '|' || UStIdNr"), 1).toString(),
             QStringLiteral("DE61480501610072004518|SPBIDE3BXXX|DE812447290"));
    // "Erstellen" empties the IBAN box, so it is not carried over into a new Mandant.
    m_fenster->Aufruf(QStringLiteral("Erstellen"));
    QCOMPARE(iban->text(), QString());
}

// A wrong creditor identifier is refused before anything is stored; a right
// one is stored without blanks in capitals; an empty one is allowed.
void TestFrmFirmenInfo::glaeubigerID()
{
    Datenbank().skriptAusfuehren(kMandanten);
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    auto* id = Element<QLineEdit>(m_fenster, QStringLiteral("txtGlaeubigerID"));
    QCOMPARE(id->text(), QString());
    id->setText(QStringLiteral("DE97ZZZ09999999999"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Die Prüfziffern der Gläubiger-ID DE97ZZZ09999999999 stimmen nicht."});
    QVERIFY(gespeichert(QStringLiteral("GlaeubigerID"), 1).isNull());

    m_umgebung->meldungen().leeren();
    id->setText(QStringLiteral("de98 zzz0 9999 9999 99"));
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    QCOMPARE(gespeichert(QStringLiteral("GlaeubigerID"), 1).toString(), QStringLiteral("DE98ZZZ09999999999"));
    // As with the IBAN, a new Mandant starts without the creditor identifier.
    m_fenster->Aufruf(QStringLiteral("Erstellen"));
    QCOMPARE(Element<QLineEdit>(m_fenster, QStringLiteral("txtGlaeubigerID"))->text(), QString());
}

// The DATEV tab: a Mandant without settings shows SKR03's accounts; the
// chart's button puts in the other chart's; saving the Mandant stores them.
void TestFrmFirmenInfo::datev()
{
    Datenbank().skriptAusfuehren(kMandanten);
    m_fenster = Kindfenster<frmFirmenInfo>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    // Short lookup for the boxes of the fourth tab.
    const auto feld = [this](const char* name) { return Element<QLineEdit>(m_fenster, QString::fromLatin1(name)); };
    QCOMPARE(Element<QTabWidget>(m_fenster, QStringLiteral("SSTab"))->tabText(3), QStringLiteral("DATEV"));
    QCOMPARE(feld("txtDatevBeraternummer")->text(), QString());
    // The three boxes are joined so one comparison checks their defaults for a Mandant without
    // saved settings.
    QCOMPARE(feld("txtDatevKonto19")->text() + feld("txtDatevKontoReverseCharge")->text() + feld("txtDatevBankkonto")->text(),
             QStringLiteral("840083381200"));
    QCOMPARE(feld("txtDatevDebitorenOffset")->text(), QStringLiteral("10000"));

    feld("txtDatevBeraternummer")->setText(QStringLiteral("1234567"));
    feld("txtDatevMandantennummer")->setText(QStringLiteral("10001"));
    // Choosing SKR04 alone does not change the accounts; the cmdDatevStandard click fills in that
    // chart's accounts.
    Waehlen(liste("cmbDatevKontenrahmen"), QStringLiteral("SKR04"));
    Waehlen(liste("cmbDatevWJBeginn"), QStringLiteral("Juli"));
    Element<QPushButton>(m_fenster, QStringLiteral("cmdDatevStandard"))->click();
    Ausfuehren(m_fenster, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Mandant geändert / erfasst!"});
    Datenbank db;
    // Lesen returns an empty optional if Mandant 1 has no stored settings, so QVERIFY(e) proves
    // the save wrote them.
    const std::optional<Datev::Einstellungen> e = Datev::Lesen(db, 1);
    QVERIFY(e);
    QCOMPARE(e->beraternummer, 1234567);
    QCOMPARE(e->mandantennummer, 10001);
    // The month chosen as "Juli" is stored as 7.
    QCOMPARE(e->wjBeginnMonat, 7);
    QCOMPARE(e->kontenrahmen, QStringLiteral("SKR04"));
    QCOMPARE((QList<qint64>{e->konto19, e->konto16, e->konto7, e->kontoReverseCharge, e->kontoAusfuhr,
                            e->kontoNichtSteuerbar, e->kontoSteuerfrei, e->bankkonto}),
             (QList<qint64>{4400, 4340, 4300, 4337, 4120, 4100, 4120, 1800}));
    // Maengel finds nothing missing in the settings as stored.
    QVERIFY(Datev::Maengel(*e).isEmpty());
}

QTEST_MAIN(TestFrmFirmenInfo)
#include "tst_frmFirmenInfo.moc"
