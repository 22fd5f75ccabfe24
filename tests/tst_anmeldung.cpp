/*
 * Tests the login: filling the user list, what the login dialog shows from the settings and
 * remembered passwords, storing and forgetting a password, logging out, and how rights turn into
 * enabled menu entries. Each test makes its own Startumgebung, so it starts from a fresh database
 * and an empty login state. Hauptfensterattrappe registers itself as the main-window services for
 * its lifetime and records what the login sets. RechteUndEintraege is the one table that both the
 * data rows and FreieEintraege draw on, so expected and observed entries share its order.
 */
#include "Anmeldung.h"
#include "Einstellungen.h"
#include "Hauptfensterdienste.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Startumgebung.h"
#include "frmLogin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QtTest>

namespace {

// What the login dialog shows right after it is built, read back through the object names of its
// controls.
struct Anzeige {
    QString anwender;
    QString kennwort;
    bool gespeichert;
};

Anzeige LoginAnzeige(const frmLogin& login)
{
    return {login.findChild<QComboBox*>(QStringLiteral("cmdAnwender"))->currentText(),
            login.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text(),
            login.findChild<QCheckBox*>(QStringLiteral("chkKennwort"))->isChecked()};
}

// Stands in for the main window while it exists and records what the login asks of it.
class Hauptfensterattrappe : public Hauptfensterdienste
{
public:
    // It registers on construction and unregisters on destruction, so only calls made during its
    // lifetime reach it. A call outside that lifetime finds nothing registered.
    Hauptfensterattrappe() { HauptfensterdiensteSetzen(this); }
    ~Hauptfensterattrappe() override { HauptfensterdiensteSetzen(nullptr); }
    Hauptfensterattrappe(const Hauptfensterattrappe&) = delete;
    Hauptfensterattrappe& operator=(const Hauptfensterattrappe&) = delete;

    void EintragFreigeben(const QString& name, bool frei) override { eintraege.insert(name, frei); }
    // An entry the login never set counts as enabled, as the menus start.
    bool EintragFreigegeben(const QString& name) const override { return eintraege.value(name, true); }
    void FenstertitelSetzen(const QString& text) override { titel = text; }
    void TerminpruefungStarten() override { terminpruefung = true; }
    void HinweiseNachAnmeldungZeigen() override { hinweise = true; }

    QHash<QString, bool> eintraege;
    QString titel;
    bool terminpruefung = false;
    bool hinweise = false;
};

} // namespace

class TestAnmeldung : public QObject
{
    Q_OBJECT

private slots:
    void anwenderLesen();
    void anwenderLesenOhneAnwender();
    void letzteAnmeldung_data();
    void letzteAnmeldung();
    void kennwortSpeichern();
    void abmeldungAufLetzterZeileVonHeute();
    void anmeldungUeberHauptfensterdienste();
    void rechtGibtSeineEintraegeFrei_data();
    void rechtGibtSeineEintraegeFrei();
    void unlesbaresRechtSperrt_data();
    void unlesbaresRechtSperrt();
};

void TestAnmeldung::anwenderLesen()
{
    Startumgebung umgebung;
    // The names are unsorted and mixed in case. The expected "Administrator, anton, berta, Zoe" is
    // a case-insensitive order; a plain ordinal sort would give "Administrator, Zoe, anton,
    // berta".
    for (const char* name : {"berta", "Zoe", "anton"})
        AnwenderAnlegen(QString::fromLatin1(name), QStringLiteral("x"), {});
    QComboBox liste;
    // A stale entry, which must be gone afterwards, checks that AnwenderLesen clears the list
    // before it fills it.
    liste.addItem(QStringLiteral("alt"));

    AnwenderLesen(&liste);

    QStringList namen;
    for (int i = 0; i < liste.count(); ++i)
        namen << liste.itemText(i);
    QCOMPARE(namen, (QStringList{QStringLiteral("Administrator"), QStringLiteral("anton"), QStringLiteral("berta"), QStringLiteral("Zoe")}));
}

void TestAnmeldung::anwenderLesenOhneAnwender()
{
    Startumgebung umgebung;
    // This deletes every user, including the Administrator that comes with a new database, to
    // reach the branch with no user.
    Datenbank().ausfuehren(QStringLiteral("DELETE FROM Anwender"));
    QComboBox liste;
    liste.addItem(QStringLiteral("alt"));

    AnwenderLesen(&liste);

    QCOMPARE(liste.count(), 0);
    // The four columns are joined with '|' so that one comparison checks the whole log row.
    // Datenbankwert returns only the first row's value.
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT FehlerNr || '|' || Beschreibung || '|' || Funktionsname || '|' || Anwender FROM Logbuch"))
                 .toString(),
             QStringLiteral("5|Anwender konnte nicht ermittelt werden|AnwenderLesen|Kein Anwender"));
}

