/*
 * Checks the lookup helpers that turn master-data texts into IDs and back, the helpers that fill
 * combo boxes, and the loading of postcode and place lists, all against a small set of master
 * rows. Each test function gets a new Testumgebung from init, and the rows in kStammdaten are
 * loaded after it. The table-driven tests wrap each call in a std::function, so that one test body
 * can compare the result with the expected value. Those bodies then check which errors went to
 * Logbucheintraege, which reached the caller through FehlernummerBeim, and whether the environment
 * shows any message.
 */
#include "Datenbank.h"
#include "Listenfueller.h"
#include "Nachschlagen.h"
#include "Recordset.h"
#include "Testumgebung.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>

using Aufruf = std::function<QVariant()>;
using Fueller = std::function<void(QComboBox*)>;
// Both std::function aliases must be registered as metatypes, or QTest::addColumn and QFETCH
// cannot carry them as table columns.
Q_DECLARE_METATYPE(Aufruf)
Q_DECLARE_METATYPE(Fueller)

namespace {

// The rows are picked to hit edge cases. 'Herr' appears under IDs 1 and 4, one Anrede holds both
// quote kinds, and casing varies. Bielefeld has two postcodes, 33428 names two places, and the
// area codes include an empty one and a NULL. One customer is blocked, and branch ID 300 does not
// fit in a byte.
const QString kStammdaten = QStringLiteral(R"(
INSERT INTO Anreden (AnredeID, Anrede) VALUES (1, 'Herr'), (2, 'Frau'), (3, 'O''Brien "Ltd"'), (4, 'Herr');
INSERT INTO Kfztypen (KfzTypID, Typ) VALUES (7, 'Sattelzug');
INSERT INTO KfzHersteller (KfzHerstellerID, Hersteller) VALUES (3, 'MAN');
INSERT INTO Wartung (WartungsID, Wartung) VALUES (2, 'Ölwechsel');
INSERT INTO Zahlungsarten (ZahlungsartID, Zahlungsart) VALUES (1, 'Bar'), (2, 'Überweisung'), (3, 'abbuchung');
INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, Skontotage) VALUES (1, '30 Tage netto', 30);
INSERT INTO Branchen (BranchenID, Bezeichnung) VALUES (1, 'Spedition'), (300, 'Großhandel');
INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto) VALUES (1, 8400), (2, 8300);
INSERT INTO MwSt (MwSt) VALUES (1950);
INSERT INTO PLZ (PLZ, Ort, Vorwahl) VALUES
  ('33609', 'Bielefeld', '0521'), ('33602', 'Bielefeld', '0521'), ('33428', 'Marienfeld', ''),
  ('33428', 'Harsewinkel', ''), ('26931', 'Elsfleth', NULL), ('32545', 'bad Oeynhausen', '05731');
INSERT INTO Adressen (AdressenID, Name) VALUES (1, 'Brandt Transporte GmbH');
INSERT INTO Kunden (KundenNr, Name, SperreJN) VALUES (5, 'Holzwerk Lippe GmbH', 0), (6, 'Gesperrt KG', 1);
)");

} // namespace

class TestNachschlagen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void finder_data();
    void finder();
    void fehlerGehenAnDenAufrufer_data();
    void fehlerGehenAnDenAufrufer();
    void fehlerpfadeProtokollieren();
    void listenfueller_data();
    void listenfueller();
    void mandantName();
    void plzOrteEinlesen();
    void plzOrteEinlesenFehler();
    void plzOrteWieDieDatenbankOrdnet();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

// QtTest calls this before every test function and every data row, so a row that drops a table or
// deletes rows cannot affect the next one.
void TestNachschlagen::init()
{
    m_umgebung = std::make_unique<Testumgebung>();
    // The script runs only after the environment exists, so that Datenbank() works on that
    // environment's database.
    Datenbank().skriptAusfuehren(kStammdaten);
}

void TestNachschlagen::cleanup()
{
    // Releasing the environment here means the next init always builds a fresh one.
    m_umgebung.reset();
}

