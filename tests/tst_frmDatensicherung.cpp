/*
 * Qt Test suite that drives the frmDatensicherung backup window through its widgets and checks the
 * outcome from outside. For each test, init builds a fresh Testumgebung with demo data and opens
 * the window in mode 0. The tests then click radio buttons and push buttons and inspect three
 * things: the messages the environment recorded, whether the window is still visible, and the
 * files in the Backup folder. Folder-dialog answers are queued with meldungen().waehle before the
 * click that asks for them, and leeren drops recorded entries between steps. Two tests also set up
 * outside conditions: Dateigrenze limits file sizes, and a second process is started from
 * SITZUNG_HALTEN.
 */
#include "Datenbank.h"
#include "Datensicherung.h"
#include "Kindfenster.h"
#include "Testumgebung.h"
#include "frmDatensicherung.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Compared for exact equality, so any extra text in the success message fails the test.
const QString kErfolg = QStringLiteral("Datensicherung erfolgreich durchgeführt!");
// Matches one log entry: a dd.mm.yyyy date, an hh:mm:ss time and the user Administrator, ending in
// two CRLFs. The tests require the match to cover the whole text, so the log must hold exactly
// that entry.
const QRegularExpression kEintrag(QStringLiteral(
    "Letzte Sicherung erfolgte am: \\d\\d\\.\\d\\d\\.\\d{4} um: \\d\\d:\\d\\d:\\d\\d durch den Anwender: Administrator\r\n\r\n"));



// Builds the text txtBackup is expected to show, with one trailing separator; on Unix "/t/Backup"
// becomes "/t/Backup/".
QString MitTrenner(const QString& ordner)
{
    return QDir::toNativeSeparators(ordner) + QDir::separator();
}

// Lets writes stop at a given file size, as a full disk does, while it exists.
class Dateigrenze
{
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
    // process. Only the soft limit is lowered, and the hard limit is kept.
    explicit Dateigrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_vorher);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = m_vorher;
        grenze.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    // The limit is restored before the handler, so no write can exceed the limit while the
    // default, process-ending handler is back in place.
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }
    // Copying is deleted so the saved limit and handler are restored exactly once.
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

private:
    // Limits in force before construction, written back by the destructor.
    rlimit m_vorher{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

class TestFrmDatensicherung : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ersteUndZweiteSicherung();
    void kopieInGewaehltenOrdner();
    void zielordner_data();
    void zielordner();
    void ohneWahlKeineSicherung();
    void andererLaufenderProgrammVerhindert();
    void unerreichbaresZiel();
    void vollerDatentraeger();
    void strukturkopieNurImModus1();

private:
    // Looks up a child of the current window by its object name.
    template <typename T>
    T* element(const char* name) const
    {
        return Steuerelement<T>(m_fenster, QString::fromLatin1(name));
    }
    // Index 0 selects "optDatensicherung_0"; any other value selects "optDatensicherung_1".
    QRadioButton* option(int i) const { return element<QRadioButton>(i == 0 ? "optDatensicherung_0" : "optDatensicherung_1"); }
    void oeffnen(quint8 modus);
    void sichern(int option);
    // With no file name this yields the Backup folder itself, ending in a slash.
    QString backup(const QString& datei = {}) const { return m_umgebung->ordner() + QStringLiteral("/Backup/") + datei; }

    std::unique_ptr<Testumgebung> m_umgebung;
    // QPointer turns null once the window is deleted, which lets sichern detect a window that is
    // gone.
    QPointer<frmDatensicherung> m_fenster;
};

void TestFrmDatensicherung::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    // Called before oeffnen so that Kindfenster has somewhere to open the window.
    m_umgebung->kindfensterBereich();
    oeffnen(0);
}

void TestFrmDatensicherung::cleanup()
{
    // Destroying the environment after every test keeps files and messages from leaking into the
    // next test.
    m_umgebung.reset();
}

