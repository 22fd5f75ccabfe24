/*
 * Exercises Recordset against a small Probe table created fresh for every test. It covers moving
 * to the BOF and EOF edges, empty sets, absolute positions and searches, strict reads of whole
 * units, and editing, adding and deleting rows. Sets from Recordset::sql without an art, or opened
 * as Snapshot, are read-only, while Dynaset and Recordset::tabelle sets write to the file. A write
 * compares what the set read with the row in the file, so a change or delete by another Datenbank
 * connection in between makes it fail and leaves that change in place. FehlernummerBeim yields the
 * error number a call raises, 0 for none.
 */
#include "Datenbank.h"
#include "Recordset.h"
#include "Testumgebung.h"

#include <QtTest>

namespace {

// Betrag defaults to 1250 units, which betrag reads as 12,50. The saved query takes :prmAb and
// names Probe as its base table; gespeicherteAbfrageMitParameter edits Probe rows through it.
const QString kProbe = QStringLiteral(
    "CREATE TABLE Probe (ProbeID INTEGER PRIMARY KEY, Name TEXT NOT NULL, Betrag INTEGER DEFAULT 1250, "
    "  Datum TEXT, GebuchtJN INTEGER DEFAULT 0);"
    "INSERT INTO Probe (ProbeID, Name) VALUES (1, 'Anna'), (2, 'Bernd'), (3, 'Clara'), (4, 'Dieter');"
    "INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES "
    "  ('qryprmProbe', 'SELECT ProbeID, Name FROM Probe WHERE ProbeID >= :prmAb ORDER BY ProbeID', 'Probe');");

// Starts with zumAnfang, so the walk covers every row wherever the set stood, and it ends at EOF.
// An empty set gives an empty list.
QStringList namenVorwaerts(Recordset& satz)
{
    QStringList namen;
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem())
        namen << satz.text(QStringLiteral("Name"));
    return namen;
}

} // namespace

class TestRecordset : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bewegenUndRaender();
    void leereMenge();
    void absolutePositionUndSuchen();
    void felderOhneGrossKlein();
    void einheitenStreng_data();
    void einheitenStreng();
    void grosseGanzzahlenGenauSuchen();
    void bearbeitenHinzufuegenLoeschen();
    void abbrechenVerwirftPuffer();
    void schnappschussIstNurLesbar();
    void vonAndererVerbindungGeloescht();
    void aendernNachFremderAenderung_data();
    void aendernNachFremderAenderung();
    void loeschenNachFremderAenderung_data();
    void loeschenNachFremderAenderung();
    void frueherGeleseneZeile();
    void erneutAbfragenZeigtFremdeAenderungen();
    void gespeicherteAbfrageMitParameter();

private:
    // Shared rows of the update and delete tests; with nurHauptfaelle the list stops after the
    // first three.
    static void fremdeAenderungen(bool nurHauptfaelle);

    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<Datenbank> m_db;
};

void TestRecordset::init()
{
    m_umgebung = std::make_unique<Testumgebung>();
    m_db = std::make_unique<Datenbank>();
    // Every test gets the four rows and the saved query anew.
    m_db->skriptAusfuehren(kProbe);
}

void TestRecordset::cleanup()
{
    // The connection closes before the environment it was opened in.
    m_db.reset();
    m_umgebung.reset();
}

void TestRecordset::bewegenUndRaender()
{
    // A set opens on its first row, so Anna is current without a move.
    Recordset satz = Recordset::sql(*m_db, QStringLiteral("SELECT * FROM Probe ORDER BY ProbeID"));
    QCOMPARE(satz.anzahl(), 4);
    QVERIFY(!satz.istBof());
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Anna"));

    // One step before the first row is BOF. Reading a field there, or stepping back again, fails
    // with 3021.
    satz.geheZuVorherigem();
    QVERIFY(satz.istBof());
    QVERIFY(!satz.istEof());
    QCOMPARE(FehlernummerBeim([&] { satz.feld(QStringLiteral("Name")); }), 3021);
    QCOMPARE(FehlernummerBeim([&] { satz.geheZuVorherigem(); }), 3021);

    satz.geheZuLetztem();
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Dieter"));
    // One step past the last row is EOF. Stepping on from there fails, and stepping back returns
    // to Dieter.
    satz.geheZuNaechstem();
    QVERIFY(satz.istEof());
    QCOMPARE(FehlernummerBeim([&] { satz.geheZuNaechstem(); }), 3021);
    satz.geheZuVorherigem();
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Dieter"));
    // namenVorwaerts rewinds first, so standing on Dieter does not matter.
    QCOMPARE(namenVorwaerts(satz), (QStringList{"Anna", "Bernd", "Clara", "Dieter"}));
}

