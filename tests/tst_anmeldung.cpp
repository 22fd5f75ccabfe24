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
    Hauptfensterattrappe() { HauptfensterdiensteSetzen(this); }
    ~Hauptfensterattrappe() override { HauptfensterdiensteSetzen(nullptr); }
    Hauptfensterattrappe(const Hauptfensterattrappe&) = delete;
    Hauptfensterattrappe& operator=(const Hauptfensterattrappe&) = delete;

    void EintragFreigeben(const QString& name, bool frei) override { eintraege.insert(name, frei); }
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
};

void TestAnmeldung::anwenderLesen()
{
    Startumgebung umgebung;
    for (const char* name : {"berta", "Zoe", "anton"})
        AnwenderAnlegen(QString::fromLatin1(name), QStringLiteral("x"), {});
    QComboBox liste;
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
    Datenbank().ausfuehren(QStringLiteral("DELETE FROM Anwender"));
    QComboBox liste;
    liste.addItem(QStringLiteral("alt"));

    AnwenderLesen(&liste);

    QCOMPARE(liste.count(), 0);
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

    QTest::newRow("ohne Einstellung") << QString() << "Administrator" << "" << false;
    QTest::newRow("mit gemerktem Kennwort") << "Berta" << "Berta" << "b-geheim" << true;
    QTest::newRow("ohne gemerktes Kennwort") << "Carla" << "Carla" << "" << false;
    QTest::newRow("Anwender gibt es nicht mehr") << "Dora" << "Administrator" << "" << false;
}

void TestAnmeldung::letzteAnmeldung()
{
    QFETCH(QString, user);
    Startumgebung umgebung;
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("b-geheim"), {});
    AnwenderAnlegen(QStringLiteral("Carla"), QStringLiteral("c"), {});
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
        Anmelden(&login, QStringLiteral("Administrator"), QStringLiteral("gEHEIM1"), true);
    }
    QCOMPARE(umgebung.kennwoerter().eintraege.value(QStringLiteral("Administrator")), QStringLiteral("gEHEIM1"));
    QCOMPARE(Einstellungen::lesen(QStringLiteral("Kennwort"), QStringLiteral("fehlt")), QString());

    frmLogin wieder;
    const Anzeige anzeige = LoginAnzeige(wieder);
    QCOMPARE(anzeige.kennwort, QStringLiteral("gEHEIM1"));
    QVERIFY(anzeige.gespeichert);

    wieder.show();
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
    db.ausfuehren(einfuegen, {1, QStringLiteral("Administrator"), heute.addDays(-1), QStringLiteral("08:00")});
    db.ausfuehren(einfuegen, {2, QStringLiteral("Administrator"), heute, QStringLiteral("09:00")});
    db.ausfuehren(einfuegen, {3, QStringLiteral("Administrator"), heute, QStringLiteral("10:00")});
    db.ausfuehren(einfuegen, {4, QStringLiteral("Berta"), heute, QStringLiteral("11:00")});

    KestoAnwenderLogout(QStringLiteral("Administrator"));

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
    QCOMPARE(haupt.titel, QStringLiteral("Torvanis 2004 [Server] - Anwender: BERTA"));
    QVERIFY(haupt.terminpruefung);
    QVERIFY(haupt.hinweise);
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mnuRechnungErstellen")), true);
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mnuRechnungBearbeiten")), true);
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mOptionen"), true), false);
    QCOMPARE(haupt.eintraege.value(QStringLiteral("mnuKunden"), true), false);
}

QTEST_MAIN(TestAnmeldung)
#include "tst_anmeldung.moc"
