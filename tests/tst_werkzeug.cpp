#include "Datenbank.h"
#include "Testumgebung.h"

#include <QProcess>
#include <QtTest>

namespace {

struct Lauf {
    int exitCode;
    QString ausgabe;
};

Lauf starten(const QStringList& argumente)
{
    QProcess prozess;
    prozess.start(Testumgebung::werkzeug(QStringLiteral("torvanis-db")), argumente);
    prozess.waitForFinished(120000);
    return {prozess.exitCode(), QString::fromUtf8(prozess.readAllStandardOutput() + prozess.readAllStandardError())};
}

} // namespace

class TestWerkzeug : public QObject
{
    Q_OBJECT

private slots:
    void neuUndClient();
    void verweigertVorhandeneDatei();
    void falscheAufrufe_data();
    void falscheAufrufe();
};

void TestWerkzeug::neuUndClient()
{
    Testumgebung umgebung;
    const QString server = umgebung.ordner() + QStringLiteral("/Server/DB/Daten.varnik");
    const QString client = umgebung.ordner() + QStringLiteral("/Client/DB/Daten.varnik");

    Lauf lauf = starten({QStringLiteral("neu"), server, QStringLiteral("--admin-kennwort"), QStringLiteral("k"), QStringLiteral("--demo")});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));
    lauf = starten({QStringLiteral("client"), client, QStringLiteral("--server"), server});
    QVERIFY2(lauf.exitCode == 0, qPrintable(lauf.ausgabe));

    Datenbank db(client);
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt() > 0);
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM main.MSysVerknuepfungen WHERE upper(Tabelle) LIKE 'MSYS%'")).toInt(), 0);
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM main.MSysVerknuepfungen")).toInt() >= 34);
}

void TestWerkzeug::verweigertVorhandeneDatei()
{
    Testumgebung umgebung;
    QFile datei(umgebung.datenbankpfad());
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray vorher = datei.readAll();
    datei.close();

    const Lauf neu = starten({QStringLiteral("neu"), umgebung.datenbankpfad(), QStringLiteral("--admin-kennwort"), QStringLiteral("x")});
    QCOMPARE(neu.exitCode, 1);
    QVERIFY2(neu.ausgabe.contains(QStringLiteral("existiert bereits")), qPrintable(neu.ausgabe));
    const Lauf client = starten({QStringLiteral("client"), umgebung.datenbankpfad(), QStringLiteral("--server"), umgebung.datenbankpfad()});
    QCOMPARE(client.exitCode, 1);

    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), vorher);
}

void TestWerkzeug::falscheAufrufe_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("ohne Argumente") << QStringList() << 2;
    QTest::newRow("ohne Kennwort") << QStringList{"neu", "@/x.varnik"} << 2;
    QTest::newRow("unbekannter Befehl") << QStringList{"kopieren", "@/x.varnik"} << 2;
    QTest::newRow("Client ohne Server") << QStringList{"client", "@/x.varnik"} << 2;
    QTest::newRow("Server fehlt") << QStringList{"client", "@/x.varnik", "--server", "@/gibtsnicht.varnik"} << 1;
}

void TestWerkzeug::falscheAufrufe()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, exitCode);
    Testumgebung umgebung;
    for (QString& argument : argumente)
        argument.replace(QLatin1Char('@'), umgebung.ordner());
    QCOMPARE(starten(argumente).exitCode, exitCode);
    QVERIFY(!QFile::exists(umgebung.ordner() + QStringLiteral("/x.varnik")));
}

QTEST_GUILESS_MAIN(TestWerkzeug)
#include "tst_werkzeug.moc"
