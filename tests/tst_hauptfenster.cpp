/*
 * Tests the main MDI window and the screens around it: menu and tool bar entries, reading and
 * writing window settings, placing the window on the available screens, the status bar, reuse and
 * closing of child windows, the window menu, the printer choice, help, the splash screen, the quit
 * and lock dialogs, and user rights. Each test builds its own Startumgebung, some with demo data,
 * then constructs frmMDI and drives it by triggering actions and finding child widgets by object
 * name. Results are checked on those widgets, in the stored settings, in the global Laufzeit
 * values, and in the messages the environment records instead of showing them. Anmeldung sets the
 * global user and password before a window is built; Probefenster and Adressempfaenger stand in
 * for a screen and for the desktop so that close requests and opened URLs can be counted.
 */
#include "Anmeldung.h"
#include "Einstellungen.h"
#include "Fensterlage.h"
#include "Laufzeit.h"
#include "Startumgebung.h"
#include "Statuszeile.h"
#include "frmAbout.h"
#include "frmBeenden.h"
#include "frmKopfFusstexte.h"
#include "frmMDI.h"
#include "frmProgrammSperren.h"
#include "frmSplash.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {

// Receives the URLs the program hands to the desktop.
class Adressempfaenger : public QObject
{
    Q_OBJECT
public:
    // URLs in the order the program handed them over; hilfe compares the whole list.
    QList<QUrl> adressen;
public slots:
    // Called by name through QDesktopServices::setUrlHandler, so it has to stay a slot with
    // exactly this signature.
    void oeffnen(const QUrl& adresse) { adressen << adresse; }
};

// Finds an action by object name through frmMDI::Menueeintrag. Tool bar names such as
// "KundenAnlegen" and "Backup" resolve here as well. On a miss it logs the name before returning
// null, so a failing check or a crash can be traced to the entry.
QAction* Eintrag(const frmMDI& haupt, const char* name)
{
    QAction* eintrag = haupt.Menueeintrag(QString::fromLatin1(name));
    if (eintrag == nullptr)
        qWarning("Menüeintrag fehlt: %s", name);
    return eintrag;
}

// Writes only the global current user and password. The lock screen in abmeldenSperrtBisKennwort
// compares the typed values with exactly these strings.
void Anmeldung(const QString& anwender, const QString& kennwort)
{
    Laufzeit::AktuellerAnwender = anwender;
    Laufzeit::AktuellesKennwort = kennwort;
}

// A screen that counts its close requests and accepts them only when allowed.
class Probefenster : public QWidget
{
    Q_OBJECT
public:
    explicit Probefenster(QWidget* eltern = nullptr)
        : QWidget(eltern)
    {
        resize(200, 100);
    }
    // Counts every close request, whether it comes from close() on the widget or from the MDI
    // frame closing the active subwindow.
    int schliessversuche = 0;
    // While false, closeEvent ignores the event, so close() returns false and the frame stays
    // open.
    bool erlaubt = false;

protected:
    void closeEvent(QCloseEvent* ereignis) override
    {
        ++schliessversuche;
        ereignis->setAccepted(erlaubt);
    }
};

