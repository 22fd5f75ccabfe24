// Dunning levels and reminders on a real database, driven through both screens.
#include "Bedienung.h"
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Mahnwesen.h"
#include "Schreibvorgaenge.h"
#include "Transaktion.h"
#include "Uhr.h"
#include "frmMahnstufen.h"
#include "frmMahnungErstellen.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const QString kFalscheDaten = QStringLiteral("Sie haben 1 Feld(er) mit falschen Daten gefüllt.");
const QString kErzeugt = QStringLiteral("Mahnung wurde erzeugt.");
const QString kDoppelt = QStringLiteral("Diese Rechnung wurde bereits mit der ausgewählten Mahnstufe angemahnt.\r\n"
                                        "Wählen Sie bitte eine andere Mahnstufe.");
const QString kStufeFehlt =
    QStringLiteral("Zu dieser Mahnstufe wurde keine Daten erfasst!\r\nBitte pflegen Sie Ihre Stammdaten!");
const QString kKeineMahnung = QStringLiteral("Keine Mahnung zu dieser Rechnung mit der ausgewählten Mahnstufe gefunden.");
const QString kNichtMahnbar =
    QStringLiteral("Die Rechnung wurde inzwischen gebucht oder storniert und kann nicht mehr angemahnt werden.");

// Runs a query on its own Datenbank object and returns db.wert's result, so checks do not go
// through either screen; the werte fill the ? placeholders in order, and by default there are
// none.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Same as wert, for statements that return nothing, such as the DELETE, UPDATE and CREATE TRIGGER
// calls that set up a test before a screen opens.
void ausfuehren(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    db.ausfuehren(sql, werte);
}

// Counts reminder rows of one invoice in 2026, the year of every invoice the tests pick; for
// example, after one successful Erzeugen on "2026-6", mahnungen(6) is 1.
int mahnungen(qint32 nummer)
{
    return wert(QStringLiteral("SELECT COUNT(*) FROM Mahnvorschlag WHERE RechnungsNr = ? AND RechnungsJahr = 2026"), {nummer})
        .toInt();
}

// Fixes the clock at 9:30 on the given day; the lambda captures the date by value, so it stays
// valid after this returns. Stored dates such as DatumAnlage 2026-03-10 come from this, and
// cleanup installs an empty function again.
void heuteIst(const QDate& tag)
{
    Uhr::setzen([tag] { return QDateTime(tag, QTime(9, 30)); });
}

} // namespace

// Each private slot is one Qt test, and Qt runs init before each one and cleanup after it, so
// every test starts from fresh demo data and neither screen is open.
class TestMahnwesen : public QObject
{
    Q_OBJECT

private slots:
    // Builds a new environment with demo data, sets the user "Tester" that later appears in the
    // Anwender columns, clears the active process and fixes today at 2026-03-10.
    void init();
    // Destroys both screens first, then removes the report starter and the fixed clock, and drops
    // the environment last, so no screen outlives the environment it was opened on.
    void cleanup();

    // Levels
    void gebuehrUndNachfrist_data();
    void gebuehrUndNachfrist();
    void gebuehrAlsBruchIstFehler();
    void neueUndGeaenderteStufe();
    void ohneStufeOderTitelNichtsGespeichert();
    void texteHoechstens400Zeichen();
    void speicherfehlerGemeldetEingabenBleiben();

    // Reminders
    void listeVorgangUndFunktionen();
    void erzeugenZweimal();
    void stufeFehlt();
    void ohneRechnung();
    void inzwischenGebuchtOderStorniert_data();
    void inzwischenGebuchtOderStorniert();
    void loeschen();
    void druckenUndVorschau();
    void zweiProgrammeGleichzeitig();

private:
    // Finds a child by object name in the open screen, trying the levels screen first if it
    // exists; T defaults to QWidget for callers that only read text.
    template <typename T = QWidget>
    T* element(const QString& name) const
    {
        QWidget* fenster = m_stufen ? static_cast<QWidget*>(m_stufen.get()) : m_mahnung.get();
        return Element<T>(fenster, name);
    }
    // Boxes 0 to 5 hold title, days, fee, grace period, header text and footer text, in the same
    // order as the columns checked in neueUndGeaenderteStufe.
    QWidget* feld(int i) const { return element(QStringLiteral("txtMahnstufe_%1").arg(i)); }
    void stufenOeffnen();
    void mahnungOeffnen();
    void stufeWaehlen(int stufe);
    void eingeben(int i, const QString& text);
    void speichern() { QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdSpeichern")), Qt::LeftButton); }
    void rechnungWaehlen(const QString& eintrag) { Waehlen(element<QComboBox>(QStringLiteral("cmbRechnungsNr")), eintrag); }
    void funktion(const QString& name);
    // Texts of every message the environment recorded in this test; letzteMeldung takes the last
    // one and gives an empty string if none was shown.
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }
    QString letzteMeldung() const { return meldungen().isEmpty() ? QString() : meldungen().constLast(); }

