/*
 * Checks the data-link window through start-up, folder choice, relinking and the hidden keyword
 * that opens the backup window. Each test uses a throwaway environment whose message recorder
 * keeps every message text and answers folder dialogs with a prepared choice. ClientAnlegen turns
 * the environment's database into a client of a server file and can move that server away, so the
 * stored link points at a path that no longer holds it. The tests then open the window as a child
 * in the MDI area and press its buttons or type keys. They check the recorded messages, the server
 * path stored in the client, the error log and the link table.
 */
#include "Datenbank.h"
#include "DatenbankAnlage.h"
#include "Datenverknuepfung.h"
#include "Einstellungen.h"
#include "Laufzeit.h"
#include "Programmordner.h"
#include "Sitzung.h"
#include "Start.h"
#include "Startumgebung.h"
#include "frmDatensicherung.h"
#include "frmDatenverknuepfung.h"
#include "frmMDI.h"

#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// These two texts are expected together after a successful relink: the update notice first, then
// the request to restart.
const QString kNeustart = QStringLiteral("Bitte starten Sie das Programm neu ...");
const QString kAktualisiert = QStringLiteral("Client-Datenbank aktualisiert.");

// The program folder's database becomes a client, made by the database tool,
// of a server file in "Alt/DB"; unless told otherwise the server then moves to "Neu/DB".
struct Client {
    // Where the server file is put first; the client is created while the server sits here, so its
    // stored link names this path.
    QString alt;
    // Where the server file is moved when verschieben is true; otherwise no file exists at this
    // path.
    QString neu;
};

// Every failing step is fatal, so no test runs against a half-built client. The order matters. The
// database leaves the program folder first, so the tool can make the client at the freed path. The
// server moves only after the client has stored alt, which leaves that link pointing at nothing.
Client ClientAnlegen(const Testumgebung& umgebung, bool verschieben = true)
{
    const QDir ordner(umgebung.ordner());
    Client client{ordner.filePath(QStringLiteral("Alt/DB/Daten.varnik")), ordner.filePath(QStringLiteral("Neu/DB/Daten.varnik"))};
    ordner.mkpath(QStringLiteral("Alt/DB"));
    ordner.mkpath(QStringLiteral("Neu/DB"));
    if (!QFile::rename(umgebung.datenbankpfad(), client.alt))
        qFatal("Serverdatei nicht verschoben");
    QProcess werkzeug;
    werkzeug.start(Testumgebung::werkzeug(QStringLiteral("torvanis-db")),
                   {QStringLiteral("client"), umgebung.datenbankpfad(), QStringLiteral("--server"), client.alt});
    // Waits at most 60 seconds; a timeout or a nonzero exit code both abort and print the tool's
    // error output.
    if (!werkzeug.waitForFinished(60000) || werkzeug.exitCode() != 0)
        qFatal("torvanis-db client: %s", werkzeug.readAllStandardError().constData());
    if (verschieben && !QFile::rename(client.alt, client.neu))
        qFatal("Serverdatei nicht verschoben");
    return client;
}

// The window's fields show native separators, so expected paths are converted before comparing; on
// Windows "a/b" becomes "a\b".
QString Nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Sets up the child-window area before the window is fetched as a child of it and shown.
frmDatenverknuepfung* Oeffnen(Testumgebung& umgebung)
{
    umgebung.kindfensterBereich();
    auto* fenster = Kindfenster<frmDatenverknuepfung>();
    FensterZeigen(fenster);
    return fenster;
}

// Looks up a control by its object name, which is given as Latin-1 text.
template <typename T>
T* Element(const QWidget* fenster, const char* name)
{
    return Steuerelement<T>(fenster, QString::fromLatin1(name));
}

QString Serverfeld(const QWidget* fenster)
{
    return Element<QLineEdit>(fenster, "txtDaten_1")->text();
}

QPushButton* OK(const QWidget* fenster)
{
    return Element<QPushButton>(fenster, "cmdOK");
}

// The answer must be queued before the click, because the folder dialog opened by cmdDaten is
// answered from the recorder. An empty folder queues nothing, and the tests treat that as a
// cancelled choice.
void OrdnerWaehlen(Testumgebung& umgebung, const QWidget* fenster, const QString& ordner)
{
    if (!ordner.isEmpty())
        umgebung.meldungen().waehle(ordner);
    Element<QPushButton>(fenster, "cmdDaten")->click();
}

