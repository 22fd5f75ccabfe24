/*
 * Checks the German text order DEUTSCH and the folding function faltung that the program's
 * database connections provide, against each other and against Textordnung::gleich. Pairs of
 * strings fix the order in both directions and whether folding makes them equal; a name list fixes
 * a whole sort. The last test writes through a bare sqlite3 connection that has neither and reads
 * the file back through the program. One environment serves every test, created in initTestCase
 * and released in cleanupTestCase.
 */
#include "Datenbank.h"
#include "Listenfueller.h"
#include "Nachschlagen.h"
#include "Testumgebung.h"
#include "Textordnung.h"

#include <QComboBox>
#include <QtTest>

#include <sqlite3.h>

// German order and folding as every connection of the program sees them, and
// a file written by a tool that has neither.
class TestTextordnung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void paare_data();
    void paare();
    void namenslisteSortiert();
    void ohneKollationGeschriebeneDatei();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

// One database for all: only the last test writes to the file.
void TestTextordnung::initTestCase()
{
    m_umgebung = std::make_unique<Testumgebung>();
}

void TestTextordnung::cleanupTestCase()
{
    m_umgebung.reset();
}

void TestTextordnung::paare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("ordnung");  // sign of a compared with b under DEUTSCH
    // True when faltung maps a and b to the same text.
    QTest::addColumn<bool>("gefaltetGleich");

    QTest::newRow("Ä sortiert mit A") << "Apfel" << "Ärger" << -1 << false;
    QTest::newRow("Ö vor P") << "Özdemir" << "Peters" << -1 << false;
    QTest::newRow("O vor Ö bei anderem Folgebuchstaben") << "Oberst" << "Özdemir" << -1 << false;
    QTest::newRow("Ü mit U, nicht hinter Z") << "Übel" << "Zander" << -1 << false;
    QTest::newRow("ß ist ss, ohne Abwandlung zuerst") << "Strasse" << "Straße" << -1 << true;
    QTest::newRow("ß und SS") << "STRASSE" << "straße" << -1 << true;
    QTest::newRow("Kleinschreibung zuerst") << "müller" << "Müller" << -1 << true;
    QTest::newRow("Großbuchstaben zuletzt") << "Müller" << "MÜLLER" << -1 << true;
    QTest::newRow("Grundbuchstabe vor Umlaut") << "Muller" << "Müller" << -1 << true;
    QTest::newRow("ue ist kein ü") << "Mueller" << "Müller" << -1 << false;
    QTest::newRow("zerlegtes ü") << QStringLiteral("Mu\u0308ller") << "Müller" << -1 << true;
    QTest::newRow("Zeichen nach gleichem Anfang") << "Muller" << QStringLiteral("Mu\u0308ller") << -1 << true;
    // The accented form sorts after the plain lowercase one, yet both fold to the same text.
    QTest::newRow("Akzente") << "Émile" << "emile" << 1 << true;
    QTest::newRow("gleich") << "Zander" << "Zander" << 0 << true;
    QTest::newRow("leer zuerst") << "" << "A" << -1 << false;
    QTest::newRow("Präfix zuerst") << "Mai" << "Maier" << -1 << false;
}

void TestTextordnung::paare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, ordnung);
    QFETCH(bool, gefaltetGleich);

    Datenbank db;
    // Yields -1, 0 or 1 for a against b; the COLLATE on the right operand makes each comparison
    // use DEUTSCH.
    const QString vergleich = QStringLiteral("SELECT CASE WHEN ? < ? COLLATE DEUTSCH THEN -1 "
                                             "WHEN ? = ? COLLATE DEUTSCH THEN 0 ELSE 1 END");
    QCOMPARE(db.wert(vergleich, {a, b, a, b}).toInt(), ordnung);
    // Swapping the operands must flip the sign, so each pair is checked in both directions.
    QCOMPARE(db.wert(vergleich, {b, a, b, a}).toInt(), -ordnung);
    QCOMPARE(db.wert(QStringLiteral("SELECT faltung(?) = faltung(?)"), {a, b}).toBool(), gefaltetGleich);
    QCOMPARE(Textordnung::gleich(a, b), gefaltetGleich);  // the program's own comparisons agree
}

