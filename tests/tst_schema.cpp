/*
 * Checks the database schema the program creates or adapts, as QtTest slots run by
 * QTEST_GUILESS_MAIN. Some slots open a database inside a Testumgebung (empty or demo data).
 * Others build a file of the earlier layout from tests/daten/altdatei.sql and let the Datenbank
 * constructor adapt it. Slots that move the Uhr clock hand it an empty function again through a
 * scope guard, so later slots see the default clock. The helpers in the anonymous namespace supply
 * the expected table, query and number-range names, run every saved query, fingerprint files with
 * SHA-256 and read single columns.
 */
#include "Datenbank.h"
#include "DatenbankAnlage.h"
#include "Kennwort.h"
#include "Recordset.h"
#include "Rechnungsprotokoll.h"
#include "Schemaanpassung.h"
#include "Steuerbehandlung.h"
#include "Testumgebung.h"
#include "Uhr.h"
#include "Zahlweise.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// Tables that both a new file and an adapted old file must contain; checked one by one with
// Datenbank::hatTabelle.
const QStringList kTabellen = {
    "Logbuch", "Anwender", "AnwenderLogin", "Anreden", "Branchen", "Erloeskonten", "KfzHersteller", "Kfztypen",
    "Wartung", "Zahlungsarten", "Zahlungsbedingungen", "Laender", "BLZ", "PLZ", "NummernKreise", "Adressen", "Kunden",
    "Lieferadressen", "Ansprechpartner", "Hauptleistungen", "Teilleistungen", "RechnungsKopf", "RechnungsPositionen",
    "Fahrkosten", "Kopftexte", "Fusstexte", "Mahnstufen", "Mahnvorschlag", "Fahrzeug", "Wartungspositionen",
    "Kfzschein", "Termine", "Buchungsjournal", "MwSt", "DatevEinstellungen", "DatevExporte", "Pruefkette",
    "Eingangsbelege", "MSysAbfragen", "MSysVerknuepfungen", "MSysSitzungen", "MSysSperren", "MSysKennwort",
};

// Names of the saved queries that abfragenLaufen runs one after another.
const QStringList kAbfragen = {
    "qryPLZOrt", "qryKundenAnzeigen", "qryprmLaenderCode", "qryprmLand", "qryprmLieferadresse",
    "qryprmAnsprechPartner", "qryPrmLaenderLieferadressen", "qryAdressenAnzeigen", "qryprmLeistungen",
    "qryprmHauptleistungenStr", "qryprmHauptleistungenInt", "qryprmTeilleistungFindenStr",
    "qryprmTeilleistungFindenInt", "qryRechnungsKopf", "qryRechnungsPositionenAnzeigen", "qryprmRechnungsUebersicht",
    "qryrptMonatsStatistikRechnungen", "qryrptMonatsStatistikRechnungenBuchung", "qryrptRechnungAnzeigen",
    "qryrptRechnungAnzeigen_Gruppierung", "qryRechungStatistikBuchung_Gruppierung", "qryrptMahnungen",
    "qryrptBuchungsjournal", "qryrptTermineAnzeigen", "qryrptTermineAnzeigen_Gruppierung", "qryprmTermine",
    "qryprmTermineIntervall",
};

// Keys expected in NummernKreise; grunddaten checks that each one starts at Wert 0.
const QStringList kNummernkreise = {
    "Anrede", "Branche", "KfzHersteller", "KfzTyp", "Wartung", "ZahlArt", "Zahlungsbedingung", "Mandant", "Kunde",
    "Lieferadresse", "Ansprechpartner", "ReAus", "ReEin", "Wartungsposition", "term",
};

