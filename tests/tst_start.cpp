/*
 * Drives the program's start through Programmstart inside a Startumgebung: a missing database, an
 * empty user table, a cancelled and a successful login, the exit dialog, rights on menu and tool
 * bar, German Qt texts, and making a database for an installed program. Each test builds its
 * Startumgebung first and then calls starten. Most then call StartbildDurchlaufen before they work
 * the login or other windows. Messages are collected by the environment and read back through
 * meldungen(). The results of a run are read from Laufzeit flags, Einstellungen and tables such as
 * Logbuch, AnwenderLogin and MSysSitzungen.
 */
#include "Einstellungen.h"
#include "Laufzeit.h"
#include "Meldung.h"
#include "Programmordner.h"
#include "Start.h"
#include "Startumgebung.h"
#include "frmBeenden.h"
#include "frmDatenbankAnlage.h"
#include "frmLogin.h"
#include "frmMDI.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace {

// Full text of the message after a failed login; it is compared whole, so any change in its
// wording fails the test.
const QString kFalschesKennwort = QStringLiteral("Anwender unbekannt oder ungültiges Kennwort. Bitte versuchen Sie es noch einmal!");

// Joins five fields of each Logbuch row with '|', so one string holds the error number, both
// texts, the function name and the user. There is no ORDER BY, so the order is the database's.
QStringList Logbuchtexte()
{
    Datenbank db;
    QSqlQuery zeilen = db.abfragen(QStringLiteral("SELECT FehlerNr, Beschreibung, Description, Funktionsname, Anwender FROM Logbuch"));
    QStringList texte;
    while (zeilen.next()) {
        QStringList felder;
        for (int i = 0; i < 5; ++i)
            felder << zeilen.value(i).toString();
        texte << felder.join(QLatin1Char('|'));
    }
    return texte;
}

// True only if the menu entry exists and is enabled. An unknown name counts as not free, so a
// misspelt name makes a positive check fail instead of passing.
bool Frei(frmMDI* haupt, const char* name)
{
    const QAction* eintrag = haupt->Menueeintrag(QString::fromLatin1(name));
    return eintrag != nullptr && eintrag->isEnabled();
}

} // namespace

class TestStart : public QObject
{
    Q_OBJECT

private slots:
    void ohneDatenbankNurBelmora();
    void leereAnwendertabelleOhneAnmeldung();
    void abbrechenBeendetMitEinstellungen();
    void anmeldenUndBeenden();
    void eingeschraenkteRechte();
    void qtTexteDeutsch();
    void installiertOhneDatenbankAnlegen();
};

void TestStart::ohneDatenbankNurBelmora()
{
    Startumgebung umgebung;
    // With the database file removed, starten must return false after exactly one error message,
    // and no main window must exist.
    QVERIFY(QFile::remove(umgebung.umgebung().datenbankpfad()));

    Programmstart start;
    QVERIFY(!start.starten());

    QCOMPARE(umgebung.meldungen().eintraege().size(), 1);
    const Meldung::Eintrag meldung = umgebung.meldungen().eintraege().first();
    QCOMPARE(meldung.titel, QStringLiteral("Belmora"));
    QCOMPARE(meldung.symbol, Meldung::Symbol::Fehler);
    // The expected text holds the environment's folder in native separators, then a separator and
    // the DB subfolder.
    QCOMPARE(meldung.text, QStringLiteral("Die Datenbank wurde nicht gefunden.\r\n"
                                          "Bitte überprüfen Sie das Installationsverzeichnis.\r\n"
                                          "Die Datenbank muß sich im Verzeichnis: ")
                               + QDir::toNativeSeparators(umgebung.umgebung().ordner()) + QDir::separator()
                               + QStringLiteral("DB befinden.\r\nDas Programm kann nicht fortgesetzt werden!"));
    QVERIFY(start.hauptfenster() == nullptr);
    // MainLeft stays unset, so this failed start wrote no window settings.
    QVERIFY(Einstellungen::lesen(QStringLiteral("MainLeft")).isNull());
}