void TestAnmeldung::letzteAnmeldung_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("anwender");
    QTest::addColumn<QString>("kennwort");
    QTest::addColumn<bool>("gespeichert");

    // A null QString means that no "User" setting is written at all, because the test checks
    // isNull, not isEmpty.
    QTest::newRow("ohne Einstellung") << QString() << "Administrator" << "" << false;
    // Berta has a remembered password, so the dialog shows her with it and with the box ticked.
    // Carla has none, so her password stays empty.
    QTest::newRow("mit gemerktem Kennwort") << "Berta" << "Berta" << "b-geheim" << true;
    QTest::newRow("ohne gemerktes Kennwort") << "Carla" << "Carla" << "" << false;
    // Dora has a remembered password but no user row, so the dialog falls back to Administrator
    // and shows no password.
    QTest::newRow("Anwender gibt es nicht mehr") << "Dora" << "Administrator" << "" << false;
}

void TestAnmeldung::letzteAnmeldung()
{
    QFETCH(QString, user);
    Startumgebung umgebung;
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("b-geheim"), {});
    AnwenderAnlegen(QStringLiteral("Carla"), QStringLiteral("c"), {});
    // Remembered passwords go into the in-memory store of this Startumgebung rather than the
    // system's store.
    umgebung.kennwoerter().eintraege.insert(QStringLiteral("Berta"), QStringLiteral("b-geheim"));
    umgebung.kennwoerter().eintraege.insert(QStringLiteral("Dora"), QStringLiteral("d-geheim"));
    if (!user.isNull())
        Einstellungen::schreiben(QStringLiteral("User"), user);

    const frmLogin login;
    const Anzeige anzeige = LoginAnzeige(login);

    QTEST(anzeige.anwender, "anwender");
    QTEST(anzeige.kennwort, "kennwort");
    QTEST(anzeige.gespeichert, "gespeichert");
}

// The password goes to the credential store, never into the settings.
void TestAnmeldung::kennwortSpeichern()
{
    Startumgebung umgebung;
    {
        frmLogin login;
        login.show();
        // The inner scope destroys the first dialog before the checks, so the second dialog has to
        // read the remembered password back on its own.
        Anmelden(&login, QStringLiteral("Administrator"), QStringLiteral("gEHEIM1"), true);
    }
    QCOMPARE(umgebung.kennwoerter().eintraege.value(QStringLiteral("Administrator")), QStringLiteral("gEHEIM1"));
    QCOMPARE(Einstellungen::lesen(QStringLiteral("Kennwort"), QStringLiteral("fehlt")), QString());

    frmLogin wieder;
    const Anzeige anzeige = LoginAnzeige(wieder);
    QCOMPARE(anzeige.kennwort, QStringLiteral("gEHEIM1"));
    QVERIFY(anzeige.gespeichert);

    wieder.show();
    // A second login with the box unticked must remove the remembered entry, and it must also
    // succeed.
    Anmelden(&wieder, QStringLiteral("Administrator"), QStringLiteral("Geheim1"), false);
    QVERIFY(Laufzeit::AnmeldungErfolgreich);
    QVERIFY(!umgebung.kennwoerter().eintraege.contains(QStringLiteral("Administrator")));
}

// Only today's rows of that user count, and of them only the last.
void TestAnmeldung::abmeldungAufLetzterZeileVonHeute()
{
    Startumgebung umgebung;
    const QDate heute = QDate::currentDate();
    Datenbank db;
    const QString einfuegen = QStringLiteral("INSERT INTO AnwenderLogin (AnwenderLoginID, Anwender, Datum, UhrzeitEingeloggt) VALUES (?, ?, ?, ?)");
    // The IDs are explicit so the outcome can be checked by ID. Row 1 is yesterday's and row 4
    // belongs to another user; of today's rows 2 and 3, only the later row 3 may get a logout
    // time.
    db.ausfuehren(einfuegen, {1, QStringLiteral("Administrator"), heute.addDays(-1), QStringLiteral("08:00")});
    db.ausfuehren(einfuegen, {2, QStringLiteral("Administrator"), heute, QStringLiteral("09:00")});
    db.ausfuehren(einfuegen, {3, QStringLiteral("Administrator"), heute, QStringLiteral("10:00")});
    db.ausfuehren(einfuegen, {4, QStringLiteral("Berta"), heute, QStringLiteral("11:00")});

    KestoAnwenderLogout(QStringLiteral("Administrator"));

    // group_concat lists every row that got a logout time, so "3" means row 3 and no other was
    // touched.
    QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(AnwenderLoginID) FROM AnwenderLogin WHERE Uhrzeitausgeloggt IS NOT NULL")).toString(),
             QStringLiteral("3"));
}

