/*
 * Drives eight list editors for small master tables through their windows and checks what they
 * display, store, refuse and report. Editorfall describes one editor, with the rows keyed 5 and 9,
 * the expected box texts and the differences between editors. editorenTabelle turns the list into
 * data rows for several tests. init gives each test row a fresh Testumgebung with an active MDI
 * area, and cleanup destroys it. Boxes are found by the name "<praefix>_<nummer>" from the
 * editor's Konfiguration, box 0 being the key. Messages are collected by the environment instead
 * of shown, and tests empty them between steps.
 */
#include "Bedienung.h"
#include "Datenbank.h"
#include "Kindfenster.h"
#include "Listeneditoren.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Testumgebung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// One of the eight editors with two rows (keys 5 and 9) and what it shows and stores.
struct Editorfall {
    // Opens the editor window; it runs only when the test calls it, after init has made the MDI
    // area.
    std::function<Listeneditor*()> oeffnen;
    QString titel;
    QString nummernkreis;  // empty: the key is the last row's key + 1
    QString zeilen;        // inserts the rows 5 and 9
    // Expected texts of every box, key box 0 included, on the first and on the last row.
    QStringList ersteZeile;
    QStringList letzteZeile;
    QStringList aenderung;  // typed into boxes 1 ... for "Bearbeiten"
    QStringList neu;        // typed into boxes 1 ... for "Hinzufügen"
    // Empty when adding shows no message.
    QString erfolgsmeldung;
    // Boxes expected empty after a successful add.
    QList<int> nachHinzufuegenLeer;
    // Whether the function list offers "Löschen".
    bool loeschen = false;
    // Whether cmdAusfuehren is enabled when the window opens; only Anreden starts disabled.
    bool ausfuehrenAktiv = true;
    // Whether dates are stored with the time: 19 characters ("yyyy-MM-dd hh:mm:ss") instead of 10.
    bool mitUhrzeit = false;
    QString benutzerBeimAendern;  // column of the changing user; empty: none
};

template <typename T>
std::function<Listeneditor*()> editor()
{
    return [] { return static_cast<Listeneditor*>(Kindfenster<T>()); };
}

// Both quote characters and an umlaut, typed as new text; the stored value must equal the input
// unchanged.
const QString kQuotes = QStringLiteral("O'Neil \"Süd\"");

QList<Editorfall> editorfaelle()
{
    // Field order per entry: window, title, number range, rows, first and last row, change, new,
    // success message, boxes empty after adding, loeschen, ausfuehrenAktiv, mitUhrzeit,
    // changing-user column. The positions matter: later tests take at(2), at(6) and at(7).
    return {
        {editor<frmAnreden>(), "Anreden", "Anrede",
         "INSERT INTO Anreden (AnredeID, Anrede) VALUES (5, 'Herr'), (9, 'Frau');",
         {"5", "Herr"}, {"9", "Frau"}, {"Herr Dr."}, {kQuotes},
         "Daten erfolgreich gespeichert!", {}, true, false, true, "Aenderungsanwender"},
        {editor<frmBranchen>(), "Branchen", "Branche",
         "INSERT INTO Branchen (BranchenID, Bezeichnung) VALUES (5, 'Spedition'), (9, 'Handel');",
         {"5", "Spedition"}, {"9", "Handel"}, {"Logistik"}, {kQuotes},
         "Branche erfolgreich angelegt!", {1}, false, true, false, "Anwender"},
        {editor<frmKfzhersteller>(), "Kfz-Hersteller", "KfzHersteller",
         "INSERT INTO KfzHersteller (KfzHerstellerID, Hersteller) VALUES (5, 'MAN'), (9, 'DAF');",
         {"5", "MAN"}, {"9", "DAF"}, {"MAN Truck"}, {kQuotes},
         "Hersteller erfolgreich angelegt!", {1}, false, true, false, "Anwender"},
        {editor<frmKfztypen>(), "Kfz-Typen", "KfzTyp",
         "INSERT INTO Kfztypen (KfzTypID, Typ) VALUES (5, 'Sattelzug'), (9, 'Koffer');",
         {"5", "Sattelzug"}, {"9", "Koffer"}, {"Sattelzugmaschine"}, {kQuotes},
         "Kfztyp erfolgreich angelegt!", {1}, false, true, false, "Anwender"},
        {editor<frmWartungen>(), "Wartungen", "Wartung",
         "INSERT INTO Wartung (WartungsID, Wartung) VALUES (5, 'Ölwechsel'), (9, 'Inspektion');",
         {"5", "Ölwechsel"}, {"9", "Inspektion"}, {"Ölwechsel mit Filter"}, {kQuotes},
         "Wartung erfolgreich angelegt!", {1}, false, true, false, "Anwender"},
        {editor<frmZahlungsarten>(), "Zahlungsarten", "ZahlArt",
         "INSERT INTO Zahlungsarten (ZahlungsartID, Zahlungsart, Zahlweise) VALUES (5, 'Bar', 2), (9, 'Scheck', 4);",
         {"5", "Bar", "Barzahlung"}, {"9", "Scheck", "Sonstige"}, {"Barzahlung", "Karte"}, {kQuotes, "Lastschrift"},
         "Zahlungsart erfolgreich angelegt!", {1}, false, true, false, "Anwender"},
        {editor<frmZahlungsbedingungen>(), "Zahlungsbedingungen", "Zahlungsbedingung",
         "INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2, Bemerkung) "
         "VALUES (5, 'Netto 30', 30, 0, 0, ''), (9, 'Sofort', 0, 250, 0, 'Großkunden');",
         {"5", "Netto 30", "30", "0", "0", ""}, {"9", "Sofort", "0", "2,5", "0", "Großkunden"},
         {"Netto 45", "45", "1,5", "0", "geändert"}, {kQuotes, "10", "2", "1,25", "Zeile 1\nZeile 2"},
         {}, {0, 1, 2, 3, 4, 5}, true, true, false, {}},
        {editor<frmErloeskonten>(), "Erlöskonten", {},
         "INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto, Bemerkung) VALUES (5, 8400, 'Inland'), (9, 8300, '7 %');",
         {"5", "8400", "Inland"}, {"9", "8300", "7 %"}, {"8401", "geändert"}, {"8125", kQuotes},
         {}, {0, 1, 2}, true, true, false, {}},
    };
}