void TestStart::leereAnwendertabelleOhneAnmeldung()
{
    Startumgebung umgebung;
    // With no users at all the start shows no login. After one message it opens
    // frmDatenverknuepfung as the active sub-window and sets DatenverbindungFehlte, and the
    // Logbuch stays empty.
    Datenbank().ausfuehren(QStringLiteral("DELETE FROM Anwender"));

    Programmstart start;
    QVERIFY(start.starten());
    // The main window stays hidden until StartbildDurchlaufen has run.
    QVERIFY(!start.hauptfenster()->isVisible());
    StartbildDurchlaufen(start);

    QVERIFY(start.hauptfenster()->isVisible());
    QCOMPARE(umgebung.meldungen().texte(),
             QStringList{QStringLiteral("Die Datenverbindung kann nicht hergestellt werden.\r\nDas Programm muss die Verbindung erst aufbauen!")});
    QCOMPARE(umgebung.meldungen().eintraege().first().titel, Meldung::Programmtitel);
    QVERIFY(Laufzeit::DatenverbindungFehlte);
    QVERIFY(start.login() == nullptr);
    const QMdiSubWindow* aktiv = start.hauptfenster()->Arbeitsbereich()->activeSubWindow();
    QVERIFY(aktiv != nullptr && aktiv->isVisible());
    QCOMPARE(aktiv->widget()->objectName(), QStringLiteral("frmDatenverknuepfung"));
    QVERIFY(Logbuchtexte().isEmpty());
}

void TestStart::abbrechenBeendetMitEinstellungen()
{
    Startumgebung umgebung;
    Programmstart start;
    QVERIFY(start.starten());
    StartbildDurchlaufen(start);
    QVERIFY(start.login() != nullptr && start.login()->isVisible());

    // Cancel at the login ends the start with one message and no login flag. The main window is
    // hidden without the exit dialog, MainLeft is written, and no AnwenderLogin row is made.
    QTest::mouseClick(start.login()->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);

    QCOMPARE(umgebung.meldungen().texte(), QStringList{QStringLiteral("Anwender unbekannt!\r\nProgramm wird beendet.")});
    QVERIFY(!Laufzeit::AnmeldungErfolgreich);
    QVERIFY(!start.hauptfenster()->isVisible());
    QVERIFY(start.hauptfenster()->findChild<frmBeenden*>() == nullptr);
    QVERIFY(!Einstellungen::lesen(QStringLiteral("MainLeft")).isEmpty());
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT count(*) FROM AnwenderLogin")).toInt(), 0);
}