// The login reaches the main window only through the registered interface.
void TestAnmeldung::anmeldungUeberHauptfensterdienste()
{
    Startumgebung umgebung;
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("berta7"), {QStringLiteral("ErstellenRechnungen")});
    AnwenderRechteSetzen(QStringLiteral("Berta"));  // nothing registered: nothing to do

    Hauptfensterattrappe haupt;
    frmLogin login;
    login.show();
    Anmelden(&login, QStringLiteral("Berta"), QStringLiteral("BERTA7"));

    QVERIFY(Laufzeit::AnmeldungErfolgreich);
    // The expected title shows the user name in capitals, although the list entry is "Berta".
    QCOMPARE(haupt.titel, QStringLiteral("Torvanis 2004 [Server] - Anwender: BERTA"));
    QVERIFY(haupt.terminpruefung);
    QVERIFY(haupt.hinweise);
    // ErstellenRechnungen enables exactly these two entries; see RechteUndEintraege.
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mnuRechnungErstellen")), true);
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mnuRechnungBearbeiten")), true);
    // With true as the default, a false result means the login explicitly disabled the entry, not
    // merely left it alone.
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mOptionen"), true), false);
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mnuKunden"), true), false);
}

namespace {

// Each right and the menu entries it enables, as the user administration promises.
const QList<QPair<QString, QStringList>>& RechteUndEintraege()
{
    // A function-local static, built on first use. Its order fixes the order in which
    // FreieEintraege and the data rows list entries, since QCOMPARE on lists depends on order.
    static const QList<QPair<QString, QStringList>> rechte = {
        {"AdminRechte", {"mOptionen", "mExtras"}},
        {"ErstellenRechnungen", {"mnuRechnungErstellen", "mnuRechnungBearbeiten"}},
        {"ErstellenRechnungBuchen", {"mnuRechnungBuchen", "mnuDatevExport", "mnuOffenePosten", "mnuKontoauszugEinlesen", "mnuLastschriften"}},
        {"ErstellenMahnungen", {"mnuMahnungErstellen"}},
        {"ErstellenEingangsrechnungen", {"mnuBuchungsjournalErstellen", "mnuBuchungsjournalBearbeiten"}},
        {"ErstellenTermine", {"mnuTermineErstellen", "mnuTermineBearbeiten"}},
        {"ErstellenNummernkreise", {"mnuNummerkreiseBearbeiten"}},
        {"StammdatenFirmenstamm", {"mnuFirmenstammErstellen", "mnuFirmenstammBearbeiten"}},
        {"StammdatenKunden", {"mnuKunden"}},
        {"StammdatenKopfFusstexte", {"mnuKopfFussZeileBearbeiten"}},
        {"StammdatenMahntexte", {"mnuMahnstufen"}},
        {"StammdatenZahlungskonditionen", {"mnuZahlungskonditionenAnlegen", "mnuZahlungskonditionenBearbeiten"}},
        {"StammdatenErloeskonten", {"mnuErloeskontenAnlegen", "mnuErloeskontenBearbeiten"}},
        {"StammdatenBanken", {"mnuBanken"}},
        {"StammdatenPostleitzahlen", {"mnuPostleitzahlen"}},
        {"StatistikRechnungen", {"mnuGesamtumsatz"}},
        {"NachdruckRechnungen", {"mnuRechnungGesamtuebersicht"}},
    };
    return rechte;
}

// The entries as the login left them; one it did not touch stays enabled, as the menus start.
QStringList FreieEintraege(const Hauptfensterattrappe& haupt)
{
    QStringList frei;
    for (const auto& [recht, eintraege] : RechteUndEintraege()) {
        for (const QString& eintrag : eintraege) {
            // The default of true makes an untouched entry count as free.
            if (haupt.eintraege.value(eintrag, true))
                frei << eintrag;
        }
    }
    return frei;
}

} // namespace