void TestFrmDatensicherung::oeffnen(quint8 modus)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed window is gone
    m_fenster = Kindfenster<frmDatensicherung>();
    m_fenster->Aufruf(modus);
    QVERIFY(m_fenster->isVisible());
}

void TestFrmDatensicherung::sichern(int wahl)
{
    // A successful backup closes the window, so a repeated run first reopens it in mode 0.
    if (!m_fenster || !m_fenster->isVisible())
        oeffnen(0);
    option(wahl)->click();
    element<QPushButton>("cmdBackup")->click();
}

void TestFrmDatensicherung::ersteUndZweiteSicherung()
{
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Datensicherung"));
    // Neither option starts checked, and mode 0 hides the structure button.
    QVERIFY(!option(0)->isChecked() && !option(1)->isChecked());
    QVERIFY(!element<QPushButton>("cmdErzeugen")->isVisible());
    option(0)->click();
    QCOMPARE(element<QLineEdit>("txtBackup")->text(), MitTrenner(m_umgebung->ordner() + QStringLiteral("/Backup")));

    // The first backup closes the window. Afterwards the copy and the source must both be healthy,
    // the log must hold one entry and the folder exactly two files.
    element<QPushButton>("cmdBackup")->click();
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kErfolg});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    QVERIFY(!m_fenster->isVisible());
    QVERIFY(DatenbankGesund(backup(QStringLiteral("Daten.varnik"))));
    QVERIFY(DatenbankGesund(m_umgebung->datenbankpfad()));
    const QString eins = QString::fromLocal8Bit(Dateiinhalt(backup(QStringLiteral("Backup.txt"))));
    QVERIFY2(kEintrag.match(eins).capturedLength() == eins.size(), qPrintable(eins));
    QCOMPARE(QDir(backup()).entryList(QDir::Files), (QStringList{QStringLiteral("Backup.txt"), QStringLiteral("Daten.varnik")}));

    // The second run appends a second entry directly after the first, leaving the first untouched.
    sichern(0);
    const QString zwei = QString::fromLocal8Bit(Dateiinhalt(backup(QStringLiteral("Backup.txt"))));
    QVERIFY(zwei.startsWith(eins));
    QVERIFY2(kEintrag.match(zwei.mid(eins.size())).capturedLength() == zwei.size() - eins.size(), qPrintable(zwei));
    QVERIFY(DatenbankGesund(backup(QStringLiteral("Daten.varnik"))));
}

void TestFrmDatensicherung::kopieInGewaehltenOrdner()
{
    const QString stick = m_umgebung->ordner() + QStringLiteral("/Stick");
    QDir().mkpath(stick);
    // The answer is queued before the click because choosing option 1 opens the folder dialog.
    m_umgebung->meldungen().waehle(stick);
    option(1)->click();
    const Meldung::Eintrag wahl = m_umgebung->meldungen().eintraege().constFirst();
    QCOMPARE(wahl.art, Meldung::Eintrag::Art::Ordner);
    QCOMPARE(wahl.titel, QStringLiteral("Torvanis 2003 Verknüpfung"));
    QCOMPARE(element<QLineEdit>("txtBackup")->text(), MitTrenner(stick));

    // Drops the dialog entry so texte holds only the result of the backup.
    m_umgebung->meldungen().leeren();
    element<QPushButton>("cmdBackup")->click();
    QCOMPARE(m_umgebung->meldungen().texte(),
             QStringList{kErfolg + QStringLiteral("\r\nDie Datenbank wurde in das Zielverzeichnis kopiert!")});
    QVERIFY(DatenbankGesund(stick + QStringLiteral("/Daten.varnik")));
    QVERIFY(DatenbankGesund(backup(QStringLiteral("Daten.varnik"))));
    QVERIFY(kEintrag.match(QString::fromLocal8Bit(Dateiinhalt(backup(QStringLiteral("Backup.txt"))))).hasMatch());
}