void TestRecordset::leereMenge()
{
    Recordset satz = Recordset::sql(*m_db, QStringLiteral("SELECT * FROM Probe WHERE Name = ?"), {QStringLiteral("Niemand")},
                                    RecordsetArt::Dynaset);
    QCOMPARE(satz.anzahl(), 0);
    // An empty set is BOF and EOF at once. Each move, edit and delete fails with 3021,
    // aktualisieren with no edit pending fails with 3020, and absolutePosition is -1.
    QVERIFY(satz.istBof() && satz.istEof());
    QCOMPARE(FehlernummerBeim([&] { satz.geheZuErstem(); }), 3021);
    QCOMPARE(FehlernummerBeim([&] { satz.geheZuLetztem(); }), 3021);
    QCOMPARE(FehlernummerBeim([&] { satz.bearbeiten(); }), 3021);
    QCOMPARE(FehlernummerBeim([&] { satz.loeschen(); }), 3021);
    QCOMPARE(FehlernummerBeim([&] { satz.aktualisieren(); }), 3020);
    QCOMPARE(satz.absolutePosition(), -1);
    // Walking an empty set is no error: the walk simply has no rows.
    QCOMPARE(FehlernummerBeim([&] { QCOMPARE(namenVorwaerts(satz), QStringList()); }), 0);
    QVERIFY(satz.istEof());
    // Nor once every row of a set is deleted.
    Recordset alle = Recordset::tabelle(*m_db, QStringLiteral("Probe"));
    // Each round rewinds and deletes the current first row until istLeer holds.
    while (!alle.istLeer()) {
        alle.zumAnfang();
        alle.loeschen();
    }
    QCOMPARE(FehlernummerBeim([&] { QCOMPARE(namenVorwaerts(alle), QStringList()); }), 0);
}

void TestRecordset::absolutePositionUndSuchen()
{
    Recordset satz = Recordset::tabelle(*m_db, QStringLiteral("Probe"));
    // Positions count from 0: position 2 is the third row, Clara. With four rows, 4 is out of
    // range and gives 3001.
    satz.setzeAbsolutePosition(2);
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Clara"));
    QCOMPARE(satz.absolutePosition(), 2);
    QCOMPARE(FehlernummerBeim([&] { satz.setzeAbsolutePosition(4); }), 3001);

    // Text matches ignore letter case: "bernd" finds Bernd.
    QVERIFY(satz.findeErsten(QStringLiteral("Name"), QStringLiteral("bernd")));
    QCOMPARE(satz.zahl(QStringLiteral("ProbeID")), 2);
    QVERIFY(!satz.findeErsten(QStringLiteral("Name"), QStringLiteral("Zora")));
    QCOMPARE(satz.zahl(QStringLiteral("ProbeID")), 2);  // no match keeps the position
    QVERIFY(satz.findeErsten(QStringLiteral("ProbeID"), 4));
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Dieter"));

    // Renaming Anna makes two Claras: findeErsten finds ID 1, findeNaechsten then ID 3, and a
    // third search finds none.
    satz.geheZuErstem();
    satz.bearbeiten();
    satz.setze(QStringLiteral("Name"), QStringLiteral("Clara"));
    satz.aktualisieren();
    QVERIFY(satz.findeErsten(QStringLiteral("Name"), QStringLiteral("Clara")));
    QCOMPARE(satz.zahl(QStringLiteral("ProbeID")), 1);
    QVERIFY(satz.findeNaechsten(QStringLiteral("Name"), QStringLiteral("Clara")));
    QCOMPARE(satz.zahl(QStringLiteral("ProbeID")), 3);
    QVERIFY(!satz.findeNaechsten(QStringLiteral("Name"), QStringLiteral("Clara")));
}