void TestNachschlagen::finder_data()
{
    QTest::addColumn<Aufruf>("aufruf");
    QTest::addColumn<QVariant>("erwartet");
    QTest::addColumn<int>("fehlerNr");  // of the one Logbuch row; 0: nothing logged
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("funktionsname");

    // Casts every numeric finder result to int, so it compares equal to the QVariant(int) in the
    // expected column. text keeps the returned string as it is.
    const auto zahl = [](auto f) { return Aufruf([f] { return QVariant(static_cast<int>(f())); }); };
    const auto text = [](auto f) { return Aufruf([f] { return QVariant(f()); }); };

    // Two rows hold 'Herr' (IDs 1 and 4), and the lookup is expected to return 1.
    QTest::newRow("FindeAnredeID") << zahl([] { return FindeAnredeID("Herr"); }) << QVariant(1) << 0 << "" << "";
    // The lookup is expected to ignore case: "hERR" still finds ID 1.
    QTest::newRow("FindeAnredeID andere Schreibweise") << zahl([] { return FindeAnredeID("hERR"); }) << QVariant(1) << 0 << "" << "";
    QTest::newRow("FindeAnredeID nicht vorhanden") << zahl([] { return FindeAnredeID("Graf"); }) << QVariant(0) << 0 << "" << "";
    QTest::newRow("FindeAnredeID Anführungszeichen")
        << zahl([] { return FindeAnredeID("O'Brien \"Ltd\""); }) << QVariant(3) << 0 << "" << "";
    // The input is an injection-shaped text with quotes. It must be matched as plain text, so
    // nothing is found and 0 comes back.
    QTest::newRow("FindeAnredeID kein Einschleusen")
        << zahl([] { return FindeAnredeID("x' OR '1'='1"); }) << QVariant(0) << 0 << "" << "";
    QTest::newRow("FindeKfzTypID") << zahl([] { return FindeKfzTypID("Sattelzug"); }) << QVariant(7) << 0 << "" << "";
    QTest::newRow("FindeKfzHerstellerID") << zahl([] { return FindeKfzHerstellerID("man"); }) << QVariant(3) << 0 << "" << "";
    QTest::newRow("FindeWartungsID") << zahl([] { return FindeWartungsID("Ölwechsel"); }) << QVariant(2) << 0 << "" << "";
    QTest::newRow("FindeZahlungsArtID") << zahl([] { return FindeZahlungsArtID("Überweisung"); }) << QVariant(2) << 0 << "" << "";
    // An empty text returns 0 and logs error 5 instead of querying.
    QTest::newRow("FindeZahlungsArtID leer") << zahl([] { return FindeZahlungsArtID(""); }) << QVariant(0) << 5
                                              << "Keine Zahlungsarttext konnte Übergeben werden" << "FindeZahlungsArtID";
    QTest::newRow("FindeZahlungsbedingungID") << zahl([] { return FindeZahlungsbedingungID("30 Tage netto"); }) << QVariant(1)
                                               << 0 << "" << "";
    QTest::newRow("FindeZahlungsbedingungID nicht vorhanden")
        << zahl([] { return FindeZahlungsbedingungID("sofort"); }) << QVariant(0) << 0 << "" << "";
    QTest::newRow("FindeBranchenID") << zahl([] { return FindeBranchenID("SPEDITION"); }) << QVariant(1) << 0 << "" << "";
    QTest::newRow("FindeErloeskontoID") << zahl([] { return FindeErloeskontoID(8300); }) << QVariant(2) << 0 << "" << "";
    // Bielefeld was inserted as 33609 before 33602, yet "33602" is expected. The lookup must yield
    // the lower code, not the one inserted first.
    QTest::newRow("FindePLZ erste Postleitzahl") << text([] { return FindePLZ("bielefeld"); }) << QVariant("33602") << 0 << "" << "";
    QTest::newRow("FindePLZ nicht vorhanden") << text([] { return FindePLZ("Nirgendwo"); }) << QVariant("") << 0 << "" << "";
    // For 33428, Marienfeld was inserted first, but "Harsewinkel" is expected, the alphabetically
    // first place.
    QTest::newRow("FindeOrt erster Ort") << text([] { return FindeOrt("33428"); }) << QVariant("Harsewinkel") << 0 << "" << "";
    // The stored area code "0521" comes back with a slash appended. The empty and NULL area codes
    // below give an empty string, not a lone slash.
    QTest::newRow("FindeVorwahl") << text([] { return FindeVorwahl("33602"); }) << QVariant("0521/") << 0 << "" << "";
    QTest::newRow("FindeVorwahl leer") << text([] { return FindeVorwahl("33428"); }) << QVariant("") << 0 << "" << "";
    QTest::newRow("FindeVorwahl fehlt") << text([] { return FindeVorwahl("26931"); }) << QVariant("") << 0 << "" << "";
    QTest::newRow("FindeVorwahl nicht vorhanden") << text([] { return FindeVorwahl("99999"); }) << QVariant("") << 0 << "" << "";
    QTest::newRow("FindeAnredeText") << text([] { return FindeAnredeText(2); }) << QVariant("Frau") << 0 << "" << "";
    QTest::newRow("FindeAnredeText nicht vorhanden") << text([] { return FindeAnredeText(99); }) << QVariant("") << 0 << "" << "";
    QTest::newRow("FindeKfzTypText") << text([] { return FindeKfzTypText(7); }) << QVariant("Sattelzug") << 0 << "" << "";
    QTest::newRow("FindeKfzHerstellerText") << text([] { return FindeKfzHerstellerText(3); }) << QVariant("MAN") << 0 << "" << "";
    QTest::newRow("FindeWartungsText") << text([] { return FindeWartungsText(2); }) << QVariant("Ölwechsel") << 0 << "" << "";
    QTest::newRow("FindeZahlungsartText") << text([] { return FindeZahlungsartText(1); }) << QVariant("Bar") << 0 << "" << "";
    QTest::newRow("FindeZahlungsartText 0") << text([] { return FindeZahlungsartText(0); }) << QVariant("") << 5
                                             << "Keine ZahlungsartID konnte Übergeben werden" << "FindeZahlungsartID";
    QTest::newRow("FindeZahlungsbedingungText") << text([] { return FindeZahlungsbedingungText(1); })
                                                 << QVariant("30 Tage netto") << 0 << "" << "";
    QTest::newRow("FindeZahlungsbedingungText 0") << text([] { return FindeZahlungsbedingungText(0); }) << QVariant("") << 5
                                                   << "Keine ZahlungsbedingungID konnte Übergeben werden"
                                                   << "FindeZahlungsbedingungID";
    QTest::newRow("FindeErloeskonto") << zahl([] { return FindeErloeskonto(1); }) << QVariant(8400) << 0 << "" << "";
    // A missing revenue account returns 0 and logs error 3021 under the description and function
    // name given here.
    QTest::newRow("FindeErloeskonto nicht vorhanden")
        << zahl([] { return FindeErloeskonto(9); }) << QVariant(0) << 3021
        << "Fehler beim ermitteln der ErloeskontenID. Übergabe der KundenNr und Klasse" << "FindeSchulKlassenText";
}