QString zeilenname(const Editorfall& fall)
{
    return fall.titel;
}

} // namespace

// Registers Editorfall so that QTest data columns can hold it.
Q_DECLARE_METATYPE(Editorfall)

class TestListeneditoren : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bearbeitenBlaetternHinzufuegen_data();
    void bearbeitenBlaetternHinzufuegen();
    void leereTabelle_data();
    void leereTabelle();
    void dublettenpruefung_data();
    void dublettenpruefung();
    void brancheOhneNeuenNamen();
    void vorhandenerNameBeimAendern();
    void anredeLoeschen();
    void vonAndererStationGeaendert();
    void loeschenMitFrage_data();
    void loeschenMitFrage();
    void zahlBeimVerlassen_data();
    void zahlBeimVerlassen();
    void zahlBeimAusfuehren();
    void statuszeile();
    void zahlweiseWaehlen();
    void demodaten_data();
    void demodaten();

private:
    static void editorenTabelle();
    QStringList feldtexte(const Listeneditor* editor) const;
    QWidget* feld(const Listeneditor* editor, int nummer) const;
    void eintippen(const Listeneditor* editor, const QStringList& werte) const;
    QStringList meldungen() { return m_umgebung->meldungen().texte(); }

    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestListeneditoren::init()
{
    // The MDI area is activated and the test waits for it, because focus checks such as those in
    // zahlBeimVerlassen need an active window.
    m_umgebung = std::make_unique<Testumgebung>();
    QMdiArea* bereich = m_umgebung->kindfensterBereich();
    bereich->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(bereich));
}

void TestListeneditoren::cleanup()
{
    // Destroys the environment after each test row; demodaten replaces it early with one on demo
    // data.
    m_umgebung.reset();
}

void TestListeneditoren::editorenTabelle()
{
    QTest::addColumn<Editorfall>("fall");
    for (const Editorfall& fall : editorfaelle())
        QTest::newRow(qPrintable(zeilenname(fall))) << fall;
}

QWidget* TestListeneditoren::feld(const Listeneditor* editor, int nummer) const
{
    // Boxes are named by the editor's prefix and a number from 0, 0 being the key.
    return Element(editor, QStringLiteral("%1_%2").arg(editor->konfiguration().praefix).arg(nummer));
}

QStringList TestListeneditoren::feldtexte(const Listeneditor* editor) const
{
    QStringList texte;
    // One text per configured field, so the result can be compared with ersteZeile and similar
    // lists.
    for (int nummer = 0; nummer < editor->konfiguration().felder.size(); ++nummer)
        texte << Text(feld(editor, nummer));
    return texte;
}

void TestListeneditoren::eintippen(const Listeneditor* editor, const QStringList& werte) const
{
    // Typing starts at box 1, so the key box is never typed into.
    for (int i = 0; i < werte.size(); ++i)
        TextSetzen(feld(editor, i + 1), werte.at(i));
}

void TestListeneditoren::bearbeitenBlaetternHinzufuegen_data()
{
    editorenTabelle();
}

