// Credit notes naming the invoice they credit: the rule, the editor's
// choice, the label, the printed line and the reprint list.
#include "Bedienung.h"
#include "Berichtsaufruf.h"
#include "Berichtserstellung.h"
#include "Rechnungsschluessel.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Rechnungsbestand.h"
#include "Rechnungsvorlage.h"
#include "Uhr.h"
#include "frmGutschriftBezug.h"
#include "frmRechnung.h"
#include "frmRechnungsberichtNachdruck.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// Opens a fresh connection for each query and returns its single value. The checks read what the
// code under test stored, not objects it handed back.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Counts all invoice headers. Comparing the count before and after shows whether a refused or
// aborted creation wrote any row.
int kopfzeilen()
{
    return wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf")).toInt();
}

// "Nr-Jahr" of the stored reference, empty for none.
QString gespeicherterBezug(qint32 nummer)
{
    // The string concatenation is NULL when either reference column is NULL, and COALESCE turns
    // that into an empty string. The year comes first: year 2026 and number 1 give "2026-1", the
    // same form passed to Rechnungsschluessel::lesen.
    return wert(QStringLiteral("SELECT COALESCE(BezugRechnungsJahr || '-' || BezugRechnungsNr, '') FROM RechnungsKopf "
                               "WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                {nummer})
        .toString();
}

// The customer's template marked as a credit note. The reference is whatever
// Rechnungsschluessel::lesen makes of the text; callers pass {} when they want none.
Rechnungskopf gutschriftkopf(qint32 kunde, const QString& bezug)
{
    Rechnungskopf kopf = Rechnungsvorlage(kunde);
    kopf.gutschrift = true;
    kopf.bezug = Rechnungsschluessel::lesen(bezug);
    return kopf;
}

// Position 1, quantity 1, price 5000 units, which prints as 50,00 since ausEinheiten counts
// hundredths.
Rechnungsposition erstePosition()
{
    Rechnungsposition position;
    position.position = 1;
    position.menge = Menge::ganz(1);
    position.preis = Betrag::ausEinheiten(5000);
    position.taetigkeit = QStringLiteral("Erstattung");
    return position;
}

// Fixed current time, installed in Uhr by init and also passed as the creation time.
const QDateTime kJetzt(QDate(2026, 12, 13), QTime(10, 0));

QStringList eintraege(const QListWidget* liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text();
    return texte;
}

} // namespace

// Each test starts from fresh demo data, logged in as administrator, with the clock fixed at
// kJetzt. m_fenster holds the invoice editor for the UI tests.
class TestGutschrift : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bezugAbgewiesen_data();
    void bezugAbgewiesen();
    void bezugGespeichertUndGeaendert();
    void rechnungOhneBezug();
    void waehlbareRechnungen();
    void editorFragtNachRechnung_data();
    void editorFragtNachRechnung();
    void abbrechenSpeichertNichts();
    void bezugImDruck();
    void nachdrucklisteZeigtBezug();

private:
    // Only valid once m_fenster has been set, as gutschriftEingeben does.
    template <typename T = QWidget>
    T* element(const QString& name) const
    {
        return Element<T>(m_fenster.get(), name);
    }
    void gutschriftEingeben(const QString& kunde);
    // Position fields are addressed by index; gutschriftEingeben fills 1, 2 and 6.
    QWidget* position(int i) const { return element(QStringLiteral("txtRechnungsposition_%1").arg(i)); }

    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<frmRechnung> m_fenster;
};

void TestGutschrift::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    Laufzeit::AdminAngemeldet = true;
    Uhr::setzen([] { return kJetzt; });
}

// The editor goes first, while the environment behind its data still exists. The report starter
// and the clock are reset with empty values.
void TestGutschrift::cleanup()
{
    m_fenster.reset();
    BerichtsstarterSetzen({});
    Uhr::setzen({});
    m_umgebung.reset();
}

void TestGutschrift::bezugAbgewiesen_data()
{
    QTest::addColumn<int>("kunde");
    QTest::addColumn<QString>("bezug");
    QTest::addColumn<QString>("grund");
    // Each row names a reference the rule refuses and the reason text inside the message: 4
    // cancelled, 1 not the customer's, 5 a credit note, 7 a draft, 99 unknown.
    QTest::newRow("storniert") << 7 << "2026-4" << "ist storniert";
    QTest::newRow("anderer Kunde") << 2 << "2026-1" << "gehört zu einem anderen Kunden";
    QTest::newRow("Gutschrift") << 5 << "2026-5" << "ist selbst eine Gutschrift";
    QTest::newRow("Entwurf") << 3 << "2026-7" << "ist noch nicht gedruckt";
    QTest::newRow("unbekannt") << 2 << "2026-99" << "gibt es nicht";
}