void TestFrmDatensicherung::zielordner_data()
{
    QTest::addColumn<QString>("gewaehlt");  // relative to the test folder; "-" cancels, "/" is the root
    QTest::addColumn<QString>("angezeigt");
    // Cancelling keeps the default Backup folder, a given trailing separator is not doubled, and
    // the root shows as a single separator.
    QTest::newRow("abgebrochen") << "-" << "Backup/";
    QTest::newRow("Ordner") << "Stick" << "Stick/";
    QTest::newRow("Ordner mit Trenner") << "Stick/" << "Stick/";
    QTest::newRow("Wurzel") << "/" << "/";
}

// The chosen folder is shown with one trailing separator; cancelling shows the program's backup folder.
void TestFrmDatensicherung::zielordner()
{
    QFETCH(QString, gewaehlt);
    QFETCH(QString, angezeigt);
    const QString basis = m_umgebung->ordner() + QLatin1Char('/');
    // The root is passed unchanged because prefixing basis would point inside the test folder
    // instead.
    if (gewaehlt == QLatin1String("/"))
        m_umgebung->meldungen().waehle(gewaehlt);
    else if (gewaehlt != QLatin1String("-"))
        m_umgebung->meldungen().waehle(basis + gewaehlt);
    option(1)->click();
    const QString erwartet = angezeigt == QLatin1String("/") ? QDir::toNativeSeparators(angezeigt) : QDir::toNativeSeparators(basis + angezeigt);
    QCOMPARE(element<QLineEdit>("txtBackup")->text(), erwartet);
}

void TestFrmDatensicherung::ohneWahlKeineSicherung()
{
    // Without a chosen option the form only prompts: the window stays open and nothing is written.
    element<QPushButton>("cmdBackup")->click();
    QCOMPARE(m_umgebung->meldungen().texte(),
             QStringList{QStringLiteral("Bitte wählen Sie zuerst \"Nur Datensicherung\" oder \"Datensicherung und kopieren\".")});
    QVERIFY(m_fenster->isVisible());
    QVERIFY(QDir(backup()).isEmpty());
}

void TestFrmDatensicherung::andererLaufenderProgrammVerhindert()
{
    QProcess anderes;
    // Waits up to 30 seconds for the helper's first output line, which must start with "bereit",
    // before attempting the backup.
    anderes.start(QStringLiteral(SITZUNG_HALTEN), {m_umgebung->ordner()});
    QVERIFY(anderes.waitForReadyRead(30000));
    const QByteArray antwort = anderes.readLine();
    QVERIFY2(antwort.startsWith("bereit"), antwort.constData());
    const QByteArray vorher = Dateiinhalt(m_umgebung->datenbankpfad());

    sichern(0);
    // The helper is killed rather than ended cleanly, so the second attempt below has to ignore
    // what it left behind.
    anderes.kill();
    anderes.waitForFinished();

    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{QStringLiteral("Die Datenbank ist exklusiv in Benutzung.\r\n"
                                                                         "Bitte führen Sie diese Funktion nach Programmstart aus.")});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, Meldung::Programmtitel);
    // In this case the window closes even though the backup failed, and the database stays
    // identical byte for byte.
    QVERIFY(!m_fenster->isVisible());
    QCOMPARE(Dateiinhalt(m_umgebung->datenbankpfad()), vorher);
    QVERIFY(QDir(backup()).isEmpty());

    // Once the other program has ended, its stale registration no longer counts.
    m_umgebung->meldungen().leeren();
    sichern(0);
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kErfolg});
}

// The backup in the program's folder is made; the copy to the chosen folder fails.
void TestFrmDatensicherung::unerreichbaresZiel()
{
    // Points below a folder that does not exist; the dialog answer returns the path without
    // creating it.
    const QString weg = m_umgebung->ordner() + QStringLiteral("/Netz/gibts/nicht");
    m_umgebung->meldungen().waehle(weg);
    option(1)->click();
    m_umgebung->meldungen().leeren();
    element<QPushButton>("cmdBackup")->click();

    QCOMPARE(m_umgebung->meldungen().texte(),
             QStringList{QStringLiteral("Die Datei konnte nicht kopiert werden.\r\nNetzwerkpfad konnte nicht ermittelt werden!")});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, Meldung::Programmtitel);
    QVERIFY(m_fenster->isVisible());
    QVERIFY(DatenbankGesund(m_umgebung->datenbankpfad()));
    QVERIFY(DatenbankGesund(backup(QStringLiteral("Daten.varnik"))));
    // When the copy fails, no log entry is written and the target path is never created.
    QVERIFY(!QFileInfo::exists(backup(QStringLiteral("Backup.txt"))));
    QVERIFY(!QFileInfo::exists(weg));
}