void TestListeneditoren::bearbeitenBlaetternHinzufuegen()
{
    QFETCH(Editorfall, fall);
    // Inserts rows 5 and 9. A range value of 41 means the next drawn key is 42.
    Datenbank().skriptAusfuehren(fall.zeilen);
    if (!fall.nummernkreis.isEmpty())
        Datenbank().ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = 41 WHERE Schluessel = ?"), {fall.nummernkreis});
    const QString heute = QDate::currentDate().toString(Qt::ISODate);

    Listeneditor* editor = fall.oeffnen();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    const Listeneditor::Konfiguration& k = editor->konfiguration();
    const QString tabelle = k.tabelle;
    const QString schluessel = k.felder.at(0).spalte;
    const QString textspalte = k.felder.at(1).spalte;
    // Reads one column of the row with key id through its own connection, so it sees only what the
    // editor has stored.
    const auto gespeichert = [&](const QString& spalte, int id) {
        return Datenbank().wert(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(spalte, tabelle, schluessel), {id});
    };

    // Opening: the first row, the functions of the mode, the navigation at the start.
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->windowTitle(), fall.titel);
    QCOMPARE(qobject_cast<QMdiSubWindow*>(editor->parentWidget())->windowTitle(), fall.titel);
    QCOMPARE(feldtexte(editor), fall.ersteZeile);
    auto* funktion = Element<QComboBox>(editor, QStringLiteral("cmbFunktion"));
    auto* ausfuehren = Element<QPushButton>(editor, QStringLiteral("cmdAusfuehren"));
    QStringList funktionen{"Bitte wählen ...", "Bearbeiten"};
    if (fall.loeschen)
        funktionen << "Löschen";
    QCOMPARE(Listeneintraege(*funktion), funktionen);
    QCOMPARE(funktion->currentText(), QStringLiteral("Bitte wählen ..."));
    // Matches fall.ausfuehrenAktiv; only the Anreden entry sets it to false.
    QCOMPARE(ausfuehren->isEnabled(), fall.ausfuehrenAktiv);
    // With two rows, cmdNav_3 jumps to the last and cmdNav_1 steps back to the first; at each end
    // the two buttons pointing outward are disabled.
    const auto nav = [&](int i) { return Element<QPushButton>(editor, QStringLiteral("cmdNav_%1").arg(i)); };
    QVERIFY(nav(0)->isVisible() && nav(3)->isVisible());
    QVERIFY(!nav(0)->isEnabled() && !nav(1)->isEnabled());

    // Navigating to both ends and past them.
    QTest::mouseClick(nav(3), Qt::LeftButton);
    QCOMPARE(feldtexte(editor), fall.letzteZeile);
    QVERIFY(!nav(2)->isEnabled() && !nav(3)->isEnabled());
    QTest::mouseClick(nav(1), Qt::LeftButton);
    QCOMPARE(feldtexte(editor), fall.ersteZeile);
    // Stepping back past the first row keeps it and shows no message.
    QTest::mouseClick(nav(1), Qt::LeftButton);
    QCOMPARE(feldtexte(editor), fall.ersteZeile);
    QVERIFY(!nav(0)->isEnabled() && !nav(1)->isEnabled());
    QVERIFY(meldungen().isEmpty());

    // Changing the first row.
    eintippen(editor, fall.aenderung);
    // Changes row 5 using the values typed into boxes 1 onward.
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(gespeichert(textspalte, 5).toString(), fall.aenderung.first());
    // Today's ISO date followed, where the editor stores time, by the time: 10 or 19 characters.
    const QString geaendert = gespeichert(QStringLiteral("DatumAenderung"), 5).toString();
    QVERIFY2(geaendert.startsWith(heute), qPrintable(geaendert));
    QCOMPARE(geaendert.size(), fall.mitUhrzeit ? 19 : 10);
    // Anreden records the changing user in Aenderungsanwender, the next five editors in Anwender.
    // The last two record none, so Anwender stays NULL on the SQL-inserted row 5.
    if (!fall.benutzerBeimAendern.isEmpty())
        QCOMPARE(gespeichert(fall.benutzerBeimAendern, 5).toString(), QStringLiteral("Administrator"));
    else
        QVERIFY(gespeichert(QStringLiteral("Anwender"), 5).isNull());
    m_umgebung->meldungen().leeren();

    // The same window in mode "Erstellen": empty boxes, no navigation, one function.
    editor->Aufruf(QStringLiteral("Erstellen"));
    QVERIFY(!nav(0)->isVisible() && !nav(3)->isVisible());
    QCOMPARE(feldtexte(editor), QStringList(k.felder.size(), QString()));
    QCOMPARE(Listeneintraege(*funktion), (QStringList{"Bitte wählen ...", "Hinzufügen"}));

    // Adding draws the next key: one more than the range's value or than the last row.
    const int neuerSchluessel = fall.nummernkreis.isEmpty() ? 10 : 42;
    eintippen(editor, fall.neu);
    Ausfuehren(editor, QStringLiteral("Hinzufügen"));
    QCOMPARE(meldungen(), fall.erfolgsmeldung.isEmpty() ? QStringList() : QStringList{fall.erfolgsmeldung});
    m_umgebung->meldungen().leeren();
    QCOMPARE(gespeichert(textspalte, neuerSchluessel).toString(), fall.neu.first());
    const QString angelegt = gespeichert(QStringLiteral("DatumAnlage"), neuerSchluessel).toString();
    QVERIFY2(angelegt.startsWith(heute), qPrintable(angelegt));
    QCOMPARE(angelegt.size(), fall.mitUhrzeit ? 19 : 10);
    // Every editor stores the logged-in user on a new row.
    QCOMPARE(gespeichert(QStringLiteral("Anwender"), neuerSchluessel).toString(), QStringLiteral("Administrator"));
    if (!fall.nummernkreis.isEmpty()) {
        // The range now holds the key just drawn, so the next add draws 43.
        QCOMPARE(Datenbank().wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = ?"), {fall.nummernkreis}).toInt(),
                 neuerSchluessel);
    }
    // Boxes listed in nachHinzufuegenLeer must be empty; the others may keep their text.
    for (int nummer = 0; nummer < k.felder.size(); ++nummer) {
        if (fall.nachHinzufuegenLeer.contains(nummer))
            QVERIFY2(Text(feld(editor, nummer)).isEmpty(), qPrintable(QString::number(nummer)));
    }
    // If box 0 is kept and the key is shown, it shows the new key.
    if (!fall.nachHinzufuegenLeer.contains(0) && k.schluesselAnzeigen)
        QCOMPARE(Text(feld(editor, 0)), QString::number(neuerSchluessel));

    // Back to "Bearbeiten": the row that was current before; the new row at the end.
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(nav(0)->isVisible());
    QCOMPARE(Text(feld(editor, 0)), QStringLiteral("5"));
    QCOMPARE(Text(feld(editor, 1)), fall.aenderung.first());
    QTest::mouseClick(nav(3), Qt::LeftButton);
    QCOMPARE(Text(feld(editor, 0)), QString::number(neuerSchluessel));
    QCOMPARE(Text(feld(editor, 1)), fall.neu.first());
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());
}

