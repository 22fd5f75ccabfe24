/*
 * Tests the entry-edit dialog frmEdit against a fake caller that supplies a ticked two-line list
 * and a matching price table, and records each follow-up call the dialog makes. Before each test,
 * init builds a fresh message answerer that records texts and gives prepared answers, then the
 * caller, then the dialog; cleanup frees them in reverse. imDialog opens the dialog modally
 * through Aufruf and runs the test steps from a zero-delay timer once the dialog is active, so the
 * steps act on the live modal dialog. After Aufruf returns, the results are checked in the table,
 * the list and the recorded calls.
 */
#include "Auswahltabelle.h"
#include "Formulardienste.h"
#include "Meldung.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"
#include "frmEdit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Values are given in each type's smallest unit: cents for the price, thousandths for the
// quantity, hundredths of a percent for the discount. For example, (4500, …, 2000, 1000) is 45,00
// at quantity 2 with 10 % off. The net unit price is computed here so the entries can be compared
// with what the dialog stores.
Auswahleintrag eintrag(qint64 cent, const QString& text, qint64 tausendstel, qint64 hundertstelProzent)
{
    Auswahleintrag e{Betrag::ausEinheiten(cent), text, true, Menge::ausEinheiten(tausendstel),
                     Prozent::ausEinheiten(hundertstelProzent), {}};
    e.nettoBerechnen();
    return e;
}

// Stands in for the service selection: a ticked list with its table, and a
// record of the reactions the editor asks for.
class Aufrufer : public Auswahlaufrufer
{
public:
    Aufrufer()
    {
        // Rows and table entries are appended in the same order, so list row i belongs to table
        // entry i; both start ticked.
        for (const Auswahleintrag& e : {eintrag(48000, QStringLiteral("Sattelzug 40 t"), 1000, 0),
                                        eintrag(4500, QStringLiteral("Wartezeit"), 2000, 1000)}) {
            auto* zeile = new QListWidgetItem(e.text, &liste);
            zeile->setFlags(zeile->flags() | Qt::ItemIsUserCheckable);
            zeile->setCheckState(Qt::Checked);
            tabelle.append(e);
        }
    }

    QListWidget* lstAuswahl() override { return &liste; }
    Auswahltabelle& Auswahl() override { return tabelle; }
    // Each override only records its call with its argument, so the tests can check which
    // reactions were asked for and in what order.
    void BerechneGesamtpreis(const QString& modus) override { aufrufe << QStringLiteral("BerechneGesamtpreis(%1)").arg(modus); }
    void lblCaptionAktualisieren(const QString& label) override
    {
        aufrufe << QStringLiteral("lblCaptionAktualisieren(%1)").arg(label);
    }
    bool RechnungAnlegenBatch(int positionen) override
    {
        aufrufe << QStringLiteral("RechnungAnlegenBatch(%1)").arg(positionen);
        // Set per test to drive both the success message and the failure message.
        return batchGelingt;
    }

    // Public, so tests read and change the list, the table and the flag directly.
    QListWidget liste;
    Auswahltabelle tabelle;
    QStringList aufrufe;
    bool batchGelingt = true;
};

bool gleich(const Auswahleintrag& a, const Auswahleintrag& b)
{
    return a.preis == b.preis && a.text == b.text && a.ausgewaehlt == b.ausgewaehlt && a.menge == b.menge
        && a.rabatt == b.rabatt && a.nettoEinzelpreis == b.nettoEinzelpreis;
}

bool gleich(const Auswahltabelle& a, const Auswahltabelle& b)
{
    // The sizes are checked first, because std::equal with three iterators reads b only as far as
    // the length of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return gleich(x, y); });
}

} // namespace

class TestFrmEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eintragAendern();
    void falscheEingabenBleibenOffen();
    void abbrechenUndEscape_data();
    void abbrechenUndEscape();
    void neueZeile();
    void keineTeilleistungen_data();
    void keineTeilleistungen();
    void unbekannterModus();

private:
    QLineEdit* txt(int i) const { return Steuerelement<QLineEdit>(m_dialog.get(), QStringLiteral("txtEdit_%1").arg(i)); }
    void klick(const QString& name) const
    {
        QTest::mouseClick(Steuerelement<QPushButton>(m_dialog.get(), name), Qt::LeftButton);
    }
    // Opens the dialog in the mode and runs the steps while it is shown
    // modally; a dialog still open afterwards is cancelled.
    void imDialog(const QString& modus, const std::function<void()>& schritte);

    // Created before the dialog and freed after it, so every message raised while the dialog lives
    // is recorded.
    std::unique_ptr<Meldung::Beantworter> m_meldungen;
    std::unique_ptr<Aufrufer> m_aufrufer;
    // Built from *m_aufrufer and reset first in cleanup, so it never outlives that caller.
    std::unique_ptr<frmEdit> m_dialog;
};

