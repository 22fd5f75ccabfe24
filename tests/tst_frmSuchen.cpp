/*
 * Drives the customer search window through its controls on the demo database plus eight extra
 * customers. It checks the input rules, each search mode, stepping through hits from the customer
 * file, and handing a hit to an invoice receiver. init builds a fresh environment for each test
 * and keeps the search child window in a guarded pointer. cleanup clears both receivers before the
 * environment goes, so no registered lambda outlives the test object or a local it captures. Hits
 * are seen either through a receiver set with EmpfaengerSetzen, which alleTreffer collects, or
 * through the customer file's number field.
 */
#include "Datenbank.h"
#include "Kindfenster.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"
#include "frmKunden.h"
#include "frmSuchen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace {

// Text of the information message shown when a search finds nothing; suchmodi and the
// customer-file test compare against it.
const QString kKeinTreffer = QStringLiteral("Kein Datensatz gefunden. Bitte versuchen Sie es erneut!");

// Customers whose names test the search beside the demo's twelve.
void kundenAnlegen()
{
    Datenbank db;
    // Numbers 20 to 22 share one name in different letter case and umlaut spelling, and 23 to 26
    // carry %, _, * and a quote, which the search must take literally.
    const QList<QPair<int, QString>> kunden{{20, "Müller"},        {21, "Müller"},         {22, "MÜLLER"},
                                            {23, "100% Logistik"}, {24, "A_B Transporte"}, {25, "Stern*Kurier"},
                                            {26, "O'Brien"},       {27, "Meier"}};
    // Each pair supplies the values for the two placeholders of the insert.
    for (const auto& [nummer, name] : kunden)
        db.ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name) VALUES (?, ?)"), {nummer, name});
}

} // namespace

// QtTest runs the private slots in declaration order and wraps each one in init and cleanup.
class TestFrmSuchen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eingabe();
    void suchmodi_data();
    void suchmodi();
    void weitersuchenInDerKundenakte();
    void aufruferRechnung();

private:
    // Looks up a control of type T by object name inside the current search window; the name is
    // converted from Latin-1 so plain string literals can be passed.
    template <typename T>
    T* el(const char* name) const
    {
        return Steuerelement<T>(m_suche, QString::fromLatin1(name));
    }
    void kriteriumWaehlen(const QString& kriterium) const;
    void suchen(const QString& text) const;
    QList<int> alleTreffer(const QString& text);

    // Owns the database and main window of one test; it is reset in cleanup, so each test starts
    // again from the demo data.
    std::unique_ptr<Testumgebung> m_umgebung;
    // Guarded pointer: it turns null once the window is deleted, which eingabe checks after
    // closing.
    QPointer<frmSuchen> m_suche;
    // Customer numbers received by the Kunden receiver, in arrival order.
    QList<int> m_empfangen;
};

void TestFrmSuchen::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    kundenAnlegen();
    // Waits until the MDI area is the active window so that mouse and key events sent later reach
    // their widgets.
    QVERIFY(QTest::qWaitForWindowActive(m_umgebung->kindfensterBereich()));
    m_suche = Kindfenster<frmSuchen>();
    m_empfangen.clear();
}

void TestFrmSuchen::cleanup()
{
    // Empty receivers drop the lambdas set by the tests; the Rechnung one captures a local combo
    // box by reference and must not be called after its test returns.
    frmSuchen::EmpfaengerSetzen(QStringLiteral("Kunden"), {});
    frmSuchen::EmpfaengerSetzen(QStringLiteral("Rechnung"), {});
    m_umgebung.reset();
}

void TestFrmSuchen::kriteriumWaehlen(const QString& kriterium) const
{
    auto* liste = el<QComboBox>("cmbSearch");
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted here to let the window react to the new criterion.
    liste->setCurrentIndex(liste->findText(kriterium));
    emit liste->activated(liste->currentIndex());
}

void TestFrmSuchen::suchen(const QString& text) const
{
    el<QLineEdit>("txtSearch")->setText(text);
    // A real mouse click, so the button's enabled state counts: a disabled button does not emit
    // clicked.
    QTest::mouseClick(el<QPushButton>("cmdSearch"), Qt::LeftButton);
}

// Every hit in order: the customer file's "Weitersuchen" steps through them
// and stays on the last.
QList<int> TestFrmSuchen::alleTreffer(const QString& text)
{
    // Registers the receiver and makes the customer file the caller, because without a caller a
    // hit goes nowhere.
    frmSuchen::EmpfaengerSetzen(QStringLiteral("Kunden"), [this](const QString& nr) { m_empfangen << nr.toInt(); });
    m_suche->Aufruf(QStringLiteral("Kunden"));
    // Anything received while opening is dropped, so only answers to clicks are counted.
    m_empfangen.clear();
    // At most ten clicks, more than any row's hit count, so a search that kept yielding numbers
    // would still end.
    for (int klick = 0; klick < 10; ++klick) {
        const qsizetype vorher = m_empfangen.size();
        suchen(text);
        // Stops when a click brings nothing or repeats the previous number, since the customer
        // file stays on its last hit. Example: Müller yields 20, 21, 22 and then 22 again; the
        // repeated 22 is removed and {20, 21, 22} is returned. A search that fails on the first
        // click adds nothing and returns an empty list.
        const bool nichtsNeues = m_empfangen.size() == vorher
            || (m_empfangen.size() > 1 && m_empfangen.last() == m_empfangen.at(m_empfangen.size() - 2));
        if (nichtsNeues) {
            if (m_empfangen.size() > vorher)
                m_empfangen.removeLast();
            break;
        }
    }
    return m_empfangen;
}