void TestNachschlagen::finder()
{
    QFETCH(Aufruf, aufruf);
    QFETCH(QVariant, erwartet);
    QFETCH(int, fehlerNr);
    QFETCH(QString, beschreibung);
    QFETCH(QString, funktionsname);

    QCOMPARE(aufruf(), erwartet);

    const QList<Logbucheintrag> eintraege = Logbucheintraege();
    // Exactly one log row is expected for an error row, and none otherwise.
    QCOMPARE(eintraege.size(), fehlerNr == 0 ? 0 : 1);
    if (fehlerNr == 0)
        return;
    QCOMPARE(eintraege.first().fehlerNr, fehlerNr);
    QCOMPARE(eintraege.first().beschreibung, beschreibung);
    QCOMPARE(eintraege.first().funktionsname, funktionsname);
    // A logged error must not also reach the user as a message. This is checked only for rows that
    // expect an error.
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());
}

void TestNachschlagen::fehlerGehenAnDenAufrufer_data()
{
    QTest::addColumn<Aufruf>("aufruf");
    QTest::addColumn<int>("fehlerNr");

    // These lookups log nothing. Their errors must reach the caller, which the test body reads
    // through FehlernummerBeim.
    QTest::newRow("FindeBranchenID nicht vorhanden") << Aufruf([] { return QVariant(FindeBranchenID("Lager")); }) << 3021;
    // Branch 'Großhandel' has ID 300, above 255, and the lookup is expected to end with error 6
    // instead of a value.
    QTest::newRow("FindeBranchenID über ein Byte") << Aufruf([] { return QVariant(FindeBranchenID("Großhandel")); }) << 6;
    QTest::newRow("FindeErloeskontoID nicht vorhanden") << Aufruf([] { return QVariant(FindeErloeskontoID(4711)); }) << 3021;
    QTest::newRow("FindeMandantName ohne Tabelle") << Aufruf([] {
        // The table is dropped inside the call, so only this data row loses it. init restores it
        // for the next row.
        Datenbank().skriptAusfuehren(QStringLiteral("DROP TABLE Adressen;"));
        QLabel name;
        FindeMandantName(1, &name);
        return QVariant();
    }) << 3078;
}