void TestFrmDatensicherung::vollerDatentraeger()
{
    // A first successful run provides the earlier backup and log that the failed run must leave
    // untouched.
    sichern(0);
    const QByteArray letzteSicherung = Dateiinhalt(backup(QStringLiteral("Daten.varnik")));
    const QByteArray protokoll = Dateiinhalt(backup(QStringLiteral("Backup.txt")));
    m_umgebung->meldungen().leeren();
    {
        // An 8192-byte limit applies only inside this block, so the reads and checks that follow
        // are not limited.
        const Dateigrenze voll(8192);
        sichern(0);
    }
    const QStringList texte = m_umgebung->meldungen().texte();
    QCOMPARE(texte.size(), 1);
    QVERIFY2(texte.first().startsWith(QStringLiteral("Es trat ein Fehler bei der Datensicherung auf!\r\n")), qPrintable(texte.first()));
    // Requires more than the header line, so some detail of the error has to follow it.
    QVERIFY(texte.first().size() > 50);
    QCOMPARE(m_umgebung->meldungen().eintraege().first().titel, QStringLiteral("Torvanis 2004"));
    QVERIFY(m_fenster->isVisible());
    QVERIFY(DatenbankGesund(m_umgebung->datenbankpfad()));
    // The previous backup and log survive byte for byte, and no leftover files appear beside them.
    QCOMPARE(Dateiinhalt(backup(QStringLiteral("Daten.varnik"))), letzteSicherung);
    QCOMPARE(Dateiinhalt(backup(QStringLiteral("Backup.txt"))), protokoll);
    QCOMPARE(QDir(backup()).entryList(QDir::Files), (QStringList{QStringLiteral("Backup.txt"), QStringLiteral("Daten.varnik")}));
}

void TestFrmDatensicherung::strukturkopieNurImModus1()
{
    // The mode 0 height is recorded so the window can be shown to grow and then shrink back.
    const int hoeheModus0 = m_fenster->height();
    auto* erzeugen = element<QPushButton>("cmdErzeugen");
    // Calling Aufruf on the open window switches its mode in place; mode 7 shows the button as
    // well.
    m_fenster->Aufruf(1);
    QVERIFY(erzeugen->isVisible());
    QCOMPARE(erzeugen->text(), QStringLiteral("Erzeuge MDB - Struktur"));
    QVERIFY(m_fenster->height() > hoeheModus0);
    m_fenster->Aufruf(7);
    QVERIFY(erzeugen->isVisible());

    erzeugen->click();
    // Writes VARNIK.MDB into the Backup folder without recording any message.
    QVERIFY(DatenbankGesund(backup(QStringLiteral("VARNIK.MDB"))));
    erzeugen->click();  // replaces the earlier copy
    QVERIFY(DatenbankGesund(backup(QStringLiteral("VARNIK.MDB"))));
    QCOMPARE(QDir(backup()).entryList(QDir::Files), QStringList{QStringLiteral("VARNIK.MDB")});
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());

    // Returning to mode 0 hides the button again and restores the original height.
    m_fenster->Aufruf(0);
    QVERIFY(!erzeugen->isVisible());
    QCOMPARE(m_fenster->height(), hoeheModus0);
}

// Creates the application object and runs every private slot, calling init before and cleanup
// after each test.
QTEST_MAIN(TestFrmDatensicherung)
#include "tst_frmDatensicherung.moc"