// Every parameter of a saved query set to null: the statement must still run.
Parameter leereParameter(const QString& sql)
{
    Parameter parameter;
    // Built once and shared by all calls. It captures the name after the colon, so ":prmJahr"
    // yields the key "prmJahr", also when written ":PRMJahr".
    static const QRegularExpression muster(QStringLiteral(":(prm\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = muster.globalMatch(sql); it.hasNext();)
        parameter.insert(it.next().captured(1), QVariant());
    return parameter;
}

// Every saved query of the program runs on the file.
void abfragenLaufen(Datenbank& db)
{
    // For each query, the stored SQL is read first so that its parameter names can be found.
    for (const QString& name : kAbfragen) {
        const Datenbank::GespeicherteAbfrage abfrage = db.gespeicherteAbfrage(name);
        try {
            // A query that runs but yields no columns also fails, naming the query.
            const Recordset satz = Recordset::abfrage(db, name, leereParameter(abfrage.sql));
            QVERIFY2(!satz.spalten().isEmpty(), qPrintable(name));
        } catch (const DatenFehler& fehler) {
            // Turns the library's exception into a test failure that carries the query name and
            // the error text.
            QFAIL(qPrintable(name + QStringLiteral(": ") + fehler.beschreibung()));
        }
    }
}

// Password for every old-layout file. The Anlegen mode and each later open must use the same
// value.
const QString kKennwort = QStringLiteral("Geheim1");

// A file shaped like those of an earlier version (tests/daten/altdatei.sql),
// changed by `nachher`.
void altdateiAnlegen(const QString& pfad, const QString& nachher = {})
{
    // TESTDATEN is a path set at build time. The script is read whole as UTF-8, and `nachher` is
    // appended so that a test can alter or add tables before the file is first opened normally.
    QFile vorlage(QStringLiteral(TESTDATEN "/altdatei.sql"));
    QVERIFY(vorlage.open(QIODevice::ReadOnly));
    Datenbank db(pfad, kKennwort, Datenbank::Modus::Anlegen);
    db.skriptAusfuehren(QString::fromUtf8(vorlage.readAll()) + nachher);
}

// Fixed instant, so the backup name derived from it can be written out literally in the tests.
const QDateTime kAnpassungszeit(QDate(2026, 12, 13), QTime(18, 49, 5));

// An old file "Daten.varnik" in `ordner`, with the clock standing at kAnpassungszeit.
QString altdateiZurAnpassungszeit(const QTemporaryDir& ordner)
{
    // The clock must be set before the file is created, so that creation and the later adaptation
    // see the same time.
    Uhr::setzen([] { return kAnpassungszeit; });
    const QString pfad = ordner.filePath(QStringLiteral("Daten.varnik"));
    altdateiAnlegen(pfad);
    return pfad;
}

// Returns an empty array when the file cannot be opened; otherwise the SHA-256 of its whole
// contents, used to prove that a file was left byte for byte unchanged.
QByteArray pruefsumme(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Collects the first column of every result row, in the order the SQL returns them.
QVariantList spalte(Datenbank& db, const QString& sql)
{
    QVariantList werte;
    QSqlQuery abfrage = db.abfragen(sql);
    while (abfrage.next())
        werte << abfrage.value(0);
    return werte;
}

} // namespace

// Each private slot is one QtTest case. A slot with the _data suffix fills the rows that its
// partner reads with QFETCH.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void datenbankIstGesund_data();
    void datenbankIstGesund();
    void grunddaten();
    void verwendeteZeilenNichtLoeschbar_data();
    void verwendeteZeilenNichtLoeschbar();
    void administratorMitHash();
    void betraegeExaktInAbfragen();
    void altdateiAnpassen();
    void sicherungVorAnpassung();
    void ohneSicherungKeineAnpassung();
    void zahlweiseGeraten();
    void unpassendeDateiUnberuehrt_data();
    void unpassendeDateiUnberuehrt();
    void einheitenNurGanzzahlig_data();
    void einheitenNurGanzzahlig();
};

void TestSchema::datenbankIstGesund_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("neu") << false;
    QTest::newRow("Demo") << true;
}

