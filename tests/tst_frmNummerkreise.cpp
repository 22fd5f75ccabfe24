/*
 * Drives the number-range window through its widgets on a test database and checks four things:
 * browsing, choosing and running the edit function, the numeric check when the value box is left,
 * and what ends up stored. init builds a fresh Testumgebung and then a window opened with
 * Aufruf("Bearbeiten"). cleanup destroys them in the reverse order. The helpers find child widgets
 * by object name, so each test works on the window of its own run. Messages the window shows are
 * caught by the environment and compared as texts. Stored values are read back through
 * gespeichert.
 */
#include "Datenbank.h"
#include "Nummernkreise.h"
#include "Statuszeile.h"
#include "Testumgebung.h"
#include "frmNummerkreise.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace {

// Opens its own Datenbank for each read. The column name is spliced into the SQL with arg, so it
// must be a plain column name; the key is bound as a parameter. The default key "Kunde" is the row
// the editing tests change.
QVariant gespeichert(const QString& spalte, const QString& schluessel = QStringLiteral("Kunde"))
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT %1 FROM NummernKreise WHERE Schluessel = ?").arg(spalte), {schluessel});
}

} // namespace

class TestFrmNummerkreise : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oeffnenUndBlaettern();
    void imHauptfenster();
    void wertKorrigieren();
    void wertPruefen_data();
    void wertPruefen();
    void unzulaessigerWertWirdNichtGespeichert();

private:
    // Requires m_fenster to be set, since it is dereferenced, so it can only be used between init
    // and cleanup.
    template <typename T>
    T* element(const char* name) const
    {
        return Steuerelement<T>(&*m_fenster, QString::fromLatin1(name));
    }
    // For i = 2 the name is "txtNummerkreise_2". The temporary Latin-1 bytes live until the end of
    // the full expression, so element can still read them.
    QLineEdit* txt(int i) const { return element<QLineEdit>(QStringLiteral("txtNummerkreise_%1").arg(i).toLatin1().constData()); }
    // The tests show how the indices behave: 0 and 1 step backward and are disabled on the first
    // row, 2 steps forward, and 3 jumps to the last row.
    QPushButton* nav(int i) const { return element<QPushButton>(QStringLiteral("cmdNav_%1").arg(i).toLatin1().constData()); }
    void zuKunde() const;
    void bearbeitenWaehlen() const;

    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<frmNummerkreise> m_fenster;
};

void TestFrmNummerkreise::init()
{
    // A new environment for every test function, so messages and stored values from one test never
    // reach the next.
    m_umgebung = std::make_unique<Testumgebung>();
    m_fenster = std::make_unique<frmNummerkreise>();
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    // Key and mouse events below need an active window that holds the focus, so the test waits for
    // it before going on.
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
}

void TestFrmNummerkreise::cleanup()
{
    // The window goes first, while the environment it was opened in still exists.
    m_fenster.reset();
    m_umgebung.reset();
}

void TestFrmNummerkreise::zuKunde() const
{
    // Eight forward steps from the first row reach the ninth row. The comparison then proves the
    // demo data still hold "Kunde" there.
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(nav(2), Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("Kunde"));
}

void TestFrmNummerkreise::bearbeitenWaehlen() const
{
    auto* funktion = element<QComboBox>("cmbFunktion");
    // There are only two entries and Key_Down does not wrap. Whether the box stands on the
    // placeholder or already on "Bearbeiten", it ends on "Bearbeiten".
    QTest::keyClick(funktion, Qt::Key_Down);
    QCOMPARE(funktion->currentText(), QStringLiteral("Bearbeiten"));
}