// findChild searches all descendants by object name and returns null when none matches, so a wrong
// name shows up as a null dereference in the caller.
template <typename T>
T* Kind(const QWidget* fenster, const char* name)
{
    return fenster->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// No init or cleanup: each test creates and destroys its own Startumgebung, and none of them
// shares state through members.
class TestHauptfenster : public QObject
{
    Q_OBJECT

private slots:
    void menueUndSymbolleiste();
    void einstellungenLesen_data();
    void einstellungenLesen();
    void einstellungenRundlauf();
    void fensterlage_data();
    void fensterlage();
    void statusleiste();
    void kindfensterEinmal();
    void menueOeffnetBildschirm_data();
    void menueOeffnetBildschirm();
    void kindfensterSchliessen();
    void fensterlisteUndDrucker();
    void hilfe();
    void startbild();
    void beendenOhneWahl();
    void abmeldenSperrtBisKennwort();
    void beendenMitEingabetaste();
    void rechteGeltenAufJedemWeg_data();
    void rechteGeltenAufJedemWeg();
};

void TestHauptfenster::menueUndSymbolleiste()
{
    Startumgebung umgebung;
    const frmMDI haupt;
    const char* const namen[] = {
        "mnuPrinterSetup", "mnuProgrammSperren", "mnuBeenden", "mnuAnredeErstellen", "mnuAnredeBearbeiten", "mnuBanken",
        "mnuBankErstellen", "mnuBankenBearbeiten", "mnuBranchenAnlegen", "mnuBranchenBearbeiten", "mnuFirmenstammErstellen",
        "mnuFirmenstammBearbeiten", "mFahrzeuge", "mnuKfzHerstellerErstellen", "mnuKfzHerstellerBearbeiten", "mnuKfzTypErstellen",
        "mnuKfzTypBearbeiten", "mnuWartungErstellen", "mnuWartungBearbeiten", "mLeistungen", "mnuKunden", "mnuKopfFussZeileBearbeiten",
        "mnuMahnstufen", "mnuPostleitzahlen", "mnuPlzErstellen", "mnuPlzBearbeiten", "mnuZahlungsartenAnlegen",
        "mnuZahlungsartenBearbeiten", "mnuZahlungskonditionenAnlegen", "mnuZahlungskonditionenBearbeiten", "mnuErloeskontenAnlegen",
        "mnuErloeskontenBearbeiten", "mnuRechnungErstellen", "mnuRechnungBearbeiten", "mnuRechnungStornieren",
        "mnuRechnungGesamtuebersicht", "mnuBuchungsjournalErstellen", "mnuBuchungsjournalBearbeiten", "mnuRechnungBuchen",
        "mnuDatevExport", "mnuOffenePosten", "mnuKontoauszugEinlesen", "mnuLastschriften",
        "mnuMahnungErstellen", "mnuTermineErstellen", "mnuTermineBearbeiten", "mFenster", "mnuGesamtumsatz", "mOptionen",
        "mnuAnwender", "mnuDatensicherung", "mnuNummerkreiseBearbeiten", "mStartbildAnzeigen", "mnuTaschenrechnerStarten",
        "mExtras", "mnuPruefprotokoll",
        "mnuSymbolleiste", "mnuStatuszeile", "mHinweiseAnzeigen", "mnuHilfe", "mnuInfo",
    };
    for (const char* name : namen) {
        const QAction* eintrag = Eintrag(haupt, name);
        // An entry passes when it exists and is either enabled or hidden. mStartbildAnzeigen is a
        // hidden entry, as the check below shows.
        QVERIFY2(eintrag != nullptr && (eintrag->isEnabled() || !eintrag->isVisible()), name);
    }
    QCOMPARE(Eintrag(haupt, "mnuHilfe")->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(Eintrag(haupt, "mnuTaschenrechnerStarten")->shortcut(), QKeySequence(Qt::Key_F11));
    QCOMPARE(Eintrag(haupt, "mnuDatensicherung")->shortcut(), QKeySequence(Qt::Key_F12));
    QVERIFY(!Eintrag(haupt, "mStartbildAnzeigen")->isVisible());
    QCOMPARE(Eintrag(haupt, "mnuErloeskontenBearbeiten")->text(), QStringLiteral("Bearbeiten"));
    QCOMPARE(Eintrag(haupt, "mnuRechnungGesamtuebersicht")->text(), QStringLiteral("&Gesamtübersicht / Nachdruck"));
    // The timer exists under its object name but is not running right after construction.
    QVERIFY(haupt.Timer1()->objectName() == QStringLiteral("Timer1") && !haupt.Timer1()->isActive());

    QStringList leiste;
    const QList<QAction*> knoepfe = Kind<QToolBar>(&haupt, "ToolBar")->actions();
    for (const QAction* knopf : knoepfe)
        leiste << (knopf->isSeparator() ? QStringLiteral("|") : knopf->objectName());
    // Separators are written as "|". Because the bar starts with a separator, index 1 is
    // KundenAnlegen, 12 is Backup and 14 is Hilfe, which are the indices the tooltip checks use.
    QCOMPARE(leiste.join(QLatin1Char(' ')), QStringLiteral("| KundenAnlegen KopfFusstexte | RechnungErstellen RechnungBearbeiten | Mahnung "
                                                           "Termine | Statistik | Backup | Hilfe"));
    QCOMPARE(knoepfe.at(1)->toolTip(), QStringLiteral(" Kunden Bearbeiten / Anlegen ... "));
    QCOMPARE(knoepfe.at(12)->toolTip(), QStringLiteral(" Datensicherung durchführen ..."));
    QCOMPARE(knoepfe.at(14)->toolTip(), QString());
}

void TestHauptfenster::einstellungenLesen_data()
{
    // The values are written under the keys at schluessel, in the same order; a shorter list
    // leaves the remaining keys unset.
    QTest::addColumn<QStringList>("werte");  // MainLeft, MainTop, MainWidth, MainHeight, Toolbar, Statusbar
    QTest::addColumn<QRect>("lage");
    QTest::addColumn<bool>("symbolleiste");
    QTest::addColumn<bool>("statuszeile");

    // Any row whose values cannot be used expects the window to fill the available area of the
    // primary screen.
    const QSize bildschirm = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QRect voll(QPoint(0, 0), bildschirm);
    QTest::newRow("leer") << QStringList() << voll << true << true;
    // Stored numbers are 15 times the pixel values: 1500/15 = 100, 750/15 = 50, 6000/15 = 400 and
    // 4500/15 = 300.
    QTest::newRow("gespeichert") << QStringList{"1500", "750", "6000", "4500", "False", "True"} << QRect(100, 50, 400, 300) << false << true;
    // A decimal comma and the German words for false and true are read the same way as "1500",
    // "False" and "True".
    QTest::newRow("deutsche Schreibweise") << QStringList{"1500,0", "750", "6000", "4500", "Falsch", "Wahr"} << QRect(100, 50, 400, 300)
                                           << false << true;
    QTest::newRow("Unsinn") << QStringList{"abc", "", "-6000", "nan", "vielleicht", "2"} << voll << true << true;
    // Widths such as 1e300 fall back to the full screen. "0" still counts as false, so both bars
    // end up hidden.
    QTest::newRow("riesig") << QStringList{"0", "0", "1e300", "1e40", "0", "0"} << voll << false << false;
    // The stored size is kept, but the position that lies far off every screen is moved to 0,0.
    QTest::newRow("neben dem Bildschirm") << QStringList{"-90000", "300000", "6000", "4500", "True", "False"} << QRect(0, 0, 400, 300)
                                          << true << false;
}

// Garbage in the settings gives the defaults; the window ends up on the screen.
void TestHauptfenster::einstellungenLesen()
{
    QFETCH(QStringList, werte);
    Startumgebung umgebung;
    // The keys use mixed spellings on purpose, so the values are only honoured if reading ignores
    // case; the save in einstellungenRundlauf writes its own spelling.
    const QStringList schluessel = {"mainleft", "MAINTOP", "MainWidth", "mainHeight", "toolbar", "StatusBar"};
    for (int i = 0; i < werte.size(); ++i)
        Einstellungen::schreiben(schluessel.at(i), werte.at(i));

    frmMDI haupt;
    haupt.EinstellungenLaden();

    // QTEST compares against the data column of the same name.
    QTEST(QRect(haupt.pos(), haupt.size()), "lage");
    QTEST(!Kind<QToolBar>(&haupt, "ToolBar")->isHidden(), "symbolleiste");
    QTEST(Eintrag(haupt, "mnuSymbolleiste")->isChecked(), "symbolleiste");
    QTEST(!haupt.statusBar()->isHidden(), "statuszeile");
    QTEST(Eintrag(haupt, "mnuStatuszeile")->isChecked(), "statuszeile");
}

void TestHauptfenster::einstellungenRundlauf()
{
    Startumgebung umgebung;
    {
        frmMDI haupt;
        haupt.EinstellungenLaden();
        haupt.move(120, 40);
        haupt.resize(500, 320);
        Eintrag(haupt, "mnuSymbolleiste")->trigger();
        QVERIFY(Kind<QToolBar>(&haupt, "ToolBar")->isHidden());
        // Saved while the object still exists; the settings are then read back through a separate
        // QSettings.
        haupt.EinstellungenSpeichern();
    }
    QSettings gespeichert(QStringLiteral("Torvanis 2004"), QStringLiteral("Torvanis 2004"));
    gespeichert.beginGroup(QStringLiteral("Settings"));
    // Exactly these seven keys are stored, Splash included, although this test never set it.
    QCOMPARE(gespeichert.childKeys(), (QStringList{"MainHeight", "MainTop", "MainWidth", "Mainleft", "Splash", "Statusbar", "Toolbar"}));
    // Example: left 120 × 15 = 1800 and width 500 × 15 = 7500. Numbers are stored as strings,
    // booleans as "False" or "True".
    QCOMPARE(gespeichert.value(QStringLiteral("Mainleft")).toString(), QStringLiteral("1800"));
    QCOMPARE(gespeichert.value(QStringLiteral("MainWidth")).toString(), QStringLiteral("7500"));
    QCOMPARE(gespeichert.value(QStringLiteral("Toolbar")).toString(), QStringLiteral("False"));

    frmMDI wieder;
    wieder.EinstellungenLaden();
    // A fresh window loads exactly the geometry and the hidden tool bar that were saved.
    QCOMPARE(QRect(wieder.pos(), wieder.size()), QRect(120, 40, 500, 320));
    QVERIFY(Kind<QToolBar>(&wieder, "ToolBar")->isHidden());
    QVERIFY(!Eintrag(wieder, "mnuSymbolleiste")->isChecked());
    // The menu entry toggles the bar and keeps its check mark in step with it.
    Eintrag(wieder, "mnuSymbolleiste")->trigger();
    QVERIFY(!Kind<QToolBar>(&wieder, "ToolBar")->isHidden());
    QVERIFY(Eintrag(wieder, "mnuSymbolleiste")->isChecked());
}

void TestHauptfenster::fensterlage_data()
{
    QTest::addColumn<QRect>("gewuenscht");
    QTest::addColumn<QRect>("ergebnis");
    // Two screens side by side: 1000 x 700 (primary) and 800 x 600 to its right.
    QTest::newRow("auf dem zweiten Bildschirm") << QRect(1200, 100, 300, 200) << QRect(1200, 100, 300, 200);
    // Larger than the second screen: the size is cut to that screen's 800×600 and the origin
    // 1100,0 is kept.
    QTest::newRow("zu gross für den zweiten") << QRect(1100, 0, 2000, 2000) << QRect(1100, 0, 800, 600);
    // 950,650 still lies inside the primary screen of 1000×700, so the rectangle stays as it is.
    QTest::newRow("Titel knapp sichtbar") << QRect(950, 650, 300, 200) << QRect(950, 650, 300, 200);
    // 1200,650 is below the second screen, which is only 600 high, and right of the primary, so
    // the window moves to 0,0 with its size kept.
    QTest::newRow("unter dem zweiten") << QRect(1200, 650, 300, 200) << QRect(0, 0, 300, 200);
    QTest::newRow("links daneben") << QRect(-400, 10, 300, 200) << QRect(0, 0, 300, 200);
}

void TestHauptfenster::fensterlage()
{
    QFETCH(QRect, gewuenscht);
    // FensterlageKorrigieren is a free function taking the wanted rectangle and the screen
    // geometries, so it can be tested without real screens.
    QTEST(FensterlageKorrigieren(gewuenscht, {QRect(0, 0, 1000, 700), QRect(1000, 0, 800, 600)}), "ergebnis");
}

void TestHauptfenster::statusleiste()
{
    Startumgebung umgebung;
    const frmMDI haupt;
    // StatuszeileSetzen has no reference to haupt but still fills its Panel2, so it reaches the
    // window through shared state.
    StatuszeileSetzen(QStringLiteral("Kunden bearbeiten"));
    QCOMPARE(Kind<QLabel>(&haupt, "Panel1")->text(), QStringLiteral("Status:"));
    QCOMPARE(Kind<QLabel>(&haupt, "Panel2")->text(), QStringLiteral("Kunden bearbeiten"));
    // Panel3 shows the time as HH:mm and Panel4 the date as dd.MM.yyyy; only the formats are
    // checked, not the values.
    QVERIFY(QTime::fromString(Kind<QLabel>(&haupt, "Panel3")->text(), QStringLiteral("HH:mm")).isValid());
    QVERIFY(QDate::fromString(Kind<QLabel>(&haupt, "Panel4")->text(), QStringLiteral("dd.MM.yyyy")).isValid());
}

void TestHauptfenster::kindfensterEinmal()
{
    Startumgebung umgebung;
    frmMDI haupt;
    haupt.show();
    Eintrag(haupt, "mnuInfo")->trigger();
    // Kindfenster returns the instance the menu already opened, as the single subwindow shows.
    frmAbout* info = haupt.Kindfenster<frmAbout>();
    QCOMPARE(haupt.Arbeitsbereich()->subWindowList().size(), 1);
    QCOMPARE(haupt.Arbeitsbereich()->activeSubWindow()->widget(), info);
    QCOMPARE(info->windowTitle(), Meldung::Programmtitel);
    QCOMPARE(Statuszeilentext(), QStringLiteral("Information über das Programm"));
    // The shipped postcode list asks for its attribution where the user sees it.
    QVERIFY(Kind<QLabel>(info, "lblLizenzen")->text().contains(QStringLiteral("© OpenStreetMap-Mitwirkende")));

    // OK clears the status text and closes the screen. Its frame is removed only when deferred
    // deletions run.
    Kind<QPushButton>(info, "cmdOK")->click();
    QCOMPARE(Statuszeilentext(), QString());
    // Without flushing the deferred deletes, subWindowList would still contain the closed frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(haupt.Arbeitsbereich()->subWindowList().isEmpty());
    // Once none exists, Kindfenster creates and shows a new instance.
    QVERIFY(haupt.Kindfenster<frmAbout>() != nullptr);
    QCOMPARE(haupt.Arbeitsbereich()->subWindowList().size(), 1);
}

// Closing from inside or by the frame asks the screen once; a screen that
// refuses keeps its frame, a closed one is made anew next time.
void TestHauptfenster::menueOeffnetBildschirm_data()
{
    // The first column names the action to trigger, from the menu or the tool bar; the second is
    // the object name of the screen that must become the active subwindow.
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("bildschirm");
    QTest::newRow("Nummernkreise") << "mnuNummerkreiseBearbeiten" << "frmNummerkreise";
    QTest::newRow("mnuAnredeErstellen") << "mnuAnredeErstellen" << "frmAnreden";
    QTest::newRow("mnuAnredeBearbeiten") << "mnuAnredeBearbeiten" << "frmAnreden";
    QTest::newRow("mnuBankErstellen") << "mnuBankErstellen" << "frmBLZ";
    QTest::newRow("mnuBankenBearbeiten") << "mnuBankenBearbeiten" << "frmBLZ";
    QTest::newRow("mnuBranchenAnlegen") << "mnuBranchenAnlegen" << "frmBranchen";
    QTest::newRow("mnuBranchenBearbeiten") << "mnuBranchenBearbeiten" << "frmBranchen";
    QTest::newRow("mnuFirmenstammErstellen") << "mnuFirmenstammErstellen" << "frmFirmenInfo";
    QTest::newRow("mnuFirmenstammBearbeiten") << "mnuFirmenstammBearbeiten" << "frmFirmenInfo";
    QTest::newRow("mnuKfzHerstellerErstellen") << "mnuKfzHerstellerErstellen" << "frmKfzhersteller";
    QTest::newRow("mnuKfzHerstellerBearbeiten") << "mnuKfzHerstellerBearbeiten" << "frmKfzhersteller";
    QTest::newRow("mnuKfzTypErstellen") << "mnuKfzTypErstellen" << "frmKfztypen";
    QTest::newRow("mnuKfzTypBearbeiten") << "mnuKfzTypBearbeiten" << "frmKfztypen";
    QTest::newRow("mnuWartungErstellen") << "mnuWartungErstellen" << "frmWartungen";
    QTest::newRow("mnuWartungBearbeiten") << "mnuWartungBearbeiten" << "frmWartungen";
    QTest::newRow("mnuPlzErstellen") << "mnuPlzErstellen" << "frmPLZ";
    QTest::newRow("mnuPlzBearbeiten") << "mnuPlzBearbeiten" << "frmPLZ";
    QTest::newRow("mnuZahlungsartenAnlegen") << "mnuZahlungsartenAnlegen" << "frmZahlungsarten";
    QTest::newRow("mnuZahlungsartenBearbeiten") << "mnuZahlungsartenBearbeiten" << "frmZahlungsarten";
    QTest::newRow("mnuZahlungskonditionenAnlegen") << "mnuZahlungskonditionenAnlegen" << "frmZahlungsbedingungen";
    QTest::newRow("mnuZahlungskonditionenBearbeiten") << "mnuZahlungskonditionenBearbeiten" << "frmZahlungsbedingungen";
    QTest::newRow("mnuErloeskontenAnlegen") << "mnuErloeskontenAnlegen" << "frmErloeskonten";
    QTest::newRow("mnuErloeskontenBearbeiten") << "mnuErloeskontenBearbeiten" << "frmErloeskonten";
    QTest::newRow("Kunden") << "mnuKunden" << "frmKunden";
    QTest::newRow("Leistungen") << "mLeistungen" << "frmLeistungen";
    // Tool bar action names go through the same Eintrag lookup as menu entries.
    QTest::newRow("Symbolleiste Kunden") << "KundenAnlegen" << "frmKunden";
    QTest::newRow("Anwender") << "mnuAnwender" << "frmAnwender";
    QTest::newRow("Datensicherung") << "mnuDatensicherung" << "frmDatensicherung";
    QTest::newRow("Symbolleiste Datensicherung") << "Backup" << "frmDatensicherung";
    QTest::newRow("mnuTermineErstellen") << "mnuTermineErstellen" << "frmTermine";
    QTest::newRow("mnuTermineBearbeiten") << "mnuTermineBearbeiten" << "frmTermine";
    QTest::newRow("Symbolleiste Termine") << "Termine" << "frmTermine";
    QTest::newRow("Hinweise") << "mHinweiseAnzeigen" << "frmBenachrichtigung";
    QTest::newRow("mnuRechnungErstellen") << "mnuRechnungErstellen" << "frmRechnung";
    QTest::newRow("mnuRechnungBearbeiten") << "mnuRechnungBearbeiten" << "frmRechnung";
    QTest::newRow("Symbolleiste Rechnung erstellen") << "RechnungErstellen" << "frmRechnung";
    QTest::newRow("Symbolleiste Rechnung bearbeiten") << "RechnungBearbeiten" << "frmRechnung";
    QTest::newRow("Fahrzeuge") << "mFahrzeuge" << "frmFuhrpark";
    QTest::newRow("mnuKopfFussZeileBearbeiten") << "mnuKopfFussZeileBearbeiten" << "frmKopfFusstexte";
    QTest::newRow("Symbolleiste Kopf- und Fusstexte") << "KopfFusstexte" << "frmKopfFusstexte";
    QTest::newRow("mnuRechnungStornieren") << "mnuRechnungStornieren" << "frmRechnungsStorno";
    QTest::newRow("mnuRechnungGesamtuebersicht") << "mnuRechnungGesamtuebersicht" << "frmRechnungsberichtNachdruck";
    QTest::newRow("mnuRechnungBuchen") << "mnuRechnungBuchen" << "frmRechnungBuchen";
    QTest::newRow("mnuDatevExport") << "mnuDatevExport" << "frmDatevExport";
    QTest::newRow("mnuOffenePosten") << "mnuOffenePosten" << "frmOffenePosten";
    QTest::newRow("mnuKontoauszugEinlesen") << "mnuKontoauszugEinlesen" << "frmKontoauszug";
    QTest::newRow("mnuLastschriften") << "mnuLastschriften" << "frmLastschriften";
    QTest::newRow("mnuGesamtumsatz") << "mnuGesamtumsatz" << "frmRechnungGesamt";
    QTest::newRow("Symbolleiste Statistik") << "Statistik" << "frmRechnungGesamt";
}

void TestHauptfenster::menueOeffnetBildschirm()
{
    QFETCH(QString, eintrag);
    QFETCH(QString, bildschirm);
    // Demo data are needed so that every screen finds rows to load while opening.
    Startumgebung umgebung(Testumgebung::Daten::Demo);
    frmMDI haupt;
    haupt.show();
    Eintrag(haupt, qPrintable(eintrag))->trigger();
    const QMdiSubWindow* aktiv = haupt.Arbeitsbereich()->activeSubWindow();
    QVERIFY(aktiv != nullptr && aktiv->isVisible());
    QCOMPARE(aktiv->widget()->objectName(), bildschirm);
    // An empty message list means the screen opened without reporting an error.
    QVERIFY(umgebung.meldungen().eintraege().isEmpty());
}

void TestHauptfenster::kindfensterSchliessen()
{
    Startumgebung umgebung;
    frmMDI haupt;
    haupt.show();
    QPointer<Probefenster> probe = haupt.Kindfenster<Probefenster>();
    QMdiSubWindow* rahmen = haupt.Arbeitsbereich()->activeSubWindow();
    QCOMPARE(rahmen->widget(), probe.data());

    // The first request is refused. The frame's own close at the next line is the second, and the
    // frame stays visible.
    QVERIFY(!probe->close());
    haupt.Arbeitsbereich()->closeActiveSubWindow();
    QVERIFY(rahmen->isVisible());
    QCOMPARE(probe->schliessversuche, 2);

    // Hiding the screen also hides its frame. Kindfenster then returns the same hidden instance
    // and shows both again.
    probe->hide();
    QVERIFY(!rahmen->isVisible());
    QCOMPARE(haupt.Kindfenster<Probefenster>(), probe.data());
    QVERIFY(rahmen->isVisible() && probe->isVisible());

    probe->erlaubt = true;
    // The third request is accepted. The frame hides at once and is deleted only after the
    // deferred deletes run, which the QPointer then shows as null.
    QVERIFY(probe->close());
    QCOMPARE(probe->schliessversuche, 3);
    QVERIFY(!rahmen->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(probe.isNull());
    QVERIFY(haupt.Arbeitsbereich()->subWindowList().isEmpty());

    // A new instance starts with zero requests; closing it by the frame while allowed makes
    // exactly one.
    Probefenster* neu = haupt.Kindfenster<Probefenster>();
    QCOMPARE(neu->schliessversuche, 0);
    neu->erlaubt = true;
    haupt.Arbeitsbereich()->closeActiveSubWindow();
    QCOMPARE(neu->schliessversuche, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(haupt.Arbeitsbereich()->subWindowList().isEmpty());
}

void TestHauptfenster::fensterlisteUndDrucker()
{
    Startumgebung umgebung;
    frmMDI haupt;
    haupt.show();
    haupt.Kindfenster<frmAbout>();
    haupt.Kindfenster<Probefenster>()->setWindowTitle(QStringLiteral("Probe"));
    auto* fenster = Kind<QMenu>(&haupt, "mFenster");
    // Emitting aboutToShow rebuilds the window list just as opening the menu would.
    emit fenster->aboutToShow();
    const QList<QAction*> eintraege = fenster->actions();
    // One entry per subwindow, numbered &1, &2 in creation order. Only the active window, the last
    // one opened, is checked.
    QCOMPARE(eintraege.size(), 2);
    QCOMPARE(eintraege.at(0)->text(), QStringLiteral("&1 ") + Meldung::Programmtitel);
    QCOMPARE(eintraege.at(1)->text(), QStringLiteral("&2 Probe"));
    QVERIFY(!eintraege.at(0)->isChecked() && eintraege.at(1)->isChecked());
    eintraege.at(0)->trigger();
    QVERIFY(qobject_cast<frmAbout*>(haupt.Arbeitsbereich()->activeSubWindow()->widget()) != nullptr);

    // Sets in advance the answer the recorded printer dialog returns. Each of the two triggers
    // then adds one dialog entry, and the choice is kept by haupt.
    umgebung.meldungen().waehle(QStringLiteral("Drucker im Büro"));
    Eintrag(haupt, "mnuPrinterSetup")->trigger();
    Eintrag(haupt, "mnuPrinterSetup")->trigger();
    QCOMPARE(haupt.Drucker(), QStringLiteral("Drucker im Büro"));
    QCOMPARE(umgebung.meldungen().eintraege().size(), 2);
    QCOMPARE(umgebung.meldungen().eintraege().first().art, Meldung::Eintrag::Art::Drucker);
}

// F1 and tool bar button 15 open the help file; a missing file is reported.
void TestHauptfenster::hilfe()
{
    Startumgebung umgebung;
    Adressempfaenger empfaenger;
    // The handler is global for the process. It is removed at the end so no later test sends file
    // URLs to this object.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &empfaenger, "oeffnen");
    const frmMDI haupt;
    QAction* knopf = Kind<QAction>(&haupt, "Hilfe");

    // Without a help page there is exactly one error message, naming the application folder plus a
    // separator plus "Hilfe".
    knopf->trigger();
    QCOMPARE(umgebung.meldungen().texte(), QStringList{QStringLiteral("Die Hilfe wurde nicht im Verzeichnis ")
                                                       + QDir::toNativeSeparators(umgebung.umgebung().ordner()) + QDir::separator()
                                                       + QStringLiteral("Hilfe gefunden!")});
    QCOMPARE(umgebung.meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);

    // An empty file is enough; its existence alone makes the next trigger open it.
    const QString seite = QDir(umgebung.umgebung().ordner()).filePath(QStringLiteral("Hilfe/hilfe.HTML"));
    QFile datei(seite);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    knopf->trigger();
    QCOMPARE(empfaenger.adressen, QList<QUrl>{QUrl::fromLocalFile(seite)});
    // The count stays at 1, so a successful open adds no message.
    QCOMPARE(umgebung.meldungen().eintraege().size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// The bar grows by the tick count: texts change after 99 ticks, the splash closes after 105.
void TestHauptfenster::startbild()
{
    frmSplash splash;
    splash.show();
    QStringList texte;
    int takte = 0;
    // The 1000-tick bound ends the loop if the splash never closes, and the count check then
    // fails.
    while (splash.isVisible() && takte < 1000) {
        // Ticks are driven directly instead of waiting for the timer, so the test is independent
        // of timing.
        splash.Timer1_Timer();
        ++takte;
        texte << Kind<QLabel>(&splash, "lblS_1")->text();
        // Both labels always carry the same text.
        QCOMPARE(Kind<QLabel>(&splash, "lblS_0")->text(), texte.last());
    }
    // 105 ticks in total: 99 with "Datenverschlüsselung ..." and the last 6 with "Datenverbindung
    // herstellen ...".
    QCOMPARE(takte, 105);
    QCOMPARE(texte.count(QStringLiteral("Datenverschlüsselung ...")), 99);
    QCOMPARE(texte.mid(99), QStringList(6, QStringLiteral("Datenverbindung herstellen ...")));
    QCOMPARE(splash.result(), int(QDialog::Accepted));
}

void TestHauptfenster::beendenOhneWahl()
{
    Startumgebung umgebung;
    frmMDI haupt;
    haupt.show();
    // Closing the main window is refused and opens the quit dialog as its child.
    QVERIFY(!haupt.close());
    auto* beenden = haupt.findChild<frmBeenden*>();
    QVERIFY(beenden != nullptr);
    QVERIFY(!Kind<QRadioButton>(beenden, "optBeenden_0")->isChecked() && !Kind<QRadioButton>(beenden, "optBeenden_1")->isChecked());

    // With no option chosen, the button does nothing: both windows stay open and no lock screen
    // appears.
    Kind<QPushButton>(beenden, "cmdBeenden")->click();
    QVERIFY(beenden->isVisible());
    QVERIFY(haupt.isVisible());
    QVERIFY(haupt.findChild<frmProgrammSperren*>() == nullptr);
}

// The lock takes the user and the password exactly as typed at login.
void TestHauptfenster::abmeldenSperrtBisKennwort()
{
    Startumgebung umgebung;
    // Mixed case makes the comparison below show that case matters in both fields.
    Anmeldung(QStringLiteral("Administrator"), QStringLiteral("gEHEIM1"));
    frmMDI haupt;
    haupt.show();
    haupt.close();
    auto* beenden = haupt.findChild<frmBeenden*>();
    Kind<QRadioButton>(beenden, "optBeenden_0")->click();
    // Option 0 turns the button into "&Abmelden"; clicking it hides the dialog and opens a modal
    // lock screen filled with the user name.
    QCOMPARE(Kind<QPushButton>(beenden, "cmdBeenden")->text(), QStringLiteral("&Abmelden"));
    Kind<QPushButton>(beenden, "cmdBeenden")->click();
    QVERIFY(!beenden->isVisible());

    auto* sperre = haupt.findChild<frmProgrammSperren*>();
    QVERIFY(sperre != nullptr && sperre->isVisible() && sperre->isModal());
    QCOMPARE(Kind<QLineEdit>(sperre, "txtUsername")->text(), QStringLiteral("Administrator"));
    // Three failures: wrong case in the password, wrong case in the user name, and an empty
    // password. Each one adds one identical message.
    const QList<QPair<QString, QString>> versuche = {{"Administrator", "Geheim1"}, {"administrator", "gEHEIM1"}, {"Administrator", ""}};
    for (const auto& [name, kennwort] : versuche) {
        Kind<QLineEdit>(sperre, "txtUsername")->setText(name);
        Kind<QLineEdit>(sperre, "txtPasswort")->setText(kennwort);
        QTest::keyClick(Kind<QLineEdit>(sperre, "txtPasswort"), Qt::Key_Return);
    }
    // Escape does not close the lock screen.
    QTest::keyClick(sperre, Qt::Key_Escape);
    QVERIFY(sperre->isVisible());
    QCOMPARE(umgebung.meldungen().texte(), QStringList(3, QStringLiteral("Benutzername und Kennwort ungültig!")));

    // Set to a nonzero value so that the check below can see unlocking reset it to 0.
    Laufzeit::BeendenFreigegeben = 7;
    Kind<QLineEdit>(sperre, "txtUsername")->setText(QStringLiteral("Administrator"));
    Kind<QLineEdit>(sperre, "txtPasswort")->setText(QStringLiteral("gEHEIM1"));
    Kind<QPushButton>(sperre, "cmdEntsperren")->click();
    QVERIFY(!sperre->isVisible());
    QCOMPARE(Laufzeit::BeendenFreigegeben, 0);
    QVERIFY(haupt.isVisible());

    // After the deferred deletes, closing again is refused once more and brings up a new quit
    // dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!haupt.close());
    QVERIFY(haupt.findChild<frmBeenden*>() != nullptr);
}

void TestHauptfenster::beendenMitEingabetaste()
{
    Startumgebung umgebung;
    Anmeldung(QStringLiteral("Administrator"), QStringLiteral("Geheim1"));
    frmMDI haupt;
    haupt.show();
    Eintrag(haupt, "mnuBeenden")->trigger();
    auto* beenden = haupt.findChild<frmBeenden*>();
    auto* option = Kind<QRadioButton>(beenden, "optBeenden_1");
    option->click();
    QCOMPARE(Kind<QPushButton>(beenden, "cmdBeenden")->text(), QStringLiteral("&Beenden"));
    // Return on the selected option acts like the button: the window closes, BeendenFreigegeben
    // becomes 1 and the Splash setting is written as "False".
    QTest::keyClick(option, Qt::Key_Return);

    QVERIFY(!haupt.isVisible());
    QCOMPARE(Laufzeit::BeendenFreigegeben, 1);
    QCOMPARE(Einstellungen::lesen(QStringLiteral("Splash")), QStringLiteral("False"));
}

void TestHauptfenster::rechteGeltenAufJedemWeg_data()
{
    QTest::addColumn<QString>("anwender");
    QTest::addColumn<QStringList>("gesperrt");  // tool bar buttons
    QTest::addColumn<bool>("textbibliothek");   // the invoice editor's texts may be changed
    // Berta holds only the rights StammdatenKunden and ErstellenRechnungen, so these five tool bar
    // buttons must be disabled.
    QTest::newRow("Kunden und Rechnungen") << "Berta" << QStringList{"KopfFusstexte", "Mahnung", "Termine", "Statistik", "Backup"}
                                           << false;
    QTest::newRow("Administrator") << "Administrator" << QStringList() << true;
}

// A user without a right reaches its screens by no route: menu, tool bar,
// shortcut, or the header and footer texts opened from the invoice editor.
void TestHauptfenster::rechteGeltenAufJedemWeg()
{
    QFETCH(QString, anwender);
    QFETCH(QStringList, gesperrt);
    QFETCH(bool, textbibliothek);
    Startumgebung umgebung(Testumgebung::Daten::Demo);
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("berta7"), {QStringLiteral("StammdatenKunden"), QStringLiteral("ErstellenRechnungen")});
    Anmeldung(anwender, QStringLiteral("berta7"));
    frmMDI haupt;
    haupt.show();
    QVERIFY(QTest::qWaitForWindowActive(&haupt));
    // Rights are applied after the window is shown and active.
    AnwenderRechteSetzen(anwender);

    const QList<QAction*> knoepfe = Kind<QToolBar>(&haupt, "ToolBar")->actions();
    for (QAction* knopf : knoepfe) {
        if (knopf->isSeparator())
            continue;
        // A button is enabled exactly when it is not listed. Disabled ones are still triggered;
        // the subwindow count below shows they opened nothing.
        QVERIFY2(knopf->isEnabled() != gesperrt.contains(knopf->objectName()), qPrintable(knopf->objectName()));
        if (gesperrt.contains(knopf->objectName()))
            knopf->trigger();
    }
    // The backup screen is expected only when allowed, so the count is 0 or 1 both after F12 and
    // after the menu entry.
    const qsizetype sicherung = gesperrt.contains(QStringLiteral("Backup")) ? 0 : 1;
    QTest::keyClick(&haupt, Qt::Key_F12);
    QCOMPARE(haupt.Arbeitsbereich()->subWindowList().size(), sicherung);
    // The backup entry itself is enabled; only its menu is not.
    Eintrag(haupt, "mnuDatensicherung")->trigger();
    QCOMPARE(haupt.Arbeitsbereich()->subWindowList().size(), sicherung);

    frmKopfFusstexte* texte = haupt.Kindfenster<frmKopfFusstexte>();
    // In "Kopftexte" mode the new, edit and delete buttons follow the right, while cmdVerwenden
    // stays enabled for every user.
    texte->Aufruf(QStringLiteral("Kopftexte"));
    for (const char* name : {"cmdnew", "cmdbearbeiten", "cmddelete"})
        QVERIFY2(Kind<QPushButton>(texte, name)->isEnabled() == textbibliothek, name);
    QVERIFY(Kind<QPushButton>(texte, "cmdVerwenden")->isEnabled());
    // In "Bearbeiten" mode cmdnew is enabled for both rows.
    texte->Aufruf(QStringLiteral("Bearbeiten"));
    QVERIFY(Kind<QPushButton>(texte, "cmdnew")->isEnabled());
}

QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