    // Rebuilt in init and dropped in cleanup; the screens below are created on demand and may be
    // null.
    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<frmMahnstufen> m_stufen;
    std::unique_ptr<frmMahnungErstellen> m_mahnung;
};

void TestMahnwesen::init()
{
    // Demo data gives level 2 "1. Mahnung" with a fee of 5,00 and a grace period of 10, plus one
    // unprinted level-1 reminder for invoice 3.
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Laufzeit::AktuellerAnwender = QStringLiteral("Tester");
    Laufzeit::AktiverVorgang.clear();
    heuteIst(QDate(2026, 3, 10));
}

void TestMahnwesen::cleanup()
{
    m_stufen.reset();
    m_mahnung.reset();
    BerichtsstarterSetzen({});
    Uhr::setzen({});
    m_umgebung.reset();
}

void TestMahnwesen::stufenOeffnen()
{
    m_stufen = std::make_unique<frmMahnstufen>();
    m_stufen->show();
    // A failing QVERIFY here only leaves this helper, but Qt still marks the test as failed.
    QVERIFY(QTest::qWaitForWindowActive(m_stufen.get()));
}

void TestMahnwesen::mahnungOeffnen()
{
    m_mahnung = std::make_unique<frmMahnungErstellen>();
    m_mahnung->show();
    QVERIFY(QTest::qWaitForWindowActive(m_mahnung.get()));
}

// Types into the box and leaves it, as the user would.
void TestMahnwesen::eingeben(int i, const QString& text)
{
    // Moving focus to another box afterwards (box 1 when editing box 0) makes the box lose focus,
    // which is when the fee gets reformatted, for example "7" to "7,00".
    Fokus(feld(i));
    TextSetzen(feld(i), text);
    Fokus(feld(i == 0 ? 1 : 0));
}