// Windows closed with deferred deletion stay children until those events run, so they are flushed
// first. Only a visible backup window is returned; otherwise nullptr.
frmDatensicherung* OffeneSicherung()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* sicherung = KindfensterBereich()->findChild<frmDatensicherung*>();
    return sicherung != nullptr && sicherung->isVisible() ? sicherung : nullptr;
}

} // namespace

class TestFrmDatenverknuepfung : public QObject
{
    Q_OBJECT

private slots:
    void startOeffnetFensterUndNeuVerknuepfen();
    void ordnerOhneServerdatenbank();
    void serverOhneTabelle();
    void lokaleDateiInBenutzung_data();
    void lokaleDateiInBenutzung();
    void schluesselwort_data();
    void schluesselwort();
    void strukturkopieOhneErreichbarenServer();
};

// The server file moved: the start-up opens this window with the old path;
// linking to the new place lets the next probe pass.
void TestFrmDatenverknuepfung::startOeffnetFensterUndNeuVerknuepfen()
{
    Startumgebung umgebung;
    // The client is built before the start, so the start-up probe finds the stale alt path and
    // fails.
    const Client client = ClientAnlegen(umgebung.umgebung());
    Programmstart start;
    QVERIFY(start.starten());
    StartbildDurchlaufen(start);

    // The failed probe is reported exactly once and no login is shown; the link window is the
    // active child instead.
    QCOMPARE(umgebung.meldungen().texte(),
             QStringList{QStringLiteral("Die Datenverbindung kann nicht hergestellt werden.\r\nDas Programm muss die Verbindung erst aufbauen!")});
    QVERIFY(start.login() == nullptr);
    const QMdiSubWindow* aktiv = start.hauptfenster()->Arbeitsbereich()->activeSubWindow();
    QVERIFY(aktiv != nullptr && aktiv->isVisible());
    QPointer<QWidget> fenster = aktiv->widget();
    QCOMPARE(fenster->objectName(), QStringLiteral("frmDatenverknuepfung"));
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Datenverknüpfung [Client]"));
    // The local side shows the program folder's DB directory with a trailing separator.
    QCOMPARE(Element<QLineEdit>(fenster, "txtDaten_0")->text(), Nativ(umgebung.umgebung().ordner() + QStringLiteral("/DB")) + QDir::separator());
    QCOMPARE(Serverfeld(fenster), Nativ(client.alt));
    QVERIFY(OK(fenster)->isEnabled());

    // Choosing the folder that now holds the server fills the field with Daten.varnik inside that
    // folder.
    OrdnerWaehlen(umgebung.umgebung(), fenster, QFileInfo(client.neu).absolutePath());
    QCOMPARE(Serverfeld(fenster), Nativ(client.neu));
    // Cleared so that only the messages caused by OK are compared.
    umgebung.meldungen().leeren();
    OK(fenster)->click();

    QCOMPARE(umgebung.meldungen().texte(), (QStringList{kAktualisiert, kNeustart}));
    // The first message is an information notice. The window then closes and the client stores
    // neu, so the probe that failed at start now passes.
    QCOMPARE(umgebung.meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    QVERIFY(!fenster->isVisible());
    QCOMPARE(Datenverknuepfung::Serverdatei(Datenbankpfad()), client.neu);
    QVERIFY(DatenverbindungPruefen());
}

void TestFrmDatenverknuepfung::ordnerOhneServerdatenbank()
{
    Testumgebung umgebung;
    const Client client = ClientAnlegen(umgebung);
    // This static flag is shared by every test, so it is set by hand here and put back to false at
    // the end.
    Laufzeit::DatenverbindungFehlte = true;
    frmDatenverknuepfung* fenster = Oeffnen(umgebung);
    const QString leer = umgebung.ordner() + QStringLiteral("/Leer");
    QDir().mkpath(leer);

    // A folder without a server file is still accepted into the field as a Daten.varnik path,
    // after a notice with the link title.
    OrdnerWaehlen(umgebung, fenster, leer);
    QCOMPARE(umgebung.meldungen().eintraege().first().titel, QStringLiteral("Torvanis 2003 Verknüpfung"));
    QCOMPARE(Serverfeld(fenster), Nativ(leer + QStringLiteral("/Daten.varnik")));
    umgebung.meldungen().leeren();
    // Return on cmdDaten triggers OK. The folder is refused with an error, the window stays open
    // and the stored link still names alt.
    QTest::keyClick(Element<QPushButton>(fenster, "cmdDaten"), Qt::Key_Return);  // OK is the default button
    QCOMPARE(umgebung.meldungen().texte(), QStringList{QStringLiteral("In dem gewählten Verzeichnis befindet nicht die Serverdatenbank.")});
    QCOMPARE(umgebung.meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QVERIFY(fenster->isVisible());
    QCOMPARE(Datenverknuepfung::Serverdatei(Datenbankpfad()), client.alt);

    OrdnerWaehlen(umgebung, fenster, {});  // cancelled
    // A cancelled choice empties the server field and disables OK.
    QVERIFY(Serverfeld(fenster).isEmpty());
    QVERIFY(!OK(fenster)->isEnabled());
    umgebung.meldungen().leeren();
    fenster->close();
    QVERIFY(umgebung.meldungen().eintraege().isEmpty());  // nothing chosen, no restart needed
    Laufzeit::DatenverbindungFehlte = false;
}

// Tables before the missing one are linked to the new file; the failure is logged and shown.
void TestFrmDatenverknuepfung::serverOhneTabelle()
{
    Testumgebung umgebung;
    // The server is left at alt, so the client's current link still reaches a real file before
    // relinking.
    const Client client = ClientAnlegen(umgebung, false);
    const QString zweiter = umgebung.ordner() + QStringLiteral("/Zweiter/DB/Daten.varnik");
    // A second server without master lists; dropping Termine makes linking stop partway through
    // the tables.
    DatenbankAnlage::neueDatenbank(zweiter, QStringLiteral("x"), {.stammlisten = false});
    Datenbank(zweiter).ausfuehren(QStringLiteral("DROP TABLE Termine"));
    frmDatenverknuepfung* fenster = Oeffnen(umgebung);
    QCOMPARE(Serverfeld(fenster), Nativ(client.alt));

    OrdnerWaehlen(umgebung, fenster, QFileInfo(zweiter).absolutePath());
    umgebung.meldungen().leeren();
    OK(fenster)->click();

    const QStringList texte = umgebung.meldungen().texte();
    // Exactly one message, which names the missing table; the window stays open for another try.
    QCOMPARE(texte.size(), 1);
    QVERIFY2(texte.first().startsWith(QStringLiteral("Die Tabellen konnten nicht vollständig verknüpft werden.\r\n")), qPrintable(texte.first()));
    QVERIFY(texte.first().contains(QStringLiteral("Termine")));
    QVERIFY(fenster->isVisible());
    // Exactly one log entry, error 3078 from the table-linking routine.
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().fehlerNr, 3078);
    QCOMPARE(log.first().beschreibung, QStringLiteral("Fehler Bericht Verknüpfen der Daten"));
    QCOMPARE(log.first().funktionsname, QStringLiteral("DatenTabellenVerknuepfen;"));
    // Opened without links so that MSysVerknuepfungen itself is read. Anreden now points at the
    // second server while Termine keeps the old one, so the linking already done is not rolled
    // back.
    Datenbank lokal(Datenbankpfad(), Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);
    QCOMPARE(lokal.wert(QStringLiteral("SELECT Verbindung FROM MSysVerknuepfungen WHERE Tabelle = 'Anreden'")).toString(),
             Verbindungstext(zweiter));
    QCOMPARE(lokal.wert(QStringLiteral("SELECT Verbindung FROM MSysVerknuepfungen WHERE Tabelle = 'Termine'")).toString(),
             Verbindungstext(client.alt));
}

void TestFrmDatenverknuepfung::lokaleDateiInBenutzung_data()
{
    // How many seconds before now the session row's last sign of life lies.
    QTest::addColumn<int>("sekundenSeitLebenszeichen");
    QTest::addColumn<bool>("inBenutzung");
    // A sign of life 0 seconds old counts as a running program and brings the in-use message; one
    // 600 seconds old is treated as stale and brings none.
    QTest::newRow("anderes Programm läuft") << 0 << true;
    QTest::newRow("veraltete Anmeldung") << 600 << false;
}

// A server installation whose user table is empty fails the probe too; its
// file may be open in other running programs.
void TestFrmDatenverknuepfung::lokaleDateiInBenutzung()
{
    QFETCH(int, sekundenSeitLebenszeichen);
    QFETCH(bool, inBenutzung);
    Testumgebung umgebung;
    // The start time and the last sign of life get the same value, written as text in this format.
    const QString zeit = QDateTime::currentDateTime().addSecs(-sekundenSeitLebenszeichen).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A session row for this workstation and this process id, under another user name.
    Datenbank().ausfuehren(QStringLiteral("INSERT INTO MSysSitzungen (Anwender, Arbeitsplatz, ProzessID, Beginn, Lebenszeichen) "
                                          "VALUES ('Meier', ?, ?, ?, ?)"),
                           {Sitzung::arbeitsplatz(), QCoreApplication::applicationPid(), zeit, zeit});
    frmDatenverknuepfung* fenster = Oeffnen(umgebung);

    // The expected message depends on the row; in both rows the server field stays empty and OK
    // disabled.
    const QStringList erwartet = inBenutzung ? QStringList{QStringLiteral("Die Datenbank ist von einem anderen in Benutzung und kann nicht "
                                                                         "geöffnet werden!\r\nBitte schließen Sie die Anwendung und versuchen "
                                                                         "Sie es erneut!")}
                                             : QStringList{};
    QCOMPARE(umgebung.meldungen().texte(), erwartet);
    QVERIFY(Serverfeld(fenster).isEmpty());
    QVERIFY(!OK(fenster)->isEnabled());
}

void TestFrmDatenverknuepfung::schluesselwort_data()
{
    // An empty einstellung writes no setting, so the default keyword applies.
    QTest::addColumn<QString>("einstellung");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<bool>("oeffnet");
    // Only the exact keyword, with the same case and typed as the very first keys, opens the
    // backup window. An extra leading key, a prefix or a different case does not. A stored keyword
    // replaces the default completely.
    QTest::newRow("als erste Tasten") << QString() << "wolkensachtbirfum" << true;
    QTest::newRow("nach anderen Tasten") << QString() << "xwolkensachtbirfum" << false;
    QTest::newRow("nur ein Teil") << QString() << "wolkensacht" << false;
    QTest::newRow("andere Schreibung") << QString() << "Wolkensachtbirfum" << false;
    QTest::newRow("eigenes Schlüsselwort") << "Nebelhorn" << "Nebelhorn" << true;
    QTest::newRow("Vorgabe gilt nicht mehr") << "Nebelhorn" << "wolkensachtbirfum" << false;
}

void TestFrmDatenverknuepfung::schluesselwort()
{
    QFETCH(QString, einstellung);
    QFETCH(QString, getippt);
    QFETCH(bool, oeffnet);
    Testumgebung umgebung;
    if (!einstellung.isEmpty())
        Einstellungen::schreiben(QStringLiteral("Schluesselwort"), einstellung);
    frmDatenverknuepfung* fenster = Oeffnen(umgebung);

    // Sends the text to cmdDaten one key at a time.
    QTest::keyClicks(Element<QPushButton>(fenster, "cmdDaten"), getippt);

    const frmDatensicherung* sicherung = OffeneSicherung();
    QCOMPARE(sicherung != nullptr, oeffnet);
    if (oeffnet)
        QVERIFY(Element<QPushButton>(sicherung, "cmdErzeugen")->isVisible());
    // No message in any row: wrong keys are ignored without notice.
    QVERIFY(umgebung.meldungen().eintraege().isEmpty());
}

// The structure copy is what the hidden way to the backup is for: it works
// while the server of a client file cannot be reached.
void TestFrmDatenverknuepfung::strukturkopieOhneErreichbarenServer()
{
    Testumgebung umgebung;
    // The server is moved away, so the client's server cannot be reached.
    ClientAnlegen(umgebung);
    frmDatenverknuepfung* fenster = Oeffnen(umgebung);
    // Schluesselwort() gives the keyword in effect, so the test holds whatever the setting is.
    QTest::keyClicks(Element<QPushButton>(fenster, "cmdDaten"), Schluesselwort());
    frmDatensicherung* sicherung = OffeneSicherung();
    QVERIFY(sicherung != nullptr);

    Element<QPushButton>(sicherung, "cmdErzeugen")->click();
    // Creating the copy brings up no message, even though the server is missing.
    QVERIFY(umgebung.meldungen().eintraege().isEmpty());
    const QString kopie = umgebung.ordner() + QStringLiteral("/Backup/VARNIK.MDB");
    // Opened without links so the copy's own tables are read. It must pass SQLite's integrity
    // check and hold at least 30 link entries, so the link structure was copied.
    Datenbank db(kopie, Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);
    QCOMPARE(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM MSysVerknuepfungen")).toInt() >= 30);
}

QTEST_MAIN(TestFrmDatenverknuepfung)
#include "tst_frmDatenverknuepfung.moc"