void TestSchema::datenbankIstGesund()
{
    QFETCH(bool, demo);
    // The environment is declared before db, so db is destroyed first and never outlives the
    // environment it opened.
    Testumgebung umgebung(demo ? Testumgebung::Daten::Demo : Testumgebung::Daten::Leer);
    Datenbank db;
    // SQLite's integrity_check returns the single text "ok" when the file is sound.
    QCOMPARE(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // foreign_key_check returns no row when no reference dangles, so the first value is null.
    QVERIFY(db.wert(QStringLiteral("PRAGMA foreign_key_check")).isNull());

    for (const QString& tabelle : kTabellen)
        QVERIFY2(db.hatTabelle(tabelle), qPrintable(tabelle));

    abfragenLaufen(db);
}

void TestSchema::grunddaten()
{
    Testumgebung umgebung;
    Datenbank db;
    // The loop relies on findeErsten moving the cursor to the matching row, so that zahl reads
    // that row's Wert.
    Recordset kreise = Recordset::tabelle(db, QStringLiteral("NummernKreise"), RecordsetArt::Snapshot);
    for (const QString& schluessel : kNummernkreise) {
        QVERIFY2(kreise.findeErsten(QStringLiteral("Schluessel"), schluessel), qPrintable(schluessel));
        QCOMPARE(kreise.zahl(QStringLiteral("Wert")), 0);
    }

    // The customer screens preselect the third country.
    Recordset laender = Recordset::tabelle(db, QStringLiteral("Laender"), RecordsetArt::Snapshot);
    QVERIFY(laender.anzahl() >= 3);
    // Positions count from zero: position 2 is the third row, which must be Germany's code "D".
    laender.setzeAbsolutePosition(2);
    QCOMPARE(laender.text(QStringLiteral("Laendercode")), QStringLiteral("D"));
}

void TestSchema::verwendeteZeilenNichtLoeschbar_data()
{
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("verwendet");  // a row's key that a child row refers to

    // Each row names a table, its key column, and a query whose first value is a key still
    // referenced elsewhere.
    QTest::newRow("Anrede eines Kunden") << "Anreden" << "AnredeID" << "SELECT AnredeID FROM Kunden WHERE AnredeID > 0";
    QTest::newRow("Kunde auf Rechnung") << "Kunden" << "KundenNr" << "SELECT KundenNr FROM RechnungsKopf";
    QTest::newRow("Rechnung mit Mahnung") << "RechnungsKopf" << "RechnungsNr" << "SELECT RechnungsNr FROM Mahnvorschlag";
}

void TestSchema::verwendeteZeilenNichtLoeschbar()
{
    QFETCH(QString, tabelle);
    QFETCH(QString, schluessel);
    QFETCH(QString, verwendet);

    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    // With demo data such a key must exist; a null would make the delete test meaningless.
    const QVariant wert = db.wert(verwendet);
    QVERIFY(!wert.isNull());
    const QString loeschen = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabelle, schluessel);
    // The delete must fail with error number 3200 from FehlernummerBeim, and the next line shows
    // that the row is still there.
    QCOMPARE(FehlernummerBeim([&] { db.ausfuehren(loeschen, {wert}); }), 3200);
    QVERIFY(db.wert(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(tabelle, schluessel), {wert}).toInt() > 0);
}

void TestSchema::administratorMitHash()
{
    Testumgebung umgebung;
    Datenbank db;
    const Recordset anwender = Recordset::sql(db, QStringLiteral("SELECT * FROM Anwender"));
    // A new file holds exactly one user, the administrator with all rights checked here.
    QCOMPARE(anwender.anzahl(), 1);
    QCOMPARE(anwender.text(QStringLiteral("Anwender")), QStringLiteral("Administrator"));
    QVERIFY(anwender.jn(QStringLiteral("AdminRechte")));
    QVERIFY(anwender.jn(QStringLiteral("NachdruckRechnungen")));
    const QString hash = anwender.text(QStringLiteral("Passwort"));
    // The stored text must not contain the plain password, yet KennwortPruefen accepts it. The
    // next lines show that it also accepts the lower-case form and rejects a wrong word.
    QVERIFY(!hash.contains(Testumgebung::adminKennwort()));
    QVERIFY(KennwortPruefen(hash, Testumgebung::adminKennwort()));
    QVERIFY(KennwortPruefen(hash, Testumgebung::adminKennwort().toLower()));
    QVERIFY(!KennwortPruefen(hash, QStringLiteral("falsch")));
}