// Clicks the option's indicator (a stretched option does not take clicks beside its text).
void TestMahnwesen::stufeWaehlen(int stufe)
{
    auto* option = element<QRadioButton>(QStringLiteral("optMahnstufe_%1").arg(stufe));
    // x = 6 lands on the indicator at the left edge, and the height halved puts the click on its
    // vertical middle.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void TestMahnwesen::funktion(const QString& name)
{
    // Picks the function by its text, then presses the single execute button, which carries out
    // whatever is selected.
    Waehlen(element<QComboBox>(QStringLiteral("cmbFunktionen")), name);
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdMahnungErzeugen")), Qt::LeftButton);
}

// Levels ---------------------------------------------------------------------

void TestMahnwesen::gebuehrUndNachfrist_data()
{
    QTest::addColumn<QString>("gebuehr");
    QTest::addColumn<QString>("nachfrist");
    QTest::addColumn<QString>("angezeigt");  // the fee box after leaving it
    // Money is expected in whole cents, so 7 becomes 700 and 12,50 becomes 1250.
    QTest::addColumn<qint64>("cent");        // -1: refused, nothing stored

    QTest::newRow("7 wird 7,00") << "7" << "14" << "7,00" << qint64(700);
    QTest::newRow("0,50") << "0,50" << "0" << "0,50" << qint64(50);
    // The thousands dot is dropped when the box is left, so "1.000,50" shows as "1000,50" and is
    // stored as 100050 cents.
    QTest::newRow("Tausenderpunkt") << "1.000,50" << "99" << "1000,50" << qint64(100050);
    QTest::newRow("Gebühr leer") << "" << "7" << "" << qint64(-1);
    QTest::newRow("Gebühr abc") << "abc" << "7" << "abc" << qint64(-1);
    // Being reformatted is not being accepted: "-5" is shown as "-5,00" but saving still refuses
    // it.
    QTest::newRow("Gebühr negativ") << "-5" << "7" << "-5,00" << qint64(-1);
    // Text the box cannot format stays exactly as typed, as with "abc" and a third decimal place.
    QTest::newRow("drei Nachkommastellen") << "5,555" << "7" << "5,555" << qint64(-1);
    QTest::newRow("Nachfrist leer") << "5" << "" << "5,00" << qint64(-1);
    // The grace period must be a whole number, so 1,5 is refused even though the fee is valid.
    QTest::newRow("Nachfrist 1,5") << "5" << "1,5" << "5,00" << qint64(-1);
    QTest::newRow("Nachfrist abc") << "5" << "abc" << "5,00" << qint64(-1);
}

void TestMahnwesen::gebuehrUndNachfrist()
{
    QFETCH(QString, gebuehr);
    QFETCH(QString, nachfrist);
    QFETCH(QString, angezeigt);
    QFETCH(qint64, cent);
    // Level 3 is removed first, so a refused save can be detected as the row still being absent.
    ausfuehren(QStringLiteral("DELETE FROM Mahnstufen WHERE MahnstufenID = 3"));
    stufenOeffnen();
    stufeWaehlen(3);
    eingeben(0, QStringLiteral("Letzte Mahnung"));
    eingeben(2, gebuehr);
    QCOMPARE(Text(feld(2)), angezeigt);
    eingeben(3, nachfrist);
    speichern();

    if (cent < 0) {
        QVERIFY2(letzteMeldung().startsWith(kFalscheDaten), qPrintable(letzteMeldung()));
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Mahnstufen WHERE MahnstufenID = 3")).toInt(), 0);
        return;
    }
    QCOMPARE(letzteMeldung(), QStringLiteral("Mahnstufe wurde gespeichert/geändert!"));
    // The fee is read back as an integer number of cents, while the grace period must come back as
    // the same text that was typed.
    QCOMPARE(wert(QStringLiteral("SELECT Mahngebuehr FROM Mahnstufen WHERE MahnstufenID = 3")).toLongLong(), cent);
    QCOMPARE(wert(QStringLiteral("SELECT Nachfrist FROM Mahnstufen WHERE MahnstufenID = 3")).toString(), nachfrist);
    // Read back as stored.
    stufeWaehlen(1);
    stufeWaehlen(3);
    QCOMPARE(Text(feld(2)), angezeigt);
}

// A fee another program wrote as a fraction is an error, not a rounded fee.
void TestMahnwesen::gebuehrAlsBruchIstFehler()
{
    Datenbank db;
    // 500.5 is not a whole number of cents; reading that level must raise error number 13 instead
    // of rounding the fee.
    FremdSchreiben(db, QStringLiteral("UPDATE Mahnstufen SET Mahngebuehr = 500.5 WHERE MahnstufenID = 2"));
    QCOMPARE(FehlernummerBeim([&] { Mahnwesen::MahnstufeLesen(db, 2); }), 13);
}

void TestMahnwesen::neueUndGeaenderteStufe()
{
    ausfuehren(QStringLiteral("DELETE FROM Mahnstufen WHERE MahnstufenID = 3"));
    stufenOeffnen();
    stufeWaehlen(2);
    QCOMPARE(Text(feld(0)), QStringLiteral("1. Mahnung"));
    QCOMPARE(Text(feld(2)), QStringLiteral("5,00"));
    QCOMPARE(Text(feld(3)), QStringLiteral("10"));
    stufeWaehlen(3);
    // After the delete, every one of the six boxes of level 3 must be empty, not left over from
    // level 2.
    for (int i = 0; i <= 5; ++i)
        QCOMPARE(Text(feld(i)), QString());

    const QStringList neu{"Inkasso-Ankündigung", "10", "12,50", "5", "Kopf", "Fuß"};
    for (int i = 0; i <= 5; ++i)
        eingeben(i, neu.at(i));
    speichern();
    // Joins the whole row into one string; a missing change date shows as '-' through COALESCE.
    const QString zeile = QStringLiteral("SELECT Bezeichnung || '|' || Mahntage || '|' || Mahngebuehr || '|' || Nachfrist || '|' || "
                                         "Kopftext || '|' || Fusstext || '|' || DatumAnlage || '|' || "
                                         "COALESCE(DatumAenderung, '-') || '|' || Anwender FROM Mahnstufen WHERE MahnstufenID = 3");
    // The first save creates the row: 12,50 is stored as 1250, the creation date comes from the
    // fixed clock and there is no change date yet.
    QCOMPARE(wert(zeile).toString(), QStringLiteral("Inkasso-Ankündigung|10|1250|5|Kopf|Fuß|2026-03-10|-|Tester"));

    // A later day and another user: the second save must keep DatumAnlage and set DatumAenderung
    // and Anwender instead.
    heuteIst(QDate(2026, 4, 2));
    Laufzeit::AktuellerAnwender = QStringLiteral("Zweite");
    eingeben(0, QStringLiteral("Inkasso"));
    speichern();
    QCOMPARE(wert(zeile).toString(), QStringLiteral("Inkasso|10|1250|5|Kopf|Fuß|2026-03-10|2026-04-02|Zweite"));
    QCOMPARE(meldungen().count(QStringLiteral("Mahnstufe wurde gespeichert/geändert!")), 2);
}

void TestMahnwesen::ohneStufeOderTitelNichtsGespeichert()
{
    // A snapshot of every level's id and title, which must be unchanged after both refused saves.
    const QString alle = QStringLiteral("SELECT group_concat(MahnstufenID || Bezeichnung) FROM Mahnstufen");
    const QString vorher = wert(alle).toString();
    stufenOeffnen();
    // No level is selected yet, so saving must ask for one before it looks at the boxes.
    eingeben(0, QStringLiteral("Ohne Stufe"));
    eingeben(2, QStringLiteral("1"));
    eingeben(3, QStringLiteral("7"));
    speichern();
    QCOMPARE(letzteMeldung(), QStringLiteral("Bitte wählen Sie zuerst eine Mahnstufe aus!"));

    stufeWaehlen(1);
    // An empty title is a missing field, which gets a different message from a wrongly filled one.
    eingeben(0, QString());
    speichern();
    QVERIFY(letzteMeldung().startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(wert(alle).toString(), vorher);
}

void TestMahnwesen::texteHoechstens400Zeichen()
{
    stufenOeffnen();
    stufeWaehlen(1);
    for (int i : {4, 5}) {
        auto* text = static_cast<QPlainTextEdit*>(feld(i));
        text->clear();
        // 401 characters pasted from the clipboard must be cut to 400, and typing two more must
        // not make the text grow.
        QApplication::clipboard()->setText(QString(401, QLatin1Char('x')));
        text->paste();
        QCOMPARE(text->toPlainText().size(), 400);
        QTest::keyClicks(text, QStringLiteral("yz"));
        QCOMPARE(text->toPlainText().size(), 400);
    }
    speichern();
    // The stored texts must have the same 400-character limit as the boxes.
    QCOMPARE(wert(QStringLiteral("SELECT length(Kopftext) || '/' || length(Fusstext) FROM Mahnstufen WHERE MahnstufenID = 1"))
                 .toString(),
             QStringLiteral("400/400"));
}

void TestMahnwesen::speicherfehlerGemeldetEingabenBleiben()
{
    // The trigger aborts every UPDATE on Mahnstufen, so saving an existing level has to fail
    // inside the database.
    ausfuehren(QStringLiteral("CREATE TRIGGER kein_aendern BEFORE UPDATE ON Mahnstufen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    stufenOeffnen();
    stufeWaehlen(2);
    eingeben(0, QStringLiteral("Neuer Titel"));
    speichern();
    const Meldung::Eintrag meldung = m_umgebung->meldungen().eintraege().constLast();
    QCOMPARE(meldung.titel, QStringLiteral("FEHLER"));
    QVERIFY(meldung.text.startsWith(QStringLiteral("Fehler ist aufgetreten: ")));
    // The error is also logged under the click handler's name together with the form.
    QCOMPARE(Logbucheintraege().constLast().funktionsname, QStringLiteral("cmdSpeichern_Click;Formular=Mahnstufen"));
    // The typed title stays in the box after the failure while the table keeps its old title.
    QCOMPARE(Text(feld(0)), QStringLiteral("Neuer Titel"));
    QCOMPARE(wert(QStringLiteral("SELECT Bezeichnung FROM Mahnstufen WHERE MahnstufenID = 2")).toString(), QStringLiteral("1. Mahnung"));
}

// Reminders ------------------------------------------------------------------

void TestMahnwesen::listeVorgangUndFunktionen()
{
    mahnungOeffnen();
    // Opening the screen registers the process "Mahnung"; closing it must clear the process again.
    QCOMPARE(Laufzeit::AktiverVorgang, QStringLiteral("Mahnung"));
    // Printed invoices only: 1, 2 booked, 4 cancelled, 7, 8 open, 5 and 12 credit notes.
    QCOMPARE(Listeneintraege(*element<QComboBox>(QStringLiteral("cmbRechnungsNr"))),
             (QStringList{"2026-3", "2026-6", "2026-9", "2026-10", "2026-11", "2026-13", "2026-14"}));
    QVERIFY(element<QRadioButton>(QStringLiteral("optMahnstufe_1"))->isChecked());
    auto* funktionen = element<QComboBox>(QStringLiteral("cmbFunktionen"));
    QCOMPARE(Listeneintraege(*funktionen), (QStringList{"Bitte wählen ...", "Erzeugen", "Löschen", "Drucken", "Vorschau"}));
    auto* ausfuehrenKnopf = element<QPushButton>(QStringLiteral("cmdMahnungErzeugen"));
    // The execute button stays disabled while the placeholder "Bitte wählen ..." is selected and
    // becomes enabled for a real function.
    QVERIFY(!ausfuehrenKnopf->isEnabled());
    Waehlen(funktionen, QStringLiteral("Löschen"));
    QVERIFY(ausfuehrenKnopf->isEnabled());
    Waehlen(funktionen, QStringLiteral("Bitte wählen ..."));
    QVERIFY(!ausfuehrenKnopf->isEnabled());

    rechnungWaehlen(QStringLiteral("2026-6"));
    // Choosing an invoice fills the customer labels; invoice 6 shows customer 8.
    QCOMPARE(Text(element(QStringLiteral("lblKunde_0"))), QStringLiteral("8"));
    QCOMPARE(Text(element(QStringLiteral("lblKunde_6"))), QStringLiteral(" /"));
    m_mahnung->close();
    QCOMPARE(Laufzeit::AktiverVorgang, QString());
}

void TestMahnwesen::erzeugenZweimal()
{
    mahnungOeffnen();
    rechnungWaehlen(QStringLiteral("2026-6"));
    // The customer is the invoice's, not what a label shows.
    element<QLabel>(QStringLiteral("lblKunde_0"))->setText(QStringLiteral("999"));
    stufeWaehlen(2);
    funktion(QStringLiteral("Erzeugen"));
    QCOMPARE(letzteMeldung(), kErzeugt);
    funktion(QStringLiteral("Erzeugen"));
    // A second Erzeugen at the same level is refused, and only one row exists afterwards.
    QCOMPARE(letzteMeldung(), kDoppelt);
    QCOMPARE(mahnungen(6), 1);
    // DatumFK is today, and DatumBU 2026-03-20 equals today plus the grace period of 10 shown for
    // level 2.
    QCOMPARE(wert(QStringLiteral("SELECT MahnstufenID || '|' || KundenNr || '|' || DatumFK || '|' || DatumBU || '|' || "
                                 "DatumAnlage || '|' || Anwender || '|' || GedrucktJN FROM Mahnvorschlag WHERE RechnungsNr = 6"))
                 .toString(),
             QStringLiteral("2|8|2026-03-10|2026-03-20|2026-03-10|Tester|0"));
    // The levels are independent of each other.
    stufeWaehlen(3);
    funktion(QStringLiteral("Erzeugen"));
    QCOMPARE(letzteMeldung(), kErzeugt);
    QCOMPARE(mahnungen(6), 2);
}

void TestMahnwesen::stufeFehlt()
{
    // A deleted level 3 and a level 2 whose grace period is NULL must both count as missing level
    // data and show an error symbol.
    ausfuehren(QStringLiteral("DELETE FROM Mahnstufen WHERE MahnstufenID = 3"));
    ausfuehren(QStringLiteral("UPDATE Mahnstufen SET Nachfrist = NULL WHERE MahnstufenID = 2"));
    mahnungOeffnen();
    rechnungWaehlen(QStringLiteral("2026-6"));
    for (int stufe : {2, 3}) {
        stufeWaehlen(stufe);
        funktion(QStringLiteral("Erzeugen"));
        QCOMPARE(letzteMeldung(), kStufeFehlt);
        QVERIFY(m_umgebung->meldungen().eintraege().constLast().symbol == Meldung::Symbol::Fehler);
    }
    QCOMPARE(mahnungen(6), 0);
}

void TestMahnwesen::ohneRechnung()
{
    mahnungOeffnen();
    // With no invoice selected, each function reports the empty field; the one demo reminder is
    // the only row left afterwards.
    for (const QString& name : {QStringLiteral("Erzeugen"), QStringLiteral("Löschen"), QStringLiteral("Vorschau")}) {
        funktion(name);
        QVERIFY2(letzteMeldung().startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")),
                 qPrintable(letzteMeldung()));
    }
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Mahnvorschlag")).toInt(), 1);
}

void TestMahnwesen::inzwischenGebuchtOderStorniert_data()
{
    QTest::addColumn<int>("status");
    // Each row marks invoice 6 with another status behind the open screen's back.
    QTest::newRow("gebucht") << 50;
    QTest::newRow("storniert") << 200;
}

void TestMahnwesen::inzwischenGebuchtOderStorniert()
{
    QFETCH(int, status);
    mahnungOeffnen();
    rechnungWaehlen(QStringLiteral("2026-6"));
    // Another workstation books or cancels it while the screen shows it.
    ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ? WHERE RechnungsNr = 6"), {status});
    funktion(QStringLiteral("Erzeugen"));
    QCOMPARE(letzteMeldung(), kNichtMahnbar);
    QCOMPARE(mahnungen(6), 0);

    m_mahnung.reset();
    mahnungOeffnen();
    QCOMPARE(Listeneintraege(*element<QComboBox>(QStringLiteral("cmbRechnungsNr"))),
             (QStringList{"2026-3", "2026-9", "2026-10", "2026-11", "2026-13", "2026-14"}));
}

void TestMahnwesen::loeschen()
{
    mahnungOeffnen();
    rechnungWaehlen(QStringLiteral("2026-3"));
    stufeWaehlen(2);
    funktion(QStringLiteral("Löschen"));
    // Deleting a level that has no reminder for this invoice changes nothing and only reports it.
    QCOMPARE(letzteMeldung(), kKeineMahnung);

    // The demo reminder of invoice 3 at level 1 was never printed.
    stufeWaehlen(1);
    funktion(QStringLiteral("Löschen"));
    QCOMPARE(letzteMeldung(), QStringLiteral("Mahnung wurde gelöscht."));
    QCOMPARE(mahnungen(3), 0);

    // The reminder is created again and then marked as printed directly in the table, so the
    // delete that follows must be refused and keep the row.
    funktion(QStringLiteral("Erzeugen"));
    ausfuehren(QStringLiteral("UPDATE Mahnvorschlag SET GedrucktJN = 1 WHERE RechnungsNr = 3"));
    funktion(QStringLiteral("Löschen"));
    QCOMPARE(letzteMeldung(),
             QStringLiteral("Diese Mahnung wurde bereits gedruckt und kann daher nicht aus dem System entfernt werden!"));
    QCOMPARE(mahnungen(3), 1);
}

void TestMahnwesen::druckenUndVorschau()
{
    // Invoice 6 belongs to a second Mandant: the reminder carries its letterhead.
    ausfuehren(QStringLiteral("INSERT INTO Adressen (AdressenID, Name) VALUES (2, 'Zweigstelle')"));
    ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET AdressenID = 2 WHERE RechnungsNr = 6"));
    QList<Berichtsauftrag> auftraege;
    Berichtsergebnis antwort = Berichtsergebnis::Angezeigt;
    // Every report job is recorded instead of being run; the lambda reads antwort by reference, so
    // changing it later changes the result that follows.
    BerichtsstarterSetzen([&](const Berichtsauftrag& a) {
        auftraege << a;
        return antwort;
    });
    const QString gedruckt = QStringLiteral("SELECT GedrucktJN FROM Mahnvorschlag WHERE RechnungsNr = 6 AND MahnstufenID = 2");
    mahnungOeffnen();
    rechnungWaehlen(QStringLiteral("2026-6"));
    stufeWaehlen(2);
    funktion(QStringLiteral("Vorschau"));
    // Preview with no reminder at this level sends no job.
    QCOMPARE(letzteMeldung(), kKeineMahnung);
    QVERIFY(auftraege.isEmpty());

    funktion(QStringLiteral("Erzeugen"));
    funktion(QStringLiteral("Vorschau"));
    QCOMPARE(auftraege.size(), 1);
    const Berichtsauftrag a = auftraege.constFirst();
    QCOMPARE(a.bericht, QStringLiteral("rptMahnung"));
    // A preview is one job with printing off, one copy, month 0, no user and not a copy, carrying
    // the invoice's Mandant 2 and level 2.
    QVERIFY(!a.drucken);
    QCOMPARE(a.kopien, quint8(1));
    QCOMPARE(a.rechnungsNr, 6);
    QCOMPARE(a.jahr, qint16(2026));
    QCOMPARE(a.monat, quint8(0));
    QCOMPARE(a.anwender, QString());
    QVERIFY(!a.kopie);
    QCOMPARE(a.mandant, 2);
    QCOMPARE(a.mahnstufeID, quint8(2));
    // A preview alone must leave GedrucktJN at 0.
    QCOMPARE(wert(gedruckt).toInt(), 0);

    // Only a print that reached the printer marks the reminder.
    antwort = Berichtsergebnis::Fehlgeschlagen;
    // A failed print sends a job with printing on, but the reminder stays unprinted; only Gedruckt
    // sets the flag to 1.
    funktion(QStringLiteral("Drucken"));
    QVERIFY(auftraege.constLast().drucken);
    QCOMPARE(wert(gedruckt).toInt(), 0);
    antwort = Berichtsergebnis::Gedruckt;
    funktion(QStringLiteral("Drucken"));
    QCOMPARE(wert(gedruckt).toInt(), 1);
    // Once printed, the reminder can no longer be deleted.
    funktion(QStringLiteral("Löschen"));
    QVERIFY(letzteMeldung().startsWith(QStringLiteral("Diese Mahnung wurde bereits gedruckt")));
}

// Two programs create the same reminder at once: both meet the lock the test
// holds and wait (a transaction that reads before it takes the lock would get
// "database is locked" here); once it goes, one stores the row and the other
// gets the duplicate.
void TestMahnwesen::zweiProgrammeGleichzeitig()
{
    const auto mahnungenStufe2 = [] {
        return wert(QStringLiteral("SELECT COUNT(*) FROM Mahnvorschlag WHERE RechnungsNr = 6 AND MahnstufenID = 2")).toInt();
    };
    QCOMPARE(mahnungenStufe2(), 0);
    // Each second program announces "bereit" and then waits until losschicken tells it to create
    // the reminder for invoice 6 at level 2.
    Zweitprogramm erstes(QStringLiteral(SCHREIBVORGANG), m_umgebung->ordner(), QStringLiteral("mahnung"),
                         Zweitprogramm::Art::Gleichzeitig);
    Zweitprogramm zweites(QStringLiteral(SCHREIBVORGANG), m_umgebung->ordner(), QStringLiteral("mahnung"),
                          Zweitprogramm::Art::Gleichzeitig);
    QCOMPARE(erstes.zeile(), QStringLiteral("bereit"));
    QCOMPARE(zweites.zeile(), QStringLiteral("bereit"));
    {
        // A write takes the lock whatever form the transaction's start has.
        Datenbank db;
        // The write below takes the lock while this transaction is alive; leaving the block ends
        // the transaction and lets both waiting programs continue.
        const Transaktion sperre(db);
        db.ausfuehren(QStringLiteral("UPDATE Mahnstufen SET Anwender = Anwender WHERE MahnstufenID = 2"));
        erstes.losschicken();
        zweites.losschicken();
        QCOMPARE(erstes.zeile(), QStringLiteral("wartet"));
        QCOMPARE(zweites.zeile(), QStringLiteral("wartet"));
    }
    // Which program wins is not fixed, so the two results are sorted before they are compared.
    QStringList ergebnisse{erstes.ergebnis(), zweites.ergebnis()};
    ergebnisse.sort();
    QCOMPARE(ergebnisse, QStringList({QStringLiteral("ergebnis doppelt"), QStringLiteral("ergebnis erzeugt")}));
    for (Zweitprogramm* programm : {&erstes, &zweites}) {
        // Both programs must end normally with exit code 0, the duplicate one included.
        QVERIFY(programm->ende());
        QCOMPARE(programm->prozess().exitStatus(), QProcess::NormalExit);
        QCOMPARE(programm->prozess().exitCode(), 0);
    }
    QCOMPARE(mahnungenStufe2(), 1);
    // Exactly one row was stored, and the database file must still pass the health check after the
    // concurrent writes.
    QVERIFY(DatenbankGesund(m_umgebung->datenbankpfad()));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMahnwesen)
#include "tst_mahnwesen.moc"