void TestFrmNummerkreise::oeffnenUndBlaettern()
{
    QVERIFY(m_fenster->isVisible());
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Nummerkreise"));
    QCOMPARE(txt(0)->text(), QStringLiteral("Anrede"));
    QCOMPARE(txt(1)->text(), QStringLiteral("Anreden"));
    QCOMPARE(txt(2)->text(), QStringLiteral("0"));
    // Key and description are read-only. Only the value box takes input.
    QVERIFY(!txt(0)->isEnabled() && !txt(1)->isEnabled() && txt(2)->isEnabled());
    auto* funktion = element<QComboBox>("cmbFunktion");
    QCOMPARE(funktion->count(), 2);
    QCOMPARE(funktion->itemText(1), QStringLiteral("Bearbeiten"));
    QCOMPARE(funktion->currentText(), QStringLiteral("Bitte wählen ..."));
    QVERIFY(nav(0)->isVisible() && nav(3)->isVisible());
    // On the first row both backward buttons are disabled.
    QVERIFY(!nav(0)->isEnabled() && !nav(1)->isEnabled());

    // Jumping to the last row disables both forward buttons and enables the backward ones.
    QTest::mouseClick(nav(3), Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("term"));
    QVERIFY(nav(0)->isEnabled() && !nav(2)->isEnabled() && !nav(3)->isEnabled());
    QTest::mouseClick(nav(2), Qt::LeftButton);  // past the last row it stays there
    QCOMPARE(txt(0)->text(), QStringLiteral("term"));
    QTest::mouseClick(nav(1), Qt::LeftButton);
    QCOMPARE(txt(0)->text(), QStringLiteral("Wartungsposition"));
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());

    // A hint is set first so the check after closing can see that the status line is reset to a
    // single blank.
    StatuszeileSetzen(QStringLiteral("Hinweis"));
    m_fenster->close();
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));

    // Closing unloads; the next Aufruf loads again from the first row.
    m_fenster->Aufruf(QStringLiteral("Bearbeiten"));
    // The same object is opened again after close, which must reload it from scratch.
    QVERIFY(m_fenster->isVisible());
    QCOMPARE(txt(0)->text(), QStringLiteral("Anrede"));
}

void TestFrmNummerkreise::imHauptfenster()
{
    // A real MDI area, so the window is placed as a subwindow and not as a top-level window.
    QMdiArea bereich;
    bereich.resize(1200, 900);
    bereich.show();
    // addSubWindow gives the area ownership of the window through its frame. The stack-held area
    // deletes both at the end.
    auto* fenster = new frmNummerkreise;
    QMdiSubWindow* rahmen = bereich.addSubWindow(fenster);

    fenster->Aufruf(QStringLiteral("Bearbeiten"));

    QVERIFY(rahmen->isVisible());
    QCOMPARE(bereich.activeSubWindow(), rahmen);
    const QSize client = bereich.viewport()->size();
    // The frame is centred on the viewport and moved 13 pixels up and left. With a 1198×898
    // viewport and a 400×300 window this is (599−200−13, 449−150−13) = (386, 286).
    QCOMPARE(rahmen->pos(), QPoint(client.width() / 2 - fenster->width() / 2 - 13,
                                   client.height() / 2 - fenster->height() / 2 - 13));
    QCOMPARE(fenster->findChild<QLineEdit*>(QStringLiteral("txtNummerkreise_0"))->text(), QStringLiteral("Anrede"));
}

void TestFrmNummerkreise::wertKorrigieren()
{
    zuKunde();
    auto* funktion = element<QComboBox>("cmbFunktion");
    auto* ausfuehren = element<QPushButton>("cmdAusfuehren");
    bearbeitenWaehlen();
    QVERIFY(ausfuehren->isEnabled());
    // Going back to the placeholder entry disables the execute button. Choosing "Bearbeiten" again
    // enables it.
    QTest::keyClick(funktion, Qt::Key_Up);
    QVERIFY(!ausfuehren->isEnabled());  // "Bitte wählen ..." cannot be executed
    bearbeitenWaehlen();

    // setText does not move the focus, so only the execute path stores the value here.
    txt(2)->setText(QStringLiteral("100"));
    QTest::mouseClick(ausfuehren, Qt::LeftButton);

    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, QStringLiteral("Torvanis 2004 [Server] "));
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), 100);
    // The change date is stored as today's ISO date.
    QCOMPARE(gespeichert(QStringLiteral("DatumAenderung")).toString(), QDate::currentDate().toString(Qt::ISODate));
    // The stored value counts as the last number used: storing 100 makes the next drawn number
    // 101.
    QCOMPARE(NaechsteNummer(QStringLiteral("Kunde"), 1), 101);
}