void TestRecordset::felderOhneGrossKlein()
{
    // Table and field names match in any letter case.
    Recordset satz = Recordset::tabelle(*m_db, QStringLiteral("probe"), RecordsetArt::Snapshot);
    QCOMPARE(satz.text(QStringLiteral("NAME")), QStringLiteral("Anna"));
    QCOMPARE(satz.betrag(QStringLiteral("betrag")), Betrag::ausEinheiten(1250));
    // A NULL date reads as an invalid QDate.
    QVERIFY(satz.istNull(QStringLiteral("Datum")));
    QVERIFY(!satz.datum(QStringLiteral("Datum")).isValid());
    QVERIFY(satz.hatFeld(QStringLiteral("gebuchtjn")));
    // An unknown field fails with 3265.
    QCOMPARE(FehlernummerBeim([&] { satz.feld(QStringLiteral("Gibtsnicht")); }), 3265);
}

// Amounts, quantities and rates are whole units; anything else another
// program wrote into such a column is refused, never rounded.
void TestRecordset::einheitenStreng_data()
{
    QTest::addColumn<QString>("ausdruck");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<qint64>("einheiten");
    QTest::newRow("ganze Einheiten") << "1250" << 0 << qint64(1250);
    QTest::newRow("negativ") << "-318455" << 0 << qint64(-318455);
    QTest::newRow("leer") << "NULL" << 0 << qint64(0);
    QTest::newRow("Bruch") << "12.5" << 13 << qint64(0);
    QTest::newRow("kleiner Bruch") << "1250.000001" << 13 << qint64(0);
    QTest::newRow("negativer Bruch") << "-0.5" << 13 << qint64(0);
    // A float that is whole passes: 1250.0 reads as 1250 units, while 2 * 625.25 = 1250.5 is
    // refused.
    QTest::newRow("ganze Gleitkommazahl") << "1250.0" << 0 << qint64(1250);
    QTest::newRow("Rechnung mit Gleitkommazahl") << "2 * 625.25" << 13 << qint64(0);
    // 1e300 lies beyond any qint64 count of units.
    QTest::newRow("zu gross") << "1e300" << 13 << qint64(0);
    QTest::newRow("Text") << "'12,50'" << 13 << qint64(0);
    // Text passes only as a plain whole number: '1250' does, while '12,50' and '12.5' do not.
    QTest::newRow("Text ganzer Einheiten") << "'1250'" << 0 << qint64(1250);
    QTest::newRow("Text mit Punkt") << "'12.5'" << 13 << qint64(0);
}

void TestRecordset::einheitenStreng()
{
    QFETCH(QString, ausdruck);
    QFETCH(int, fehler);
    QFETCH(qint64, einheiten);
    const Recordset satz = Recordset::sql(*m_db, QStringLiteral("SELECT %1 AS Wert").arg(ausdruck));
    // betrag, menge and prozent apply one rule. When a read raises an error, the inner QCOMPARE
    // never runs.
    QCOMPARE(FehlernummerBeim([&] { QCOMPARE(satz.betrag(QStringLiteral("Wert")).einheiten(), einheiten); }), fehler);
    QCOMPARE(FehlernummerBeim([&] { QCOMPARE(satz.menge(QStringLiteral("Wert")).einheiten(), einheiten); }), fehler);
    QCOMPARE(FehlernummerBeim([&] { QCOMPARE(satz.prozent(QStringLiteral("Wert")).einheiten(), einheiten); }), fehler);
}

// Integers compare as integers: beyond 2^53 a double cannot tell them apart.
void TestRecordset::grosseGanzzahlenGenauSuchen()
{
    // 9007199254740993 is 2^53 + 1, which no double can hold; compared as doubles it would equal
    // 2^53.
    m_db->ausfuehren(QStringLiteral("INSERT INTO Probe (ProbeID, Name) VALUES (9007199254740993, 'Gross')"));
    Recordset satz = Recordset::tabelle(*m_db, QStringLiteral("Probe"));
    QVERIFY(!satz.findeErsten(QStringLiteral("ProbeID"), Q_INT64_C(9007199254740992)));
    QVERIFY(satz.findeErsten(QStringLiteral("ProbeID"), Q_INT64_C(9007199254740993)));
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Gross"));
    // A double finds a key only where the stored integer equals it exactly: 2^53 as a double finds
    // nothing, 2.5 finds nothing, and 2.0 finds ID 2.
    QVERIFY(!satz.findeErsten(QStringLiteral("ProbeID"), 9007199254740992.0));
    QVERIFY(!satz.findeErsten(QStringLiteral("ProbeID"), 2.5));
    QVERIFY(satz.findeErsten(QStringLiteral("ProbeID"), 2.0));
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Bernd"));
}

