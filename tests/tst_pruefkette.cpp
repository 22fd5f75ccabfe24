// The invoice log on a real database: every event of the program leaves its
// row, tampering behind the program's back is found and named, two programs
// append to one chain, a failed write leaves no row, the tool's exit codes
// and the screen.
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Pruefkette.h"
#include "Rechnungsbestand.h"
#include "Rechnungsbuchung.h"
#include "Rechnungsprotokoll.h"
#include "Rechnungssummen.h"
#include "Rechnungsvorlage.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "Uhr.h"
#include "frmPruefprotokoll.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Runs one scalar query through a fresh Datenbank that is closed again on return.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Runs the full chain check on a fresh connection.
Rechnungsprotokoll::Pruefbericht pruefen()
{
    Datenbank db;
    return Rechnungsprotokoll::Pruefen(db);
}

Rechnungskopf entwurfskopf()
{
    return Rechnungsvorlage(1);
}

// Every position has quantity 2, so each price counts twice: 4500 and 12000 give 90,00 and 240,00
// net.
Rechnungsposition position(qint32 nummer, qint64 preis, const QString& taetigkeit)
{
    Rechnungsposition p;
    p.position = nummer;
    p.menge = Menge::ganz(2);
    p.preis = Betrag::ausEinheiten(preis);
    p.taetigkeit = taetigkeit;
    return p;
}

const QDateTime kJetzt(QDate(2026, 12, 13), QTime(10, 0));

// The events of one invoice in the chain, oldest first.
QStringList ereignisse(const Rechnungsschluessel& rechnung)
{
    Datenbank db;
    return db.ersteSpalte(QStringLiteral("SELECT Ereignis FROM Pruefkette WHERE RechnungsNr = ? AND RechnungsJahr = ? "
                                         "ORDER BY Folgenummer"),
                          {rechnung.nummer, rechnung.jahr});
}

// The invoice a row of the demo chain fixes, as "2026-3".
QString festgeschrieben(int folgenummer = 1)
{
    // Joins year and number as "jahr-nr", for example 2026-3, the form the report uses in its
    // deviation lines.
    return wert(QStringLiteral("SELECT RechnungsJahr || '-' || RechnungsNr FROM Pruefkette WHERE Folgenummer = ?"), {folgenummer})
        .toString();
}

// SQL condition for the invoice fixed by chain row 1, appended to the statements that tamper with
// that invoice.
const QString kErsteRechnung = QStringLiteral(
    "RechnungsNr = (SELECT RechnungsNr FROM Pruefkette WHERE Folgenummer = 1) "
    "AND RechnungsJahr = (SELECT RechnungsJahr FROM Pruefkette WHERE Folgenummer = 1)");

} // namespace

class TestPruefkette : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ereignisseDesProgramms();
    void manipulation_data();
    void manipulation();
    void langeKetteErsterBruch_data();
    void langeKetteErsterBruch();
    void fehlschlagLaesstNichts();
    void zweiProgrammeEineKette();
    void werkzeug();
    void fenster();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestPruefkette::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
}

void TestPruefkette::cleanup()
{
    // Clears the clock set in ereignisseDesProgramms so the next test runs on real time again.
    Uhr::setzen({});
    m_umgebung.reset();
}

// A chain long enough that its hashes are checked in several batches on other
// threads: the break reported is the first one in the chain's order.
void TestPruefkette::langeKetteErsterBruch_data()
{
    // Rows to change, and the row that must be reported as the first break; changing 12000 and 3
    // must report 3, however the batches finish.
    QTest::addColumn<QList<qint64>>("geaendert");
    QTest::addColumn<qint64>("bruchBei");
    QTest::newRow("spät") << QList<qint64>{9500} << qint64(9500);
    QTest::newRow("zwei Stapel") << QList<qint64>{9500, 5000} << qint64(5000);
    QTest::newRow("erster und letzter") << QList<qint64>{12000, 3} << qint64(3);
}