void TestListeneditoren::leereTabelle_data()
{
    editorenTabelle();
}

// An empty list is reported and never written half; the first row can be added.
void TestListeneditoren::leereTabelle()
{
    QFETCH(Editorfall, fall);
    Listeneditor* editor = fall.oeffnen();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    const QString tabelle = editor->konfiguration().tabelle;
    const auto zeilen = [&] { return Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)).toInt(); };

    // With the table empty, opening reports a Fehler-style message and leaves every box empty.
    QCOMPARE(meldungen(), QStringList{"Bitte pflegen Sie Ihre Stammdaten!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QCOMPARE(feldtexte(editor), QStringList(editor->konfiguration().felder.size(), QString()));
    m_umgebung->meldungen().leeren();

    // Clicked without taking the focus: leaving an empty revenue-account box is refused on its own.
    Element<QPushButton>(editor, QStringLiteral("cmdNav_2"))->click();
    Element<QPushButton>(editor, QStringLiteral("cmdNav_0"))->click();
    QVERIFY(meldungen().isEmpty());

    // Changing and deleting are refused with the same message, so no row and no log entry are
    // written.
    eintippen(editor, fall.aenderung);
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Bitte pflegen Sie Ihre Stammdaten!"});
    if (fall.loeschen) {
        m_umgebung->meldungen().leeren();
        Ausfuehren(editor, QStringLiteral("Löschen"));
        QCOMPARE(meldungen(), QStringList{"Bitte pflegen Sie Ihre Stammdaten!"});
    }
    QCOMPARE(zeilen(), 0);
    QVERIFY(Logbucheintraege().isEmpty());

    // The first key: range value 0 + 1, or 1 for the first revenue account.
    m_umgebung->meldungen().leeren();
    editor->Aufruf(QStringLiteral("Erstellen"));
    eintippen(editor, fall.neu);
    Ausfuehren(editor, QStringLiteral("Hinzufügen"));
    QCOMPARE(zeilen(), 1);
    const QString schluessel = editor->konfiguration().felder.at(0).spalte;
    // The first key is 1 with or without a number range.
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT %1 FROM %2").arg(schluessel, tabelle)).toInt(), 1);
}

void TestListeneditoren::dublettenpruefung_data()
{
    QTest::addColumn<Editorfall>("fall");
    QTest::addColumn<QStringList>("eingabe");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<bool>("angenommen");

    const QList<Editorfall> faelle = editorfaelle();
    // Looks up an entry by title; the title must exist, as the result of find_if is dereferenced
    // unchecked.
    const auto fall = [&](const QString& titel) {
        return *std::find_if(faelle.begin(), faelle.end(), [&](const Editorfall& f) { return f.titel == titel; });
    };
    // The lists with a unique text compare it ignoring letter case.
    QTest::newRow("Branchen") << fall("Branchen") << QStringList{"spedition"} << "Diese Branche wurde schon angelegt!" << false;
    QTest::newRow("Kfz-Hersteller") << fall("Kfz-Hersteller") << QStringList{"man"} << "Dieser Hersteller wurde schon angelegt!"
                                    << false;
    QTest::newRow("Kfz-Typen") << fall("Kfz-Typen") << QStringList{"SATTELZUG"} << "Dieser Kfztyp wurde schon angelegt!" << false;
    QTest::newRow("Wartungen") << fall("Wartungen") << QStringList{"inspektion"} << "Diese Wartung wurde schon angelegt!" << false;
    QTest::newRow("Zahlungsarten") << fall("Zahlungsarten") << QStringList{"BAR"} << "Diese Zahlungsart wurde schon angelegt!"
                                   << false;
    // Salutations, payment terms and revenue accounts may repeat.
    QTest::newRow("Anreden") << fall("Anreden") << QStringList{"Herr"} << "Daten erfolgreich gespeichert!" << true;
    QTest::newRow("Zahlungsbedingungen") << fall("Zahlungsbedingungen") << QStringList{"Netto 30", "30", "", "", ""} << QString()
                                         << true;
    QTest::newRow("Erlöskonten") << fall("Erlöskonten") << QStringList{"8400", ""} << QString() << true;
}

void TestListeneditoren::dublettenpruefung()
{
    QFETCH(Editorfall, fall);
    QFETCH(QStringList, eingabe);
    QFETCH(QString, meldung);
    QFETCH(bool, angenommen);
    Datenbank().skriptAusfuehren(fall.zeilen);

    Listeneditor* editor = fall.oeffnen();
    editor->Aufruf(QStringLiteral("Erstellen"));
    eintippen(editor, eingabe);
    Ausfuehren(editor, QStringLiteral("Hinzufügen"));

    QCOMPARE(meldungen(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    // A refused duplicate is reported as Information.
    if (!meldung.isEmpty())
        QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    const int zeilen =
        Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM %1").arg(editor->konfiguration().tabelle)).toInt();
    // Two rows were inserted; an accepted add makes three.
    QCOMPARE(zeilen, angenommen ? 3 : 2);
}

// An industry's name is checked on change too, the row itself included.
void TestListeneditoren::brancheOhneNeuenNamen()
{
    // Only one row, so the name can clash with nothing but the row itself.
    Datenbank().skriptAusfuehren(QStringLiteral("INSERT INTO Branchen (BranchenID, Bezeichnung) VALUES (5, 'Spedition');"));
    frmBranchen* editor = Kindfenster<frmBranchen>();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    // Running "Bearbeiten" with the text unchanged is already refused, and DatumAenderung stays
    // NULL.
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Änderung nicht möglich, da diese Branche schon vorhanden ist!"});
    QVERIFY(Datenbank().wert(QStringLiteral("SELECT DatumAenderung FROM Branchen")).isNull());
}

// The other lists do not check on change; the store refuses a repeated
// unique text, the error is shown and logged, and nothing changes.
void TestListeneditoren::vorhandenerNameBeimAendern()
{
    // Entry 2 is Kfz-Hersteller, with rows MAN (5) and DAF (9).
    Datenbank().skriptAusfuehren(editorfaelle().at(2).zeilen);
    frmKfzhersteller* editor = Kindfenster<frmKfzhersteller>();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    // Renaming row 5 to DAF clashes with row 9.
    TextSetzen(feld(editor, 1), QStringLiteral("DAF"));
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));

    QCOMPARE(meldungen().size(), 1);
    // The store's error text follows "Fehler ist aufgetreten: " and a CRLF, under the title
    // FEHLER.
    QVERIFY(meldungen().first().startsWith(QStringLiteral("Fehler ist aufgetreten: \r\n")));
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, QStringLiteral("FEHLER"));
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT Hersteller FROM KfzHersteller WHERE KfzHerstellerID = 5")).toString(),
             QStringLiteral("MAN"));
    // Exactly one log entry, with the store's error number and the handler and form that raised
    // it.
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().fehlerNr, 3022);
    QCOMPARE(log.first().funktionsname, QStringLiteral("cmdAusfuehren_Click;Formular=Kfzhersteller"));

    // The row is still there to be changed.
    m_umgebung->meldungen().leeren();
    // The same window can store a distinct name right afterwards.
    TextSetzen(feld(editor, 1), QStringLiteral("MAN Truck & Bus"));
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
}