// Wrong password first, then the right one in other letter case; later the
// close box leads to the exit dialog, and "Programm beenden" ends the run.
void TestStart::anmeldenUndBeenden()
{
    Startumgebung umgebung;
    Programmstart start;
    QVERIFY(start.starten());
    StartbildDurchlaufen(start);
    frmMDI* haupt = start.hauptfenster();
    QCOMPARE(haupt->windowTitle(), QStringLiteral("Torvanis 2004"));
    // The timer runs only after a login; it is checked again afterwards for its 10000 ms interval.
    QVERIFY(!haupt->Timer1()->isActive());

    // The failed try leaves the login open and writes exactly one Logbuch entry with number 5,
    // function AnwenderLogin and the user name. The typed password is never in it, in any letter
    // case.
    Anmelden(start.login(), QStringLiteral("Administrator"), QStringLiteral("falsch"));
    QCOMPARE(umgebung.meldungen().texte(), QStringList{kFalschesKennwort});
    QCOMPARE(umgebung.meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QVERIFY(start.login() != nullptr && start.login()->isVisible());
    const QStringList log = Logbuchtexte();
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().startsWith(QStringLiteral("5|Fehler beim Anmelden|")), qPrintable(log.first()));
    QVERIFY(log.first().endsWith(QStringLiteral("|AnwenderLogin|Administrator")));
    QVERIFY(!log.first().contains(QStringLiteral("FALSCH"), Qt::CaseInsensitive));

    // This password differs from the right one only in letter case. The title shows the user in
    // capitals, while Laufzeit keeps the name and password as typed.
    Anmelden(start.login(), QStringLiteral("Administrator"), QStringLiteral("gEHEIM1"));
    QVERIFY(Laufzeit::AnmeldungErfolgreich);
    QVERIFY(start.login() == nullptr || !start.login()->isVisible());
    QCOMPARE(haupt->windowTitle(), QStringLiteral("Torvanis 2004 [Server] - Anwender: ADMINISTRATOR"));
    QCOMPARE(Laufzeit::AktuellerAnwender, QStringLiteral("Administrator"));
    QCOMPARE(Laufzeit::AktuellesKennwort, QStringLiteral("gEHEIM1"));
    QVERIFY(Laufzeit::AdminAngemeldet);
    QVERIFY(Frei(haupt, "mOptionen") && Frei(haupt, "mnuKunden") && Frei(haupt, "mnuRechnungErstellen"));
    QVERIFY(haupt->Timer1()->isActive());
    QCOMPARE(haupt->Timer1()->interval(), 10000);
    QCOMPARE(Einstellungen::lesen(QStringLiteral("User")), QStringLiteral("Administrator"));
    // Kennwort is read with the default "nie", so an empty result tells a stored empty value from
    // a missing key.
    QCOMPARE(Einstellungen::lesen(QStringLiteral("Kennwort"), QStringLiteral("nie")), QString());
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT Anwender FROM MSysSitzungen")).toString(), QStringLiteral("Administrator"));
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    // Exactly one login row for today, with a five-character time (HH:mm) and no logout time yet.
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT count(*) FROM AnwenderLogin WHERE Anwender = 'Administrator' AND Datum = ? "
                                          "AND length(UhrzeitEingeloggt) = 5 AND Uhrzeitausgeloggt IS NULL"),
                           {heute})
                 .toInt(),
             1);

    // close() is refused: the close box only opens frmBeenden as a child, the main window stays
    // visible, and MainLeft is not written yet.
    QVERIFY(!haupt->close());
    auto* beenden = haupt->findChild<frmBeenden*>();
    QVERIFY(beenden != nullptr && beenden->isVisible());
    QVERIFY(haupt->isVisible());
    QVERIFY(Einstellungen::lesen(QStringLiteral("MainLeft")).isEmpty());

    // Choosing optBeenden_1 and pressing cmdBeenden ends the run. The window is hidden,
    // BeendenFreigegeben becomes 1, MainLeft is written, and the logout time is filled in as
    // HH:mm.
    beenden->findChild<QRadioButton*>(QStringLiteral("optBeenden_1"))->click();
    beenden->findChild<QPushButton*>(QStringLiteral("cmdBeenden"))->click();
    QVERIFY(!haupt->isVisible());
    QCOMPARE(Laufzeit::BeendenFreigegeben, 1);
    QVERIFY(!Einstellungen::lesen(QStringLiteral("MainLeft")).isEmpty());
    const QString abmeldung = Datenbankwert(QStringLiteral("SELECT Uhrzeitausgeloggt FROM AnwenderLogin")).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(abmeldung).hasMatch(), qPrintable(abmeldung));
}

// Rights act on the menu entries, and the tool bar follows them.
void TestStart::eingeschraenkteRechte()
{
    Startumgebung umgebung;
    // A second user whose only right is ErstellenRechnungen. Logging in with the password in
    // capitals shows again that letter case is ignored.
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("berta7"), {QStringLiteral("ErstellenRechnungen")});
    Programmstart start;
    QVERIFY(start.starten());
    StartbildDurchlaufen(start);

    Anmelden(start.login(), QStringLiteral("Berta"), QStringLiteral("BERTA7"));
    frmMDI* haupt = start.hauptfenster();
    QCOMPARE(haupt->windowTitle(), QStringLiteral("Torvanis 2004 [Server] - Anwender: BERTA"));
    QVERIFY(!Laufzeit::AdminAngemeldet);
    // Options, customers, banks and booking are locked, while creating and editing invoices and
    // mLeistungen stay open. The tool bar actions follow the same rights: KundenAnlegen and Backup
    // are off, RechnungErstellen is on.
    QVERIFY(!Frei(haupt, "mOptionen"));
    QVERIFY(!Frei(haupt, "mnuKunden"));
    QVERIFY(!Frei(haupt, "mnuBanken"));
    QVERIFY(!Frei(haupt, "mnuRechnungBuchen"));
    QVERIFY(Frei(haupt, "mnuRechnungErstellen") && Frei(haupt, "mnuRechnungBearbeiten"));
    QVERIFY(Frei(haupt, "mLeistungen"));
    QVERIFY(!haupt->findChild<QAction*>(QStringLiteral("KundenAnlegen"))->isEnabled());
    QVERIFY(!haupt->findChild<QAction*>(QStringLiteral("Backup"))->isEnabled());
    QVERIFY(haupt->findChild<QAction*>(QStringLiteral("RechnungErstellen"))->isEnabled());
}