// Neither creating nor changing stores a reference the rule refuses; the
// message says why, and nothing (not even a number) is kept.
void TestGutschrift::bezugAbgewiesen()
{
    QFETCH(int, kunde);
    QFETCH(QString, bezug);
    QFETCH(QString, grund);
    // Example for the first row: "Die Rechnung 2026-4 ist storniert; eine Gutschrift kann sich
    // nicht auf sie beziehen."
    const QString meldung = QStringLiteral("Die Rechnung %1 %2; eine Gutschrift kann sich nicht auf sie beziehen.").arg(bezug, grund);
    const int vorher = kopfzeilen();
    // Read before the attempts; an unchanged value afterwards shows a refusal used up no invoice
    // number.
    const QVariant nummer = wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'"));
    const Rechnungskopf kopf = gutschriftkopf(kunde, bezug);
    // Returns the refusal's message, or "gespeichert" when nothing is thrown, so a write that goes
    // through shows up as a text mismatch.
    const auto abweisung = [](const std::function<void()>& schreiben) {
        try {
            schreiben();
        } catch (const BezugUnzulaessig& fehler) {
            return fehler.meldung();
        }
        return QStringLiteral("gespeichert");
    };
    // Both creation paths, single position and position list, must refuse with the same message.
    QCOMPARE(abweisung([&] { Rechnungsbestand::RechnungAnlegen(kopf, erstePosition(), kJetzt, QStringLiteral("Test")); }),
             meldung);
    QCOMPARE(abweisung([&] {
                 Rechnungsbestand::RechnungMitPositionenAnlegen(kopf, {erstePosition()}, kJetzt, QStringLiteral("Test"));
             }),
             meldung);
    QCOMPARE(kopfzeilen(), vorher);
    QCOMPARE(wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'")), nummer);

    // Changing an open credit note of that customer is refused alike.
    const Rechnungsschluessel offen =
        Rechnungsbestand::RechnungAnlegen(gutschriftkopf(kunde, {}), erstePosition(), kJetzt, QStringLiteral("Test"));
    // The open credit note is stored first without a reference and then changed to the refused
    // one; its stored reference must stay empty.
    QCOMPARE(abweisung([&] { Rechnungsbestand::RechnungAendern(offen, kopf, kJetzt.date(), QStringLiteral("Test")); }),
             meldung);
    QCOMPARE(gespeicherterBezug(offen.nummer), QString());
}

void TestGutschrift::bezugGespeichertUndGeaendert()
{
    // Invoice 1 is booked, which is past printed: it may be credited.
    const Rechnungsschluessel gutschrift = Rechnungsbestand::RechnungAnlegen(
        gutschriftkopf(1, QStringLiteral("2026-1")), erstePosition(), kJetzt, QStringLiteral("Test"));
    QCOMPARE(gespeicherterBezug(gutschrift.nummer), QStringLiteral("2026-1"));
    Datenbank db;
    const std::optional<Bezugsrechnung> bezug = Rechnungsbestand::BezugLesen(db, gutschrift);
    QVERIFY(bezug);
    // The text combines the key with the invoice's date; invoice 1 is dated 02.10.2026 in the demo
    // data.
    QCOMPARE(Rechnungsbestand::Bezugstext(*bezug), QStringLiteral("Gutschrift zu Rechnung 2026-1 vom 02.10.2026"));

    // A reference already stored stays changeable with the rest of the header
    // when its invoice is cancelled later; naming it anew is refused.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 200 WHERE RechnungsNr = 1"));
    Rechnungskopf geaendert = gutschriftkopf(1, QStringLiteral("2026-1"));
    geaendert.bemerkung = QStringLiteral("geändert");
    // Saving again with the unchanged reference passes even though naming 2026-1 is refused from
    // now on.
    Rechnungsbestand::RechnungAendern(gutschrift, geaendert, kJetzt.date(), QStringLiteral("Test"));
    QCOMPARE(gespeicherterBezug(gutschrift.nummer), QStringLiteral("2026-1"));
    QVERIFY_THROWS_EXCEPTION(BezugUnzulaessig, Rechnungsbestand::RechnungAnlegen(gutschriftkopf(1, QStringLiteral("2026-1")),
                                                                                  erstePosition(), kJetzt, QStringLiteral("Test")));

    // Passing {} as the reference removes the stored one, and BezugLesen then returns nothing.
    Rechnungsbestand::RechnungAendern(gutschrift, gutschriftkopf(1, {}), kJetzt.date(), QStringLiteral("Test"));
    QCOMPARE(gespeicherterBezug(gutschrift.nummer), QString());
    QVERIFY(!Rechnungsbestand::BezugLesen(db, gutschrift));
}

// An invoice never carries a reference, whatever the caller hands in.
void TestGutschrift::rechnungOhneBezug()
{
    // The reference is still set when the header is turned into an invoice, so storing must drop
    // it.
    Rechnungskopf kopf = gutschriftkopf(2, QStringLiteral("2026-3"));
    kopf.gutschrift = false;
    const Rechnungsschluessel rechnung =
        Rechnungsbestand::RechnungAnlegen(kopf, erstePosition(), kJetzt, QStringLiteral("Test"));
    QCOMPARE(gespeicherterBezug(rechnung.nummer), QString());
    kopf.bezug = Rechnungsschluessel{4, 2026};  // not even a refused one is looked at
    Rechnungsbestand::RechnungAendern(rechnung, kopf, kJetzt.date(), QStringLiteral("Test"));
    QCOMPARE(gespeicherterBezug(rechnung.nummer), QString());
}

// Printed and booked invoices of the customer, newest first, with their
// gross; drafts, cancelled ones and credit notes are left out.
void TestGutschrift::waehlbareRechnungen()
{
    Datenbank db;
    // Puts invoices 1, 4, 5 and 7 with customer 2, who already has 3. The list then contains every
    // kind: booked, cancelled, credit note and draft.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET KundenNr = 2 WHERE RechnungsNr IN (1, 4, 5, 7)"));
    QStringList gelesen;
    for (const Bezugsrechnung& r : Rechnungsbestand::GutschriftBezuegeLesen(2))
        gelesen << QStringLiteral("%1 %2 %3").arg(r.rechnung.text(), r.datum.toString(Qt::ISODate), r.brutto.text());
    // Only 3 and 1 remain, newest first, with the gross amount written with a decimal comma.
    QCOMPARE(gelesen, (QStringList{"2026-3 2026-11-05 772,43", "2026-1 2026-10-02 737,21"}));
    QVERIFY(Rechnungsbestand::GutschriftBezuegeLesen(3).isEmpty());
}

// Opens a new editor in create mode and fills a credit note without storing it. Focus is set
// before each text and moved back to field 1 at the end, so field 6 loses focus before the test
// clicks.
void TestGutschrift::gutschriftEingeben(const QString& kunde)
{
    m_fenster = std::make_unique<frmRechnung>();
    m_fenster->Aufruf(QStringLiteral("Erstellen"));
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
    Waehlen(element<QComboBox>(QStringLiteral("cmbMandant")), QStringLiteral("1"));
    Waehlen(element<QComboBox>(QStringLiteral("cmbKunde")), kunde);
    element<QCheckBox>(QStringLiteral("chkEingenschaften_2"))->click();
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    for (const auto& [feld, text] : {std::pair{1, QStringLiteral("1")}, std::pair{2, QStringLiteral("50")},
                                     std::pair{6, QStringLiteral("Erstattung Standgeld")}}) {
        Fokus(position(feld));
        TextSetzen(position(feld), text);
    }
    Fokus(position(1));
}

void TestGutschrift::editorFragtNachRechnung_data()
{
    // Row 0 of the dialog list is "keine" and stores nothing; row 1 is invoice 2026-3.
    QTest::addColumn<int>("zeile");       // chosen in the list
    QTest::addColumn<QString>("bezug");   // stored
    QTest::addColumn<QString>("anzeige"); // lblBezug after reopening
    QTest::newRow("Rechnung") << 1 << "2026-3" << "Gutschrift zu Rechnung 2026-3 vom 05.11.2026";
    QTest::newRow("keine") << 0 << "" << "";
}

// Storing the first position of a new credit note asks for the invoice it
// credits; the choice is stored, shown, and kept when the header changes.
void TestGutschrift::editorFragtNachRechnung()
{
    QFETCH(int, zeile);
    QFETCH(QString, bezug);
    QFETCH(QString, anzeige);
    gutschriftEingeben(QStringLiteral("2"));
    bool gezeigt = false;
    QStringList liste;
    // Registered before the click that opens the modal dialog. The handler sets gezeigt, copies
    // the list, picks the row and confirms.
    ImDialog<frmGutschriftBezug>(gezeigt, [&](frmGutschriftBezug* dialog) {
        auto* rechnungen = Element<QListWidget>(dialog, QStringLiteral("lstRechnungen"));
        liste = eintraege(rechnungen);
        rechnungen->setCurrentRow(zeile);
        QTest::mouseClick(Element<QPushButton>(dialog, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // Storing the first position is what brings up the dialog.
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNew")), Qt::LeftButton);
    QVERIFY(gezeigt);
    QCOMPARE(liste, (QStringList{"keine", "2026-3 vom 05.11.2026 über 772,43 €"}));
    const qint32 nummer = Text(element(QStringLiteral("txtRechnungsNr"))).toInt();
    // The new header's number is read back from the editor and used for the database checks.
    QVERIFY(nummer > 8);
    QCOMPARE(gespeicherterBezug(nummer), bezug);
    QCOMPARE(element<QLabel>(QStringLiteral("lblBezug"))->text(), anzeige);

    // Reopened for editing: the label shows it, a header change keeps it.
    m_fenster.reset();
    m_fenster = std::make_unique<frmRechnung>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
    // Steps forward with cmdNav_2 until the new record is shown. If the button is disabled before
    // that, the QVERIFY ends the loop with a failure.
    while (Text(element(QStringLiteral("txtRechnungsNr"))).toInt() != nummer) {
        QVERIFY(element<QPushButton>(QStringLiteral("cmdNav_2"))->isEnabled());
        QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNav_2")), Qt::LeftButton);
    }
    QCOMPARE(element<QLabel>(QStringLiteral("lblBezug"))->text(), anzeige);
    // The label is hidden when it has no text.
    QCOMPARE(element<QLabel>(QStringLiteral("lblBezug"))->isVisible(), !anzeige.isEmpty());
    Element<QPlainTextEdit>(m_fenster.get(), QStringLiteral("txtBemerkungen"))->setPlainText(QStringLiteral("geändert"));
    Ausfuehren(m_fenster.get(), QStringLiteral("Ändern"));
    QCOMPARE(m_umgebung->meldungen().texte().last(), QStringLiteral("Rechnung erfolgreich geändert!"));
    QCOMPARE(gespeicherterBezug(nummer), bezug);
}

// Abbrechen in the dialog stops the creation: no number, no row; the input stays.
void TestGutschrift::abbrechenSpeichertNichts()
{
    gutschriftEingeben(QStringLiteral("2"));
    // Counted after the input but before cmdNew, so only a row written by the store attempt would
    // change it.
    const int vorher = kopfzeilen();
    bool gezeigt = false;
    ImDialog<frmGutschriftBezug>(gezeigt, [](frmGutschriftBezug* dialog) {
        QTest::mouseClick(Element<QPushButton>(dialog, QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
    });
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNew")), Qt::LeftButton);
    QVERIFY(gezeigt);
    QCOMPARE(kopfzeilen(), vorher);
    // The number stays empty while the typed positions remain, so the entry can continue.
    QVERIFY(Text(element(QStringLiteral("txtRechnungsNr"))).isEmpty());
    QCOMPARE(Text(position(6)), QStringLiteral("Erstattung Standgeld"));
}

// The printed credit note names its invoice near the top; without one no such line.
void TestGutschrift::bezugImDruck()
{
    // Renders rptGutschrift for the given number of 2026 for mandant 1 and returns the texts of
    // its first page.
    const auto seitentexte = [](qint32 nummer) {
        Berichtsauftrag auftrag;
        auftrag.bericht = QStringLiteral("rptGutschrift");
        auftrag.rechnungsNr = nummer;
        auftrag.jahr = 2026;
        auftrag.mandant = 1;
        Datenbank db;
        return BerichtsseitenLesen(db, auftrag)->seiten.first().texte();
    };
    // The joined text catches the phrase anywhere on the page; the check at 555 needs one text
    // element equal to the whole line.
    QVERIFY(!seitentexte(5).join(QLatin1Char('\n')).contains(QStringLiteral("Gutschrift zu Rechnung")));
    Datenbank db;
    // Written directly to the table, so Rechnungsbestand's rule plays no part in this setup.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET BezugRechnungsNr = 3, BezugRechnungsJahr = 2026 WHERE RechnungsNr = 5"));
    QVERIFY(seitentexte(5).contains(QStringLiteral("Gutschrift zu Rechnung 2026-3 vom 05.11.2026")));
}

// The reprint list names the invoice a credit note credits.
void TestGutschrift::nachdrucklisteZeigtBezug()
{
    Datenbank db;
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET BezugRechnungsNr = 3, BezugRechnungsJahr = 2026 WHERE RechnungsNr = 5"));
    // Moves today into November, whose list holds invoices 3, 4 and 5.
    Uhr::setzen([] { return QDateTime(QDate(2026, 11, 25), QTime(10, 0)); });
    const frmRechnungsberichtNachdruck fenster;  // lists the month of today
    auto* liste = Element<QTreeWidget>(&fenster, QStringLiteral("lvTable"));
    QStringList bezuege;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        bezuege << liste->topLevelItem(i)->text(0) + QLatin1Char(':') + liste->topLevelItem(i)->text(7);
    QCOMPARE(bezuege, (QStringList{"3:", "4:", "5:X zu 2026-3"}));
}

QTEST_MAIN(TestGutschrift)
#include "tst_gutschrift.moc"