// The saved queries compute in whole cents, round each position once, and agree
// with the money type: amounts where binary floating point would be a cent off.
void TestSchema::betraegeExaktInAbfragen()
{
    Testumgebung umgebung;
    Datenbank db;
    // One invoice at 16.00 % (1600) with three positions and a travel cost row. Hours are stored
    // in thousandths and rabatt in hundredths of a percent, as the expected texts bear out.
    db.skriptAusfuehren(QStringLiteral(
        "INSERT INTO Adressen (AdressenID, Name) VALUES (1, 'Spedition');"
        "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, Monat, MwStJN, MwStSatz, FahrtkostenJN) VALUES (1, 2026, 1, 11, 1, 1600, 1);"
        "INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, Stundenlohn, Rabatt) VALUES"
        "  (1, 2026, 1, 1500, 33, 0), (1, 2026, 2, 7000, 15, 5000), (1, 2026, 3, 3000, 3333, 0);"
        "INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, Kilometerbetrag, GefahreneKilometer) VALUES (1, 2026, 2, 55, 86500);"));

    // Each row's Gesamt must equal Nettowert computed in C++ from the same fields, so SQL and the
    // money type agree.
    Recordset positionen = Recordset::sql(db, QStringLiteral("SELECT * FROM qryRechnungsPositionenAnzeigen ORDER BY Position"));
    QStringList werte;
    for (positionen.geheZuErstem(); !positionen.istEof(); positionen.geheZuNaechstem()) {
        const Betrag gesamt = positionen.betrag(QStringLiteral("Gesamt"));
        QCOMPARE(gesamt, Nettowert(positionen.menge(QStringLiteral("AnzahlStunden")), positionen.betrag(QStringLiteral("Stundenlohn")),
                                   positionen.prozent(QStringLiteral("Rabatt"))));
        werte << gesamt.text();
    }
    // 1.5 h × 33 ct = 49.5 → 0,50; 7 h × 15 ct less 50 % = 52.5 → 0,53; 3 h × 33,33 = 99,99. The
    // half cents round up, once per position.
    QCOMPARE(werte, (QStringList{"0,50", "0,53", "99,99"}));

    const Recordset rechnung = Recordset::abfrage(db, QStringLiteral("qryrptRechnungAnzeigen"),
                                                  {{"prmRechnungsNr", 1}, {"prmRechnungsJahr", 2026}});
    // 2 trips × 86.5 km × 55 ct = 9515 ct, that is 95,15.
    QCOMPARE(rechnung.betrag(QStringLiteral("FahrPreis")).text(), QStringLiteral("95,15"));

    const Recordset statistik = Recordset::abfrage(db, QStringLiteral("qryrptMonatsStatistikRechnungen"),
                                                   {{"prmJahr", 2026}, {"prmMandant", 0}});
    // The net sum is 50 + 53 + 9999 + 9515 = 19617 ct. Sixteen percent of that is 3138.72 ct,
    // rounded to 31,39, and the gross total is 227,56.
    QCOMPARE(statistik.betrag(QStringLiteral("VorSteuer")).text(), QStringLiteral("196,17"));
    QCOMPARE(statistik.betrag(QStringLiteral("MwSt")).text(), QStringLiteral("31,39"));
    QCOMPARE(statistik.betrag(QStringLiteral("GesamtUmsatz")).text(), QStringLiteral("227,56"));
    // 1.5 + 7 + 3 hours; textKurz drops the trailing zeros.
    QCOMPARE(statistik.menge(QStringLiteral("AnzahlStunden")).textKurz(), QStringLiteral("11,5"));
}