void TestNachschlagen::fehlerGehenAnDenAufrufer()
{
    QFETCH(Aufruf, aufruf);
    QFETCH(int, fehlerNr);

    // The caller must see the error number while the log stays empty: these functions pass errors
    // on instead of logging them.
    QCOMPARE(FehlernummerBeim([&] { aufruf(); }), fehlerNr);
    QVERIFY(Logbucheintraege().isEmpty());
}

void TestNachschlagen::fehlerpfadeProtokollieren()
{
    Datenbank().skriptAusfuehren(
        QStringLiteral("DROP TABLE Anreden; DROP VIEW qryPLZOrt; DROP VIEW qryKundenAnzeigen;"));
    QComboBox anreden;
    anreden.addItem(QStringLiteral("alt"));

    QCOMPARE(FindeAnredeID(QStringLiteral("Herr")), 0);
    QCOMPARE(FindeOrt(QStringLiteral("33602")), QString());
    // This call's log entry comes third, after FindeAnredeID and FindeOrt. The entries are checked
    // in call order.
    AnredenAnzeigen(&anreden);
    QComboBox kunden;
    QCOMPARE(FehlernummerBeim([&] { KundenAnzeigen(&kunden); }), 3078);  // no error path: to the caller

    const QList<Logbucheintrag> eintraege = Logbucheintraege();
    QCOMPARE(eintraege.size(), 3);
    QCOMPARE(eintraege.at(0).fehlerNr, 3078);
    QCOMPARE(eintraege.at(0).beschreibung, QStringLiteral("Fehler beim ermitteln der AnredeID."));
    QCOMPARE(eintraege.at(0).funktionsname, QStringLiteral("FindeAnredeID"));
    QCOMPARE(eintraege.at(1).beschreibung, QStringLiteral("Fehler beim Ermitteln der PLZ."));
    QCOMPARE(eintraege.at(1).funktionsname, QStringLiteral("FindeOrt"));
    QCOMPARE(eintraege.at(2).beschreibung, QStringLiteral("Fehler beim ermitteln der Anredetexte."));
    QCOMPARE(eintraege.at(2).funktionsname, QStringLiteral("AnredenAnzeigen"));
    // The list was cleared before the query failed, so even the "alt" entry is gone.
    QCOMPARE(anreden.count(), 0);
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());
}

void TestNachschlagen::listenfueller_data()
{
    QTest::addColumn<Fueller>("fueller");
    QTest::addColumn<QString>("vorher");  // statement run before filling
    QTest::addColumn<bool>("leertZuerst");
    QTest::addColumn<QStringList>("erwartet");

    // Both 'Herr' rows are listed, in the order of their IDs: the filler keeps duplicates.
    QTest::newRow("AnredenAnzeigen") << Fueller(AnredenAnzeigen) << "" << true
                                     << QStringList{"Herr", "Frau", "O'Brien \"Ltd\"", "Herr"};
    QTest::newRow("KfzHerstellerAnzeigen") << Fueller(KfzHerstellerAnzeigen) << "" << true << QStringList{"MAN"};
    QTest::newRow("KfzTypenAnzeigen") << Fueller(KfzTypenAnzeigen) << "" << true << QStringList{"Sattelzug"};
    QTest::newRow("KfzTypenAnzeigen leere Tabelle") << Fueller(KfzTypenAnzeigen) << "DELETE FROM Kfztypen;" << true << QStringList{};
    // The order ignores case: lower-case "abbuchung" comes before "Bar".
    QTest::newRow("ZahlungsartenAnzeigen sortiert") << Fueller(ZahlungsartenAnzeigen) << "" << true
                                                    << QStringList{"abbuchung", "Bar", "Überweisung"};
    QTest::newRow("ZahlungsbedingungenAnzeigen") << Fueller(ZahlungsbedingungenAnzeigen) << "" << true
                                                 << QStringList{"30 Tage netto"};
    QTest::newRow("WartungenAnzeigen") << Fueller(WartungenAnzeigen) << "" << true << QStringList{"Ölwechsel"};
    QTest::newRow("MandantenAnzeigen") << Fueller(MandantenAnzeigen) << "" << true << QStringList{"1"};
    // Customer 6 has SperreJN = 1 and is left out, so only customer number 5 is listed.
    QTest::newRow("KundenAnzeigen ohne gesperrte") << Fueller(KundenAnzeigen) << "" << true << QStringList{"5"};
    // leertZuerst false means the filler appends to the existing "alt" entry instead of clearing
    // it. This list comes from the filler itself, not from a table.
    QTest::newRow("LaenderAnzeigen") << Fueller(LaenderAnzeigen) << "" << false
                                     << QStringList{"A", "CH", "D", "B", "CZ", "DK", "F", "FL", "I", "L", "NL", "PL"};
    QTest::newRow("ErloeskontenAnzeigen") << Fueller(ErloeskontenAnzeigen) << "" << false << QStringList{"8400", "8300"};
    QTest::newRow("ErloeskontenAnzeigen leere Tabelle") << Fueller(ErloeskontenAnzeigen) << "DELETE FROM Erloeskonten;"
                                                        << false << QStringList{};
    QTest::newRow("MwStAnzeigen") << Fueller(MwStAnzeigen) << "" << false << QStringList{"7", "16", "19", "19,5"};
}