void TestPruefkette::langeKetteErsterBruch()
{
    QFETCH(QList<qint64>, geaendert);
    QFETCH(qint64, bruchBei);
    Datenbank db;
    {
        Transaktion transaktion(db);
        const Pruefkette::Festschreibung inhalt{100, QStringLiteral("Zusatz=Test")};
        // Appends in blocks of 1000 until at least 12000 rows exist, all in one transaction. The
        // demo rows count too, so the last block can go past 12000.
        while (db.wert(QStringLiteral("SELECT count(*) FROM Pruefkette")).toLongLong() < 12000)
            for (int i = 0; i < 1000; ++i)
                Pruefkette::Anhaengen(db, Pruefkette::Ereignis::ERechnungExportiert, 1, 2026, inhalt);
        transaktion.bestaetigen();
    }
    QVERIFY2(Rechnungsprotokoll::Pruefen(db).inOrdnung(), "vorher");
    // Without this trigger a plain UPDATE can change a row, which ereignisseDesProgramms shows the
    // trigger otherwise refuses.
    db.ausfuehren(QStringLiteral("DROP TRIGGER Pruefkette_unveraenderlich"));
    for (const qint64 folgenummer : geaendert)
        db.ausfuehren(QStringLiteral("UPDATE Pruefkette SET Anwender = 'Mallory' WHERE Folgenummer = ?"), {folgenummer});
    const Rechnungsprotokoll::Pruefbericht bericht = Rechnungsprotokoll::Pruefen(db);
    // Only the earliest changed row is named, and a changed user field touches no invoice content,
    // so no deviation is listed.
    QCOMPARE(bericht.bruchBei.value_or(0), bruchBei);
    QCOMPARE(bericht.bruch, QStringLiteral("Hash stimmt nicht mit dem Inhalt überein (geändert)"));
    QVERIFY(bericht.abweichungen.isEmpty());
}

// A new demo database starts with one "Übernahme" per printed invoice; each
// write of the program adds its event, with the gross as printed.
void TestPruefkette::ereignisseDesProgramms()
{
    // Every invoice with status 20 or more must have exactly one Übernahme row in the new chain.
    const qint64 gedruckt = wert(QStringLiteral("SELECT count(*) FROM RechnungsKopf WHERE Verarbeitungsstatus >= 20")).toLongLong();
    QVERIFY(gedruckt >= 3);
    Uhr::setzen([] { return kJetzt; });
    QCOMPARE(wert(QStringLiteral("SELECT count(*) FROM Pruefkette WHERE Ereignis = 'Übernahme'")).toLongLong(), gedruckt);

    const Rechnungsschluessel rechnung =
        Rechnungsbestand::RechnungAnlegen(entwurfskopf(), position(1, 4500, QStringLiteral("Nahverkehr")), kJetzt, QStringLiteral("Berta"));
    Rechnungsbestand::RechnungspositionSpeichern(rechnung, position(2, 12000, QStringLiteral("Komplettladung | Linz\nWien")));
    Rechnungsbestand::KopfFusstextSpeichern(rechnung, QStringLiteral("Kopf"), QStringLiteral("Fuß"));
    QVERIFY(Rechnungsbestand::AlsGedrucktMarkieren(rechnung));
    // Marking again returns false and, as the event list shows, adds no second Gedruckt row.
    QVERIFY(!Rechnungsbestand::AlsGedrucktMarkieren(rechnung));
    QVERIFY(Rechnungsbuchung::RechnungBuchen(rechnung.text(), QDate(2026, 12, 14)));
    // Booking by hand records the payment of the whole amount first.
    QCOMPARE(ereignisse(rechnung), (QStringList{"Nummer gezogen", "Entwurf geändert", "Entwurf geändert", "Gedruckt",
                                                "Zahlung erfasst", "Gebucht"}));

    Datenbank db;
    // Worked example: 2 × 4500 + 2 × 12000 = 33000 units net, times 1,19 gives 39270, and the
    // Gedruckt row must store that same gross.
    const qint64 brutto = RechnungssummenLesen(db, rechnung, Fahrtkosten::WiePapier).brutto.einheiten();
    QCOMPARE(brutto, qint64(39270));  // (2 × 45,00 + 2 × 120,00) × 1,19
    QCOMPARE(db.wert(QStringLiteral("SELECT Brutto FROM Pruefkette WHERE RechnungsNr = ? AND RechnungsJahr = ? AND Ereignis = 'Gedruckt'"),
                     {rechnung.nummer, rechnung.jahr})
                 .toLongLong(),
             brutto);

    // A second invoice, printed and then cancelled, with its own three events.
    const Rechnungsschluessel storno =
        Rechnungsbestand::RechnungAnlegen(entwurfskopf(), position(1, 100, QStringLiteral("Kurzfahrt")), kJetzt, QStringLiteral("Berta"));
    QVERIFY(Rechnungsbestand::AlsGedrucktMarkieren(storno));
    QCOMPARE(Rechnungsbuchung::RechnungStornieren(storno, QStringLiteral("doppelt"), kJetzt, QStringLiteral("Berta")),
             Rechnungsbuchung::Stornoergebnis::Storniert);
    QCOMPARE(ereignisse(storno), (QStringList{"Nummer gezogen", "Gedruckt", "Storniert"}));

    const Rechnungsprotokoll::Pruefbericht bericht = Rechnungsprotokoll::Pruefen(db);
    QVERIFY2(bericht.inOrdnung(), qPrintable(bericht.text()));
    // Nine new rows: six for the first invoice and three for the cancelled one, whose cancellation
    // is the last row, timed by the fixed clock.
    QCOMPARE(bericht.eintraege, gedruckt + 9);
    QVERIFY2(bericht.text().startsWith(QStringLiteral("Prüfkette in Ordnung: %1 Einträge, letzter Nr. %1 vom 13.12.2026 10:00:00 "
                                                      "(Storniert, Rechnung %2)")
                                           .arg(gedruckt + 9)
                                           .arg(storno.text())),
             qPrintable(bericht.text()));
    // Nothing in the program changes or deletes a row.
    QVERIFY_THROWS_EXCEPTION(DatenFehler, db.ausfuehren(QStringLiteral("UPDATE Pruefkette SET Brutto = 0")));
    QVERIFY_THROWS_EXCEPTION(DatenFehler, db.ausfuehren(QStringLiteral("DELETE FROM Pruefkette WHERE Folgenummer = 1")));
}