// Opening a file of an earlier version adds what is missing, gives old
// invoices the rate of their day, keeps the rows, renews the saved queries;
// opening it again changes nothing.
void TestSchema::altdateiAnpassen()
{
    // The temporary directory and the file in it are removed when the test leaves.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("alt.varnik"));
    altdateiAnlegen(pfad);
    {
        Datenbank db(pfad, kKennwort);
        // The constructor has adapted the file already, so its version must now be the program's
        // current one.
        QCOMPARE(Schemaanpassung::versionLesen(db, QStringLiteral("main")), Schemaanpassung::Version);
        QCOMPARE(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(db.wert(QStringLiteral("PRAGMA foreign_key_check")).isNull());
        for (const QString& tabelle : kTabellen)
            QVERIFY2(db.hatTabelle(tabelle), qPrintable(tabelle));
        QVERIFY(db.hatTabelle(QStringLiteral("MwStSaetze")));
        const QList<QPair<QString, QStringList>> neu = {
            {QStringLiteral("Adressen"), {"IBAN", "BIC", "UStIdNr"}},
            {QStringLiteral("Kunden"), {"Kaeuferreferenz", "UStIdNr"}},
            {QStringLiteral("RechnungsKopf"), {"MwStSatz", "StornoAnwender", "StornoDatum", "Steuerbehandlung",
                                               "Befreiungsgrund", "Leistungsbeginn", "Leistungsende", "BezugRechnungsNr",
                                               "BezugRechnungsJahr"}},
            {QStringLiteral("Fahrzeug"), {"TuevIntervall", "Erfassungsfolge"}},
            {QStringLiteral("Buchungsjournal"), {"BelegID"}},
        };
        // Each pair names a table and the columns that adaptation must add. The names compare
        // without regard to case.
        for (const auto& [tabelle, spalten] : neu)
            for (const QString& name : spalten)
                QVERIFY2(db.tabellenaufbau(tabelle).spalten.contains(name, Qt::CaseInsensitive),
                         qPrintable(tabelle + QLatin1Char('.') + name));

        // Rates by creation day: 16 % until 2006, 19 % from 2007, 16 % in the second half of 2020.
        QCOMPARE(spalte(db, QStringLiteral("SELECT MwStSatz FROM RechnungsKopf ORDER BY RechnungsNr")),
                 (QVariantList{1600, 1900, 1600, 1900, 1600}));
        // With VAT taxable, without it tax-free for the general reason; the
        // service date is the invoice's date (none where the date is missing).
        QCOMPARE(spalte(db, QStringLiteral("SELECT Steuerbehandlung || '/' || COALESCE(Befreiungsgrund, '-') || '/' "
                                           "|| COALESCE(Leistungsbeginn, '-') || '/' || COALESCE(Leistungsende, '-') "
                                           "FROM RechnungsKopf ORDER BY RechnungsNr")),
                 (QVariantList{QStringLiteral("0/-/2006-12-20/-"), QStringLiteral("0/-/2007-01-02/-"),
                               QStringLiteral("0/-/2020-09-15/-"), QStringLiteral("4/3/2021-01-04/-"),
                               QStringLiteral("0/-/-/-")}));
        QCOMPARE(Steuerbehandlungen::befreiungsgrund(3), QStringLiteral("Umsatzsteuerfreie Leistung, keine Umsatzsteuer berechnet"));
        QCOMPARE(spalte(db, QStringLiteral("SELECT Name || ' ' || EMail FROM Kunden")),
                 (QVariantList{QStringLiteral("Müller mueller@example.com")}));
        QCOMPARE(spalte(db, QStringLiteral("SELECT Stundenlohn FROM RechnungsPositionen ORDER BY RechnungsNr")),
                 (QVariantList{4500, 12000}));
        QCOMPARE(spalte(db, QStringLiteral("SELECT COALESCE(Ladevolumen, -1) FROM Fahrzeug ORDER BY KfzKennzeichen")),
                 (QVariantList{12500, -1}));
        QCOMPARE(spalte(db, QStringLiteral("SELECT TuevIntervall || '/' || Erfassungsfolge FROM Fahrzeug ORDER BY Erfassungsfolge")),
                 (QVariantList{QStringLiteral("24/1"), QStringLiteral("24/2")}));
        // Erfassungsfolge must be unique: giving every vehicle the value 1 is refused.
        QVERIFY_THROWS_EXCEPTION(DatenFehler, db.ausfuehren(QStringLiteral("UPDATE Fahrzeug SET Erfassungsfolge = 1")));
        // Adaptation creates the MwStSaetze table with four rows.
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM MwStSaetze")).toInt(), 4);

        // The file's own queries make way for the program's.
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'qryAlt'")).toInt(), 0);
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM MSysAbfragen WHERE Name = 'qryprmAlt'")).toInt(), 0);
        abfragenLaufen(db);

        // Each invoice printed before fixed as it stands, in a chain that checks out.
        QCOMPARE(spalte(db, QStringLiteral("SELECT Ereignis || ' ' || RechnungsJahr || '-' || RechnungsNr FROM Pruefkette "
                                           "ORDER BY Folgenummer")),
                 (QVariantList{QStringLiteral("Übernahme 2005-5"), QStringLiteral("Übernahme 2006-1"),
                               QStringLiteral("Übernahme 2007-2"), QStringLiteral("Übernahme 2020-3")}));
        // Invoice 1 is recorded in the chain with a gross amount of 13050 cents; the same amount
        // appears as the payment below.
        QCOMPARE(db.wert(QStringLiteral("SELECT Brutto FROM Pruefkette WHERE RechnungsNr = 1")).toLongLong(), 13050);
        // The booked invoice counts as paid in full on its booking day.
        QCOMPARE(spalte(db, QStringLiteral("SELECT RechnungsJahr || '-' || RechnungsNr || ' ' || Datum || ' ' || Betrag "
                                           "|| ' ' || Herkunft FROM Zahlungen")),
                 (QVariantList{QStringLiteral("2006-1 2006-12-20 13050 0")}));
        // The whole chain is checked; on failure the report's text becomes the message.
        const Rechnungsprotokoll::Pruefbericht bericht = Rechnungsprotokoll::Pruefen(db);
        QVERIFY2(bericht.inOrdnung(), qPrintable(bericht.text()));
        // Rows of the chain cannot be deleted.
        QVERIFY_THROWS_EXCEPTION(DatenFehler, db.ausfuehren(QStringLiteral("DELETE FROM Pruefkette")));
    }
    // The first open has closed at the end of the block above, so the fingerprint is taken of the
    // adapted file at rest.
    const QByteArray vorher = pruefsumme(pfad);
    {
        // A second open of the now current file must not write anything, so the fingerprint stays
        // equal.
        const Datenbank db(pfad, kKennwort);
    }
    QCOMPARE(pruefsumme(pfad), vorher);
}

// An old file (schema 0) is copied next to itself, as it was, before it is
// adapted; once current it is not copied again.
void TestSchema::sicherungVorAnpassung()
{
    const auto uhrZurueck = qScopeGuard([] { Uhr::setzen({}); });
    QTemporaryDir ordner;
    const QString pfad = altdateiZurAnpassungszeit(ordner);
    const QDateTime zeit = kAnpassungszeit;
    // The name is built from the stem, "Schema" plus the old version, and the time as
    // yyyy-MM-dd-HHmmss, with the suffix kept.
    const QString kopie = ordner.filePath(QStringLiteral("Daten.Schema0-2026-12-13-184905.varnik"));
    QCOMPARE(Schemaanpassung::Sicherungsname(pfad, 0, zeit), kopie);
    QVERIFY(!QFileInfo::exists(kopie));

    {
        // The first open makes the copy before adapting.
        const Datenbank db(pfad, kKennwort);
    }
    QVERIFY(QFileInfo::exists(kopie));
    {
        // A separate Qt connection reads the copy. The block makes sure that gesichert and abfrage
        // are destroyed before removeDatabase, which Qt expects.
        QSqlDatabase gesichert = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kopie"));
        gesichert.setDatabaseName(kopie);
        QVERIFY(gesichert.open());
        QSqlQuery abfrage(QStringLiteral("PRAGMA user_version"), gesichert);
        QVERIFY(abfrage.next());
        // The copy still has user_version 0 and lacks MwStSaetze, so it was taken before any
        // change.
        QCOMPARE(abfrage.value(0).toInt(), 0);
        QVERIFY(!gesichert.tables().contains(QStringLiteral("MwStSaetze"), Qt::CaseInsensitive));
        QVERIFY(gesichert.tables().contains(QStringLiteral("RechnungsKopf"), Qt::CaseInsensitive));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kopie"));

    // One day later a new copy would get a different name. A count of two files therefore shows
    // that no copy was made.
    Uhr::setzen([zeit] { return zeit.addDays(1); });
    {
        const Datenbank db(pfad, kKennwort);
    }
    QCOMPARE(QDir(ordner.path()).entryList({QStringLiteral("*.varnik")}).size(), 2);
}

// When the copy cannot be made the file is refused and stays as it was.
void TestSchema::ohneSicherungKeineAnpassung()
{
    const auto uhrZurueck = qScopeGuard([] { Uhr::setzen({}); });
    QTemporaryDir ordner;
    const QString pfad = altdateiZurAnpassungszeit(ordner);
    // A directory sitting at the backup path makes the copy impossible.
    QVERIFY(QDir().mkpath(Schemaanpassung::Sicherungsname(pfad, 0, kAnpassungszeit)));
    const QByteArray vorher = pruefsumme(pfad);
    // The constructor must throw; reaching the next line means that the file was opened without a
    // copy.
    try {
        const Datenbank db(pfad, kKennwort);
        QFAIL("angepasst ohne Sicherungskopie");
    } catch (const DatenFehler& fehler) {
        QVERIFY2(fehler.beschreibung().contains(QStringLiteral("Vorher ließ sich keine Sicherungskopie")),
                 qPrintable(fehler.beschreibung()));
    }
    // A refused file keeps its exact bytes.
    QCOMPARE(pruefsumme(pfad), vorher);
}

// Payment types of an older file get the kind their text suggests: "Lastschrift"
// anywhere, "bar" only at the start of a word, else a transfer.
void TestSchema::zahlweiseGeraten()
{
    const QList<QPair<QString, Zahlweise>> faelle = {
        {QStringLiteral("Überweisung"), Zahlweise::Ueberweisung},
        {QStringLiteral("SEPA-LASTSCHRIFT"), Zahlweise::Lastschrift},
        {QStringLiteral("per Lastschrift, bar nie"), Zahlweise::Lastschrift},
        {QStringLiteral("Bar"), Zahlweise::Barzahlung},
        {QStringLiteral("bar bei Abholung"), Zahlweise::Barzahlung},
        {QStringLiteral("Barzahlung"), Zahlweise::Barzahlung},
        {QStringLiteral("Zahlung in bar"), Zahlweise::Barzahlung},
        {QStringLiteral("Kasse (bar)"), Zahlweise::Barzahlung},
        {QStringLiteral("Überweisung sofort zahlbar"), Zahlweise::Ueberweisung},
        {QStringLiteral("zahlbar"), Zahlweise::Ueberweisung},
        {QStringLiteral("Scheck"), Zahlweise::Ueberweisung},
    };
    // The payment types are built into the appended script, so the file is created with these rows
    // as old data. The texts are put straight into the SQL, which holds only while none contains a
    // quote.
    QString nachher = QStringLiteral("CREATE TABLE Zahlungsarten (ZahlungsartID INTEGER NOT NULL PRIMARY KEY, Zahlungsart TEXT UNIQUE, "
                                     "DatumAnlage TEXT, DatumAenderung TEXT, Anwender TEXT);");
    for (qsizetype i = 0; i < faelle.size(); ++i)
        nachher += QStringLiteral("INSERT INTO Zahlungsarten (ZahlungsartID, Zahlungsart) VALUES (%1, '%2');").arg(i + 1).arg(faelle.at(i).first);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("alt.varnik"));
    altdateiAnlegen(pfad, nachher);
    Datenbank db(pfad, kKennwort);
    // The row order follows ZahlungsartID, which is the list index plus 1.
    const QVariantList gelesen = spalte(db, QStringLiteral("SELECT Zahlweise FROM Zahlungsarten ORDER BY ZahlungsartID"));
    QCOMPARE(gelesen.size(), faelle.size());
    for (qsizetype i = 0; i < faelle.size(); ++i)
        QVERIFY2(gelesen.at(i).toInt() == static_cast<int>(faelle.at(i).second), qPrintable(faelle.at(i).first));
    // A new row without a kind is a transfer; a number outside the list is refused.
    db.ausfuehren(QStringLiteral("INSERT INTO Zahlungsarten (ZahlungsartID, Zahlungsart) VALUES (99, 'Neu')"));
    // A row inserted without Zahlweise gets 0, the value expected for a transfer.
    QCOMPARE(db.wert(QStringLiteral("SELECT Zahlweise FROM Zahlungsarten WHERE ZahlungsartID = 99")).toInt(), 0);
    // 5 lies outside the allowed values, so the update is refused.
    QVERIFY_THROWS_EXCEPTION(DatenFehler, db.ausfuehren(QStringLiteral("UPDATE Zahlungsarten SET Zahlweise = 5")));
}

void TestSchema::unpassendeDateiUnberuehrt_data()
{
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<QString>("meldung");
    // A user_version one above the program's marks a file from a newer program.
    QTest::newRow("neuere Programmversion") << QStringLiteral("PRAGMA user_version = %1;").arg(Schemaanpassung::Version + 1)
                                            << "stammt von einer neueren Programmversion";
    // A REAL column for Stundenlohn is a layout that adaptation does not accept.
    QTest::newRow("Beträge als Gleitkommazahlen")
        << "DROP TABLE RechnungsPositionen; CREATE TABLE RechnungsPositionen (RechnungsNr INTEGER, RechnungsJahr INTEGER, "
           "Position INTEGER, Stundenlohn REAL);"
        << "stammt von einer zu alten Programmversion";
}

// A file the program cannot adapt is refused with a message and left as it was.
void TestSchema::unpassendeDateiUnberuehrt()
{
    QFETCH(QString, nachher);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("datei.varnik"));
    altdateiAnlegen(pfad, nachher);
    const QByteArray vorher = pruefsumme(pfad);
    try {
        const Datenbank db(pfad, kKennwort);
        QFAIL("geöffnet");
    } catch (const DatenFehler& fehler) {
        // Both cases must fail with UnbekanntesFormat, and the message must contain the row's
        // text.
        QCOMPARE(fehler.nummer(), Fehlernummer::UnbekanntesFormat);
        QVERIFY2(fehler.beschreibung().contains(meldung), qPrintable(fehler.beschreibung()));
    }
    // The fingerprint taken before the attempt must match afterwards.
    QCOMPARE(pruefsumme(pfad), vorher);
}