void TestFrmNummerkreise::wertPruefen_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<bool>("erlaubt");

    // The rows show that a dot is taken only as a thousands separator ("1.000" passes, "12.5"
    // fails), while a decimal comma and empty input are refused.
    QTest::newRow("Buchstaben") << "abc" << false;
    QTest::newRow("leer") << "" << false;
    QTest::newRow("Dezimalzahl") << "12,5" << false;
    QTest::newRow("Zahl") << "42" << true;
    QTest::newRow("Tausenderpunkt") << "1.000" << true;
    QTest::newRow("Punkt als Dezimalzeichen") << "12.5" << false;
}

void TestFrmNummerkreise::wertPruefen()
{
    QFETCH(QString, eingabe);
    QFETCH(bool, erlaubt);

    // The check runs when the box loses focus, so the box must hold the focus before Tab is
    // pressed.
    txt(2)->setFocus();
    QCOMPARE(QApplication::focusWidget(), txt(2));
    txt(2)->setText(eingabe);
    // A hint is placed so that clearing it on leaving can be checked.
    StatuszeileSetzen(QStringLiteral("Hinweis"));

    QTest::keyClick(txt(2), Qt::Key_Tab);

    // The status line is reset whether the value passes or not.
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));
    if (erlaubt) {
        QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());
        QCOMPARE(txt(2)->text(), eingabe);
        // Valid input is kept exactly as typed, and the focus moves on.
        QVERIFY(QApplication::focusWidget() != txt(2));
        return;
    }
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{"Es sind nur nummerische Werte erlaubt!"});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    // Refused input is wiped and the focus is pulled back into the box.
    QCOMPARE(txt(2)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), txt(2));
}

void TestFrmNummerkreise::unzulaessigerWertWirdNichtGespeichert()
{
    zuKunde();
    bearbeitenWaehlen();
    auto* ausfuehren = element<QPushButton>("cmdAusfuehren");

    // The accelerator runs the function without leaving the value box.
    txt(2)->setText(QStringLiteral("abc"));
    // click() emits the click without moving the focus. The check that answers here is the one on
    // the execute path, not the one on leaving the box.
    ausfuehren->click();
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{"Es sind nur nummerische Werte erlaubt!"});

    // Beyond the 16-bit range the store refuses it.
    m_umgebung->meldungen().leeren();
    // 40000 is above 32767, the largest signed 16-bit value, so the write fails.
    txt(2)->setText(QStringLiteral("40000"));
    ausfuehren->click();
    // Exactly one message, titled FEHLER, and a log row under the form's function name for that
    // error number.
    QCOMPARE(m_umgebung->meldungen().eintraege().size(), 1);
    QVERIFY(m_umgebung->meldungen().texte().first().startsWith(QStringLiteral("Fehler ist aufgetreten: \r\n")));
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, QStringLiteral("FEHLER"));
    // Nothing reached the row: the value stays at its demo 0 and the change date stays NULL.
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), 0);
    QVERIFY(gespeichert(QStringLiteral("DatumAenderung")).isNull());
    QCOMPARE(Datenbank().wert(QStringLiteral("SELECT Funktionsname FROM Logbuch WHERE FehlerNr = 3317")).toString(),
             QStringLiteral("cmdAusfuehren_Click;Formular=Nummerkreise"));

    // The row is still there to be corrected.
    m_umgebung->meldungen().leeren();
    // A valid value right after the failure is stored, so the failed write left nothing behind
    // that blocks the row.
    txt(2)->setText(QStringLiteral("5"));
    ausfuehren->click();
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{"Daten erfolgreich geändert!"});
    QCOMPARE(gespeichert(QStringLiteral("Wert")).toInt(), 5);
}

// QTEST_MAIN supplies main with a QApplication, which the widget tests need.
QTEST_MAIN(TestFrmNummerkreise)
#include "tst_frmNummerkreise.moc"
