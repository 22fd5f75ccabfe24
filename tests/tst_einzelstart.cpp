/*
 * Checks that the program refuses a second start. The test copies the built program and its
 * library into the folder of a Startumgebung, writes one setting, and launches the copy as a child
 * process that shares the runtime and settings folders. Once the child's lock file exists, an
 * in-process Programmstart must fail without a main window and record one information message. The
 * setting, the lock file and the empty log table must be left as they were. The child is killed at
 * the end.
 */
#include "Einstellungen.h"
#include "Start.h"
#include "Startumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

class TestEinzelstart : public QObject
{
    Q_OBJECT

private slots:
    void zweitesProgrammWirdAbgewiesen();
};

// The built program runs from the test's program folder with the same settings
// store and lock folder; a second start in this process is refused and changes nothing.
void TestEinzelstart::zweitesProgrammWirdAbgewiesen()
{
    Startumgebung umgebung;
    const QDir ordner(umgebung.umgebung().ordner());
    for (const char* name : {"torvanis2004", "libvarnik.so"}) {
        const QString ziel = ordner.filePath(QString::fromLatin1(name));
        QVERIFY(QFile::copy(Testumgebung::werkzeug(QString::fromLatin1(name)), ziel));
        // Owner execute is added to each copy so that the program file can be started from the
        // folder.
        QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::ExeOwner);
    }
    // The value is written before the child starts, so the check further down can show that the
    // refused start did not write its own value over it.
    Einstellungen::schreiben(QStringLiteral("MainLeft"), QStringLiteral("1500"));

    QProcess erstes;
    QProcessEnvironment umfeld = QProcessEnvironment::systemEnvironment();
    umfeld.insert(QStringLiteral("XDG_RUNTIME_DIR"), umgebung.laufzeitordner());
    umfeld.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner.filePath(QStringLiteral("Einstellungen")));
    umfeld.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    erstes.setProcessEnvironment(umfeld);
    erstes.start(ordner.filePath(QStringLiteral("torvanis2004")), {});
    QVERIFY(erstes.waitForStarted());
    // The second start must only come after the first one holds the lock, so this polls for the
    // lock file for up to 30 seconds rather than checking once.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(EinzelstartSperrdatei()), 30000);

    {
        // The scope destroys the refused Programmstart before any of the checks below run.
        Programmstart zweites;
        QVERIFY(!zweites.starten());
        QVERIFY(zweites.hauptfenster() == nullptr);
    }

    QCOMPARE(umgebung.meldungen().eintraege().size(), 1);
    const Meldung::Eintrag meldung = umgebung.meldungen().eintraege().first();
    QCOMPARE(meldung.text, QStringLiteral("Das Programm wurde bereits geladen!"));
    QCOMPARE(meldung.titel, QStringLiteral("Startvorgang"));
    QCOMPARE(meldung.symbol, Meldung::Symbol::Information);
    QCOMPARE(erstes.state(), QProcess::Running);
    QVERIFY(QFile::exists(EinzelstartSperrdatei()));
    QCOMPARE(Einstellungen::lesen(QStringLiteral("MainLeft")), QStringLiteral("1500"));
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT count(*) FROM Logbuch")).toInt(), 0);

    erstes.kill();
    QVERIFY(erstes.waitForFinished());
}

QTEST_MAIN(TestEinzelstart)
#include "tst_einzelstart.moc"