void TestListeneditoren::anredeLoeschen()
{
    // Customer 1 uses AnredeID 5, so only row 9 is free to delete.
    Datenbank().skriptAusfuehren(QStringLiteral("INSERT INTO Anreden (AnredeID, Anrede) VALUES (5, 'Herr'), (9, 'Frau');"
                                                "INSERT INTO Kunden (KundenNr, AnredeID, Name) VALUES (1, 5, 'Holzwerk');"));
    // Lists the remaining keys as one comma-separated text, e.g. "5,9".
    const auto anreden = [] { return Datenbank().wert(QStringLiteral("SELECT group_concat(AnredeID) FROM Anreden")).toString(); };
    frmAnreden* editor = Kindfenster<frmAnreden>();
    editor->Aufruf(QStringLiteral("Bearbeiten"));

    // In use by a customer: refused, the row stays and is still shown.
    Ausfuehren(editor, QStringLiteral("Löschen"));
    QCOMPARE(meldungen(), QStringList{"Der Datensatz kann nicht gelöscht werden, da diese Anredeform bereits verwendet wird!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QCOMPARE(anreden(), QStringLiteral("5,9"));
    QCOMPARE(feldtexte(editor), (QStringList{"5", "Herr"}));

    // Not in use: deleted without a question, the boxes emptied.
    m_umgebung->meldungen().leeren();
    // Moves to row 9, which no customer uses.
    QTest::mouseClick(Element<QPushButton>(editor, QStringLiteral("cmdNav_2")), Qt::LeftButton);
    Ausfuehren(editor, QStringLiteral("Löschen"));
    QCOMPARE(meldungen(), QStringList{"Daten wurden aus dem System entfernt!"});
    QCOMPARE(anreden(), QStringLiteral("5"));
    // After deleting, the boxes are emptied instead of showing another row.
    QCOMPARE(feldtexte(editor), (QStringList{"", ""}));

    // The deleted row can be neither deleted nor changed again.
    m_umgebung->meldungen().leeren();
    // Deleting and changing the deleted row each give the same message, and nothing is stored.
    Ausfuehren(editor, QStringLiteral("Löschen"));
    TextSetzen(feld(editor, 1), QStringLiteral("Frau Dr."));
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), (QStringList{"Dieser Datensatz wurde bereits gelöscht!", "Dieser Datensatz wurde bereits gelöscht!"}));
    QCOMPARE(anreden(), QStringLiteral("5"));
    QVERIFY(Datenbank().wert(QStringLiteral("SELECT Anrede FROM Anreden WHERE Anrede = 'Frau Dr.'")).isNull());

    // Navigating goes on from there.
    QTest::mouseClick(Element<QPushButton>(editor, QStringLiteral("cmdNav_1")), Qt::LeftButton);
    QCOMPARE(feldtexte(editor), (QStringList{"5", "Herr"}));
}