void TestTextordnung::namenslisteSortiert()
{
    Datenbank db;
    const QStringList namen{"Ärger", "Apfel", "Zander", "MÜLLER", "Özdemir", "Oberst", "Straße", "Strasse",
                            "Peters", "Müller", "Mueller", "müller"};
    db.ausfuehren(QStringLiteral("CREATE TEMP TABLE Namen (Name TEXT)"));
    for (const QString& name : namen)
        db.ausfuehren(QStringLiteral("INSERT INTO Namen (Name) VALUES (?)"), {name});
    // Umlauts sort with their base letter, "ue" stays a two-letter spelling, and names that fold
    // alike go lowercase first, then mixed case, then capitals.
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Name FROM Namen ORDER BY Name COLLATE DEUTSCH")),
             (QStringList{"Apfel", "Ärger", "Mueller", "müller", "Müller", "MÜLLER", "Oberst", "Özdemir", "Peters",
                          "Strasse", "Straße", "Zander"}));
}

// A file the plain sqlite3 tool wrote (no collation, no function) still opens,
// is sound and sorts and finds as before; in that tool only the saved queries
// that sort the German way fail, and they change nothing.
void TestTextordnung::ohneKollationGeschriebeneDatei()
{
    {
        // Written through a program connection that closes at the end of the block, before the
        // bare tool opens the file.
        Datenbank db;
        db.ausfuehren(QStringLiteral("INSERT INTO PLZ (PLZ, Ort) VALUES ('48143', 'Münster')"));
        db.ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name) VALUES (1, 'Zander')"));
    }

    sqlite3* werkzeug = nullptr;
    QCOMPARE(sqlite3_open(m_umgebung->datenbankpfad().toUtf8().constData(), &werkzeug), SQLITE_OK);
    // sqlite3_exec hands back an error text that must be freed with sqlite3_free; a null text
    // becomes empty.
    const auto ausfuehren = [werkzeug](const char* sql) {
        char* meldung = nullptr;
        const int ergebnis = sqlite3_exec(werkzeug, sql, nullptr, nullptr, &meldung);
        const QString text = QString::fromUtf8(meldung ? meldung : "");
        sqlite3_free(meldung);
        return std::pair{ergebnis, text};
    };
    // Inserts and updates on Kunden and PLZ succeed without the collation.
    QCOMPARE(ausfuehren("INSERT INTO Kunden (KundenNr, Name) VALUES (2, 'MÜLLER');"
                        "INSERT INTO Kunden (KundenNr, Name) VALUES (3, 'Peters');"
                        "UPDATE Kunden SET Name = 'Özdemir' WHERE KundenNr = 3;"
                        "INSERT INTO PLZ (PLZ, Ort) VALUES ('48143', 'MÜNSTER');"
                        "UPDATE PLZ SET Ort = 'Ärzen' WHERE Ort = 'MÜNSTER';"
                        "INSERT INTO PLZ (PLZ, Ort) VALUES ('48143', 'MÜNSTER');")
                 .first,
             SQLITE_OK);
    // Only the saved query that sorts with DEUTSCH fails in the bare tool.
    QCOMPARE(ausfuehren("SELECT * FROM qryPLZOrt"), std::pair(SQLITE_ERROR, QStringLiteral("no such collation sequence: DEUTSCH")));
    QCOMPARE(ausfuehren("PRAGMA integrity_check").first, SQLITE_OK);
    sqlite3_close(werkzeug);

    Datenbank db;
    QCOMPARE(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Name FROM Kunden ORDER BY Name COLLATE DEUTSCH")),
             (QStringList{"MÜLLER", "Özdemir", "Zander"}));
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Name FROM Kunden WHERE faltung(Name) = faltung(?)"), {"müller"}),
             QStringList{"MÜLLER"});
    // The query returns both spellings of the same place, in German order.
    QCOMPARE(db.ersteSpalte(QStringLiteral("SELECT Ort FROM qryPLZOrt")), (QStringList{"Ärzen", "Münster", "MÜNSTER"}));
    // The lowercase search finds the postcode through folding.
    QCOMPARE(FindePLZ(QStringLiteral("ärzen")), QStringLiteral("48143"));

    // The place lists show each place once, in German order.
    QWidget formular;
    QComboBox plz1(&formular), ort1(&formular), plz2(&formular), ort2(&formular);
    PLZOrteEinlesen(&plz1, &ort1, &plz2, &ort2);
    // The place list merges the two spellings of Münster into one entry.
    QCOMPARE(Listeneintraege(ort1), (QStringList{"Ärzen", "Münster"}));
}

QTEST_MAIN(TestTextordnung)
#include "tst_textordnung.moc"