void TestRecordset::bearbeitenHinzufuegenLoeschen()
{
    Recordset satz = Recordset::sql(*m_db, QStringLiteral("SELECT * FROM Probe ORDER BY ProbeID"), {}, RecordsetArt::Dynaset);
    // Position 1 is Bernd.
    satz.setzeAbsolutePosition(1);
    satz.bearbeiten();
    satz.setze(QStringLiteral("Name"), QStringLiteral("Bernhard"));
    satz.setze(QStringLiteral("Datum"), QDate(2026, 12, 24));
    satz.setze(QStringLiteral("GebuchtJN"), true);
    // Field reads return the edit buffer until aktualisieren writes it.
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Bernhard"));
    satz.aktualisieren();
    QVERIFY(!satz.imBearbeitungsmodus());

    satz.hinzufuegen();
    satz.setze(QStringLiteral("ProbeID"), 9);
    satz.setze(QStringLiteral("Name"), QStringLiteral("Emil"));
    satz.aktualisieren();
    QCOMPARE(satz.anzahl(), 5);
    // After adding, the set stays on the row that was current before; the new row is counted and
    // comes last.
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Bernhard"));  // position kept
    satz.geheZuLetztem();
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Emil"));
    QCOMPARE(satz.betrag(QStringLiteral("Betrag")).text(), QStringLiteral("12,50"));  // default read back

    satz.geheZuErstem();
    satz.loeschen();
    // The deleted row stays current, but reading it fails with 3167. Moves skip it: next is
    // Bernhard, and previous from there is BOF.
    QCOMPARE(FehlernummerBeim([&] { satz.feld(QStringLiteral("Name")); }), 3167);
    QCOMPARE(satz.anzahl(), 4);
    satz.geheZuNaechstem();
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Bernhard"));
    satz.geheZuVorherigem();
    QVERIFY(satz.istBof());

    // Saved to the file, not only in the set.
    Recordset gelesen = Recordset::sql(*m_db, QStringLiteral("SELECT * FROM Probe ORDER BY ProbeID"));
    QCOMPARE(namenVorwaerts(gelesen), (QStringList{"Bernhard", "Clara", "Dieter", "Emil"}));
    gelesen.geheZuErstem();
    // Dates are stored as ISO text, and the boolean reads back through jn.
    QCOMPARE(gelesen.datum(QStringLiteral("Datum")), QDate(2026, 12, 24));
    QCOMPARE(gelesen.text(QStringLiteral("Datum")), QStringLiteral("2026-12-24"));
    QVERIFY(gelesen.jn(QStringLiteral("GebuchtJN")));
}

void TestRecordset::abbrechenVerwirftPuffer()
{
    Recordset satz = Recordset::tabelle(*m_db, QStringLiteral("Probe"));
    satz.bearbeiten();
    satz.setze(QStringLiteral("Name"), QStringLiteral("Verworfen"));
    satz.abbrechen();
    // abbrechen drops the buffer, so Name reads Anna again.
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Anna"));

    satz.hinzufuegen();
    satz.setze(QStringLiteral("ProbeID"), 1);
    satz.setze(QStringLiteral("Name"), QStringLiteral("Doppelt"));
    // ProbeID 1 exists, so the insert fails with 3022.
    QCOMPARE(FehlernummerBeim([&] { satz.aktualisieren(); }), 3022);
    QVERIFY(satz.imBearbeitungsmodus());  // the buffer stays for a correction
    satz.abbrechen();
    QCOMPARE(satz.anzahl(), 4);
    // After abbrechen no edit is pending, so setze fails with 3020; the table still holds four
    // rows.
    QCOMPARE(FehlernummerBeim([&] { satz.setze(QStringLiteral("Name"), QStringLiteral("x")); }), 3020);
    QCOMPARE(m_db->wert(QStringLiteral("SELECT count(*) FROM Probe")).toInt(), 4);
}