// frmAnreden only logs its store errors; a change refused because of another
// workstation's is reported all the same.
void TestListeneditoren::vonAndererStationGeaendert()
{
    const QString geaendert =
        QStringLiteral("Der Datensatz wurde zwischenzeitlich von einem anderen Benutzer geändert. Bitte laden Sie ihn neu.");
    Datenbank().skriptAusfuehren(QStringLiteral("INSERT INTO Anreden (AnredeID, Anrede) VALUES (5, 'Herr'), (9, 'Frau');"));
    const auto anrede = [](int id) {
        return Datenbank().wert(QStringLiteral("SELECT Anrede FROM Anreden WHERE AnredeID = ?"), {id}).toString();
    };
    frmAnreden* editor = Kindfenster<frmAnreden>();
    editor->Aufruf(QStringLiteral("Bearbeiten"));

    // Another workstation (a second connection) changes the row shown.
    Datenbank().ausfuehren(QStringLiteral("UPDATE Anreden SET Anrede = 'Herr Prof.' WHERE AnredeID = 5"));
    TextSetzen(feld(editor, 1), QStringLiteral("Herr Dr."));
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    // The change is refused with a Warnung. The store keeps the other value, the boxes keep the
    // user's input, and error 3197 is logged.
    QCOMPARE(meldungen(), QStringList{geaendert});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Warnung);
    QCOMPARE(anrede(5), QStringLiteral("Herr Prof."));
    QCOMPARE(feldtexte(editor), (QStringList{"5", "Herr Dr."}));
    QCOMPARE(Logbucheintraege().last().fehlerNr, 3197);
    QCOMPARE(Logbucheintraege().last().funktionsname, QStringLiteral("cmdAusfuehren_Click;Formular=Anreden"));

    // Told so, the user may store the input as it stands.
    m_umgebung->meldungen().leeren();
    // Repeating the same action now stores the input.
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(anrede(5), QStringLiteral("Herr Dr."));

    // Deleting a row changed meanwhile is refused as well.
    m_umgebung->meldungen().leeren();
    // Moves to row 9 before the other connection changes it.
    QTest::mouseClick(Element<QPushButton>(editor, QStringLiteral("cmdNav_2")), Qt::LeftButton);
    Datenbank().ausfuehren(QStringLiteral("UPDATE Anreden SET Anrede = 'Frau Dr.' WHERE AnredeID = 9"));
    Ausfuehren(editor, QStringLiteral("Löschen"));
    QCOMPARE(meldungen(), QStringList{geaendert});
    QCOMPARE(anrede(9), QStringLiteral("Frau Dr."));
}

void TestListeneditoren::loeschenMitFrage_data()
{
    QTest::addColumn<Editorfall>("fall");
    QTest::addColumn<QString>("frage");
    QTest::addColumn<QStringList>("danach");

    // Indices 6 and 7 follow the order of editorfaelle.
    const Editorfall zahlungsbedingungen = editorfaelle().at(6);
    const Editorfall erloeskonten = editorfaelle().at(7);
    // The revenue-account question names the account number, and its boxes are empty afterwards.
    // Payment terms ask without naming the row and keep the deleted row's texts.
    QTest::newRow("Erlöskonten") << erloeskonten << "Erlöskonto: 8400 wirklich löschen?" << QStringList{"", "", ""};
    QTest::newRow("Zahlungsbedingungen") << zahlungsbedingungen << "Zahlungsbedingung wirklich löschen?"
                                         << zahlungsbedingungen.ersteZeile;
}

void TestListeneditoren::loeschenMitFrage()
{
    QFETCH(Editorfall, fall);
    QFETCH(QString, frage);
    QFETCH(QStringList, danach);
    Datenbank().skriptAusfuehren(fall.zeilen);
    Listeneditor* editor = fall.oeffnen();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    const auto zeilen = [&] {
        return Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM %1").arg(editor->konfiguration().tabelle)).toInt();
    };

    // No is the default answer.
    Ausfuehren(editor, QStringLiteral("Löschen"));
    QCOMPARE(meldungen(), QStringList{frage});
    const Meldung::Eintrag& eintrag = m_umgebung->meldungen().eintraege().first();
    // A Yes/No question with No preselected, under the application title.
    QCOMPARE(eintrag.symbol, Meldung::Symbol::Frage);
    QCOMPARE(eintrag.knoepfe, Meldung::Knoepfe::JaNein);
    QCOMPARE(eintrag.vorgabe, Meldung::Antwort::Nein);
    QCOMPARE(eintrag.titel, QStringLiteral("Torvanis 2004 [Server] "));
    // With No as the answer, both rows remain.
    QCOMPARE(zeilen(), 2);

    m_umgebung->meldungen().leeren();
    // The next question is answered Yes, so the row is deleted.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    Ausfuehren(editor, QStringLiteral("Löschen"));
    QCOMPARE(meldungen(), QStringList{frage});
    QCOMPARE(zeilen(), 1);
    QCOMPARE(feldtexte(editor), danach);
}

