// Invoice writes of a second program killed inside their transaction: the
// file keeps all of the write (its row of the invoice log included) or none
// of it, stays sound and takes the next write.
#include "Datenbank.h"
#include "Schreibvorgaenge.h"
#include "Testumgebung.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Every row of the tables an invoice write touches, as sorted text lines.
QStringList Bestand()
{
    Datenbank db;
    QStringList zeilen;
    for (const char* tabelle :
         {"RechnungsKopf", "RechnungsPositionen", "Fahrkosten", "NummernKreise", "Mahnvorschlag", "Logbuch", "Pruefkette"}) {
        QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT * FROM ") + Bezeichner(QString::fromLatin1(tabelle)));
        while (abfrage.next()) {
            QStringList werte{QString::fromLatin1(tabelle)};
            for (int i = 0; i < abfrage.record().count(); ++i)
                werte << abfrage.value(i).toString();
            zeilen << werte.join(QLatin1Char('|'));
        }
    }
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

} // namespace

class TestSchreibabbruch : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo); }
    void cleanup() { m_umgebung.reset(); }

    void getoetetImSchreiben_data();
    void getoetetImSchreiben();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestSchreibabbruch::getoetetImSchreiben_data()
{
    QTest::addColumn<QString>("vorgang");
    QTest::addColumn<bool>("inDieDatei");  // the transaction outgrows the page cache
    QTest::addColumn<QString>("danach");   // the same write run afterwards

    QTest::newRow("neue Rechnung mit Positionen") << "rechnung" << true << "2026-15 3001";
    QTest::newRow("Positionen anfügen") << "positionen" << true << "2026-7 3003";
    QTest::newRow("buchen") << "buchen" << false << "gebucht";
    QTest::newRow("stornieren") << "stornieren" << false << "storniert";
}

void TestSchreibabbruch::getoetetImSchreiben()
{
    QFETCH(QString, vorgang);
    QFETCH(bool, inDieDatei);
    QFETCH(QString, danach);
    const QString datei = m_umgebung->datenbankpfad();
    const QString journal = datei + QStringLiteral("-journal");
    const QStringList vorher = Bestand();
    const QByteArray vorherInhalt = Dateiinhalt(datei);

    Zweitprogramm zweites(QStringLiteral(SCHREIBVORGANG), m_umgebung->ordner(), vorgang, Zweitprogramm::Art::Anhalten);
    // Every row of the write is in, none committed.
    QCOMPARE(zweites.zeile(), QStringLiteral("drinnen %1").arg(Schreibvorgang::GeaenderteZeilen(vorgang)));
    if (inDieDatei)
        QVERIFY2(Dateiinhalt(datei) != vorherInhalt, "Die Transaktion hat die Datei nicht erreicht.");
    zweites.toeten();
    QCOMPARE(zweites.prozess().exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(journal));

    // The next program to open the file rolls a journal back that reached it.
    QCOMPARE(Bestand(), vorher);
    QVERIFY(DatenbankGesund(datei));

    QCOMPARE(Schreibvorgang::Ausfuehren(vorgang), danach);
    QVERIFY(Bestand() != vorher);
    QVERIFY(DatenbankGesund(datei));
    QVERIFY(!QFile::exists(journal));
}

QTEST_GUILESS_MAIN(TestSchreibabbruch)
#include "tst_schreibabbruch.moc"