void TestRecordset::schnappschussIstNurLesbar()
{
    Recordset satz = Recordset::sql(*m_db, QStringLiteral("SELECT * FROM Probe"));
    // Recordset::sql without an art refuses edit, add and delete with 3027.
    QCOMPARE(FehlernummerBeim([&] { satz.bearbeiten(); }), 3027);
    QCOMPARE(FehlernummerBeim([&] { satz.hinzufuegen(); }), 3027);
    QCOMPARE(FehlernummerBeim([&] { satz.loeschen(); }), 3027);

    Recordset ohneSchluessel = Recordset::sql(*m_db, QStringLiteral("SELECT Name FROM Probe"), {}, RecordsetArt::Dynaset);
    ohneSchluessel.bearbeiten();
    ohneSchluessel.setze(QStringLiteral("Name"), QStringLiteral("x"));
    // Without ProbeID the set buffers the change, but only aktualisieren, which must find the row,
    // fails with 3027.
    QCOMPARE(FehlernummerBeim([&] { ohneSchluessel.aktualisieren(); }), 3027);

    Recordset berechnet = Recordset::sql(*m_db, QStringLiteral("SELECT ProbeID, upper(Name) AS Gross FROM Probe"), {}, RecordsetArt::Dynaset);
    berechnet.bearbeiten();
    // A computed column already refuses setze, with 3164.
    QCOMPARE(FehlernummerBeim([&] { berechnet.setze(QStringLiteral("Gross"), QStringLiteral("x")); }), 3164);
}

void TestRecordset::vonAndererVerbindungGeloescht()
{
    Recordset satz = Recordset::tabelle(*m_db, QStringLiteral("Probe"));
    {
        // The other connection is closed before the edit starts.
        Datenbank andere;
        andere.ausfuehren(QStringLiteral("DELETE FROM Probe WHERE ProbeID = 1"));
    }
    satz.bearbeiten();
    satz.setze(QStringLiteral("Name"), QStringLiteral("Anna-Lena"));
    // Updating or deleting a row another connection removed fails with 3167; three rows are left
    // and none is written back.
    QCOMPARE(FehlernummerBeim([&] { satz.aktualisieren(); }), 3167);
    satz.abbrechen();
    QCOMPARE(FehlernummerBeim([&] { satz.loeschen(); }), 3167);
    QCOMPARE(m_db->wert(QStringLiteral("SELECT count(*) FROM Probe")).toInt(), 3);
}

// What another connection does to row 1 (Anna, Betrag 12.5, no date) after
// the set read it, and how the set's write of that row then ends. A delete
// compares as an update does: the main cases suffice for it.
void TestRecordset::fremdeAenderungen(bool nurHauptfaelle)
{
    QTest::addColumn<QString>("menge");
    QTest::addColumn<QString>("fremd");
    QTest::addColumn<int>("fehlerNr");

    const QString alles = QStringLiteral("SELECT * FROM Probe ORDER BY ProbeID");
    // Only values the set read are compared: writing Anna, 1250 and NULL again counts as no
    // change.
    QTest::newRow("anderer Text") << alles << "UPDATE Probe SET Name = 'Anja' WHERE ProbeID = 1" << 3197;
    QTest::newRow("dieselben Werte neu geschrieben")
        << alles << "UPDATE Probe SET Name = 'Anna', Betrag = 1250, Datum = NULL WHERE ProbeID = 1" << 0;
    QTest::newRow("geloescht") << alles << "DELETE FROM Probe WHERE ProbeID = 1" << 3167;
    if (nurHauptfaelle)
        return;
    QTest::newRow("fehlender Wert gesetzt") << alles << "UPDATE Probe SET Datum = '2026-01-02' WHERE ProbeID = 1" << 3197;
    // NULL against a value counts as a change in either direction.
    QTest::newRow("Wert entfernt") << alles << "UPDATE Probe SET Betrag = NULL WHERE ProbeID = 1" << 3197;
    QTest::newRow("andere Zeile") << alles << "UPDATE Probe SET Name = 'Bea', Datum = '2026-01-02' WHERE ProbeID = 2" << 0;
    // The set never selected Datum, so a change to it is not seen.
    QTest::newRow("nicht gelesene Spalte") << "SELECT ProbeID, Name, upper(Name) AS Gross FROM Probe ORDER BY ProbeID"
                                           << "UPDATE Probe SET Datum = '2026-01-02' WHERE ProbeID = 1" << 0;
}