void TestNachschlagen::listenfueller()
{
    QFETCH(Fueller, fueller);
    QFETCH(QString, vorher);
    QFETCH(bool, leertZuerst);
    QFETCH(QStringList, erwartet);

    if (!vorher.isEmpty())
        Datenbank().skriptAusfuehren(vorher);
    QComboBox liste;
    liste.addItem(QStringLiteral("alt"));
    // The spy is created after "alt" was added, so the selection change caused by that first
    // addItem is not counted.
    QSignalSpy auswahl(&liste, &QComboBox::currentIndexChanged);

    fueller(&liste);

    // A filler that clears first must leave exactly the expected entries. One that appends keeps
    // "alt" at the front.
    QCOMPARE(Listeneintraege(liste), leertZuerst ? erwartet : QStringList{"alt"} + erwartet);
    QVERIFY(Logbucheintraege().isEmpty());
    // Filling chooses nothing and fires no selection of the screen.
    QCOMPARE(liste.currentIndex(), leertZuerst ? -1 : 0);
    QCOMPARE(auswahl.count(), 0);
}

void TestNachschlagen::mandantName()
{
    QLabel beschriftung;
    FindeMandantName(1, &beschriftung);
    QCOMPARE(beschriftung.text(), QStringLiteral("Brandt Transporte GmbH"));

    QLineEdit feld(QStringLiteral("vorher"));
    FindeMandantName(2, &feld);
    QCOMPARE(feld.text(), QStringLiteral("vorher"));
    FindeMandantName(1, &feld);
    QCOMPARE(feld.text(), QStringLiteral("Brandt Transporte GmbH"));
}

// The first two boxes form one postcode/place block and the last two a second block, matching the
// argument order of PLZOrteEinlesen.
void TestNachschlagen::plzOrteEinlesen()
{
    QList<QComboBox*> listen;
    QWidget formular;
    for (int i = 0; i < 4; ++i) {
        // The boxes belong to formular and are destroyed with it.
        listen << new QComboBox(&formular);
        // Editable boxes have a lineEdit, which the typing check below needs.
        listen.last()->setEditable(true);
        listen.last()->addItem(QStringLiteral("alt"));
    }

    PLZOrteEinlesen(listen.at(0), listen.at(1), listen.at(2), listen.at(3));

    // Postcodes are distinct and sorted, so 33428 appears once. Places are folded and sorted
    // ignoring case, so Bielefeld appears once and "bad Oeynhausen" comes first.
    const QStringList postleitzahlen{"26931", "32545", "33428", "33602", "33609"};
    const QStringList orte{"bad Oeynhausen", "Bielefeld", "Elsfleth", "Harsewinkel", "Marienfeld"};
    QCOMPARE(Listeneintraege(*listen.at(0)), postleitzahlen);
    QCOMPARE(Listeneintraege(*listen.at(2)), postleitzahlen);
    QCOMPARE(Listeneintraege(*listen.at(1)), orte);
    QCOMPARE(Listeneintraege(*listen.at(3)), orte);
    for (const QComboBox* liste : std::as_const(listen)) {
        // The boxes must be enabled and repainting again after loading.
        QVERIFY(liste->isEnabled());
        QVERIFY(liste->updatesEnabled());
        // Loading must leave nothing chosen in any of the four boxes.
        QCOMPARE(liste->currentText(), QString());
    }

    // A place typed and entered in one block stays out of the other block's
    // list, and reading again starts both from the table.
    listen.at(1)->lineEdit()->setText(QStringLiteral("Zwickau"));
    // Return makes the editable box insert the typed place into its own list. The other block's
    // place list is expected to stay unchanged.
    QTest::keyClick(listen.at(1)->lineEdit(), Qt::Key_Return);
    QCOMPARE(Listeneintraege(*listen.at(1)), orte + QStringList{"Zwickau"});
    QCOMPARE(Listeneintraege(*listen.at(3)), orte);
    // Loading again must replace the lists from the table, dropping "Zwickau" and clearing the
    // typed text.
    PLZOrteEinlesen(listen.at(0), listen.at(1), listen.at(2), listen.at(3));
    QCOMPARE(Listeneintraege(*listen.at(1)), orte);
    QCOMPARE(Listeneintraege(*listen.at(2)), postleitzahlen);
    QCOMPARE(listen.at(1)->currentText(), QString());
}