void TestPruefkette::manipulation_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("bruchBei");     // 0: the chain holds
    QTest::addColumn<QString>("abweichung");  // "%1", "%2" the invoices of rows 1 and 2; empty: none

    // Each row drops the trigger its change would hit; the rows that change only invoice tables
    // run without dropping any.
    const QString aendern = QStringLiteral("DROP TRIGGER Pruefkette_unveraenderlich;");
    const QString loeschen = QStringLiteral("DROP TRIGGER Pruefkette_unloeschbar;");
    const QString weicht = QStringLiteral("%1: Inhalt weicht vom gedruckten ab");
    // A changed Hash or Brutto breaks the chain at that row alone; changing Inhalt in row 1 also
    // makes that invoice's printed content disagree.
    QTest::newRow("Hash geändert") << aendern + "UPDATE Pruefkette SET Hash = upper(Hash) WHERE Folgenummer = 2;" << qint64(2) << QString();
    QTest::newRow("Betrag im Eintrag geändert") << aendern + "UPDATE Pruefkette SET Brutto = Brutto + 100 WHERE Folgenummer = 3;"
                                                << qint64(3) << QString();
    QTest::newRow("Inhalt im Eintrag geändert")
        << aendern + "UPDATE Pruefkette SET Inhalt = replace(Inhalt, 'Brutto=', 'Brutto=1') WHERE Folgenummer = 1;" << qint64(1)
        << weicht;
    // Changes to the invoice tables leave the chain whole (bruchBei 0), but the printed content of
    // the first fixed invoice no longer matches, so it is named.
    QTest::newRow("Betrag der Rechnung geändert")
        << "UPDATE RechnungsPositionen SET Stundenlohn = Stundenlohn + 1 WHERE Position = 1 AND " + kErsteRechnung + ";" << qint64(0)
        << weicht;
    QTest::newRow("gedruckte Position geändert")
        << "UPDATE RechnungsPositionen SET Taetigkeit = Taetigkeit || '.' WHERE Position = 1 AND " + kErsteRechnung + ";" << qint64(0)
        << weicht;
    QTest::newRow("gedruckte Position gelöscht")
        << "DELETE FROM RechnungsPositionen WHERE Position = 1 AND " + kErsteRechnung + ";" << qint64(0) << weicht;
    QTest::newRow("Steuersatz geändert") << "UPDATE RechnungsKopf SET MwStSatz = MwStSatz + 100 WHERE " + kErsteRechnung + ";"
                                         << qint64(0) << weicht;
    QTest::newRow("gedruckte Rechnung gelöscht")
        << "DELETE FROM Zahlungen WHERE " + kErsteRechnung + "; DELETE FROM RechnungsKopf WHERE " + kErsteRechnung + ";"
        << qint64(0)
        << QStringLiteral("%1: gedruckt, aber nicht mehr als gedruckt vorhanden");
    // Deleting row 2 breaks the chain there, and its invoice is left printed but fixed by no row.
    QTest::newRow("Eintrag gelöscht") << loeschen + "DELETE FROM Pruefkette WHERE Folgenummer = 2;" << qint64(2)
                                      << QStringLiteral("%2: gedruckt, aber nicht in der Prüfkette festgeschrieben");
    // Moves rows 3 and up by one, going through +1000 and then -999 so no step lands on a number
    // still in use, then inserts a copy of row 2 as row 3. The copy's hashes don't fit that place,
    // so the break is at 3.
    QTest::newRow("Eintrag eingefügt")
        << aendern + "UPDATE Pruefkette SET Folgenummer = Folgenummer + 1000 WHERE Folgenummer >= 3;"
                     "UPDATE Pruefkette SET Folgenummer = Folgenummer - 999 WHERE Folgenummer > 1000;"
                     "INSERT INTO Pruefkette SELECT 3, Zeitpunkt, Anwender, Arbeitsplatz, Ereignis, RechnungsNr, RechnungsJahr, "
                     "Brutto, Inhalt, VorherHash, Hash FROM Pruefkette WHERE Folgenummer = 2;"
        << qint64(3) << QString();
    // Swaps rows 2 and 3 through the free number -2; the chain breaks at 2.
    QTest::newRow("umgestellt") << aendern + "UPDATE Pruefkette SET Folgenummer = -2 WHERE Folgenummer = 2;"
                                             "UPDATE Pruefkette SET Folgenummer = 2 WHERE Folgenummer = 3;"
                                             "UPDATE Pruefkette SET Folgenummer = 3 WHERE Folgenummer = -2;"
                                << qint64(2) << QString();
}

