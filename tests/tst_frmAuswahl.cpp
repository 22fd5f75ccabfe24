// Services from the catalogue onto an invoice: the selection dialog and its
// totals, the entry editor's path, and the batch that writes all positions
// or none.
#include "Bedienung.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Rechnungssummen.h"
#include "Recordset.h"
#include "Uhr.h"
#include "frmAuswahl.h"
#include "frmEdit.h"
#include "frmRechnung.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

// Sixteen spaces that the dialog puts between the heading line and the amount of lblGesamt; each
// expected total below is built as heading, "\r\n", this gap and the amount.
const QString kLuecke = QString(16, QLatin1Char(' '));

// Runs one statement with bound values through a Datenbank object made for this call alone, so
// setup steps hold no database object between them.
void ausfuehren(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    db.ausfuehren(sql, werte);
}

// Same pattern as ausfuehren, but returns the single value db.wert gives for the query; the checks
// use it for counts and single columns.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// A main service with the given sub services (price in cents, discount in
// hundredths of a percent, quantity in thousandths).
void leistungAnlegen(const QString& nummer, const QString& name, qint64 preis, qint64 rabatt, qint64 menge,
                     const QList<std::tuple<QString, qint64, qint64, qint64>>& teile)
{
    ausfuehren(QStringLiteral("INSERT INTO Hauptleistungen (VorgangsNr, Hauptleistung, HauptleistungsPreis, "
                              "HauptleistungsRabatt, Menge, Memo, SperreJN) VALUES (?, ?, ?, ?, ?, '', 0)"),
               {nummer, name, preis, rabatt, menge});
    // Sub service IDs are the service number followed by a running count from 1, so "900" gets
    // 9001, 9002 and 9003.
    int lfd = 1;
    for (const auto& [text, tPreis, tRabatt, tMenge] : teile)
        ausfuehren(QStringLiteral("INSERT INTO Teilleistungen (TeilleistungsID, VorgangsNr, Teilleistung, "
                                  "TeilleistungsPreis, TeilleistungsRabatt, Menge, SperreJN) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                   {nummer + QString::number(lfd++), nummer, text, tPreis, tRabatt, tMenge});
}

// 10,00 × 1; 20,00 less 10 % × 2; 5,00 × 4: 66,00. The main service: 40,00 less 10 % × 2.
void beispielAnlegen()
{
    // Worked totals: the three ticked sub services give 10,00 + 18,00 × 2 + 5,00 × 4 = 66,00, and
    // the main service alone gives 36,00 × 2 = 72,00. These are the two totals summenUndTexte
    // expects. Quantities are passed in thousandths, so 2000 is 2.
    leistungAnlegen(QStringLiteral("900"), QStringLiteral("Umzug komplett"), 4000, 1000, 2000,
                    {{QStringLiteral("Erste"), 1000, 0, 1000},
                     {QStringLiteral("Zweite"), 2000, 1000, 2000},
                     {QStringLiteral("Dritte"), 500, 0, 4000}});
}

// Lists the positions of invoice `nummer` in 2026 as "Position Taetigkeit", sorted by position, so
// tests can compare order and numbering at once, e.g. "4 Erste".
QStringList positionen(qint32 nummer)
{
    Datenbank db;
    QStringList zeilen;
    Recordset p = Recordset::sql(db,
                                 QStringLiteral("SELECT * FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = 2026 "
                                                "ORDER BY Position"),
                                 {nummer});
    for (; !p.istEof(); p.geheZuNaechstem())
        zeilen << QStringLiteral("%1 %2").arg(p.text(QStringLiteral("Position")), p.text(QStringLiteral("Taetigkeit")));
    return zeilen;
}

} // namespace

// Test fixture. Each test gets a fresh Demo environment from init, and cleanup destroys the
// invoice window before the environment it works on.
class TestFrmAuswahl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void summenUndTexte();
    void nichtsAngehakt();
    void eintragAendernUndZufuegen();
    void zweiVonDreiAnsEnde_data();
    void zweiVonDreiAnsEnde();
    void ohneTeilleistungenUeberDenEintragseditor();
    void gleicheBezeichnungenBleibenGetrennt();
    void wechselnOeffnetNichts();
    void fehlerBeiDerZweitenPositionLaesstNichts_data();
    void fehlerBeiDerZweitenPositionLaesstNichts();
    void gedruckteRechnungAbgewiesen();
    void dialogsummeGleichUebersicht_data();
    void dialogsummeGleichUebersicht();

private:
    // Finds a child widget of the open invoice window by object name. It can only be used after
    // rechnungSiebenOeffnen or another step has set m_fenster.
    template <typename T = QWidget>
    T* element(const QString& name) const
    {
        return Element<T>(m_fenster.get(), name);
    }
    void rechnungSiebenOeffnen();
    // Chooses the entry at `index` in cmbAuswahl with one key press, after the list got the focus.
    void katalogWaehlen(int index);
    // Texts of all messages the environment recorded, in the order they came up; tests compare
    // whole lists, which checks the order of prompts too.
    QStringList meldungen() const { return m_umgebung->meldungen().texte(); }

    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<frmRechnung> m_fenster;
};