void TestListeneditoren::zahlBeimVerlassen_data()
{
    QTest::addColumn<Editorfall>("fall");
    QTest::addColumn<int>("pruefFeld");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("verlassen");  // the box left
    QTest::addColumn<int>("ziel");       // the box clicked into; -1: the function list
    QTest::addColumn<int>("symbol");     // -1: accepted

    const Editorfall zahlungsbedingungen = editorfaelle().at(6);
    const Editorfall erloeskonten = editorfaelle().at(7);
    const int information = static_cast<int>(Meldung::Symbol::Information);
    const int fehler = static_cast<int>(Meldung::Symbol::Fehler);
    // Revenue accounts: whichever box is left, the account number is checked.
    QTest::newRow("Erlöskonto leer") << erloeskonten << 1 << "" << 1 << 2 << information;
    QTest::newRow("Erlöskonto Buchstaben, ID-Feld verlassen") << erloeskonten << 1 << "84a0" << 0 << 1 << information;
    QTest::newRow("Erlöskonto Bemerkung verlassen") << erloeskonten << 1 << "x" << 2 << -1 << information;
    QTest::newRow("Erlöskonto Bruch") << erloeskonten << 1 << "8400,5" << 1 << 2 << information;
    QTest::newRow("Erlöskonto gültig") << erloeskonten << 1 << "8400" << 1 << 2 << -1;
    // Payment terms: each number box checks itself.
    QTest::newRow("Skonto Buchstaben") << zahlungsbedingungen << 3 << "abc" << 3 << 4 << fehler;
    QTest::newRow("Skonto Dezimal") << zahlungsbedingungen << 3 << "2,5" << 3 << 4 << -1;
    QTest::newRow("Skonto Punkt statt Komma") << zahlungsbedingungen << 3 << "2.5" << 3 << 4 << fehler;
    QTest::newRow("Skonto drei Nachkommastellen") << zahlungsbedingungen << 3 << "2,125" << 3 << 4 << fehler;
    QTest::newRow("Skontotage leer") << zahlungsbedingungen << 2 << "" << 2 << 3 << fehler;
    // "abc" sits in box 2 while box 1 is left, so nothing is checked.
    QTest::newRow("Textfeld verlassen prüft nichts") << zahlungsbedingungen << 2 << "abc" << 1 << 5 << -1;
}

// A non-numeric entry is reported once, the box emptied and focused again.
void TestListeneditoren::zahlBeimVerlassen()
{
    QFETCH(Editorfall, fall);
    QFETCH(int, pruefFeld);
    QFETCH(QString, eingabe);
    QFETCH(int, verlassen);
    QFETCH(int, ziel);
    QFETCH(int, symbol);
    Datenbank().skriptAusfuehren(fall.zeilen);
    Listeneditor* editor = fall.oeffnen();
    editor->Aufruf(QStringLiteral("Erstellen"));
    // The other number boxes hold numbers, so only the box under test can be refused.
    for (int nummer = 1; nummer < editor->konfiguration().felder.size(); ++nummer) {
        if (editor->konfiguration().felder.at(nummer).zahl != Listeneditor::Zahl::Keine)
            TextSetzen(feld(editor, nummer), QStringLiteral("1"));
    }

    // Focus is placed in the box to be left before the text is set, so the check runs on the
    // following focus change.
    Fokus(feld(editor, verlassen));
    QCOMPARE(QApplication::focusWidget(), feld(editor, verlassen));
    m_umgebung->meldungen().leeren();
    TextSetzen(feld(editor, pruefFeld), eingabe);
    // Moving focus to the target box, or to the function list when ziel is −1, triggers the check.
    Fokus(ziel < 0 ? Element(editor, QStringLiteral("cmbFunktion")) : feld(editor, ziel));

    // Accepted: no message, and the text stays as typed.
    if (symbol < 0) {
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(Text(feld(editor, pruefFeld)), eingabe);
        return;
    }
    QCOMPARE(meldungen(), QStringList{"Es sind nur nummerische Werte erlaubt!"});
    QCOMPARE(static_cast<int>(m_umgebung->meldungen().eintraege().first().symbol), symbol);
    // A refused box is emptied and regains focus.
    QCOMPARE(Text(feld(editor, pruefFeld)), QString());
    QCOMPARE(QApplication::focusWidget(), feld(editor, pruefFeld));
}

// The accelerator runs a function without leaving the box: numbers are
// checked again before storing; empty discounts are stored as 0.
void TestListeneditoren::zahlBeimAusfuehren()
{
    frmZahlungsbedingungen* editor = Kindfenster<frmZahlungsbedingungen>();
    editor->Aufruf(QStringLiteral("Erstellen"));
    m_umgebung->meldungen().leeren();
    auto* ausfuehren = Element<QPushButton>(editor, QStringLiteral("cmdAusfuehren"));
    // The function is chosen directly and the button is clicked without moving focus, so no check
    // runs on leaving a box.
    Waehlen(Element<QComboBox>(editor, QStringLiteral("cmbFunktion")), QStringLiteral("Hinzufügen"));

    // "zwei" in the first discount box is refused at execution, and no row is written.
    eintippen(editor, {"Netto", "30", "zwei", "", ""});
    ausfuehren->click();
    QCOMPARE(meldungen(), QStringList{"Es sind nur nummerische Werte erlaubt!"});
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT COUNT(*) FROM Zahlungsbedingungen")).toInt(), 0);

    m_umgebung->meldungen().leeren();
    // Empty discounts are stored as 0, and an empty remark as an empty text, not NULL.
    eintippen(editor, {"Netto", "30", "", "", ""});
    ausfuehren->click();
    QVERIFY(meldungen().isEmpty());
    Datenbank db;
    const Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Zahlungsbedingungen"));
    QCOMPARE(satz.anzahl(), 1);
    QCOMPARE(satz.feld(QStringLiteral("Skontotage")), QVariant(30));
    QCOMPARE(satz.feld(QStringLiteral("Skonto1")), QVariant(0));
    QCOMPARE(satz.feld(QStringLiteral("Skonto2")), QVariant(0));
    QVERIFY(!satz.istNull(QStringLiteral("Bemerkung")));
    QCOMPARE(satz.text(QStringLiteral("Bemerkung")), QString());
}