void TestRecordset::aendernNachFremderAenderung_data()
{
    fremdeAenderungen(false);
}

void TestRecordset::aendernNachFremderAenderung()
{
    QFETCH(QString, menge);
    QFETCH(QString, fremd);
    QFETCH(int, fehlerNr);
    Recordset satz = Recordset::sql(*m_db, menge, {}, RecordsetArt::Dynaset);
    // Datenbank() is a connection of its own, gone once the statement ends.
    Datenbank().ausfuehren(fremd);
    // The name as the other connection left it, to show later that a refused write changed
    // nothing.
    const QVariant fremderName = m_db->wert(QStringLiteral("SELECT Name FROM Probe WHERE ProbeID = 1"));

    satz.bearbeiten();
    satz.setze(QStringLiteral("Name"), QStringLiteral("Anna-Lena"));
    QCOMPARE(FehlernummerBeim([&] { satz.aktualisieren(); }), fehlerNr);
    if (fehlerNr == 0) {
        QCOMPARE(m_db->wert(QStringLiteral("SELECT Name FROM Probe WHERE ProbeID = 1")).toString(), QStringLiteral("Anna-Lena"));
        return;
    }
    // Nothing written: the other change stays.
    QCOMPARE(m_db->wert(QStringLiteral("SELECT Name FROM Probe WHERE ProbeID = 1")), fremderName);
    satz.abbrechen();
    // A deleted row has nothing to read again.
    if (fehlerNr != 3197)
        return;
    // The set now holds the row as it is; writing again after the message overwrites knowingly.
    QCOMPARE(satz.feld(QStringLiteral("Name")), fremderName);
    QCOMPARE(satz.feld(QStringLiteral("Datum")), m_db->wert(QStringLiteral("SELECT Datum FROM Probe WHERE ProbeID = 1")));
    satz.bearbeiten();
    satz.setze(QStringLiteral("Name"), QStringLiteral("Anna-Lena"));
    satz.aktualisieren();
    QCOMPARE(m_db->wert(QStringLiteral("SELECT Name FROM Probe WHERE ProbeID = 1")).toString(), QStringLiteral("Anna-Lena"));
}

void TestRecordset::loeschenNachFremderAenderung_data()
{
    fremdeAenderungen(true);
}

void TestRecordset::loeschenNachFremderAenderung()
{
    QFETCH(QString, menge);
    QFETCH(QString, fremd);
    QFETCH(int, fehlerNr);
    Recordset satz = Recordset::sql(*m_db, menge, {}, RecordsetArt::Dynaset);
    Datenbank().ausfuehren(fremd);
    const auto vorhanden = [&] { return m_db->wert(QStringLiteral("SELECT count(*) FROM Probe WHERE ProbeID = 1")).toInt(); };

    QCOMPARE(FehlernummerBeim([&] { satz.loeschen(); }), fehlerNr);
    // A refused delete keeps the row; a successful one, or a row deleted elsewhere, leaves none.
    QCOMPARE(vorhanden(), fehlerNr == 3197 ? 1 : 0);
    if (fehlerNr != 3197)
        return;
    // The refused delete leaves four rows in the set, and a second loeschen then succeeds.
    QCOMPARE(satz.anzahl(), 4);
    satz.loeschen();
    QCOMPARE(vorhanden(), 0);
}

