/*
 * Builds and tears down the temporary program folder of a test, and offers small helpers for
 * checks. A Testumgebung makes the folder and its subfolders and points the settings and
 * Programmordner at it. It sets the current user to Administrator. It then either creates a SQLite
 * file in DB/ or, when TORVANIS_TEST_MOTOR is "postgresql", copies a server template database and
 * writes that database's connect text into the settings. The destructor undoes this and drops any
 * server database it made. The free functions read error numbers, log rows, file bytes and list
 * entries, or write past SQLite's CHECK constraints.
 */
#include "Testumgebung.h"

#include "Testserver.h"

#include "DatenbankAnlage.h"
#include "Dialekt.h"
#include "Einstellungen.h"
#include "Schemaanpassung.h"
#include "DatenFehler.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Programmordner.h"
#include "Datenbank.h"
#include "Recordset.h"
#include "Rechnungsprotokoll.h"
#include "Uebersetzung.h"

#include <QComboBox>
#include <QMdiArea>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>


namespace {

// Every program of the tests and benchmarks shows Qt's German texts and
// fixes invoices in the log when it makes or adapts a database, as the
// program does; this runs when its application object is made.
void QtTexteDeutsch()
{
    QtUebersetzungLaden();
    Rechnungsprotokoll::Einrichten();
}

// One template per kind of content and schema version, made by the same
// code as the database tool; concurrent test programs take turns.
QString serverdatenbankAnlegen(Testumgebung::Daten daten, const QString& kennwort)
{
    // Demo maps to "demo", Stammlisten to "listen" and anything else to "leer". With a schema
    // Version of 12, the Demo template would be named torvanis_vorlage_demo_12, so a schema change
    // builds new templates.
    const char* art = daten == Testumgebung::Daten::Demo ? "demo" : daten == Testumgebung::Daten::Stammlisten ? "listen" : "leer";
    const QString vorlage = QStringLiteral("torvanis_vorlage_%1_%2").arg(QLatin1String(art)).arg(Schemaanpassung::Version);
    // The process id together with the counter keeps the names apart, both across concurrent test
    // programs and within one program.
    const QString name = QStringLiteral("torvanis_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(Serververwaltung::naechsteNummer());
    Serververwaltung server;
    // A session-level advisory lock with a fixed key lets only one process at a time check and
    // build templates. The others wait here until it is released.
    server.ausfuehren(QStringLiteral("SELECT pg_advisory_lock(2004)"));
    if (server.ausfuehren(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(vorlage)).toInt() == 0) {
        // The template is built under a "_neu" name and renamed only when it is complete, so a run
        // that dies midway never leaves a half-built database under the template's name. The DROP
        // clears such a leftover first.
        const QString entstehend = vorlage + QStringLiteral("_neu");
        server.ausfuehren(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(entstehend));
        server.ausfuehren(QStringLiteral("CREATE DATABASE %1").arg(entstehend));
        DatenbankAnlage::neueDatenbank(Datenbankziel::server(Testumgebung::serververbindung(entstehend)), kennwort,
                                       {.demo = daten == Testumgebung::Daten::Demo, .stammlisten = daten == Testumgebung::Daten::Stammlisten});
        server.ausfuehren(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(entstehend, vorlage));
    }
    // Each test gets a copy of the finished template, so the schema and content are built once per
    // template name, not once per test.
    server.ausfuehren(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, vorlage));
    // A failing statement before this point ends the process through qFatal, which also ends the
    // session that holds the lock.
    server.ausfuehren(QStringLiteral("SELECT pg_advisory_unlock(2004)"));
    return name;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(QtTexteDeutsch)

bool Testumgebung::aufServer()
{
    // Only the exact value "postgresql" selects the server; an unset variable or any other value
    // keeps SQLite files.
    return qEnvironmentVariable("TORVANIS_TEST_MOTOR") == QLatin1String("postgresql");
}

QString Testumgebung::serververbindung(const QString& datenbank)
{
    const QString basis = qEnvironmentVariable("TORVANIS_TEST_PG");
    // No server test can run without the base connect text, so the whole program ends here.
    if (basis.isEmpty())
        qFatal("TORVANIS_TEST_PG nennt keinen PostgreSQL-Testserver.");
    // The base text names the server, and only its dbname is set per call, so one variable serves
    // every test database.
    return Datenbankziel::mitVerbindungswert(basis, QStringLiteral("dbname"), datenbank);
}

Testumgebung::Testumgebung(Daten daten)
    : m_meldungen(std::make_unique<Meldung::Beantworter>())
{
    // A failing QVERIFY returns from the constructor at once, leaving the object without
    // subfolders or a database.
    QVERIFY2(m_ordner.isValid(), "Kein temporärer Ordner");
    const QDir ordner(m_ordner.path());
    for (const char* name : {"DB", "Backup", "Hilfe", "Symbole", "Einstellungen"})
        ordner.mkpath(QString::fromLatin1(name));
    // This must come before the server branch, because Einstellungen::schreiben there writes into
    // this folder's settings store.
    ProgrammordnerUebernehmen(m_ordner.path());
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    if (aufServer()) {
        m_serverdatenbank = serverdatenbankAnlegen(daten, adminKennwort());
        Einstellungen::schreiben(QStringLiteral("PostgreSQL"), serververbindung(m_serverdatenbank));
        // On the server no SQLite file is made; datenbankpfad later returns the server target
        // instead.
        return;
    }
    DatenbankAnlage::neueDatenbank(datenbankpfad(), adminKennwort(),
                                   {.demo = daten == Daten::Demo, .stammlisten = daten == Daten::Stammlisten});
}

Testumgebung::~Testumgebung()
{
    // Teardown runs in reverse of setup: the child window area first, then the program folder, the
    // current user and finally any server database.
    m_bereich.reset();
    KindfensterBereichSetzen(nullptr);
    Programmordner::setzePfad({});
    Laufzeit::AktuellerAnwender.clear();
    if (!m_serverdatenbank.isEmpty()) {
        Serververwaltung server;
        // WITH (FORCE) lets the drop succeed even while a connection of the test is still open.
        server.ausfuehren(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverdatenbank));
    }
}

QString Testumgebung::datenbankpfad() const
{
    if (!m_serverdatenbank.isEmpty())
        return Datenbankziel::server(serververbindung(m_serverdatenbank));
    // For a folder /tmp/x this gives /tmp/x/DB/Daten.varnik.
    return QDir(m_ordner.path()).filePath(QStringLiteral("DB/Daten.varnik"));
}

QMdiArea* Testumgebung::kindfensterBereich()
{
    // The area is made only on first use, so tests without screens never create a widget. It is
    // shown at a fixed 1024×768 and registered as the area that child windows open in.
    if (!m_bereich) {
        m_bereich = std::make_unique<QMdiArea>();
        m_bereich->resize(1024, 768);
        m_bereich->show();
        KindfensterBereichSetzen(m_bereich.get());
    }
    return m_bereich.get();
}

QString Testumgebung::werkzeug(const QString& name)
{
    return QDir(QStringLiteral(PROGRAMMORDNER_BAU)).filePath(name);
}

int FehlernummerBeim(const std::function<void()>& aktion)
{
    // Only DatenFehler is turned into its number; any other exception reaches the caller.
    try {
        aktion();
    } catch (const DatenFehler& fehler) {
        return fehler.nummer();
    }
    return 0;
}

void FremdSchreiben(Datenbank& db, const QString& sql)
{
    // The server's column types refuse what SQLite's CHECKs do; there is nothing to switch off.
    if (db.istServer()) {
        db.skriptAusfuehren(sql);
        return;
    }
    db.ausfuehren(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db.skriptAusfuehren(sql);
    db.ausfuehren(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}

QStringList Listeneintraege(const QComboBox& liste)
{
    QStringList texte;
    for (int i = 0; i < liste.count(); ++i)
        texte << liste.itemText(i);
    return texte;
}

QList<Logbucheintrag> Logbucheintraege()
{
    Datenbank db;
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Logbuch ORDER BY LogbuchID"));
    QList<Logbucheintrag> eintraege;
    // An empty log returns before the cursor is moved to a first row.
    if (satz.istLeer())
        return eintraege;
    for (satz.geheZuErstem(); !satz.istEof(); satz.geheZuNaechstem())
        eintraege.append({satz.zahl(QStringLiteral("FehlerNr")), satz.text(QStringLiteral("Beschreibung")),
                          satz.text(QStringLiteral("Funktionsname"))});
    return eintraege;
}

QByteArray Dateiinhalt(const QString& pfad)
{
    QFile datei(pfad);
    // A missing or unreadable file gives an empty array, which looks the same as an empty file.
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

bool DatenbankGesund(const QString& pfad)
{
    try {
        Datenbank db(pfad);
        // Both conditions must hold. integrity_check returns the single value "ok" only when it
        // finds no problem, and at least one customer row must remain. Any DatenFehler while
        // opening or querying counts as unhealthy.
        return db.wert(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok")
            && db.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt() > 0;
    } catch (const DatenFehler&) {
        return false;
    }
}

void ProgrammordnerUebernehmen(const QString& ordner)
{
    const QString einstellungen = QDir(ordner).filePath(QStringLiteral("Einstellungen"));
    // Both the native and the INI format, user scope, point at the Einstellungen subfolder, so
    // QSettings in either format reads and writes there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen);
    Programmordner::setzePfad(ordner);
}