void TestFrmSuchen::eingabe()
{
    m_suche->Aufruf(QStringLiteral("Kunden"));
    QVERIFY(m_suche->isVisible());
    QCOMPARE(m_suche->windowTitle(), QStringLiteral("Suchen...."));
    auto* liste = el<QComboBox>("cmbSearch");
    // Only two criteria, with names first and selected by default.
    QCOMPARE(Listeneintraege(*liste), (QStringList{"Kundenname", "Kunden Nr."}));
    QCOMPARE(liste->currentText(), QStringLiteral("Kundenname"));
    QCOMPARE(Hintergrund(liste), QColor(224, 224, 224));

    // The button needs a text; "ähnliche Namen" only goes with names.
    auto* knopf = el<QPushButton>("cmdSearch");
    QVERIFY(!knopf->isEnabled());
    el<QLineEdit>("txtSearch")->setText(QStringLiteral("x"));
    QVERIFY(knopf->isEnabled());
    el<QLineEdit>("txtSearch")->clear();
    QVERIFY(!knopf->isEnabled());
    // Arrow keys change the criterion as a user would; with numbers the similar-names box is
    // disabled.
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(liste->currentText(), QStringLiteral("Kunden Nr."));
    QVERIFY(!el<QCheckBox>("chkSeach")->isEnabled());
    QTest::keyClick(liste, Qt::Key_Up);
    QVERIFY(el<QCheckBox>("chkSeach")->isEnabled());

    // Closing forgets the search: the next window starts with "&Suchen" and names.
    suchen(QStringLiteral("Sandmann"));
    // After a successful search the button turns into Weitersuchen.
    QCOMPARE(knopf->text(), QStringLiteral("Weitersuchen"));
    kriteriumWaehlen(QStringLiteral("Kunden Nr."));
    // Closing the MDI subwindow, the search's parent, schedules deletion; sending the
    // deferred-delete events runs it now, so the guarded pointer turns null.
    m_suche->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_suche);
    // Kindfenster then yields a new search window, which must start from its defaults.
    m_suche = Kindfenster<frmSuchen>();
    m_suche->Aufruf(QStringLiteral("Kunden"));
    QCOMPARE(el<QPushButton>("cmdSearch")->text(), QStringLiteral("&Suchen"));
    QCOMPARE(el<QComboBox>("cmbSearch")->currentText(), QStringLiteral("Kundenname"));
}

void TestFrmSuchen::suchmodi_data()
{
    // Columns: criterion text, similar-names flag, search text, and the expected customer numbers
    // in hit order.
    QTest::addColumn<QString>("kriterium");
    QTest::addColumn<bool>("aehnlich");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("treffer");

    const QString name = QStringLiteral("Kundenname");
    const QString nummer = QStringLiteral("Kunden Nr.");
    QTest::newRow("genau") << name << false << "Sandmann" << QList<int>{3};
    QTest::newRow("genau ohne Groß- und Kleinschreibung") << name << false << "SANDMANN" << QList<int>{3};
    // Exact search ignores letter case and folds umlauts to their base letter, so müller and
    // MULLER both find 20 to 22, while the spelling ue is a different name.
    QTest::newRow("genau Umlaut klein findet groß") << name << false << "müller" << QList<int>{20, 21, 22};
    QTest::newRow("genau Umlaut als Grundbuchstabe") << name << false << "MULLER" << QList<int>{20, 21, 22};
    QTest::newRow("genau ue ist ein anderer Name") << name << false << "Mueller" << QList<int>{};
    // Exact means the whole name: Sand finds nothing unless similar names are on.
    QTest::newRow("genau kein Teil des Namens") << name << false << "Sand" << QList<int>{};
    QTest::newRow("genau mit Anführungszeichen") << name << false << "O'Brien" << QList<int>{26};
    // Similar names match any part of the name, at its start, middle or end; Meier finds customer
    // 2 as well as 27.
    QTest::newRow("ähnlich am Anfang") << name << true << "sand" << QList<int>{3};
    QTest::newRow("ähnlich in der Mitte") << name << true << "Meier" << QList<int>{2, 27};
    QTest::newRow("ähnlich am Ende") << name << true << "kurier" << QList<int>{25};
    QTest::newRow("ähnlich mit Umlaut") << name << true << "üll" << QList<int>{20, 21, 22};
    // %, _ and * are matched as plain characters, each finding only the one name that contains it.
    QTest::newRow("Prozent wörtlich") << name << true << "%" << QList<int>{23};
    QTest::newRow("Unterstrich wörtlich") << name << true << "_" << QList<int>{24};
    QTest::newRow("Stern wörtlich") << name << true << "*" << QList<int>{25};
    // Numbers must match whole: 12a and text with SQL find nothing rather than a partial or
    // widened match.
    QTest::newRow("Nummer") << nummer << false << "12" << QList<int>{12};
    QTest::newRow("Nummer unbekannt") << nummer << false << "999" << QList<int>{};
    QTest::newRow("Nummer mit Buchstaben") << nummer << false << "12a" << QList<int>{};
    QTest::newRow("Nummer mit SQL") << nummer << false << "1 OR 1=1" << QList<int>{};
}