// Qt's own texts are German from the start, and a real message box answers by
// the role of the button pressed, not by its caption.
void TestStart::qtTexteDeutsch()
{
    QStringList beschriftungen;
    // The zero timer fires once the modal box's event loop runs. It reads the captions of Yes, No
    // and Cancel, then clicks No. If no message box is active it records nothing, and the caption
    // check fails.
    QTimer::singleShot(0, [&beschriftungen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        for (const QMessageBox::StandardButton knopf : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            beschriftungen << box->button(knopf)->text();
        box->button(QMessageBox::No)->click();
    });

    // zeigen must turn the clicked No button into Antwort::Nein by its role. The captions must be
    // the German ones, with their mnemonics.
    QCOMPARE(Meldung::zeigen(QStringLiteral("Weiter?"), Meldung::Symbol::Frage, Meldung::Programmtitel,
                             Meldung::Knoepfe::JaNeinAbbrechen),
             Meldung::Antwort::Nein);
    QCOMPARE(beschriftungen, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
}

// An installed program (its folder ends in lib/torvanis2004) without a database
// offers to make one in its data folder: the two passwords must agree, then the
// new database is made and the start goes on to the login; Abbrechen makes nothing.
void TestStart::installiertOhneDatenbankAnlegen()
{
    Startumgebung umgebung;
    QTemporaryDir wurzel;
    // The program folder is a temporary usr/lib/torvanis2004, which installiert() accepts. The
    // data folder comes from TORVANIS2004_DATEN, which the scope guard unsets when the test ends,
    // so the database path lies in the data folder's DB subfolder.
    const QString programm = wurzel.filePath(QStringLiteral("usr/lib/torvanis2004"));
    QVERIFY(QDir().mkpath(programm));
    Programmordner::setzePfad(programm);
    qputenv("TORVANIS2004_DATEN", wurzel.filePath(QStringLiteral("daten")).toUtf8());
    const auto zuruecksetzen = qScopeGuard([] { qunsetenv("TORVANIS2004_DATEN"); });
    const QString datei = wurzel.filePath(QStringLiteral("daten/DB/Daten.varnik"));
    QVERIFY(Programmordner::installiert());
    QCOMPARE(Datenbankpfad(), datei);

    {
        // A first start in its own scope: Abbrechen in the database dialog makes no file and no
        // main window. That Programmstart is destroyed before the second start.
        Programmstart start;
        QVERIFY(start.starten());
        QVERIFY(start.datenbankanlage() != nullptr && start.datenbankanlage()->isVisible());
        QTest::mouseClick(Steuerelement<QPushButton>(start.datenbankanlage(), QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
        QVERIFY(start.hauptfenster() == nullptr);
        QVERIFY(!QFileInfo::exists(datei));
    }

    Programmstart start;
    QVERIFY(start.starten());
    QWidget* anlage = start.datenbankanlage();
    QVERIFY(anlage != nullptr && anlage->isVisible());
    QVERIFY(start.hauptfenster() == nullptr);
    // Differing passwords must give one message and no file.
    Steuerelement<QLineEdit>(anlage, QStringLiteral("txtKennwort"))->setText(QStringLiteral("Neu123"));
    Steuerelement<QLineEdit>(anlage, QStringLiteral("txtKennwortWiederholung"))->setText(QStringLiteral("Neu124"));
    QTest::mouseClick(Steuerelement<QPushButton>(anlage, QStringLiteral("cmdLeer")), Qt::LeftButton);
    QCOMPARE(umgebung.meldungen().texte(), QStringList{QStringLiteral("Die beiden Kennwörter stimmen nicht überein.")});
    QVERIFY(!QFileInfo::exists(datei));

    // With matching passwords, cmdLeer makes the database, and the start goes on to a main window
    // and the login.
    Steuerelement<QLineEdit>(anlage, QStringLiteral("txtKennwortWiederholung"))->setText(QStringLiteral("Neu123"));
    QTest::mouseClick(Steuerelement<QPushButton>(anlage, QStringLiteral("cmdLeer")), Qt::LeftButton);
    QVERIFY(QFileInfo::exists(datei));
    QVERIFY(start.hauptfenster() != nullptr);
    StartbildDurchlaufen(start);
    QVERIFY(start.login() != nullptr && start.login()->isVisible());
    // The new Administrator password works, and the new database has no customers.
    Anmelden(start.login(), QStringLiteral("Administrator"), QStringLiteral("Neu123"));
    QVERIFY(Laufzeit::AnmeldungErfolgreich);
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 0);
}

QTEST_MAIN(TestStart)
#include "tst_start.moc"