void TestFrmAuswahl::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    // Signs in as administrator and fixes the clock at 13 December 2026, 10:00, so date-dependent
    // code sees 2026, the year the position queries filter on.
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    Laufzeit::AdminAngemeldet = true;
    Uhr::setzen([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
    beispielAnlegen();
    // Invoice 2026-7 gets a third position.
    ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
                              "Stundenlohn, Tagespauschale, Rabatt, Waehrung, Taetigkeit) "
                              "VALUES (7, 2026, 3, 1000, 1000, 0, 0, '€', 'Dritte Position')"));
}

void TestFrmAuswahl::cleanup()
{
    // The window goes first, while the clock and the environment it may use still exist; the empty
    // function then clears the fixed time before the environment is released.
    m_fenster.reset();
    Uhr::setzen({});
    m_umgebung.reset();
}

// Opens the invoice screen in edit mode, which must show invoice 7 first, and switches to the
// second tab, where cmbAuswahl and the position fields are used.
void TestFrmAuswahl::rechnungSiebenOeffnen()
{
    m_fenster = std::make_unique<frmRechnung>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
    QCOMPARE(Text(element(QStringLiteral("txtRechnungsNr"))), QStringLiteral("7"));
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
}

void TestFrmAuswahl::katalogWaehlen(int index)
{
    auto* liste = element<QComboBox>(QStringLiteral("cmbAuswahl"));
    Fokus(liste);
    // Focus arms the list; without it the chosen entry would open nothing, as
    // wechselnOeffnetNichts shows.
    QVERIFY(m_fenster->AuswahlAktiv());
    {
        // The start index is set with the combo's signals blocked, so no choice fires. The key
        // press then moves one step onto `index` and makes the choice as a user would. For index 0
        // the list starts at 1 and Up is pressed; for index 5 it starts at 4 and Down is pressed.
        const QSignalBlocker sperre(liste);
        liste->setCurrentIndex(index == 0 ? 1 : index - 1);
    }
    QTest::keyClick(liste, index == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(liste->currentIndex(), index);
}

void TestFrmAuswahl::summenUndTexte()
{
    // Records each call of the batch callback; this test never confirms, so the list must stay
    // empty.
    QStringList gerufen;
    frmAuswahl dialog([&](const Auswahltabelle&, int n) { gerufen << QString::number(n); return true; });
    Menge hlMenge;
    // hlMenge receives the main service's quantity, 2000 thousandths from beispielAnlegen.
    QVERIFY(dialog.FuelleListe(2, hlMenge, {}, QStringLiteral("900")));
    QCOMPARE(hlMenge, Menge::ausEinheiten(2000));
    auto* liste = Element<QListWidget>(&dialog, QStringLiteral("lstAuswahl"));
    auto* gesamt = Element<QLabel>(&dialog, QStringLiteral("lblGesamt"));
    auto* einzel = Element<QCheckBox>(&dialog, QStringLiteral("ChkEinzel"));
    auto* erklaerung = Element<QLabel>(&dialog, QStringLiteral("lblEinzelPos"));
    // All three sub services start ticked, so the total is the full 66,00.
    QCOMPARE(liste->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(liste->item(i)->checkState(), Qt::Checked);
    QCOMPARE(gesamt->text(), QStringLiteral("Gesamt aller Teilleistungen:\r\n") + kLuecke + QStringLiteral("66,00 €"));
    // The details label describes the first line, Erste: quantity 1, 10,00 and no discount.
    QCOMPARE(Element<QLabel>(&dialog, QStringLiteral("lblAktuell"))->text(),
             QStringLiteral("Aktuell: \r\nMenge:  1\r\nEinzelpreis: 10,00 €\r\nBezeichnung: Erste ...\r\nRabatt: 0 %"));
    QCOMPARE(erklaerung->text(), QStringLiteral("Die ausgewählten Teilleistungen\r\nwerden als Einzelpositionen ein-\r\ngefügt!"));

    // Unticking Zweite removes its 36,00 (20,00 less 10 % × 2): 66,00 − 36,00 = 30,00. Auswahl
    // follows the tick state.
    liste->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(gesamt->text(), QStringLiteral("Gesamt aller Teilleistungen:\r\n") + kLuecke + QStringLiteral("30,00 €"));
    QVERIFY(!dialog.Auswahl().at(1).ausgewaehlt);

    // The click lands at x = 5, on the box's left side. ChkEinzel starts checked, so one click
    // unchecks it, disables the list and switches the total to the main service: 40,00 less 10 % ×
    // 2 = 72,00, whatever sub services are ticked.
    QTest::mouseClick(einzel, Qt::LeftButton, {}, QPoint(5, einzel->height() / 2));
    QVERIFY(!einzel->isChecked());
    QVERIFY(!liste->isEnabled());
    QCOMPARE(gesamt->text(), QStringLiteral("Gesamt der Hauptleistung:\r\n") + kLuecke + QStringLiteral("72,00 €"));
    QCOMPARE(erklaerung->text(), QStringLiteral("Es erscheint auf der Rechnung\r\neinzeln nur die Hauptleistung \r\n"
                                                "'Umzug komplett'\r\nund der Preis!"));
    // Gesamt returns the same amount the label shows, in cents.
    QCOMPARE(dialog.Gesamt(), Betrag::ausEinheiten(7200));

    // The same main service found by its description.
    Menge perName;
    // A second FuelleListe by description instead of number refills the same dialog with the same
    // three sub services.
    QVERIFY(dialog.FuelleListe(1, perName, QStringLiteral("Umzug komplett"), {}));
    QCOMPARE(liste->count(), 3);
    QVERIFY(gerufen.isEmpty());
}

void TestFrmAuswahl::nichtsAngehakt()
{
    bool gerufen = false;
    frmAuswahl dialog([&](const Auswahltabelle&, int) { gerufen = true; return true; });
    Menge hlMenge;
    QVERIFY(dialog.FuelleListe(2, hlMenge, {}, QStringLiteral("900")));
    auto* liste = Element<QListWidget>(&dialog, QStringLiteral("lstAuswahl"));
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setCheckState(Qt::Unchecked);
    QCOMPARE(Element<QLabel>(&dialog, QStringLiteral("lblGesamt"))->text(),
             QStringLiteral("Gesamt aller Teilleistungen:\r\n") + kLuecke + QStringLiteral("0,00 €"));
    // OK first asks for confirmation and only then finds that nothing is ticked, so both messages
    // appear in this order. The callback stays uncalled, the result is 0 and all three lines
    // remain listed.
    QTest::mouseClick(Element<QPushButton>(&dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    QCOMPARE(meldungen(), (QStringList{QStringLiteral("Wollen Sie den Vorgang durchführen ?"),
                                       QStringLiteral("Sie haben nichts ausgewählt!")}));
    QCOMPARE(m_umgebung->meldungen().eintraege().last().titel, QStringLiteral("Torvanis 2004"));
    QVERIFY(!gerufen);
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(dialog.Auswahl().size(), 3);
}

// "ListBox": a changed price recomputes the total; with no line selected the
// editor adds a ticked line with a full entry, which counts too.
void TestFrmAuswahl::eintragAendernUndZufuegen()
{
    frmAuswahl dialog([](const Auswahltabelle&, int) { return true; });
    Menge hlMenge;
    QVERIFY(dialog.FuelleListe(2, hlMenge, {}, QStringLiteral("900")));
    auto* liste = Element<QListWidget>(&dialog, QStringLiteral("lstAuswahl"));
    auto* gesamt = Element<QLabel>(&dialog, QStringLiteral("lblGesamt"));
    // Boxes txtEdit_3 … txtEdit_7; a null text leaves the box as it is.
    const auto bearbeiten = [&](const QStringList& felder) {
        bool gezeigt = false;
        ImDialog<frmEdit>(gezeigt, [felder](frmEdit* editor) {
            for (int i = 0; i < felder.size(); ++i)
                if (!felder.at(i).isNull())
                    Element<QLineEdit>(editor, QStringLiteral("txtEdit_%1").arg(i + 3))->setText(felder.at(i));
            QTest::mouseClick(Element<QPushButton>(editor, QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        frmEdit editor(dialog, &dialog);
        editor.Aufruf(QStringLiteral("ListBox"));
        QVERIFY(gezeigt);
    };
    // With row 1 selected, the editor changes Zweite: 30,00 less 10 % × 2 is 54,00, so the total
    // becomes 66,00 − 36,00 + 54,00 = 84,00, and the list stays enabled.
    liste->setCurrentRow(1);
    bearbeiten({QString(), QStringLiteral("30,00"), QString(), QString()});
    QVERIFY(liste->isEnabled());
    QCOMPARE(gesamt->text(), QStringLiteral("Gesamt aller Teilleistungen:\r\n") + kLuecke + QStringLiteral("84,00 €"));

    // With no row selected, the editor appends a fourth line instead. The line starts ticked, and
    // the 2,00 it adds brings the total to 86,00.
    liste->setCurrentRow(-1);
    bearbeiten({QStringLiteral("Neu"), QStringLiteral("1,00"), QStringLiteral("2"), QString(), QStringLiteral("0")});
    QCOMPARE(liste->count(), 4);
    QCOMPARE(dialog.Auswahl().size(), 4);
    QCOMPARE(liste->item(3)->checkState(), Qt::Checked);
    QVERIFY(dialog.Auswahl().at(3).ausgewaehlt);
    QCOMPARE(gesamt->text(), QStringLiteral("Gesamt aller Teilleistungen:\r\n") + kLuecke + QStringLiteral("86,00 €"));
}

void TestFrmAuswahl::zweiVonDreiAnsEnde_data()
{
    QTest::addColumn<QString>("feld0");
    // One row puts a stale value below the stored positions into field 0, the other the next free
    // position, 4.
    QTest::newRow("Feld 0 auf 1") << QStringLiteral("1");
    QTest::newRow("Feld 0 auf 4") << QStringLiteral("4");
}

// Two of three sub services onto positions 1–3 become 4 and 5, whatever field 0 shows.
void TestFrmAuswahl::zweiVonDreiAnsEnde()
{
    QFETCH(QString, feld0);
    rechnungSiebenOeffnen();
    auto* feld = element<QLineEdit>(QStringLiteral("txtRechnungsposition_0"));
    // Overwrites field 0 before the choice; the expected positions 4 and 5 show that numbering
    // follows the stored positions, not this text.
    feld->setText(feld0);
    const int index = element<QComboBox>(QStringLiteral("cmbAuswahl"))->findText(QStringLiteral("900"));
    QVERIFY(index >= 0);
    bool gezeigt = false;
    // The handler unticks Zweite and confirms, so only Erste and Dritte are written.
    ImDialog<frmAuswahl>(gezeigt, [](frmAuswahl* dialog) {
        Element<QListWidget>(dialog, QStringLiteral("lstAuswahl"))->item(1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(Element<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    katalogWaehlen(index);
    QVERIFY(gezeigt);
    QCOMPARE(meldungen(), (QStringList{QStringLiteral("Wollen Sie den Vorgang durchführen ?"),
                                       QStringLiteral("Die Positionen wurden der Rechnung zugefügt!")}));
    const QStringList erwartet{QStringLiteral("1 Transport Strohballen Verl – Harsewinkel"),
                               QStringLiteral("2 Wartezeit beim Abladen"), QStringLiteral("3 Dritte Position"),
                               QStringLiteral("4 Erste"), QStringLiteral("5 Dritte")};
    QCOMPARE(positionen(7), erwartet);
    // After the batch, field 0 shows 6, the position after the new 5.
    QCOMPARE(feld->text(), QStringLiteral("6"));
    Datenbank db;
    // Position 5 is Dritte: quantity 4 (4000) and the unit price 5,00 in both Stundenlohn and
    // Tagespauschale.
    const Recordset vier = Recordset::sql(
        db, QStringLiteral("SELECT * FROM RechnungsPositionen WHERE RechnungsNr = 7 AND RechnungsJahr = 2026 AND Position = 5"));
    QCOMPARE(vier.menge(QStringLiteral("AnzahlStunden")), Menge::ausEinheiten(4000));
    QCOMPARE(vier.betrag(QStringLiteral("Stundenlohn")), Betrag::ausEinheiten(500));
    QCOMPARE(vier.betrag(QStringLiteral("Tagespauschale")), Betrag::ausEinheiten(500));
}

// A main service without sub services goes to the entry editor, which adds it as one position.
void TestFrmAuswahl::ohneTeilleistungenUeberDenEintragseditor()
{
    rechnungSiebenOeffnen();
    // Entry "500" of the Demo catalogue has no sub services, so choosing it opens frmEdit instead
    // of the selection dialog.
    const int index = element<QComboBox>(QStringLiteral("cmbAuswahl"))->findText(QStringLiteral("500"));
    bool gezeigt = false;
    ImDialog<frmEdit>(gezeigt, [](frmEdit* editor) {
        auto* menge = Element<QLineEdit>(editor, QStringLiteral("txtEdit_0"));
        // The editor comes filled with the service's description. Only the quantity is set, to 2,
        // which is stored as 2000.
        QCOMPARE(Element<QLineEdit>(editor, QStringLiteral("txtEdit_1"))->text(), QStringLiteral("Kühltransport (+2 bis +7 °C)"));
        menge->setText(QStringLiteral("2"));
        QTest::mouseClick(Element<QPushButton>(editor, QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    katalogWaehlen(index);
    QVERIFY(gezeigt);
    QCOMPARE(meldungen().last(), QStringLiteral("Die Positionen wurden der Rechnung zugefügt!"));
    QCOMPARE(positionen(7).last(), QStringLiteral("4 Kühltransport (+2 bis +7 °C)"));
    QCOMPARE(wert(QStringLiteral("SELECT AnzahlStunden FROM RechnungsPositionen WHERE RechnungsNr = 7 AND Position = 4")).toLongLong(),
             2000);
    // Field 0 moves on to 5, after the new position 4.
    QCOMPARE(Text(element(QStringLiteral("txtRechnungsposition_0"))), QStringLiteral("5"));
}

// Listed by description, two main services of the same name stay apart.
void TestFrmAuswahl::gleicheBezeichnungenBleibenGetrennt()
{
    // Two main services share the description "Doppelt" but differ in number and in sub service.
    leistungAnlegen(QStringLiteral("901"), QStringLiteral("Doppelt"), 1000, 0, 1000, {{QStringLiteral("Von 901"), 100, 0, 1000}});
    leistungAnlegen(QStringLiteral("902"), QStringLiteral("Doppelt"), 1000, 0, 1000, {{QStringLiteral("Von 902"), 100, 0, 1000}});
    rechnungSiebenOeffnen();
    // cmdWechseln switches the list to descriptions; the label and the button text show the new
    // mode.
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdWechseln")), Qt::LeftButton);
    QCOMPARE(element<QLabel>(QStringLiteral("lblLeistungen"))->text(), QStringLiteral("Hauptleistung"));
    QCOMPARE(element<QPushButton>(QStringLiteral("cmdWechseln"))->text(), QStringLiteral("V"));
    auto* liste = element<QComboBox>(QStringLiteral("cmbAuswahl"));
    // Finds the last "Doppelt" and requires the other one right before it, so the choice below
    // lies between two equal texts.
    int zweites = -1;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->itemText(i) == QLatin1String("Doppelt"))
            zweites = i;
    QVERIFY(zweites > 0 && liste->itemText(zweites - 1) == QLatin1String("Doppelt"));
    QStringList zeilen;
    bool gezeigt = false;
    ImDialog<frmAuswahl>(gezeigt, [&zeilen](frmAuswahl* dialog) {
        auto* lst = Element<QListWidget>(dialog, QStringLiteral("lstAuswahl"));
        for (int i = 0; i < lst->count(); ++i)
            zeilen << lst->item(i)->text();
    });
    katalogWaehlen(zweites);
    QVERIFY(gezeigt);
    // Only 902's sub service is listed, so the dialog loads the service of the chosen row and not
    // the first one with that description.
    QCOMPARE(zeilen, QStringList{QStringLiteral("Von 902")});
}

// Re-listing disarms the list: the choice it makes opens nothing until it gets the focus again.
void TestFrmAuswahl::wechselnOeffnetNichts()
{
    rechnungSiebenOeffnen();
    auto* liste = element<QComboBox>(QStringLiteral("cmbAuswahl"));
    // Focus arms the list, and switching the listing disarms it again.
    Fokus(liste);
    QVERIFY(m_fenster->AuswahlAktiv());
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdWechseln")), Qt::LeftButton);
    QVERIFY(!m_fenster->AuswahlAktiv());
    // The signal is emitted directly, as the combo would emit it after a choice. No dialog opens,
    // no message appears and invoice 7 keeps its three positions.
    emit liste->activated(liste->findText(QStringLiteral("Umzug komplett")));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(meldungen().isEmpty());
    QCOMPARE(positionen(7).size(), 3);
}

void TestFrmAuswahl::fehlerBeiDerZweitenPositionLaesstNichts_data()
{
    QTest::addColumn<bool>("neueRechnung");
    QTest::newRow("gespeicherte Rechnung") << false;
    QTest::newRow("neue Rechnung") << true;
}

// A failure at the second position leaves neither the first nor a header nor a drawn number.
void TestFrmAuswahl::fehlerBeiDerZweitenPositionLaesstNichts()
{
    QFETCH(bool, neueRechnung);
    // The trigger aborts the insert of Zweite, the second of the three ticked sub services.
    ausfuehren(QStringLiteral("CREATE TRIGGER stoerung BEFORE INSERT ON RechnungsPositionen "
                              "WHEN NEW.Taetigkeit = 'Zweite' BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
    // Snapshots of the outgoing number counter, the header count and the position count; each must
    // be unchanged after the failed batch.
    const QVariant nummernVorher = wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'"));
    const QVariant koepfeVorher = wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf"));
    const QVariant positionenVorher = wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsPositionen"));
    // For a new invoice the checks below also cover the header and the invoice number, which a
    // saved invoice already has.
    if (neueRechnung) {
        m_fenster = std::make_unique<frmRechnung>();
        m_fenster->Aufruf(QStringLiteral("Erstellen"));
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        Waehlen(element<QComboBox>(QStringLiteral("cmbMandant")), QStringLiteral("1"));
        Waehlen(element<QComboBox>(QStringLiteral("cmbKunde")), QStringLiteral("1"));
        element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    } else {
        rechnungSiebenOeffnen();
    }
    const QString feld0 = Text(element(QStringLiteral("txtRechnungsposition_0")));
    // The dialog's callback is the real batch, so the OK click runs RechnungAnlegenBatch with all
    // three ticked lines.
    frmAuswahl dialog([this](const Auswahltabelle& t, int n) { return m_fenster->RechnungAnlegenBatch(t, n); });
    Menge hlMenge;
    QVERIFY(dialog.FuelleListe(2, hlMenge, {}, QStringLiteral("900")));
    QTest::mouseClick(Element<QPushButton>(&dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    QCOMPARE(meldungen().last(), QStringLiteral("Das Hinzufügen der Positionen ist leider gescheitert!"));
    QCOMPARE(wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'")), nummernVorher);
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf")), koepfeVorher);
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsPositionen")), positionenVorher);
    // Field 0 keeps its value and a new invoice keeps an empty number, so the screen was not moved
    // on by the failed batch. The Logbuch must hold the failure.
    QCOMPARE(Text(element(QStringLiteral("txtRechnungsposition_0"))), feld0);
    QCOMPARE(Text(element(QStringLiteral("txtRechnungsNr"))), neueRechnung ? QString() : QStringLiteral("7"));
    QVERIFY(wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch WHERE Funktionsname = 'RechnungAnlegenBatch;Formular=Rechnung'"))
                .toInt()
            > 0);
}

// Printed elsewhere while shown: the batch re-reads the status and refuses; the list closes.
void TestFrmAuswahl::gedruckteRechnungAbgewiesen()
{
    rechnungSiebenOeffnen();
    QVERIFY(element(QStringLiteral("cmbAuswahl"))->isEnabled());
    // Marks invoice 7 printed under the open screen, after the screen showed cmbAuswahl enabled.
    ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 20, GedrucktJN = 1 WHERE RechnungsNr = 7"));
    // One ticked entry "Neu" at 10,00 with quantity 1; the last two members stay default.
    Auswahleintrag eintrag{Betrag::ausEinheiten(1000), QStringLiteral("Neu"), true, Menge::ausEinheiten(1000), {}, {}};
    // The batch re-reads the status and refuses with the printed message as the only one. It
    // writes nothing and disables cmbAuswahl.
    QVERIFY(!m_fenster->RechnungAnlegenBatch({eintrag}, 1));
    QCOMPARE(meldungen(), QStringList{QStringLiteral("Sie dürfen die Rechnung nicht verändern, da sie bereits gedruckt wurde!")});
    QCOMPARE(positionen(7).size(), 3);
    QVERIFY(!element(QStringLiteral("cmbAuswahl"))->isEnabled());
}

void TestFrmAuswahl::dialogsummeGleichUebersicht_data()
{
    QTest::addColumn<bool>("tagespauschale");
    // Both pricing modes of the header are covered; the batch writes the unit price into
    // Stundenlohn and Tagespauschale alike, so each mode must give the same total.
    QTest::newRow("Stundenlohn") << false;
    QTest::newRow("Tagespauschale") << true;
}

// Cents where rounding the discounted unit price first would differ: 3 × 0,99 less 12,5 %
// is 2,60 (2,61 from 0,87 each); 7 × 0,35 less 10 % is 2,21 (2,24 from 0,32 each).
void TestFrmAuswahl::dialogsummeGleichUebersicht()
{
    QFETCH(bool, tagespauschale);
    // Sub services at 0,99 less 12,5 % (1250) × 3 and 0,35 less 10 % × 7, the cases from the
    // comment above.
    leistungAnlegen(QStringLiteral("950"), QStringLiteral("Cent"), 100, 0, 1000,
                    {{QStringLiteral("Krumm eins"), 99, 1250, 3000}, {QStringLiteral("Krumm zwei"), 35, 1000, 7000}});
    ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET TagespauschaleJN = ? WHERE RechnungsNr = 7"), {int(tagespauschale)});
    Betrag vorher;
    {
        Datenbank db;
        // Position total of invoice 7 before the batch, without travel costs, read in its own
        // scope.
        vorher = RechnungssummenLesen(db, {7, 2026}, Fahrtkosten::Ohne).positionen;
    }
    rechnungSiebenOeffnen();
    frmAuswahl dialog([this](const Auswahltabelle& t, int n) { return m_fenster->RechnungAnlegenBatch(t, n); });
    Menge hlMenge;
    QVERIFY(dialog.FuelleListe(2, hlMenge, {}, QStringLiteral("950")));
    const Betrag angezeigt = dialog.Gesamt();
    // 2,60 + 2,21 = 4,81 is the dialog's total.
    QCOMPARE(angezeigt, Betrag::ausEinheiten(260 + 221));
    QTest::mouseClick(Element<QPushButton>(&dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    Datenbank db;
    // The stored positions must raise the invoice total by exactly what the dialog showed, cent
    // for cent.
    QCOMPARE(RechnungssummenLesen(db, {7, 2026}, Fahrtkosten::Ohne).positionen - vorher, angezeigt);
}

QTEST_MAIN(TestFrmAuswahl)
#include "tst_frmAuswahl.moc"