void TestAnmeldung::rechtGibtSeineEintraegeFrei_data()
{
    QTest::addColumn<QString>("anwender");
    QTest::addColumn<QStringList>("rechte");
    QTest::addColumn<QStringList>("frei");
    QStringList alle;
    for (const auto& [recht, eintraege] : RechteUndEintraege()) {
        // One row per right, named after it: Berta gets only that right and must see only its
        // entries.
        QTest::newRow(qPrintable(recht)) << QStringLiteral("Berta") << QStringList{recht} << eintraege;
        alle += eintraege;
    }
    // A user with no right must see no entry, so every entry has to be disabled explicitly.
    QTest::newRow("keines") << QStringLiteral("Berta") << QStringList() << QStringList();
    // The Administrator of a new database is expected to see every entry. "alle" collects them in
    // table order to match FreieEintraege.
    QTest::newRow("Administrator der neuen Datenbank") << QStringLiteral("Administrator") << QStringList() << alle;
    // A name with no user row must leave every entry disabled.
    QTest::newRow("unbekannter Anwender") << QStringLiteral("Niemand") << QStringList() << QStringList();
}

// A table over every right: it enables exactly its own entries.
void TestAnmeldung::rechtGibtSeineEintraegeFrei()
{
    QFETCH(QString, anwender);
    QFETCH(QStringList, rechte);
    QFETCH(QStringList, frei);
    Startumgebung umgebung;
    // Berta is created in every row, even when the row checks another user, so both cases run
    // against the same database content.
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("berta7"), rechte);
    Hauptfensterattrappe haupt;
    AnwenderRechteSetzen(anwender);
    QCOMPARE(FreieEintraege(haupt), frei);
}

void TestAnmeldung::unlesbaresRechtSperrt_data()
{
    QTest::addColumn<QString>("aenderung");
    QTest::addColumn<QStringList>("gesperrt");
    // NULL and text in a right column must both count as not granted, and must disable only that
    // right's entry.
    QTest::newRow("NULL") << "UPDATE Anwender SET StammdatenKunden = NULL" << QStringList{"mnuKunden"};
    QTest::newRow("Text") << "UPDATE Anwender SET StammdatenKunden = 'ja'" << QStringList{"mnuKunden"};
    // Dropping the AdminRechte column must disable its two entries while the other rights still
    // apply.
    QTest::newRow("Spalte fehlt") << "ALTER TABLE Anwender DROP COLUMN AdminRechte" << QStringList{"mOptionen", "mExtras"};
}

// A right that is NULL or cannot be read counts as not granted; the others still apply.
void TestAnmeldung::unlesbaresRechtSperrt()
{
    QFETCH(QString, aenderung);
    QFETCH(QStringList, gesperrt);
    Startumgebung umgebung;
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("berta7"),
                    {QStringLiteral("AdminRechte"), QStringLiteral("StammdatenKunden"), QStringLiteral("ErstellenRechnungen")});
    {
        // An older or linked user table without the NOT NULL of today's schema.
        Datenbank db;
        // CREATE TABLE AS copies the columns and rows but no constraints, so the rebuilt Anwender
        // table accepts NULL and text in a right column.
        db.ausfuehren(QStringLiteral("CREATE TABLE AnwenderAlt AS SELECT * FROM Anwender"));
        db.ausfuehren(QStringLiteral("DROP TABLE Anwender"));
        db.ausfuehren(QStringLiteral("ALTER TABLE AnwenderAlt RENAME TO Anwender"));
        // The row's change is applied only after the rebuild, since the original table's
        // constraints would refuse it.
        db.ausfuehren(aenderung);
    }
    Hauptfensterattrappe haupt;
    AnwenderRechteSetzen(QStringLiteral("Berta"));
    // Berta's three rights give these five entries, and the row's disabled entries are removed
    // from them. For "Spalte fehlt", mOptionen and mExtras go, which leaves three.
    QStringList erwartet = {QStringLiteral("mOptionen"), QStringLiteral("mExtras"), QStringLiteral("mnuKunden"),
                            QStringLiteral("mnuRechnungErstellen"), QStringLiteral("mnuRechnungBearbeiten")};
    for (const QString& eintrag : std::as_const(gesperrt))
        erwartet.removeOne(eintrag);
    QStringList frei = FreieEintraege(haupt);
    // Both lists are sorted so the comparison ignores table order and only checks which entries
    // are free.
    frei.sort();
    erwartet.sort();
    QCOMPARE(frei, erwartet);
}

// The dialogs are widgets, so this needs the QApplication that QTEST_MAIN makes when the test
// links against Qt Widgets.
QTEST_MAIN(TestAnmeldung)
#include "tst_anmeldung.moc"