// Changes made with plain SQL, as with the sqlite3 tool: the first broken row
// and every invoice whose printed content no longer holds are named.
void TestPruefkette::manipulation()
{
    QFETCH(QString, sql);
    QFETCH(qint64, bruchBei);
    QFETCH(QString, abweichung);
    // Each row starts from an intact chain, and the invoices of rows 1 and 2 are read before the
    // change, since some rows delete them.
    QVERIFY(pruefen().inOrdnung());
    const QString erste = festgeschrieben();
    const QString zweite = festgeschrieben(2);
    {
        Datenbank db;
        db.skriptAusfuehren(sql);
    }
    const Rechnungsprotokoll::Pruefbericht bericht = pruefen();
    QVERIFY(!bericht.inOrdnung());
    QCOMPARE(bericht.bruchBei.value_or(0), bruchBei);
    if (bruchBei)
        QVERIFY2(bericht.text().startsWith(QStringLiteral("Prüfkette gebrochen bei Eintrag %1: ").arg(bruchBei)),
                 qPrintable(bericht.text()));
    // Fills %1 and %2 into the expected deviation; an empty one means the report must list none.
    const QString benannt = QString(abweichung).replace(QLatin1String("%1"), erste).replace(QLatin1String("%2"), zweite);
    QCOMPARE(bericht.abweichungen, abweichung.isEmpty() ? QStringList() : QStringList{benannt});
    // Each deviation also appears in the report text as its own line, prefixed with "Rechnung ".
    if (!abweichung.isEmpty())
        QVERIFY(bericht.text().split(QLatin1Char('\n')).contains(QStringLiteral("Rechnung ") + benannt));
}