void TestFrmSuchen::suchmodi()
{
    QFETCH(QString, kriterium);
    QFETCH(bool, aehnlich);
    QFETCH(QString, text);
    QFETCH(QList<int>, treffer);

    kriteriumWaehlen(kriterium);
    el<QCheckBox>("chkSeach")->setChecked(aehnlich);
    QCOMPARE(alleTreffer(text), treffer);
    // No hit gives exactly one information message and puts the button back to &Suchen.
    if (treffer.isEmpty()) {
        QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kKeinTreffer});
        QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
        QCOMPARE(el<QPushButton>("cmdSearch")->text(), QStringLiteral("&Suchen"));
    }
}

void TestFrmSuchen::weitersuchenInDerKundenakte()
{
    // The customer file opens the search through its own button, which makes it the caller.
    frmKunden* akte = Kindfenster<frmKunden>();
    FensterZeigen(akte);
    auto* kundenNr = akte->findChild<QLineEdit*>(QStringLiteral("txtKunden_0"));
    QTest::mouseClick(akte->findChild<QPushButton*>(QStringLiteral("cmdSuchen")), Qt::LeftButton);
    QVERIFY(m_suche->isVisible());

    // Three customers of the same name in any letter case, one after the other; the last stays.
    suchen(QStringLiteral("Müller"));
    QCOMPARE(kundenNr->text(), QStringLiteral("20"));
    QCOMPARE(el<QPushButton>("cmdSearch")->text(), QStringLiteral("Weitersuchen"));
    // Each further click moves to the next hit; the fourth click stays on 22.
    for (const char* erwartet : {"21", "22", "22"}) {
        QTest::mouseClick(el<QPushButton>("cmdSearch"), Qt::LeftButton);
        QCOMPARE(kundenNr->text(), QString::fromLatin1(erwartet));
    }
    // The customer file positions itself without changing its caption.
    QCOMPARE(akte->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 1 von 21 ]"));

    // A new text starts with its first hit; "Weitersuchen" with a single hit finds nothing more.
    suchen(QStringLiteral("Sandmann"));
    QCOMPARE(kundenNr->text(), QStringLiteral("3"));
    QVERIFY(m_umgebung->meldungen().texte().isEmpty());
    // A second click with the single hit gives the no-hit message and leaves the file on 3.
    QTest::mouseClick(el<QPushButton>("cmdSearch"), Qt::LeftButton);
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kKeinTreffer});
    QCOMPARE(kundenNr->text(), QStringLiteral("3"));

    // While the customer file is editing, a hit does not move it.
    QTest::mouseClick(akte->findChild<QPushButton*>(QStringLiteral("cmdbearbeiten")), Qt::LeftButton);
    // Number 12 would be a hit, yet the file stays on 3 while it is editing.
    kriteriumWaehlen(QStringLiteral("Kunden Nr."));
    suchen(QStringLiteral("12"));
    QCOMPARE(kundenNr->text(), QStringLiteral("3"));
}

void TestFrmSuchen::aufruferRechnung()
{
    // Without a caller a hit goes nowhere.
    m_suche->show();
    suchen(QStringLiteral("Sandmann"));
    QVERIFY(m_umgebung->meldungen().texte().isEmpty());

    QComboBox kunde;
    kunde.setEditable(true);
    frmSuchen::EmpfaengerSetzen(QStringLiteral("Rechnung"), [&kunde](const QString& nr) { kunde.setEditText(nr); });
    m_suche->Aufruf(QStringLiteral("Rechnung"));
    m_suche->Aufruf(QStringLiteral("Termine"));  // not a caller: the invoice stays the caller
    el<QCheckBox>("chkSeach")->setChecked(true);
    suchen(QStringLiteral("meier"));
    // A similar search for meier hands the first hit, 2, to the invoice receiver; unlike with the
    // customer file the button stays &Suchen, so a second click searches anew and yields 2 again.
    QCOMPARE(kunde.currentText(), QStringLiteral("2"));
    QCOMPARE(el<QPushButton>("cmdSearch")->text(), QStringLiteral("&Suchen"));
    QTest::mouseClick(el<QPushButton>("cmdSearch"), Qt::LeftButton);
    QCOMPARE(kunde.currentText(), QStringLiteral("2"));
    // The search window stays open and the customer file is not shown.
    QVERIFY(m_suche->isVisible());
    QVERIFY(!Kindfenster<frmKunden>()->isVisible());
}

QTEST_MAIN(TestFrmSuchen)
#include "tst_frmSuchen.moc"
