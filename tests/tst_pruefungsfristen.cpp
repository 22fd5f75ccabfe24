/*
 * Tests the inspection deadlines in two ways. FristAnzeigen is driven from a data table of
 * inspection kind, last date, interval in months and today's date, and its text and mark are
 * compared. PruefeTuevAU is run over vehicles inserted one by one, and its fleet warning is
 * compared in full after each insert. The last test renames the Fahrzeug table so the query fails,
 * and expects an empty warning plus a log entry. Each database test creates its Testumgebung
 * before opening any Datenbank.
 */
#include "Datenbank.h"
#include "Pruefungsfristen.h"
#include "Testumgebung.h"

#include <QtTest>

namespace {

// Parses dd.MM.yyyy; text in any other form gives an invalid QDate.
QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// A vehicle with its three last inspection dates (ISO or null) and intervals.
void fahrzeug(Datenbank& db, const QString& kennzeichen, const QVariant& tuev, const QVariant& sicht, const QVariant& au,
              int tuevMonate = 24)
{
    // Erfassungsfolge is one more than the current maximum, or 1 on an empty table. Vehicles thus
    // keep the order in which they were added, and the warning text follows that order.
    const int folge = db.wert(QStringLiteral("SELECT COALESCE(MAX(Erfassungsfolge), 0) + 1 FROM Fahrzeug")).toInt();
    // The number plate also serves as FahrzeugID and the mileage is 0. A null QVariant stores NULL
    // for that inspection date.
    db.ausfuehren(QStringLiteral("INSERT INTO Fahrzeug (KfzKennzeichen, FahrzeugID, Kilometerstand, TUEV, SICHTPRUEFUNG, "
                                 "Aupruefung, TuevIntervall, Erfassungsfolge) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
                  {kennzeichen, kennzeichen, tuev, sicht, au, tuevMonate, folge});
}

const QString kUmbruch = QStringLiteral("\r\n");
// Sixteen dots form the last line whenever four overdue lines are listed.
const QString kPunkte = QStringLiteral("................");

} // namespace

class TestPruefungsfristen : public QObject
{
    Q_OBJECT

private slots:
    void frist_data();
    void frist();
    void warntext();
    void warntextGekuerzt();
    void warntextFehler();
};

void TestPruefungsfristen::frist_data()
{
    // Columns: inspection kind as int, last inspection, interval in months, today, expected text
    // and expected Fristmarke as int.
    QTest::addColumn<int>("pruefung");
    QTest::addColumn<QDate>("letzte");
    QTest::addColumn<int>("monate");
    QTest::addColumn<QDate>("heute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("marke");

    // The enums are passed as int so the data table needs no metatype for them.
    const int tuev = static_cast<int>(Pruefung::Tuev);
    const int sicht = static_cast<int>(Pruefung::Sichtpruefung);
    const int au = static_cast<int>(Pruefung::Au);
    const int keine = static_cast<int>(Fristmarke::Keine);
    const int abgelaufen = static_cast<int>(Fristmarke::Abgelaufen);
    const int bald = static_cast<int>(Fristmarke::BaldFaellig);

    // 15.03.2002 plus 24 months is due 15.03.2004. That day is still "bald", the next day is
    // "abgelaufen", and the "bald" window starts 31 days before, on 13.02.2004. On 12.02.2004 the
    // due date itself is shown.
    QTest::newRow("TÜV am 12.02. noch nicht fällig") << tuev << d("15.03.2002") << 24 << d("12.02.2004") << "15.03.2004" << keine;
    QTest::newRow("TÜV am 13.02. bald") << tuev << d("15.03.2002") << 24 << d("13.02.2004") << "Tüv bald abgelaufen!" << bald;
    QTest::newRow("TÜV am Fälligkeitstag bald") << tuev << d("15.03.2002") << 24 << d("15.03.2004") << "Tüv bald abgelaufen!" << bald;
    QTest::newRow("TÜV am Tag danach abgelaufen") << tuev << d("15.03.2002") << 24 << d("16.03.2004") << "Tüv abgelaufen!" << abgelaufen;
    // 2026 has no 29 February, so adding 24 months clamps the due date to 28.02.2026.
    QTest::newRow("29.02. wird 28.02.") << tuev << d("29.02.2024") << 24 << d("01.01.2025") << "28.02.2026" << keine;
    QTest::newRow("31.08. bleibt") << tuev << d("31.08.2023") << 24 << d("01.01.2025") << "31.08.2025" << keine;
    // These rows pin the 31-day window to days, not to a calendar month. Before a due date of
    // 15.03.2023 it opens on 12.02.; in the leap year 2024 it opens on 13.02.
    QTest::newRow("Gemeinjahr: bald ab 12.02.") << tuev << d("15.03.2021") << 24 << d("12.02.2023") << "Tüv bald abgelaufen!" << bald;
    QTest::newRow("Gemeinjahr: 11.02. noch nicht") << tuev << d("15.03.2021") << 24 << d("11.02.2023") << "15.03.2023" << keine;
    QTest::newRow("Schaltjahr: 12.02. noch nicht") << tuev << d("15.03.2022") << 24 << d("12.02.2024") << "15.03.2024" << keine;
    QTest::newRow("Schaltjahr: bald ab 13.02.") << tuev << d("15.03.2022") << 24 << d("13.02.2024") << "Tüv bald abgelaufen!" << bald;
    // An invalid last date gives "Keine Daten" with no mark, whatever today is.
    QTest::newRow("ohne Datum") << tuev << QDate() << 24 << d("13.02.2024") << "Keine Daten" << keine;
    // The Sichtprüfung due 01.01.2004 reads "fällig!" with the Abgelaufen mark the day after.
    QTest::newRow("Sichtprüfung fällig") << sicht << d("01.01.2002") << 24 << d("02.01.2004") << "Sichtprüfung fällig!" << abgelaufen;
    // Due 21.01.2004, so 01.01.2004 is 20 days before and falls inside the window.
    QTest::newRow("Sichtprüfung 20 Tage vorher") << sicht << d("21.01.2002") << 24 << d("01.01.2004") << "Sichtprüfung bald fällig!" << bald;
    QTest::newRow("Sichtprüfung ohne Datum") << sicht << QDate() << 24 << d("01.01.2004") << "Keine Daten" << keine;
    QTest::newRow("AU abgelaufen") << au << d("01.01.2002") << 24 << d("02.01.2004") << "ASU/AU abgelaufen!" << abgelaufen;
    QTest::newRow("AU bald") << au << d("01.01.2002") << 24 << d("01.01.2004") << "ASU/AU bald abgelaufen!" << bald;
    QTest::newRow("AU ohne Datum") << au << QDate() << 24 << d("01.01.2004") << "Keine Daten" << keine;
    QTest::newRow("12 Monate") << tuev << d("10.05.2003") << 12 << d("01.01.2004") << "10.05.2004" << keine;
    QTest::newRow("12 Monate abgelaufen") << tuev << d("10.05.2003") << 12 << d("11.05.2004") << "Tüv abgelaufen!" << abgelaufen;
    // 31.08.2003 plus 6 months clamps to 29.02.2004 in the leap year. On 29.01.2004, exactly 31
    // days before that, the result is already "bald".
    QTest::newRow("6 Monate") << sicht << d("31.08.2003") << 6 << d("01.01.2004") << "29.02.2004" << keine;
    QTest::newRow("6 Monate bald") << sicht << d("31.08.2003") << 6 << d("29.01.2004") << "Sichtprüfung bald fällig!" << bald;
}

void TestPruefungsfristen::frist()
{
    QFETCH(int, pruefung);
    QFETCH(QDate, letzte);
    QFETCH(int, monate);
    QFETCH(QDate, heute);
    QFETCH(QString, text);
    QFETCH(int, marke);
    const Fristanzeige anzeige = FristAnzeigen(static_cast<Pruefung>(pruefung), letzte, monate, heute);
    QCOMPARE(anzeige.text, text);
    QCOMPARE(static_cast<int>(anzeige.marke), marke);
}

// Overdue inspections in order of entry, then TÜV, Sichtprüfung, AU/ASU; null
// dates never; at most four lines, and the dots whenever four are listed.
void TestPruefungsfristen::warntext()
{
    Testumgebung umgebung;
    Datenbank db;
    const QDate heute = d("16.03.2004");
    // Before any vehicle is added, the warning is empty rather than a bare heading.
    QCOMPARE(PruefeTuevAU(db, heute), QString());

    // On 16.03.2004 the TÜV due 15.03.2004 is overdue. The AU of 16.03.2002 is not listed on that
    // day. The second vehicle, with all dates null, adds no line.
    fahrzeug(db, QStringLiteral("B-AB 123"), QStringLiteral("2002-03-15"), QVariant(), QStringLiteral("2002-03-16"));
    fahrzeug(db, QStringLiteral("M-XY 512"), QVariant(), QVariant(), QVariant());
    QCOMPARE(PruefeTuevAU(db, heute), QString(QStringLiteral("Fuhrpark: ") + kUmbruch + QStringLiteral("B-AB 123  Tüv bis 15.03.2004")));

    // Twelve months make a TÜV of last spring overdue.
    fahrzeug(db, QStringLiteral("HH-L 7"), QStringLiteral("2003-03-01"), QStringLiteral("2002-01-01"), QVariant(), 12);
    const QString vier = QStringLiteral("Fuhrpark: ") + kUmbruch + QStringLiteral("B-AB 123  Tüv bis 15.03.2004") + kUmbruch
        + QStringLiteral("HH-L 7  Tüv bis 01.03.2004") + kUmbruch + QStringLiteral("HH-L 7  Sichtprüfung fällig am 01.01.....");
    QCOMPARE(PruefeTuevAU(db, heute), vier);

    // The AU of 24.12.2001 was due 24.12.2003, so it becomes the fourth line. The dots line
    // follows it.
    fahrzeug(db, QStringLiteral("K-A 1"), QVariant(), QVariant(), QStringLiteral("2001-12-24"));
    const QString mitVier = vier + kUmbruch + QStringLiteral("K-A 1  AU/ASU bis 24.12.2003");
    QCOMPARE(PruefeTuevAU(db, heute), mitVier + kUmbruch + kPunkte);

    // A fifth overdue item, K-A 2's TÜV, is left out: the text stays at four lines plus the dots.
    fahrzeug(db, QStringLiteral("K-A 2"), QStringLiteral("2001-12-24"), QVariant(), QVariant());
    QCOMPARE(PruefeTuevAU(db, heute), mitVier + kUmbruch + kPunkte);
}

// The cut counts characters, not bytes.
void TestPruefungsfristen::warntextGekuerzt()
{
    Testumgebung umgebung;
    Datenbank db;
    // The full line has 45 characters. It becomes its first 37, ending in "15", plus four dots,
    // with each Ü counted as one character.
    fahrzeug(db, QStringLiteral("MÜ-ÜÜ 1234"), QVariant(), QStringLiteral("2002-03-15"), QVariant());
    QCOMPARE(PruefeTuevAU(db, d("16.03.2004")),
             QString(QStringLiteral("Fuhrpark: ") + kUmbruch + QStringLiteral("MÜ-ÜÜ 1234  Sichtprüfung fällig am 15....")));
}

void TestPruefungsfristen::warntextFehler()
{
    Testumgebung umgebung;
    {
        // The block ends this Datenbank's lifetime before the overload without a database argument
        // runs. The renamed table makes that call's query fail.
        Datenbank db;
        db.ausfuehren(QStringLiteral("ALTER TABLE Fahrzeug RENAME TO FahrzeugAlt"));
    }
    // The failure shows as an empty string, not an exception; an exception would fail this test.
    QCOMPARE(PruefeTuevAU(d("16.03.2004")), QString());
    const QList<Logbucheintrag> log = Logbucheintraege();
    QVERIFY(!log.isEmpty());
    // The last log entry names the function and its module in a single field.
    QCOMPARE(log.last().beschreibung, QStringLiteral("Fehler beim Prüfen von Tüv und Au ..."));
    QCOMPARE(log.last().funktionsname, QStringLiteral("PruefeTuevAU;Modul=modZusatz"));
}

QTEST_GUILESS_MAIN(TestPruefungsfristen)
#include "tst_pruefungsfristen.moc"