void TestSchema::einheitenNurGanzzahlig_data()
{
    QTest::addColumn<bool>("altdatei");
    QTest::newRow("neue Datei") << false;
    QTest::newRow("angepasste Altdatei") << true;
}

// Amounts, quantities and rates hold whole units: a REAL or a text another
// program writes is refused by a new file's CHECK and an adapted file's
// triggers alike, on adding and on changing a row.
void TestSchema::einheitenNurGanzzahlig()
{
    QFETCH(bool, altdatei);
    // The demo environment is set up in both cases; only the new-file case opens it.
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("datei.varnik"));
    if (altdatei)
        altdateiAnlegen(pfad);
    // The pointer lets the test choose a constructor at run time and still use one reference
    // below.
    const auto datenbank = altdatei ? std::make_unique<Datenbank>(pfad, kKennwort) : std::make_unique<Datenbank>();
    Datenbank& db = *datenbank;
    const QString neuePosition = QStringLiteral(
        "INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, Tagespauschale) "
        "SELECT RechnungsNr, RechnungsJahr, 99, %1 FROM RechnungsKopf ORDER BY RechnungsNr LIMIT 1");
    // The cases run in this order against the same rows. Failing statements must leave the data as
    // it was, and FehlernummerBeim must return the expected number, with 0 meaning that the
    // statement must succeed.
    const QList<std::pair<QString, int>> faelle = {
        {QStringLiteral("UPDATE RechnungsPositionen SET Stundenlohn = 45.5"), Fehlernummer::Gueltigkeitsregel},
        {QStringLiteral("UPDATE RechnungsPositionen SET AnzahlStunden = 1.5"), Fehlernummer::Gueltigkeitsregel},
        {QStringLiteral("UPDATE RechnungsPositionen SET Rabatt = '5,5'"), Fehlernummer::Gueltigkeitsregel},
        {QStringLiteral("UPDATE Fahrzeug SET Ladevolumen = 12.5"), Fehlernummer::Gueltigkeitsregel},
        {QStringLiteral("UPDATE RechnungsKopf SET MwStSatz = 1900.5"), Fehlernummer::Gueltigkeitsregel},
        {neuePosition.arg(QStringLiteral("10.5")), Fehlernummer::Gueltigkeitsregel},
        {QStringLiteral("UPDATE RechnungsPositionen SET Stundenlohn = 4600"), 0},
        {QStringLiteral("UPDATE RechnungsPositionen SET Stundenlohn = 4700.0"), 0},
        {QStringLiteral("UPDATE RechnungsPositionen SET Stundenlohn = '4800'"), 0},
        {QStringLiteral("UPDATE RechnungsPositionen SET Stundenlohn = NULL"), 0},
        {QStringLiteral("UPDATE Fahrzeug SET Ladevolumen = 12500"), 0},
        {QStringLiteral("UPDATE Fahrzeug SET Ladevolumen = 1e300"), Fehlernummer::Gueltigkeitsregel},
        {neuePosition.arg(QStringLiteral("1050")), 0},
    };
    for (const auto& [sql, fehler] : faelle)
        QVERIFY2(FehlernummerBeim([&] { db.ausfuehren(sql); }) == fehler, qPrintable(sql));
    // After the NULL update no later case touches Stundenlohn, so every earlier row must read back
    // as null. The position 99 row added later is left out.
    QCOMPARE(spalte(db, QStringLiteral("SELECT DISTINCT typeof(Stundenlohn) FROM RechnungsPositionen WHERE Position < 99")),
             QVariantList{QStringLiteral("null")});
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