void TestNachschlagen::plzOrteEinlesenFehler()
{
    // With the PLZ table gone, loading fails with error 3078, which must reach the caller and not
    // the log.
    Datenbank().skriptAusfuehren(QStringLiteral("DROP TABLE PLZ;"));
    QWidget formular;
    QComboBox plz1(&formular), ort1(&formular), plz2(&formular), ort2(&formular);
    plz1.addItem(QStringLiteral("alt"));

    QCOMPARE(FehlernummerBeim([&] { PLZOrteEinlesen(&plz1, &ort1, &plz2, &ort2); }), 3078);

    // The lists are left empty but usable.
    QCOMPARE(plz1.count(), 0);
    for (const QComboBox* liste : {&plz1, &ort1, &plz2, &ort2}) {
        QVERIFY(liste->isEnabled());
        QVERIFY(liste->updatesEnabled());
    }
    QVERIFY(Logbucheintraege().isEmpty());
}

// The places are grouped and ordered outside SQL: on the full German list
// and spellings that fold alike they must be exactly what the database's
// folding and collation give.
void TestNachschlagen::plzOrteWieDieDatenbankOrdnet()
{
    // The old environment is released before the one with the full master lists is built, so the
    // two never exist at the same time.
    m_umgebung.reset();
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Stammlisten);
    Datenbank db;
    db.skriptAusfuehren(QStringLiteral(R"(
INSERT INTO PLZ (PLZ, Ort) VALUES
  ('99901', 'MÜNSTER'), ('99902', 'münster'), ('99903', 'Münster'), ('99904', 'Muenster'),
  ('99905', 'STRASSBURG'), ('99906', 'Straßburg'), ('99907', 'strassburg'), ('99908', 'Ærøskøbing'),
  ('99909', 'aeroskobing'), ('99910', 'Αθήνα'), ('99911', 'ΑΘΉΝΑ'), ('99912', '𝔄achen'), ('99913', 'Ｚell'),
  ('99914', ' Bielefeld'), ('99915', 'bielefeld'), ('99916', 'BIELEFELD'), ('99917', 'Bielefeld-Süd'),
  ('99918', 'Ölbronn'), ('99919', 'Olbronn'), ('99920', 'ölbronn'), ('99921', '1. Ort'), ('99922', '');
)"));
    const QStringList orteDerDatenbank = db.ersteSpalte(
        QStringLiteral("SELECT MIN(Ort COLLATE DEUTSCH) FROM PLZ GROUP BY faltung(Ort) ORDER BY faltung(Ort)"));
    // More than 9000 groups shows that the full master list was loaded, not just the test rows.
    QVERIFY(orteDerDatenbank.size() > 9000);

    const PostleitzahlenUndOrte listen = PLZOrteListe();
    QCOMPARE(listen.orte, orteDerDatenbank);
    // Postcodes are compared against plain SQL distinct ordering, with no folding.
    QCOMPARE(listen.postleitzahlen, db.ersteSpalte(QStringLiteral("SELECT PLZ FROM PLZ GROUP BY PLZ ORDER BY PLZ")));
}

// QTEST_MAIN starts the application object that the combo boxes, labels and line edits need.
QTEST_MAIN(TestNachschlagen)
#include "tst_nachschlagen.moc"