// A screen showed a row earlier and saves it through a set opened later: the
// write compares against what the screen showed.
void TestRecordset::frueherGeleseneZeile()
{
    const QString sql = QStringLiteral("SELECT * FROM Probe WHERE ProbeID = ?");
    // Snapshots read rows 1 and 2, and geleseneZeile keeps what each showed of Probe.
    const GeleseneZeile gezeigt = Recordset::sql(*m_db, sql, {1}).geleseneZeile(QStringLiteral("Probe"));
    const GeleseneZeile andereZeile = Recordset::sql(*m_db, sql, {2}).geleseneZeile(QStringLiteral("Probe"));
    Datenbank().ausfuehren(QStringLiteral("UPDATE Probe SET Datum = '2026-01-02' WHERE ProbeID = 1"));

    Recordset spaeter = Recordset::sql(*m_db, sql, {1}, RecordsetArt::Dynaset);
    // spaeter already read the new Datum, yet the write compares against gezeigt and fails with
    // 3197.
    spaeter.bearbeiten(gezeigt);
    spaeter.setze(QStringLiteral("Name"), QStringLiteral("Anna-Lena"));
    QCOMPARE(FehlernummerBeim([&] { spaeter.aktualisieren(); }), 3197);
    QCOMPARE(m_db->wert(QStringLiteral("SELECT Name FROM Probe WHERE ProbeID = 1")).toString(), QStringLiteral("Anna"));

    // Read again, the same input is written; a state of another row is no comparison.
    spaeter.abbrechen();
    // neuGelesen gives the row's current state, so the same input now writes.
    spaeter.bearbeiten(gezeigt.neuGelesen());
    spaeter.setze(QStringLiteral("Name"), QStringLiteral("Anna-Lena"));
    spaeter.aktualisieren();
    spaeter.bearbeiten(andereZeile);
    spaeter.setze(QStringLiteral("Name"), QStringLiteral("Anne"));
    spaeter.aktualisieren();
    QCOMPARE(m_db->wert(QStringLiteral("SELECT Name FROM Probe WHERE ProbeID = 1")).toString(), QStringLiteral("Anne"));

    // Only a set that holds the table's key can say what it read of it.
    const Recordset ohneSchluessel = Recordset::sql(*m_db, QStringLiteral("SELECT Name FROM Probe"));
    QCOMPARE(FehlernummerBeim([&] { ohneSchluessel.geleseneZeile(QStringLiteral("Probe")).schluesselwerte(); }), 3027);
}

void TestRecordset::erneutAbfragenZeigtFremdeAenderungen()
{
    Recordset satz = Recordset::sql(*m_db, QStringLiteral("SELECT * FROM Probe ORDER BY ProbeID"), {}, RecordsetArt::Dynaset);
    satz.geheZuLetztem();
    // Written through the same connection, the open set still counts four rows until
    // erneutAbfragen.
    m_db->ausfuehren(QStringLiteral("INSERT INTO Probe (ProbeID, Name) VALUES (0, 'Aaron')"));
    QCOMPARE(satz.anzahl(), 4);
    satz.erneutAbfragen();
    QCOMPARE(satz.anzahl(), 5);
    // After requerying, the set stands on its first row: Aaron, ID 0.
    QCOMPARE(satz.text(QStringLiteral("Name")), QStringLiteral("Aaron"));
}

void TestRecordset::gespeicherteAbfrageMitParameter()
{
    // Parameters are passed by name without the colon.
    Recordset satz = Recordset::abfrage(*m_db, QStringLiteral("qryprmProbe"), {{QStringLiteral("prmAb"), 3}}, RecordsetArt::Dynaset);
    QCOMPARE(namenVorwaerts(satz), (QStringList{"Clara", "Dieter"}));
    satz.geheZuErstem();
    satz.bearbeiten();
    satz.setze(QStringLiteral("Name"), QStringLiteral("Claudia"));
    satz.aktualisieren();
    QCOMPARE(m_db->wert(QStringLiteral("SELECT Name FROM Probe WHERE ProbeID = 3")).toString(), QStringLiteral("Claudia"));

    // Parameter names are matched without regard to letter case; a missing one is refused.
    const Recordset anders = Recordset::abfrage(*m_db, QStringLiteral("QRYPRMPROBE"), {{QStringLiteral("PRMAB"), 4}});
    QCOMPARE(anders.anzahl(), 1);
    QCOMPARE(FehlernummerBeim([&] { Recordset::abfrage(*m_db, QStringLiteral("qryprmProbe")); }), 3061);
    // An unknown query name fails with 3078.
    QCOMPARE(FehlernummerBeim([&] { Recordset::abfrage(*m_db, QStringLiteral("qryGibtsNicht")); }), 3078);
}

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