// A write whose log row fails keeps neither its change nor the row: both go
// in one transaction.
void TestPruefkette::fehlschlagLaesstNichts()
{
    const Rechnungsschluessel rechnung =
        Rechnungsbestand::RechnungAnlegen(entwurfskopf(), position(1, 4500, QStringLiteral("Nahverkehr")), kJetzt, QStringLiteral("Berta"));
    // Snapshot of all a failed write could leave behind: chain row count, header count, this
    // invoice's prices and status, and all range values, joined into one string.
    const auto zustand = [&] {
        return wert(QStringLiteral("SELECT (SELECT count(*) FROM Pruefkette) || '|' || (SELECT count(*) FROM RechnungsKopf) || '|' "
                                   "|| (SELECT group_concat(Stundenlohn) FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = ?) "
                                   "|| '|' || (SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?) "
                                   "|| '|' || (SELECT group_concat(Wert) FROM NummernKreise)"),
                    {rechnung.nummer, rechnung.jahr, rechnung.nummer, rechnung.jahr})
            .toString();
    };
    const QString vorher = zustand();
    {
        Datenbank db;
        // Makes every insert into Pruefkette abort, so each write below fails at its log row.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER Pruefkette_voll BEFORE INSERT ON Pruefkette "
                                     "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    }
    QVERIFY_THROWS_EXCEPTION(DatenFehler, Rechnungsbestand::RechnungspositionSpeichern(rechnung, position(1, 9900, QStringLiteral("x"))));
    QVERIFY_THROWS_EXCEPTION(DatenFehler, Rechnungsbestand::AlsGedrucktMarkieren(rechnung));
    QVERIFY_THROWS_EXCEPTION(DatenFehler, Rechnungsbestand::RechnungAnlegen(entwurfskopf(), position(1, 1, QStringLiteral("y")), kJetzt,
                                                                            QStringLiteral("Berta")));
    // Equal snapshots show that each failed write also undid its own change, including the number
    // RechnungAnlegen would have drawn.
    QCOMPARE(zustand(), vorher);
}

// Two programs writing at once: one chain without gaps or forks.
void TestPruefkette::zweiProgrammeEineKette()
{
    constexpr int kJe = 12;
    const qint64 anfang = wert(QStringLiteral("SELECT count(*) FROM Pruefkette")).toLongLong();
    const QString startdatei = QDir(m_umgebung->ordner()).filePath(QStringLiteral("los"));
    QList<QProcess*> programme;
    for (int i = 0; i < 2; ++i) {
        auto* programm = new QProcess(this);
        // The checks below expect 4 × kJe new rows and 2 × kJe drawn numbers across both children,
        // so 2 × kJe rows and kJe numbers each.
        programm->start(QStringLiteral(PRUEFKETTE_SCHREIBEN), {m_umgebung->ordner(), QString::number(kJe), startdatei});
        programme << programm;
    }
    for (QProcess* programm : std::as_const(programme)) {
        QVERIFY(programm->waitForReadyRead(60000));
        // "bereit" from both before the start file exists means neither has written yet.
        QCOMPARE(programm->readLine(), QByteArray("bereit\n"));
    }
    QFile start(startdatei);
    QVERIFY(start.open(QIODevice::WriteOnly));
    start.close();
    for (QProcess* programm : std::as_const(programme)) {
        QVERIFY(programm->waitForFinished(240000));
        QVERIFY2(programm->exitCode() == 0, programm->readAllStandardOutput().constData());
    }
    // Frees the children now instead of leaving them to the test object.
    qDeleteAll(programme);
    const Rechnungsprotokoll::Pruefbericht bericht = pruefen();
    QVERIFY2(bericht.inOrdnung(), qPrintable(bericht.text()));
    // The count and the highest Folgenummer both equal the rows written, so no number was skipped.
    QCOMPARE(bericht.eintraege, anfang + 4 * kJe);
    QCOMPARE(wert(QStringLiteral("SELECT max(Folgenummer) FROM Pruefkette")).toLongLong(), anfang + 4 * kJe);
    // A distinct VorherHash on every row means no two rows follow the same predecessor, so the
    // chain has no fork.
    QCOMPARE(wert(QStringLiteral("SELECT count(DISTINCT VorherHash) FROM Pruefkette")).toLongLong(), anfang + 4 * kJe);
    QCOMPARE(wert(QStringLiteral("SELECT count(DISTINCT RechnungsNr) FROM Pruefkette WHERE Ereignis = 'Nummer gezogen'")).toLongLong(),
             qint64(2 * kJe));
}

// torvanis-db pruefen: 0 in order, 3 when the check fails, 1 for a missing
// file, 2 for a wrong call.
void TestPruefkette::werkzeug()
{
    // Runs the tool and waits up to 60 seconds, returning -1 on timeout and otherwise the exit
    // code; stdout goes trimmed into ausgabe when one is passed.
    const auto aufrufen = [](const QStringList& argumente, QString* ausgabe = nullptr) {
        QProcess prozess;
        prozess.start(QStringLiteral(TORVANIS_DB), argumente);
        if (!prozess.waitForFinished(60000))
            return -1;
        if (ausgabe)
            *ausgabe = QString::fromUtf8(prozess.readAllStandardOutput()).trimmed();
        return prozess.exitCode();
    };
    const QString datei = m_umgebung->datenbankpfad();
    QString ausgabe;
    QCOMPARE(aufrufen({"pruefen", datei}, &ausgabe), 0);
    QVERIFY2(ausgabe.startsWith(QStringLiteral("Prüfkette in Ordnung: ")), qPrintable(ausgabe));
    {
        Datenbank db;
        // A higher price on the first fixed invoice makes the check fail with exit code 3 and
        // print just that invoice's line.
        db.ausfuehren(QStringLiteral("UPDATE RechnungsPositionen SET Stundenlohn = Stundenlohn + 1 WHERE ") + kErsteRechnung);
    }
    QCOMPARE(aufrufen({"pruefen", datei}, &ausgabe), 3);
    QCOMPARE(ausgabe, QStringLiteral("Rechnung %1: Inhalt weicht vom gedruckten ab").arg(festgeschrieben()));
    // A path that doesn't exist gives 1; no path, an extra option or a second path each give 2.
    QCOMPARE(aufrufen({"pruefen", datei + QStringLiteral(".fehlt")}), 1);
    QCOMPARE(aufrufen({"pruefen"}), 2);
    QCOMPARE(aufrufen({"pruefen", datei, "--demo"}), 2);
    QCOMPARE(aufrufen({"pruefen", datei, datei}), 2);
}

// The screen checks on opening and again on request.
void TestPruefkette::fenster()
{
    frmPruefprotokoll fenster;
    // Aufruf runs the check as the screen opens, so the label reads "In Ordnung" without a click.
    fenster.Aufruf();
    const auto* ergebnis = Steuerelement<QLabel>(&fenster, QStringLiteral("lblErgebnis"));
    const auto* bericht = Steuerelement<QPlainTextEdit>(&fenster, QStringLiteral("txtBericht"));
    QCOMPARE(ergebnis->text(), QStringLiteral("In Ordnung"));
    const QString zweite = festgeschrieben(2);
    QVERIFY(bericht->toPlainText().startsWith(QStringLiteral("Prüfkette in Ordnung: ")));
    {
        Datenbank db;
        // Row 2 is deleted behind the open screen; clicking cmdPruefen checks again, and the
        // report names the gap and the invoice that lost its row.
        db.skriptAusfuehren(QStringLiteral("DROP TRIGGER Pruefkette_unloeschbar; DELETE FROM Pruefkette WHERE Folgenummer = 2;"));
    }
    QTest::mouseClick(Steuerelement<QPushButton>(&fenster, QStringLiteral("cmdPruefen")), Qt::LeftButton);
    QCOMPARE(ergebnis->text(), QStringLiteral("Nicht in Ordnung"));
    QCOMPARE(bericht->toPlainText(), QStringLiteral("Prüfkette gebrochen bei Eintrag 2: fehlt (nach Eintrag 1 folgt 3)\n"
                                                    "Rechnung %1: gedruckt, aber nicht in der Prüfkette festgeschrieben")
                                         .arg(zweite));
}

QTEST_MAIN(TestPruefkette)
#include "tst_pruefkette.moc"