void TestListeneditoren::statuszeile()
{
    frmKfzhersteller* editor = Kindfenster<frmKfzhersteller>();
    editor->Aufruf(QStringLiteral("Erstellen"));
    Fokus(feld(editor, 1));
    // Each box sets its own status-bar text; the function list sets a single blank.
    QCOMPARE(Statuszeilentext(), QStringLiteral("Geben Sie hier den Automobilhersteller ein!"));
    Fokus(Element(editor, QStringLiteral("cmbFunktion")));
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));

    // Closing the window resets the status bar to a blank, whatever it held before.
    StatuszeileSetzen(QStringLiteral("Hinweis"));
    qobject_cast<QMdiSubWindow*>(editor->parentWidget())->close();
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));
    // QTRY_VERIFY waits until the area lists no more subwindows.
    QTRY_VERIFY(m_umgebung->kindfensterBereich()->subWindowList().isEmpty());
}

// The payment kind is a fixed list; what is chosen is stored as its number,
// and a new payment type without a choice is a transfer.
void TestListeneditoren::zahlweiseWaehlen()
{
    Datenbank().skriptAusfuehren(QStringLiteral("INSERT INTO Zahlungsarten (ZahlungsartID, Zahlungsart, Zahlweise) "
                                                "VALUES (5, 'Bar', 2);"));
    Listeneditor* editor = Kindfenster<frmZahlungsarten>();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    // Box 2 is a combo box that allows no typing; the stored 2 selects the third entry.
    auto* zahlweise = qobject_cast<QComboBox*>(feld(editor, 2));
    QVERIFY(zahlweise && !zahlweise->isEditable());
    QCOMPARE(Listeneintraege(*zahlweise), (QStringList{"Überweisung", "Lastschrift", "Barzahlung", "Karte", "Sonstige"}));
    QCOMPARE(zahlweise->currentText(), QStringLiteral("Barzahlung"));
    const auto gespeichert = [](int id) {
        return Datenbank().wert(QStringLiteral("SELECT Zahlweise FROM Zahlungsarten WHERE ZahlungsartID = ?"), {id}).toInt();
    };

    // The stored number is the index of the chosen entry: Lastschrift 1, Karte 3, Überweisung 0.
    for (const auto& [text, zahl] : {std::pair{"Lastschrift", 1}, {"Karte", 3}, {"Überweisung", 0}}) {
        zahlweise->setCurrentIndex(zahlweise->findText(QString::fromUtf8(text)));
        Ausfuehren(editor, QStringLiteral("Bearbeiten"));
        QCOMPARE(gespeichert(5), zahl);
    }

    editor->Aufruf(QStringLiteral("Erstellen"));
    // A new entry starts with nothing chosen (index −1) and is stored as 0.
    QCOMPARE(zahlweise->currentIndex(), -1);
    eintippen(editor, {QStringLiteral("Rechnung")});
    Ausfuehren(editor, QStringLiteral("Hinzufügen"));
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT Zahlweise FROM Zahlungsarten WHERE Zahlungsart = 'Rechnung'")).toInt(), 0);
}

void TestListeneditoren::demodaten_data()
{
    editorenTabelle();
}

// The editors on the database a new installation gets to look at.
void TestListeneditoren::demodaten()
{
    QFETCH(Editorfall, fall);
    // Replaces the empty environment with one on demo data; the MDI area is created before the
    // editor opens.
    m_umgebung.reset();
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    m_umgebung->kindfensterBereich();
    Listeneditor* editor = fall.oeffnen();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(meldungen().isEmpty());
    // On the demo data every editor starts at key 1 with a non-empty text.
    QCOMPARE(Text(feld(editor, 0)), QStringLiteral("1"));
    QVERIFY(!Text(feld(editor, 1)).isEmpty());
    QTest::mouseClick(Element<QPushButton>(editor, QStringLiteral("cmdNav_3")), Qt::LeftButton);
    // A number box gets a digit appended so that it stays numeric; a text box gets " neu".
    const bool zahl = editor->konfiguration().felder.at(1).zahl != Listeneditor::Zahl::Keine;
    TextSetzen(feld(editor, 1), Text(feld(editor, 1)) + (zahl ? QStringLiteral("1") : QStringLiteral(" neu")));
    Ausfuehren(editor, QStringLiteral("Bearbeiten"));
    QCOMPARE(meldungen(), QStringList{"Daten erfolgreich geändert!"});
}

QTEST_MAIN(TestListeneditoren)
#include "tst_listeneditoren.moc"