void TestFrmEdit::init()
{
    m_meldungen = std::make_unique<Meldung::Beantworter>();
    m_aufrufer = std::make_unique<Aufrufer>();
    m_dialog = std::make_unique<frmEdit>(*m_aufrufer);
}

void TestFrmEdit::cleanup()
{
    m_dialog.reset();
    m_aufrufer.reset();
    m_meldungen.reset();
}

void TestFrmEdit::imDialog(const QString& modus, const std::function<void()>& schritte)
{
    bool gezeigt = false;
    // The timer fires inside the modal loop started by Aufruf; without it the steps would run only
    // after the dialog had closed. Capturing by reference works because Aufruf returns only after
    // the dialog is gone.
    QTimer::singleShot(0, m_dialog.get(), [&] {
        gezeigt = QTest::qWaitForWindowActive(m_dialog.get());
        schritte();
        // Steps that leave the dialog open are ended with reject, so Aufruf always returns.
        if (m_dialog->isVisible())
            m_dialog->reject();
    });
    m_dialog->Aufruf(modus);
    QVERIFY(gezeigt);
    QVERIFY(!m_dialog->isVisible());
}

void TestFrmEdit::eintragAendern()
{
    // No close button in the title bar; the dialog is left through its buttons or Esc.
    QVERIFY(!(m_dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Eintrag ändern..."));
    m_aufrufer->liste.setCurrentRow(1);
    // In ListBox mode the first frame shows the current row's entry (quantity 2 and discount 10
    // from entry 1), and the caller's list is disabled while editing.
    imDialog(QStringLiteral("ListBox"), [this] {
        QVERIFY(Steuerelement<QWidget>(m_dialog.get(), QStringLiteral("FrameListBox_0"))->isVisible());
        QVERIFY(!Steuerelement<QWidget>(m_dialog.get(), QStringLiteral("FrameListBox_1"))->isVisible());
        QCOMPARE(txt(3)->text(), QStringLiteral("Wartezeit"));
        QCOMPARE(txt(4)->text(), QStringLiteral("45,00"));
        QCOMPARE(txt(5)->text(), QStringLiteral("2"));
        QCOMPARE(txt(7)->text(), QStringLiteral("10"));
        QVERIFY(!m_aufrufer->liste.isEnabled());
        txt(3)->setText(QStringLiteral("Wartezeit je Stunde \"Sonntag\""));
        // German number format: "." groups thousands and "," marks decimals, so "1.050,5" becomes
        // 105050 cents.
        txt(4)->setText(QStringLiteral("1.050,5"));
        txt(5)->setText(QStringLiteral("2,5"));
        txt(7)->setText(QStringLiteral("12,5"));
        klick(QStringLiteral("cmdOk"));
    });
    const Auswahleintrag& geaendert = m_aufrufer->tabelle.at(1);
    QCOMPARE(geaendert.text, QStringLiteral("Wartezeit je Stunde \"Sonntag\""));
    QCOMPARE(geaendert.preis.einheiten(), 105050);
    QCOMPARE(geaendert.menge.einheiten(), 2500);
    QCOMPARE(geaendert.rabatt.einheiten(), 1250);
    QCOMPARE(geaendert.nettoEinzelpreis.einheiten(), 91919);  // 1.050,50 less 12,5 % = 919,19 (919,1875)
    QCOMPARE(m_aufrufer->liste.item(1)->text(), geaendert.text);
    QVERIFY(m_aufrufer->liste.isEnabled());
    // A valid OK asks the caller to recalculate in mode multi and then to refresh label lbl2, in
    // that order; the other entry stays as it was.
    QCOMPARE(m_aufrufer->aufrufe, (QStringList{"BerechneGesamtpreis(multi)", "lblCaptionAktualisieren(lbl2)"}));
    QVERIFY(gleich(m_aufrufer->tabelle.at(0), eintrag(48000, QStringLiteral("Sattelzug 40 t"), 1000, 0)));
    QVERIFY(m_meldungen->texte().isEmpty());
    // Closing empties the boxes.
    QVERIFY(txt(3)->text().isEmpty() && txt(4)->text().isEmpty());
}

// A refused input keeps the dialog open with its input; the table changes only on a valid OK.
void TestFrmEdit::falscheEingabenBleibenOffen()
{
    const Auswahltabelle vorher = m_aufrufer->tabelle;
    m_aufrufer->liste.setCurrentRow(0);
    imDialog(QStringLiteral("ListBox"), [this, &vorher] {
        // 101 is over 100 %: refused, and focus goes back to the discount box.
        txt(7)->setText(QStringLiteral("101"));
        klick(QStringLiteral("cmdOk"));
        QCOMPARE(m_meldungen->texte(), QStringList{"Der Rabattwert kann nicht über 100% betragen!"});
        QVERIFY(m_dialog->isVisible());
        QVERIFY(txt(7)->hasFocus());

        // An emptied box is refused as well: every box of the entry is required.
        m_meldungen->leeren();
        txt(7)->setText(QStringLiteral("5"));
        txt(4)->clear();
        klick(QStringLiteral("cmdOk"));
        QCOMPARE(m_meldungen->texte().size(), 1);
        QVERIFY(m_meldungen->texte().first().startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
        // The emptied box is coloured as an empty required field.
        QCOMPARE(Hintergrund(txt(4)), Farbe::PflichtfeldLeer);

        m_meldungen->leeren();
        // "12.5" is not a valid German-format amount, so the box counts as filled with wrong data.
        txt(4)->setText(QStringLiteral("12.5"));
        klick(QStringLiteral("cmdOk"));
        QVERIFY(m_meldungen->texte().first().startsWith(QStringLiteral("Sie haben 1 Feld(er) mit falschen Daten gefüllt.")));
        QVERIFY(m_dialog->isVisible());
        QVERIFY(gleich(m_aufrufer->tabelle, vorher));
        QVERIFY(!m_aufrufer->liste.isEnabled());
    });
    // After the final cancel nothing has changed and the caller received no call.
    QVERIFY(gleich(m_aufrufer->tabelle, vorher));
    QVERIFY(m_aufrufer->aufrufe.isEmpty());
}

void TestFrmEdit::abbrechenUndEscape_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Esc") << true;
}

// Every way of closing cancels: the list is enabled again, the table unchanged.
void TestFrmEdit::abbrechenUndEscape()
{
    QFETCH(bool, escape);
    const Auswahltabelle vorher = m_aufrufer->tabelle;
    m_aufrufer->liste.setCurrentRow(1);
    imDialog(QStringLiteral("ListBox"), [this, escape] {
        // An edit is typed first, so a cancel that kept it would show in the table.
        txt(4)->setText(QStringLiteral("1,00"));
        QVERIFY(!m_aufrufer->liste.isEnabled());
        if (escape)
            QTest::keyClick(txt(4), Qt::Key_Escape);
        else
            klick(QStringLiteral("cmdEnde"));
        QVERIFY(!m_dialog->isVisible());
    });
    QVERIFY(m_aufrufer->liste.isEnabled());
    QVERIFY(gleich(m_aufrufer->tabelle, vorher));
    QCOMPARE(m_aufrufer->liste.item(1)->text(), QStringLiteral("Wartezeit"));
    QVERIFY(m_aufrufer->aufrufe.isEmpty());

    // A list the caller had disabled itself stays as the caller left it.
    m_aufrufer->liste.setCurrentRow(-1);
    m_aufrufer->liste.setEnabled(false);
    imDialog(QStringLiteral("ListBox"), [this] { klick(QStringLiteral("cmdEnde")); });
    QVERIFY(!m_aufrufer->liste.isEnabled());
}

// Without a selected line OK adds a line, ticked, with an entry of its own.
void TestFrmEdit::neueZeile()
{
    // Without a current row the boxes start empty and the list stays enabled.
    m_aufrufer->liste.setCurrentRow(-1);
    imDialog(QStringLiteral("ListBox"), [this] {
        for (const int i : {3, 4, 5, 7})
            QVERIFY(txt(i)->text().isEmpty());
        QVERIFY(m_aufrufer->liste.isEnabled());
        txt(3)->setText(QStringLiteral("Zustellung samstags"));
        txt(4)->setText(QStringLiteral("80"));
        txt(5)->setText(QStringLiteral("1"));
        txt(7)->setText(QStringLiteral("0"));
        klick(QStringLiteral("cmdOk"));
    });
    QCOMPARE(m_aufrufer->liste.count(), 3);
    QCOMPARE(m_aufrufer->tabelle.size(), 3);
    QCOMPARE(m_aufrufer->liste.item(2)->text(), QStringLiteral("Zustellung samstags"));
    QCOMPARE(m_aufrufer->liste.item(2)->checkState(), Qt::Checked);
    // The new entry is 80,00 at quantity 1 with 0 % discount.
    QVERIFY(gleich(m_aufrufer->tabelle.at(2), eintrag(8000, QStringLiteral("Zustellung samstags"), 1000, 0)));
    QCOMPARE(m_aufrufer->aufrufe, (QStringList{"BerechneGesamtpreis(multi)", "lblCaptionAktualisieren(lbl2)"}));
}

void TestFrmEdit::keineTeilleistungen_data()
{
    QTest::addColumn<bool>("gelingt");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("symbol");
    QTest::newRow("zugefügt") << true << "Die Positionen wurden der Rechnung zugefügt!"
                              << static_cast<int>(Meldung::Symbol::Information);
    QTest::newRow("gescheitert") << false << "Das Hinzufügen ist leider gescheitert!"
                                 << static_cast<int>(Meldung::Symbol::Fehler);
}

// Entry 0 is shown, confirmed and handed to the invoice; Cancel in the
// question leaves the dialog open and the table as it was.
void TestFrmEdit::keineTeilleistungen()
{
    QFETCH(bool, gelingt);
    QFETCH(QString, meldung);
    QFETCH(int, symbol);
    // A single unticked entry of 520,00 with 5 % off. Mode KeineTLeistungen uses the second frame
    // and boxes 0, 1, 2 and 6.
    m_aufrufer->tabelle = {eintrag(52000, QStringLiteral("Komplettladung Nahverkehr"), 1000, 500)};
    m_aufrufer->tabelle.first().ausgewaehlt = false;
    const Auswahltabelle vorher = m_aufrufer->tabelle;
    m_aufrufer->batchGelingt = gelingt;

    // Cancelled at the button: nothing is handed over.
    imDialog(QStringLiteral("KeineTLeistungen"), [this] { klick(QStringLiteral("cmdEnde")); });
    QVERIFY(gleich(m_aufrufer->tabelle, vorher));
    QVERIFY(m_aufrufer->aufrufe.isEmpty());

    imDialog(QStringLiteral("KeineTLeistungen"), [&] {
        QVERIFY(Steuerelement<QWidget>(m_dialog.get(), QStringLiteral("FrameListBox_1"))->isVisible());
        QVERIFY(!Steuerelement<QWidget>(m_dialog.get(), QStringLiteral("FrameListBox_0"))->isVisible());
        QCOMPARE(txt(0)->text(), QStringLiteral("1"));
        QCOMPARE(txt(1)->text(), QStringLiteral("Komplettladung Nahverkehr"));
        QCOMPARE(txt(2)->text(), QStringLiteral("520,00"));
        QCOMPARE(txt(6)->text(), QStringLiteral("5"));
        // The negative discount is refused before any question is asked.
        txt(0)->setText(QStringLiteral("2,5"));
        txt(6)->setText(QStringLiteral("-1"));
        klick(QStringLiteral("cmdOk"));
        QCOMPARE(m_meldungen->texte(), QStringList{"Sie können keine negativen Rabattwerte eingeben!"});

        m_meldungen->leeren();
        txt(6)->setText(QStringLiteral("10"));
        // The answer is queued before the click, so the confirmation question gets Cancel.
        m_meldungen->antworte(Meldung::Antwort::Abbrechen);
        klick(QStringLiteral("cmdOk"));
        QCOMPARE(m_meldungen->texte(), QStringList{"Wollen Sie den Vorgang durchführen ?"});
        QCOMPARE(m_meldungen->eintraege().first().knoepfe, Meldung::Knoepfe::OkAbbrechen);
        QCOMPARE(m_meldungen->eintraege().first().symbol, Meldung::Symbol::Keins);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(gleich(m_aufrufer->tabelle, vorher));
        QVERIFY(m_aufrufer->aufrufe.isEmpty());

        m_meldungen->leeren();
        m_meldungen->antworte(Meldung::Antwort::Ok);
        // Confirming closes the dialog and hands one position to RechnungAnlegenBatch; its result
        // chooses the final message and its symbol.
        klick(QStringLiteral("cmdOk"));
        QVERIFY(!m_dialog->isVisible());
    });
    QCOMPARE(m_meldungen->texte(), (QStringList{"Wollen Sie den Vorgang durchführen ?", meldung}));
    QCOMPARE(static_cast<int>(m_meldungen->eintraege().last().symbol), symbol);
    QCOMPARE(m_aufrufer->aufrufe, QStringList{"RechnungAnlegenBatch(1)"});
    // The stored entry takes quantity 2,5 and discount 10 %, keeps its price and text, and is now
    // ticked, since eintrag builds a ticked entry.
    Auswahleintrag erwartet = eintrag(52000, QStringLiteral("Komplettladung Nahverkehr"), 2500, 1000);
    QVERIFY(gleich(m_aufrufer->tabelle.first(), erwartet));
}

void TestFrmEdit::unbekannterModus()
{
    // "Listbox" differs from ListBox only in case and is not accepted: no dialog is shown and the
    // list stays enabled.
    m_dialog->Aufruf(QStringLiteral("Listbox"));
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_aufrufer->liste.isEnabled());
}

QTEST_MAIN(TestFrmEdit)
#include "tst_frmEdit.moc"
